#pragma once
// Where a precise trace or snap starts: the ink nearest a click, the curve's direction there
// and the centre of its cross-section.
#include "platform/common/Win32Base.h"
#include "vellor/analysis/InkField.h"

struct PreciseStart {
  POINT nearest{0, 0};    // the ink pixel nearest the click
  SubPixel centre;        // the centre of the cross-section through it
  double dx = 1, dy = 0;  // the ink's direction there, a unit vector
  double width = 1;       // of the cross-section, in pixels of full ink
  double elongation = 1;  // how much longer than wide the ink around it lies
};

// Within this many pixels of the click, ink lighter than this share of the darkest is passed
// over.
constexpr int kStartReach = 5;
constexpr double kStartShare = 0.75;

// Finds the ink pixel nearest the click within the centroid's reach and sets the field's level
// to the core's weight there; FALSE when there is none.
BOOL FindNearestInk(CInkField& field, POINT click, POINT& nearest);
// FindNearestInk, then the direction from the ink within 5 pixels and the cross-section.
BOOL FindPreciseStart(CInkField& field, POINT click, PreciseStart& start);
