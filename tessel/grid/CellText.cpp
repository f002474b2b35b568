/*
 * Formats a cell's number with "%g" and cuts it to kMaxCellTextLength characters.
 */
#include "tessel/grid/CellText.h"

#include "platform/common/NumberText.h"
#include "tessel/grid/GridLimits.h"

std::string FormatCellText(double value) {
  std::string text = FormatText("%g", value);
  if (text.size() > kMaxCellTextLength) text.resize(kMaxCellTextLength);
  return text;
}
