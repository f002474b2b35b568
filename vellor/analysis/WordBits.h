#pragma once
#include <cstdint>

// The set bits of a word. Without the instruction the compiler calls a library routine, which
// is slower than counting in halves of 32 bits (a 32-bit build's registers).
inline int64_t BitCount(uint64_t word) {
#if defined(__POPCNT__)
  return __builtin_popcountll(word);
#else
  uint32_t low = static_cast<uint32_t>(word), high = static_cast<uint32_t>(word >> 32);
  low -= (low >> 1) & 0x55555555u;
  high -= (high >> 1) & 0x55555555u;
  uint32_t sum = (low & 0x33333333u) + ((low >> 2) & 0x33333333u) + (high & 0x33333333u) +
                 ((high >> 2) & 0x33333333u);
  sum = (sum & 0x0F0F0F0Fu) + ((sum >> 4) & 0x0F0F0F0Fu);
  return static_cast<int64_t>((sum * 0x01010101u) >> 24);
#endif
}

// The lowest set bit of a word not 0, found in halves of 32 bits: a 32-bit build otherwise
// calls a library routine.
inline int LowestBit(uint64_t word) {
  const uint32_t low = static_cast<uint32_t>(word);
  return low ? __builtin_ctz(low) : 32 + __builtin_ctz(static_cast<uint32_t>(word >> 32));
}
