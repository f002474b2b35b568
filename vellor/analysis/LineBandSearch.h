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
