#pragma once
// The bands FindLineBands finds, found on a copy of only those sheared rows that hold ink
// enough for a line, and of their neighbours: a rotated scan then costs about what a plain
// one does, and most of a plot's rows are passed over a word at a time.
#include <vector>

#include "vellor/analysis/GridLineRules.h"
#include "vellor/analysis/LineBands.h"
#include "vellor/analysis/LinePlane.h"

std::vector<LineBand> SearchLineBands(const LinePlane& plane, const ShearedRows& rows,
                                      const GridLineRules& rules);

// The same in steps, for a caller that counts the sheared rows' ink itself (one value a row
// from rows.FirstRow() on) and must know which rows the search reads before it does.
// RowsToSearch gives them (counted from rows.FirstRow()), in order; the search reads the
// plane's ink only along them.
std::vector<int64_t> RowsToSearch(int64_t width, const std::vector<int64_t>& ink,
                                  const GridLineRules& rules);
std::vector<LineBand> SearchLineBands(const LinePlane& plane, const ShearedRows& rows,
                                      const std::vector<int64_t>& searched,
                                      const GridLineRules& rules);
