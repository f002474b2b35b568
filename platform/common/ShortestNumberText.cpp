#include "platform/common/ShortestNumberText.h"

#include <cmath>
#include <cstdlib>

#include "platform/common/NumberText.h"

std::string ShortestNumberText(double value) {
  if (!std::isfinite(value)) return FormatText("%g", value);
  std::string text;
  for (int digits = 1; digits <= 17; ++digits) {
    text = FormatText("%.*g", digits, value);
    if (std::strtod(text.c_str(), nullptr) == value) break;
  }
  return text;
}
