/*
 * Writes a double into a stack buffer, leaving infinities and not-a-number to the printf-style
 * formatter.
 */
#include "platform/common/ShortestNumberText.h"

#include <cmath>

#include "platform/common/FloatingText.h"
#include "platform/common/NumberText.h"

std::string ShortestNumberText(double value) {
  if (!std::isfinite(value)) return FormatText("%g", value);
  char text[48];
  return std::string(text, WriteShortestFloatingText(text, sizeof text, value));
}
