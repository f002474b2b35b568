/*
 * Maps plot values to pixels of the sine picture, measures distances from its curve and parses
 * exported points.
 */
#include "tests/gui/SinePlot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

const ClickCalibration kSineCalibration = {{80, 339},           "0",      "-1.25", {559, 339},
                                           "6.283185307179586", {80, 40}, "1.25"};

// 479 is 559 - 80, so half a period lands at 319.5.
double SinePixelX(double x) { return 80 + x / kTwoPi * 479; }
// Rows grow downwards, hence the subtraction: y = 0 gives 189.5.
double SinePixelY(double y) { return 339 - (y + 1.25) / 2.5 * 299; }

POINT SineCurvePixel(double x, LONG above) {
  return POINT{std::lround(SinePixelX(x)), std::lround(SinePixelY(std::sin(x))) - above};
}

double DistanceFromSine(double px, double py) {
  double best = 1e9;
  // Samples the curve about 0.024 pixels apart horizontally.
  for (double x = 0; x <= kTwoPi; x += kTwoPi / 20000)
    best = std::min(best, std::hypot(SinePixelX(x) - px, SinePixelY(std::sin(x)) - py));
  return best;
}

std::vector<ExportedPoint> ReadExportedPoints(const std::string& path) {
  std::vector<ExportedPoint> points;
  std::istringstream in(ReadTextFile(path));
  std::string line;
  while (std::getline(in, line)) {
    ExportedPoint p{};
    // Lines that do not start with two numbers, such as headings, are skipped.
    if (std::sscanf(line.c_str(), "%lf\t%lf", &p.x, &p.y) == 2) points.push_back(p);
  }
  return points;
}
