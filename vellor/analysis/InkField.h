#pragma once
// How strongly each picture pixel is ink, from 0 (paper, erased, another colour, outside the
// picture) to 1 (the curve's own core), so that anti-aliased fringes count partly and the
// curve's centre can be found between pixel centres.
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/common/Win32Base.h"
#include "vellor/analysis/ColorMap.h"
#include "vellor/analysis/InkRule.h"
#include "vellor/analysis/MaskMap.h"

// Each colour index's distance from the paper; 0 for what the click's rule does not call ink.
struct InkWeights {
  std::array<float, 256> weight{};
};

// By the colour table (blue, green, red, reserved; `colorCount` entries); without one every
// ink index weighs the same.
InkWeights WeighInk(const InkTable& ink, const CColorMap& map, const RGBQUAD* colors,
                    int colorCount);

// A point between pixel centres: (0, 0) is the centre of the top-left pixel.
struct SubPixel {
  double x = 0;
  double y = 0;
};

class CInkField {
 public:
  CInkField(const CColorMap& map, const CMaskMap& mask, const InkWeights& weights)
      : m_map(map), m_mask(mask), m_weights(weights) {
    SetLevel(1);
  }

  LONG Width() const { return m_map.Width(); }
  LONG Height() const { return m_map.Height(); }
  bool Inside(double x, double y) const {
    return x >= -0.5 && y >= -0.5 && x < Width() - 0.5 && y < Height() - 0.5;
  }

  // Whether the pixel nearest (x, y), inside the picture, is erased.
  bool ErasedNear(double x, double y) const {
    return Inside(x, y) &&
           m_mask.IsMasked(static_cast<LONG>(std::lround(x)), static_cast<LONG>(std::lround(y)));
  }
  // One pixel's weight over `m_level` (the curve's core), at most 1.
  double At(int64_t x, int64_t y) const;
  // Between pixel centres, interpolated from the four around.
  double Between(double x, double y) const;
  // TRUE when the cells from (left, top) to (right, bottom) lie in the picture and none of
  // them can be erased: BetweenClear may then sample anywhere between their centres.
  bool IsClear(int64_t left, int64_t top, int64_t right, int64_t bottom) const;
  // Between() without the tests of the picture's edges and of the mask.
  double BetweenClear(double x, double y) const;

  // The core's weight: the strongest weight within 2 pixels of (x, y). Zero when none.
  double CoreLevelNear(LONG x, LONG y) const;
  void SetLevel(double level);

 private:
  const CColorMap& m_map;
  const CMaskMap& m_mask;
  const InkWeights& m_weights;
  static double Blend(double ax, double ay, double a, double b, double c, double d) {
    return (1 - ay) * ((1 - ax) * a + ax * b) + ay * ((1 - ax) * c + ax * d);
  }

  // The weights over the level, at most 1: one look-up per pixel.
  std::array<float, 256> m_scaled{};
  // Two paper cells side by side, as their bytes read together; -1 when paper weighs.
  int32_t m_paperPair = -1;
};

inline double CInkField::BetweenClear(double x, double y) const {
  // Inside the picture coordinates are positive: truncation is floor().
  const auto x0 = static_cast<LONG>(x), y0 = static_cast<LONG>(y);
  const BYTE* top = m_map.Row(y0) + x0;
  const BYTE* bottom = m_map.Row(y0 + 1) + x0;
  // Paper all round, most samples of a section: two loads tell, without the weights.
  uint16_t topPair, bottomPair;
  std::memcpy(&topPair, top, 2);
  std::memcpy(&bottomPair, bottom, 2);
  if (topPair == m_paperPair && bottomPair == m_paperPair) return 0;
  const double a = m_scaled[top[0]], b = m_scaled[top[1]];
  const double c = m_scaled[bottom[0]], d = m_scaled[bottom[1]];
  if (a + b + c + d == 0) return 0;
  return Blend(x - x0, y - y0, a, b, c, d);
}

inline double CInkField::Between(double x, double y) const {
  // floor() without the library call: truncation, one down for negatives.
  auto x0 = static_cast<int64_t>(x), y0 = static_cast<int64_t>(y);
  x0 -= static_cast<double>(x0) > x;
  y0 -= static_cast<double>(y0) > y;
  const double ax = x - static_cast<double>(x0), ay = y - static_cast<double>(y0);
  double a, b, c, d;
  if (x0 >= 0 && y0 >= 0 && x0 + 1 < Width() && y0 + 1 < Height()) {
    // Inside, the four cells without a bounds test each: the tracer's every sample.
    const LONG column = static_cast<LONG>(x0), row = static_cast<LONG>(y0);
    const BYTE* top = m_map.Row(row) + column;
    const BYTE* bottom = m_map.Row(row + 1) + column;
    a = m_scaled[top[0]];
    b = m_scaled[top[1]];
    c = m_scaled[bottom[0]];
    d = m_scaled[bottom[1]];
    // Paper all round, the most common sample: the mask could only make it paper.
    if (a + b + c + d == 0) return 0;
    // Rows with nothing erased near the cells need no look at the mask.
    const BYTE* erasedTop = m_mask.ErasedRowOrNull(row, column, column + 1);
    const BYTE* erasedBottom = m_mask.ErasedRowOrNull(row + 1, column, column + 1);
    if (static_cast<uint32_t>(column) + 1 < m_mask.m_colCount) {
      if (erasedTop) {
        if (erasedTop[column]) a = 0;
        if (erasedTop[column + 1]) b = 0;
      }
      if (erasedBottom) {
        if (erasedBottom[column]) c = 0;
        if (erasedBottom[column + 1]) d = 0;
      }
    } else {
      a = At(x0, y0);
      b = At(x0 + 1, y0);
      c = At(x0, y0 + 1);
      d = At(x0 + 1, y0 + 1);
    }
  } else {
    a = At(x0, y0);
    b = At(x0 + 1, y0);
    c = At(x0, y0 + 1);
    d = At(x0 + 1, y0 + 1);
  }
  return Blend(ax, ay, a, b, c, d);
}
