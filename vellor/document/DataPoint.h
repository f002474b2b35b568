#pragma once
// One digitized point: the picture pixel it was taken at and its plot values. Session files
// store it with exactly this layout.
#include <cstddef>
#include <cstdint>

struct DataPoint {
  int32_t m_pixelX;
  int32_t m_pixelY;
  double m_valueX;
  double m_valueY;
};

static_assert(sizeof(DataPoint) == 24, "DataPoint is stored raw in 24 bytes");
static_assert(offsetof(DataPoint, m_pixelY) == 4, "DataPoint layout");
static_assert(offsetof(DataPoint, m_valueX) == 8, "DataPoint layout");
static_assert(offsetof(DataPoint, m_valueY) == 16, "DataPoint layout");
