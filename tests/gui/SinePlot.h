#pragma once
// The anti-aliased sine plot of tests/fixtures/pictures (sine.png, sine.jpg): its plot area runs
// from pixel (80, 339) at (0, -1.25) to (559, 40) at (2 pi, 1.25).
#include <windows.h>

#include <string>
#include <vector>

#include "tests/gui/DigitizingDriver.h"

constexpr double kTwoPi = 6.283185307179586;
extern const ClickCalibration kSineCalibration;

// The picture's pixel position of a plot value.
double SinePixelX(double x);
double SinePixelY(double y);
// The whole pixel of the curve at X, `above` pixels higher.
POINT SineCurvePixel(double x, LONG above = 0);
// The distance of a place in the picture from the drawn curve, in pixels.
double DistanceFromSine(double px, double py);

// The X and Y columns of an exported data file.
struct ExportedPoint {
  double x, y;
};
std::vector<ExportedPoint> ReadExportedPoints(const std::string& path);
