#pragma once
// Sheared rows a word of the plane's rows at a time: which bits of each word one sheared row
// takes, and from which plane row.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "vellor/analysis/LineBands.h"

// The pixels of one word of a plane row that one sheared row takes: sheared row v holds
// them from plane row v + shift.
struct Segment {
  uint64_t bits;
  int64_t shift;
};

// Each word's segments, in order: those of word w are from[w] .. from[w + 1] - 1.
struct WordSegments {
  std::vector<Segment> segments;
  std::vector<size_t> from;
};

// For a plane of `words` words a row.
WordSegments SegmentsOf(const ShearedRows& rows, int64_t words);
