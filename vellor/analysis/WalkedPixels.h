#pragma once
// The pixels a precise trace has walked, with the walk and the distance along it at which each
// was first reached. Kept in tiles of the picture allocated on first use: a trace touches a thin
// band of a large picture, and a look-up is an index, not a hash.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/common/Win32Base.h"
#include "vellor/analysis/InkField.h"

class CWalkedPixels {
 public:
  CWalkedPixels(LONG width, LONG height);

  // Marks the pixels along the segment, which ends `arc` pixels along the walk.
  void Mark(SubPixel from, SubPixel to, int walk, double arc);
  // TRUE when a pixel within `radius` of p was reached by the other walk farther than
  // `otherGuard` from the start, or by this walk more than `selfGuard` before `arc`.
  bool Revisits(SubPixel p, int radius, int walk, double arc, double otherGuard,
                double selfGuard) const;

 private:
  // The arcs at which the pixels of a tile were reached, negative (or -0) for the second walk;
  // NaN for none; allocated on first use. Tiles are counted from the margin's corner; null
  // outside.
  double* TileAt(int64_t column, int64_t row);
  const double* Find(int64_t x, int64_t y) const;

  size_t BlockIndex(int64_t column, int64_t row) const;
  static size_t TileIndex(int64_t column, int64_t row);

  // The pixels a walk may mark, margins included.
  int64_t m_extentX = 0, m_extentY = 0;
  int64_t m_blocksX = 0;
  // Each block's tiles, allocated on first use; the tiles themselves are owned by m_tiles.
  std::vector<std::unique_ptr<double*[]>> m_blocks;
  std::vector<std::unique_ptr<double[]>> m_tiles;
};
