#include "vellor/analysis/WalkedPixels.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Tiles of 8 x 8 pixels (a thin curve fills a larger one sparsely), found through blocks of
// 16 x 16 tiles: the block index of a large picture is small enough to clear per trace.
constexpr int kTileBits = 3;
constexpr int64_t kTile = int64_t{1} << kTileBits;
constexpr int kBlockBits = 4;
constexpr int64_t kBlockTiles = int64_t{1} << (2 * kBlockBits);
constexpr int kBlockPixelBits = kTileBits + kBlockBits;
// Centres may lie a little outside the picture: a margin on each side.
constexpr int64_t kMargin = 32;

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
    : m_extentX(std::max<int64_t>(width, 0) + 2 * kMargin),
      m_extentY(std::max<int64_t>(height, 0) + 2 * kMargin),
      m_blocksX((m_extentX + (int64_t{1} << kBlockPixelBits) - 1) >> kBlockPixelBits),
      m_blocks(static_cast<size_t>(
          m_blocksX * ((m_extentY + (int64_t{1} << kBlockPixelBits) - 1) >> kBlockPixelBits))) {}

size_t CWalkedPixels::BlockIndex(int64_t column, int64_t row) const {
  return static_cast<size_t>((row >> kBlockBits) * m_blocksX + (column >> kBlockBits));
}

size_t CWalkedPixels::TileIndex(int64_t column, int64_t row) {
  constexpr int64_t kMask = (int64_t{1} << kBlockBits) - 1;
  return static_cast<size_t>(((row & kMask) << kBlockBits) | (column & kMask));
}

const double* CWalkedPixels::Find(int64_t x, int64_t y) const {
  x += kMargin;
  y += kMargin;
  if (x < 0 || y < 0 || x >= m_extentX || y >= m_extentY) return nullptr;
  const int64_t column = x >> kTileBits, row = y >> kTileBits;
  const auto& block = m_blocks[BlockIndex(column, row)];
  if (!block) return nullptr;
  const double* tile = block[TileIndex(column, row)];
  if (!tile) return nullptr;
  return &tile[CellIndex(x, y)];
}

double* CWalkedPixels::TileAt(int64_t column, int64_t row) {
  if (column < 0 || row < 0 || column << kTileBits >= m_extentX || row << kTileBits >= m_extentY)
    return nullptr;
  auto& block = m_blocks[BlockIndex(column, row)];
  if (!block) block = std::make_unique<double*[]>(static_cast<size_t>(kBlockTiles));
  double*& tile = block[TileIndex(column, row)];
  if (!tile) {
    m_tiles.emplace_back(new double[static_cast<size_t>(kTile * kTile)]);
    tile = m_tiles.back().get();
    // All bits set is a NaN: one fill, as fast as memory takes it.
    std::memset(tile, 0xFF, sizeof(double) * kTile * kTile);
  }
  return tile;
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
