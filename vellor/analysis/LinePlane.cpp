/*
 * Stores ink as bit rows and turns it into the transposed twin, so that columns can be read as
 * rows. The transposition goes strip by strip: a block of up to 64 rows of one word column is
 * read, skipped if it is all paper, transposed in place and written out only to the wanted twin
 * rows. Plane and twin hold separate ink but one shared pair of line stores, which each sees from
 * its own side.
 */
#include "vellor/analysis/LinePlane.h"

#include <algorithm>
#include <cstddef>

#include "vellor/analysis/WordBits.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Rounds up: 64 pixels take 1 word, 65 take 2, and 0 take none.
int64_t WordsFor(int64_t pixels) { return (pixels + 63) / 64; }

}  // namespace

// Rows k and k + j swap their bits j apart, for j from 32 down to 1.
#if defined(__SSE2__)
// Two rows an instruction where the processor has it (a 32-bit build shifts 64 bits in two
// halves otherwise).
void Transpose64(uint64_t a[64]) {
  // The aligned loads and stores below fault on an address that is not a multiple of 16, hence the
  // callers' alignas(16).
  __m128i* pairs = reinterpret_cast<__m128i*>(a);
  uint64_t m = 0x00000000FFFFFFFFull;
  int j = 32;
  for (; j != 1; j >>= 1, m ^= (m << j)) {
    const __m128i mask = _mm_set1_epi64x(static_cast<long long>(m));
    const __m128i by = _mm_cvtsi32_si128(j);
    // Steps through the even k whose bit j is clear, so each pair of rows is swapped once a pass;
    // for j = 2 that is k = 0, 4, 8 and so on.
    for (int k = 0; k < 64; k = ((k | j) + 2) & ~j) {
      const __m128i low = _mm_load_si128(pairs + k / 2);
      const __m128i high = _mm_load_si128(pairs + (k | j) / 2);
      const __m128i t = _mm_and_si128(_mm_xor_si128(_mm_srl_epi64(low, by), high), mask);
      _mm_store_si128(pairs + k / 2, _mm_xor_si128(low, _mm_sll_epi64(t, by)));
      _mm_store_si128(pairs + (k | j) / 2, _mm_xor_si128(high, t));
    }
  }
  // Rows k and k + 1 share a register: regroup them as (k, k + 2) and (k + 1, k + 3).
  const __m128i mask = _mm_set1_epi64x(static_cast<long long>(m));
  for (int k = 0; k < 64; k += 4) {
    const __m128i x = _mm_load_si128(pairs + k / 2);
    const __m128i y = _mm_load_si128(pairs + k / 2 + 1);
    __m128i low = _mm_unpacklo_epi64(x, y);
    __m128i high = _mm_unpackhi_epi64(x, y);
    const __m128i t = _mm_and_si128(_mm_xor_si128(_mm_srli_epi64(low, 1), high), mask);
    low = _mm_xor_si128(low, _mm_slli_epi64(t, 1));
    high = _mm_xor_si128(high, t);
    // Undoes the regrouping, so that rows k to k + 3 go back to memory in their own order.
    _mm_store_si128(pairs + k / 2, _mm_unpacklo_epi64(low, high));
    _mm_store_si128(pairs + k / 2 + 1, _mm_unpackhi_epi64(low, high));
  }
}
#else
void Transpose64(uint64_t a[64]) {
  uint64_t m = 0x00000000FFFFFFFFull;
  for (int j = 32; j != 0; j >>= 1, m ^= (m << j)) {
    for (int k = 0; k < 64; k = ((k | j) + 1) & ~j) {
      // t holds the bits in which the two halves differ; XORing it into both rows swaps them
      // without a temporary copy.
      const uint64_t t = ((a[k] >> j) ^ a[k | j]) & m;
      a[k] ^= t << j;
      a[k | j] ^= t;
    }
  }
}
#endif

LinePlane::LinePlane(int64_t w, int64_t h)
    : width(w),
      height(h),
      words(WordsFor(w)),
      m_ink(static_cast<size_t>(WordsFor(w) * h)),
      m_lines(std::make_shared<SharedLines>(
          SharedLines{PlaneLines(h, WordsFor(w)), PlaneLines(w, WordsFor(h))})),
      m_ownLines(&m_lines->first),
      m_twinLines(&m_lines->twin) {}

// The line pointers stay null, which makes marking a line do nothing and every line test false.
LinePlane LinePlane::InkOnly(int64_t w, int64_t h) {
  LinePlane plane;
  plane.width = w;
  plane.height = h;
  plane.words = WordsFor(w);
  plane.m_ink = PlaneWords(static_cast<size_t>(plane.words * h));
  return plane;
}

// The two line pointers change places: what the twin marks at (x, y) in its own order, this plane
// finds at (y, x) in its twin store.
LinePlane LinePlane::EmptyTwin() const {
  LinePlane twin;
  twin.width = height;
  twin.height = width;
  twin.words = WordsFor(height);
  twin.m_ink = PlaneWords(static_cast<size_t>(twin.words * twin.height));
  twin.m_lines = m_lines;
  twin.m_ownLines = m_twinLines;
  twin.m_twinLines = m_ownLines;
  return twin;
}

// At most 64 rows may be asked for, and all must lie within the plane, as nothing here checks
// either.
bool ReadInkBlock(const LinePlane& plane, int64_t w, int64_t b, int rows, uint64_t block[64]) {
  // A native-width stride: a 32-bit build would multiply 64-bit indices for every word.
  const ptrdiff_t stride = static_cast<ptrdiff_t>(plane.words);
  const uint64_t* in = plane.InkRow(b) + w;
  uint64_t any = 0;
  for (int i = 0; i < rows; ++i, in += stride) any |= block[i] = *in;
  if (!any) return false;
  for (int i = rows; i < 64; ++i) block[i] = 0;
  return true;
}

LinePlane Transposed(const LinePlane& plane) {
  LinePlane twin = plane.EmptyTwin();
  TransposeWantedRows(plane, twin, std::vector<uint8_t>(static_cast<size_t>(plane.width), 1));
  return twin;
}

void TransposeWantedRows(const LinePlane& plane, LinePlane& twin,
                         const std::vector<uint8_t>& wanted) {
  // The twin's wanted rows as bits, a word of them for each word of the plane's rows.
  std::vector<uint64_t> rows(static_cast<size_t>(plane.words), 0);
  for (int64_t x = 0; x < plane.width; ++x)
    if (wanted[static_cast<size_t>(x)])
      rows[static_cast<size_t>(x >> 6)] |= uint64_t{1} << (x & 63);
  alignas(16) uint64_t block[64];
  const ptrdiff_t to = static_cast<ptrdiff_t>(twin.words);
  for (int64_t y0 = 0; y0 < plane.height; y0 += kTransposedStrip) {
    const int64_t y1 = std::min(plane.height, y0 + kTransposedStrip);
    for (int64_t w = 0; w < plane.words; ++w) {
      // None of the 64 twin rows this word column would fill is wanted, so its ink is not even
      // read.
      if (!rows[static_cast<size_t>(w)]) continue;
      for (int64_t b = y0; b < y1; b += 64) {
        const int count = static_cast<int>(std::min<int64_t>(64, y1 - b));
        if (!ReadInkBlock(plane, w, b, count, block)) continue;
        Transpose64(block);
        // Pixel (70, 130) is bit 6 of block row 2 for w = 1, b = 128. Transposed, it is bit 2 of
        // block row 6 and goes to word 2 of twin row 64 + 6, as pixel 130 of row 70. The division
        // is exact because strips are a multiple of 64 rows.
        uint64_t* out = twin.InkRow(64 * w) + b / 64;
        for (uint64_t left = rows[static_cast<size_t>(w)]; left; left &= left - 1) {
          const int j = LowestBit(left);
          out[j * to] = block[j];
        }
      }
    }
  }
}
