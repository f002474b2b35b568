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

  using Tile = std::unique_ptr<double[]>;
  int64_t m_tilesX = 0, m_tilesY = 0;
  // A row of tiles is allocated on first use too: a large picture's full index would cost a
  // trace more to clear than its walk.
  std::vector<std::unique_ptr<Tile[]>> m_tileRows;
};
