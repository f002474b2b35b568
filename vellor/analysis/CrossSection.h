#pragma once
// The ink across a line: the profile of the ink field perpendicular to a direction, cut into
// the runs where a line crosses it, each with its weighted centre and its width.
#include <vector>

#include "vellor/analysis/InkField.h"

struct InkRun {
  double offset = 0;         // of the weighted centre from the section's middle, along the normal
  double width = 0;          // the ink's amount across the section, in pixels of full ink
  bool atEnd = false;        // the run reaches an end of the section: the section lies along a line
  double low = 0, high = 0;  // the offsets of its first and last samples
};

// Weaker than this share of the core is not part of a run.
constexpr double kRunThreshold = 0.2;

// The section through `centre`, perpendicular to the unit vector (dx, dy), `halfLength` pixels
// to each side, averaged over 3 parallel lines a pixel apart so that one noisy pixel counts
// less. The runs in order of offset.
std::vector<InkRun> CrossSection(const CInkField& field, SubPixel centre, double dx, double dy,
                                 double halfLength);
// The same into `runs`, whose room is kept between sections.
void CrossSection(const CInkField& field, SubPixel centre, double dx, double dy, double halfLength,
                  std::vector<InkRun>& runs);
