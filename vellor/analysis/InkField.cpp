/*
 * Turns colour indices into ink strengths for sampling. WeighInk gives each ink index its RGB
 * distance from the paper, CoreLevelNear picks the strongest such weight around a point, and
 * SetLevel divides all weights by a level into the table that At and the inline samplers read. A
 * new level therefore changes every later sample.
 */
#include "vellor/analysis/InkField.h"

#include <algorithm>
#include <cmath>

InkWeights WeighInk(const InkTable& ink, const CColorMap& map, const RGBQUAD* colors,
                    int colorCount) {
  InkWeights weights;
  const bool paperKnown = colors && map.m_background < colorCount;
  for (int index = 0; index < 256; ++index) {
    if (!ink[static_cast<BYTE>(index)]) continue;
    // With no paper colour to measure from, ink gets weight 1, which is full ink at the
    // constructor's level of 1.
    if (!paperKnown || index >= colorCount) {
      weights.weight[index] = 1;
      continue;
    }
    const RGBQUAD& c = colors[index];
    const RGBQUAD& p = colors[map.m_background];
    const double r = c.rgbRed - p.rgbRed, g = c.rgbGreen - p.rgbGreen, b = c.rgbBlue - p.rgbBlue;
    weights.weight[index] = static_cast<float>(std::sqrt(r * r + g * g + b * b));
  }
  return weights;
}

void CInkField::SetLevel(double level) {
  // Catches NaN as well as zero, which CoreLevelNear returns where it finds no ink.
  if (!(level > 0)) level = 1;
  for (size_t i = 0; i < m_scaled.size(); ++i)
    m_scaled[i] = static_cast<float>(std::min(1.0, m_weights.weight[i] / level));
  // Both bytes are equal, so byte order does not matter; -1 can never match a 16-bit pair.
  m_paperPair = m_scaled[m_map.m_background] == 0 ? m_map.m_background * 0x0101 : -1;
}

double CInkField::At(int64_t x, int64_t y) const {
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) return 0;
  const LONG column = static_cast<LONG>(x);
  const LONG row = static_cast<LONG>(y);
  if (m_mask.IsMasked(column, row)) return 0;
  return m_scaled[m_map.Cell(column, row)];
}

bool CInkField::IsClear(int64_t left, int64_t top, int64_t right, int64_t bottom) const {
  if (left < 0 || top < 0 || right >= Width() || bottom >= Height()) return false;
  for (int64_t row = top; row <= bottom; ++row)
    if (m_mask.ErasedRowOrNull(static_cast<LONG>(row), static_cast<LONG>(left),
                               static_cast<LONG>(right)))
      return false;
  return true;
}

double CInkField::CoreLevelNear(LONG x, LONG y) const {
  double level = 0;
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx) {
      // Widened first, so that adding the offset cannot overflow LONG.
      const int64_t px = static_cast<int64_t>(x) + dx, py = static_cast<int64_t>(y) + dy;
      if (px < 0 || py < 0 || px >= Width() || py >= Height()) continue;
      if (m_mask.IsMasked(static_cast<LONG>(px), static_cast<LONG>(py))) continue;
      level = std::max<double>(
          level, m_weights.weight[m_map.Cell(static_cast<LONG>(px), static_cast<LONG>(py))]);
    }
  return level;
}
