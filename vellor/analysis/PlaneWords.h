#pragma once
// Zeroed 64-bit words in one block from the system, which hands out zeroed pages: pages never
// written are never touched, so a sparse plane costs only the memory it uses.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

class PlaneWords {
 public:
  PlaneWords() = default;
  // Throws std::bad_alloc when the words are not to be had.
  explicit PlaneWords(size_t count);

  uint64_t* Data() { return m_words.get(); }
  const uint64_t* Data() const { return m_words.get(); }
  size_t Size() const { return m_size; }
  uint64_t& operator[](size_t at) { return m_words[at]; }
  uint64_t operator[](size_t at) const { return m_words[at]; }
  void Clear();

 private:
  struct Release {
    void operator()(uint64_t* words) const { std::free(words); }
  };
  std::unique_ptr<uint64_t[], Release> m_words;
  size_t m_size = 0;
};
