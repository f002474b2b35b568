#include "vellor/analysis/WalkedPixels.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int kTileBits = 4;
constexpr int64_t kTile = int64_t{1} << kTileBits;
// Centres may lie a little outside the picture: one tile of margin on each side.
constexpr int64_t kMargin = kTile;

// std::lround without the library call: halves away from zero.
int64_t Round(double v) {
  return v >= 0 ? static_cast<int64_t>(v + 0.5) : -static_cast<int64_t>(0.5 - v);
}

// A pixel's place in its tile, from coordinates with the margin added.
size_t CellIndex(int64_t x, int64_t y) {
  return static_cast<size_t>(((y & (kTile - 1)) << kTileBits) | (x & (kTile - 1)));
}

}  // namespace

CWalkedPixels::CWalkedPixels(LONG width, LONG height)
    : m_tilesX((std::max<int64_t>(width, 0) + 2 * kMargin + kTile - 1) >> kTileBits),
      m_tilesY((std::max<int64_t>(height, 0) + 2 * kMargin + kTile - 1) >> kTileBits),
      m_tileRows(static_cast<size_t>(m_tilesY)) {}

const double* CWalkedPixels::Find(int64_t x, int64_t y) const {
  x += kMargin;
  y += kMargin;
  if (x < 0 || y < 0 || (x >> kTileBits) >= m_tilesX || (y >> kTileBits) >= m_tilesY)
    return nullptr;
  const auto& tiles = m_tileRows[static_cast<size_t>(y >> kTileBits)];
  if (!tiles) return nullptr;
  const auto& tile = tiles[static_cast<size_t>(x >> kTileBits)];
  if (!tile) return nullptr;
  return &tile[CellIndex(x, y)];
}

double* CWalkedPixels::TileAt(int64_t column, int64_t row) {
  if (column < 0 || row < 0 || column >= m_tilesX || row >= m_tilesY) return nullptr;
  auto& tiles = m_tileRows[static_cast<size_t>(row)];
  if (!tiles) {
    tiles = std::make_unique<Tile[]>(static_cast<size_t>(m_tilesX));
  }
  auto& tile = tiles[static_cast<size_t>(column)];
  if (!tile) {
    tile.reset(new double[static_cast<size_t>(kTile * kTile)]);
    // All bits set is a NaN: one fill, as fast as memory takes it.
    std::memset(tile.get(), 0xFF, sizeof(double) * kTile * kTile);
  }
  return tile.get();
}

void CWalkedPixels::Mark(SubPixel from, SubPixel to, int walk, double arc) {
  const double length = std::hypot(to.x - from.x, to.y - from.y);
  const int samples = static_cast<int>(std::ceil(length / 0.5));
  int64_t lastX = 0, lastY = 0;
  // The tile of the pixel before: most pixels of a segment share it.
  int64_t tileX = -1, tileY = -1;
  double* tile = nullptr;
  for (int i = 0; i <= samples; ++i) {
    const double t = samples ? static_cast<double>(i) / samples : 1;
    const int64_t x = Round(from.x + (to.x - from.x) * t) + kMargin;
    const int64_t y = Round(from.y + (to.y - from.y) * t) + kMargin;
    // Samples half a pixel apart often fall on the pixel before, which holds its mark already.
    if (i > 0 && x == lastX && y == lastY) continue;
    lastX = x;
    lastY = y;
    if (x >> kTileBits != tileX || y >> kTileBits != tileY) {
      tileX = x >> kTileBits;
      tileY = y >> kTileBits;
      tile = TileAt(tileX, tileY);
    }
    double* cell = tile ? &tile[CellIndex(x, y)] : nullptr;
    // The first walk to reach a pixel keeps it.
    if (cell && std::isnan(*cell)) {
      const double at = arc - length * (1 - t);
      *cell = walk ? -at : at;
    }
  }
}

bool CWalkedPixels::Revisits(SubPixel p, int radius, int walk, double arc, double otherGuard,
                             double selfGuard) const {
  const int64_t cx = Round(p.x), cy = Round(p.y);
  for (int64_t y = cy - radius; y <= cy + radius; ++y)
    for (int64_t x = cx - radius; x <= cx + radius; ++x) {
      const double* cell = Find(x, y);
      if (!cell || std::isnan(*cell)) continue;
      const int markWalk = std::signbit(*cell) ? 1 : 0;
      const double markArc = std::fabs(*cell);
      if (markWalk != walk ? markArc > otherGuard : markArc < arc - selfGuard) return true;
    }
  return false;
}
