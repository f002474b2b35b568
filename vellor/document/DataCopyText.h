#pragma once
// The text that Edit Data's Copy puts on the clipboard: one line per row from row 0 on, the
// text of cell (0, row), a tab, the text of cell (1, row), a line feed. No header, no CR.
#include <functional>

#include "platform/classlib/CString.h"
#include "vellor/document/CDataSet.h"

CString BuildCopyText(int rows, const std::function<CString(int column, int row)>& cellText);

// A number as the grid writes it in a cell.
CString GridCellText(double value);

// The copy text of a set's plot values, X in column 0 and Y in column 1.
CString CopyTextOf(const CDataSet& set);
