/*
 * Takes zeroed words from calloc and zeroes them again in place.
 */
#include "vellor/analysis/PlaneWords.h"

#include <cstring>
#include <new>

PlaneWords::PlaneWords(size_t count)
    : m_words(static_cast<uint64_t*>(std::calloc(count ? count : 1, sizeof(uint64_t)))),
      m_size(count) {
  // A count of 0 still asks for one word, so null means failure.
  if (!m_words) throw std::bad_alloc();
}

void PlaneWords::Clear() {
  if (m_size) std::memset(m_words.get(), 0, m_size * sizeof(uint64_t));
}
