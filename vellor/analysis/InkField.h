#pragma once
// How strongly each picture pixel is ink, from 0 (paper, erased, another colour, outside the
// picture) to 1 (the curve's own core), so that anti-aliased fringes count partly and the
// curve's centre can be found between pixel centres.
#include <array>
#include <cstdint>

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

  // One pixel's weight over `m_level` (the curve's core), at most 1.
  double At(int64_t x, int64_t y) const;
  // Between pixel centres, interpolated from the four around.
  double Between(double x, double y) const;

  // The core's weight: the strongest weight within 2 pixels of (x, y). Zero when none.
  double CoreLevelNear(LONG x, LONG y) const;
  void SetLevel(double level);

 private:
  const CColorMap& m_map;
  const CMaskMap& m_mask;
  const InkWeights& m_weights;
  // The weights over the level, at most 1: one look-up per pixel.
  std::array<float, 256> m_scaled{};
};
