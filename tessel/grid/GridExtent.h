#pragma once
// The control's size as its container stores it, in hundredths of a millimetre.
#include <cstdint>

struct GridExtent {
  int32_t width = 0;
  int32_t height = 0;
};
