/*
 * Builds two-column text through a callback, so the row loop does not depend on where the cells
 * come from.
 */
#include "vellor/document/DataCopyText.h"

#include "platform/common/NumberText.h"

CString BuildCopyText(int rows, const std::function<CString(int column, int row)>& cellText) {
  CString text;
  for (int row = 0; row < rows; ++row) {
    text += cellText(0, row);
    text += '\t';
    text += cellText(1, row);
    text += '\n';
  }
  return text;
}

// %g keeps six significant digits, so 1234567 is copied as 1.23457e+06.
CString GridCellText(double value) { return CString(FormatText("%g", value).c_str()); }

CString CopyTextOf(const CDataSet& set) {
  return BuildCopyText(set.GetSize(), [&set](int column, int row) {
    const DataPoint& point = set.GetAt(row);
    return GridCellText(column == 0 ? point.m_valueX : point.m_valueY);
  });
}
