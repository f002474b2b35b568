#pragma once
// One bit per pixel for the grid-line search, in the picture's or in transposed order: ink and,
// apart, the ink of lines found. Bit x % 64 of a row's word x / 64 is pixel x.
// A plane and its transposed twin share their lines: each line is kept in the order of the
// plane that marks it, where it lies along a few rows, so that lines touch little memory.
// The search fills the twin's ink only near the rows that may hold lines (TransposeWantedRows).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "vellor/analysis/PlaneWords.h"

enum : uint8_t {
  kPlaneInk = 1,   // ink, not erased before
  kPlaneLine = 2,  // on a line found in some direction
};

// Line pixels in one plane's order; rows without any are never read.
struct PlaneLines {
  PlaneLines(int64_t rows, int64_t rowWords)
      : words(rowWords),
        bits(static_cast<size_t>(rows * rowWords)),
        inRow(static_cast<size_t>(rows), 0) {}
  bool Has(int64_t x, int64_t y) const {
    return inRow[static_cast<size_t>(y)] && bits.Bit(At(x, y), static_cast<unsigned>(x & 63));
  }
  void Set(int64_t x, int64_t y) {
    inRow[static_cast<size_t>(y)] = 1;
    bits[At(x, y)] |= uint64_t{1} << (x & 63);
  }
  void SetWord(int64_t x0, int64_t y, uint64_t word) {
    inRow[static_cast<size_t>(y)] = 1;
    bits[At(x0, y)] |= word;
  }
  // In size_t, which a 32-bit build multiplies in one instruction: the words are in memory.
  size_t At(int64_t x, int64_t y) const {
    return static_cast<size_t>(y) * static_cast<size_t>(words) + static_cast<size_t>(x >> 6);
  }

  int64_t words;
  PlaneWords bits;
  std::vector<uint8_t> inRow;
};

class LinePlane {
 public:
  LinePlane() = default;
  // Throws std::bad_alloc.
  LinePlane(int64_t w, int64_t h);
  // A plane of the transposed size without ink that shares this plane's lines.
  LinePlane EmptyTwin() const;
  // A plane for ink alone, to search for bands in: it has no lines and takes none.
  static LinePlane InkOnly(int64_t w, int64_t h);

  const uint64_t* InkRow(int64_t y) const { return m_ink.Data() + y * words; }
  uint64_t* InkRow(int64_t y) { return m_ink.Data() + y * words; }
  bool Has(int64_t x, int64_t y, uint8_t bit) const {
    if (!Inside(x, y)) return false;
    return ((bit & kPlaneInk) && InkAt(x, y)) || ((bit & kPlaneLine) && LineAt(x, y));
  }
  // Ink that is no part of any line: a curve, a marker, text or a tick.
  bool IsFreeInk(int64_t x, int64_t y) const {
    if (!Inside(x, y)) return false;
    return InkAt(x, y) && !LineAt(x, y);
  }
  // A pixel the twin has marked already is left: each line is kept once, where it was found.
  void SetLine(int64_t x, int64_t y) {
    if (m_ownLines && !LineAt(x, y)) m_ownLines->Set(x, y);
  }
  // Marks pixel x0 + b of row y for each bit b of `bits` (x0 a multiple of 64), those the twin
  // has marked too: a pixel either plane marks is a line pixel all the same.
  void SetLines(int64_t x0, int64_t y, uint64_t bits) {
    if (m_ownLines) m_ownLines->SetWord(x0, y, bits);
  }
  // The words of the ink, for a caller done with it; the plane has no ink then.
  PlaneWords TakeInk() { return std::move(m_ink); }

  int64_t width = 0;
  int64_t height = 0;
  int64_t words = 0;  // per row

 private:
  struct SharedLines {
    PlaneLines first;  // in the order of the plane made first
    PlaneLines twin;
  };

  // A negative coordinate is as large as unsigned: one comparison a side.
  bool Inside(int64_t x, int64_t y) const {
    return static_cast<uint64_t>(x) < static_cast<uint64_t>(width) &&
           static_cast<uint64_t>(y) < static_cast<uint64_t>(height);
  }
  bool InkAt(int64_t x, int64_t y) const {
    const size_t at =
        static_cast<size_t>(y) * static_cast<size_t>(words) + static_cast<size_t>(x >> 6);
    return m_ink.Bit(at, static_cast<unsigned>(x & 63));
  }
  bool LineAt(int64_t x, int64_t y) const {
    return m_ownLines && (m_ownLines->Has(x, y) || m_twinLines->Has(y, x));
  }

  PlaneWords m_ink;
  std::shared_ptr<SharedLines> m_lines;
  PlaneLines* m_ownLines = nullptr;  // in m_lines: this plane's order
  PlaneLines* m_twinLines = nullptr;
};

// Pixels of a plane as (x, y) in its own order.
using PlanePixels = std::vector<std::pair<int64_t, int64_t>>;

// Rows of the plane are filled and transposed this many at a time, while they are still in
// the cache.
constexpr int64_t kTransposedStrip = 512;

// Only the twin's rows flagged in `wanted` (a byte each, one for each of the plane's columns)
// transposed from the plane: the rest of the twin stays empty and its memory untouched.
void TransposeWantedRows(const LinePlane& plane, LinePlane& twin,
                         const std::vector<uint8_t>& wanted);

// Bit j of a[i] swaps with bit i of a[j]; `a` is aligned to 16 bytes.
void Transpose64(uint64_t a[64]);

// Word w of the plane's ink rows b .. b + rows - 1 into block[0 .. rows - 1], the rest of the
// block zero; false (and the block's rest as it was) where they are all paper.
bool ReadInkBlock(const LinePlane& plane, int64_t w, int64_t b, int rows, uint64_t block[64]);

// The plane's ink transposed into its empty twin.
LinePlane Transposed(const LinePlane& plane);
