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
  // Bit `bit` (below 64) of word `at`, read a byte at a time where the bytes are in that order:
  // a 32-bit build shifts a byte in one instruction but a 64-bit word in several.
  bool Bit(size_t at, unsigned bit) const {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    return (reinterpret_cast<const unsigned char*>(m_words.get() + at)[bit >> 3] >> (bit & 7)) & 1;
#else
    return (m_words[at] >> bit) & 1;
#endif
  }
  void SetBit(size_t at, unsigned bit) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    reinterpret_cast<unsigned char*>(m_words.get() + at)[bit >> 3] |=
        static_cast<unsigned char>(1u << (bit & 7));
#else
    m_words[at] |= uint64_t{1} << bit;
#endif
  }
  void Clear();

 private:
  struct Release {
    void operator()(uint64_t* words) const { std::free(words); }
  };
  std::unique_ptr<uint64_t[], Release> m_words;
  size_t m_size = 0;
};
