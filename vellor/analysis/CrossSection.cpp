#include "vellor/analysis/CrossSection.h"

#include <cmath>

namespace {

constexpr double kSampleStep = 0.5;

}  // namespace

std::vector<InkRun> CrossSection(const CInkField& field, SubPixel centre, double dx, double dy,
                                 double halfLength) {
  std::vector<InkRun> runs;
  CrossSection(field, centre, dx, dy, halfLength, runs);
  return runs;
}

void CrossSection(const CInkField& field, SubPixel centre, double dx, double dy, double halfLength,
                  std::vector<InkRun>& runs) {
  const int half = static_cast<int>(std::ceil(halfLength / kSampleStep));
  const int count = 2 * half + 1;
  // The normal, to the left of the direction.
  const double nx = -dy, ny = dx;
  // Kept between calls: the tracer makes one section per step.
  thread_local std::vector<double> profile;
  profile.resize(static_cast<size_t>(count));
  // The cells every sample may touch; where none can be erased or lie outside, the samples
  // need no test of their own (the tracer's every step away from the edges and the mask).
  const double reachX = std::fabs(nx) * half * kSampleStep + std::fabs(dx);
  const double reachY = std::fabs(ny) * half * kSampleStep + std::fabs(dy);
  const bool clear = field.IsClear(static_cast<int64_t>(std::floor(centre.x - reachX)) - 1,
                                   static_cast<int64_t>(std::floor(centre.y - reachY)) - 1,
                                   static_cast<int64_t>(std::floor(centre.x + reachX)) + 2,
                                   static_cast<int64_t>(std::floor(centre.y + reachY)) + 2);
  double* const out = profile.data();
  // One loop for each kind of sample, so that the clear one tests nothing per sample.
  const auto sampleAll = [&](auto between) {
    for (int i = 0; i < count; ++i) {
      const double t = (i - half) * kSampleStep;
      double sum = 0;
      for (int s = -1; s <= 1; ++s)
        sum += between(centre.x + nx * t + dx * s, centre.y + ny * t + dy * s);
      out[i] = sum / 3;
    }
  };
  if (clear)
    sampleAll([&](double x, double y) { return field.BetweenClear(x, y); });
  else
    sampleAll([&](double x, double y) { return field.Between(x, y); });

  runs.clear();
  int i = 0;
  while (i < count) {
    if (profile[static_cast<size_t>(i)] < kRunThreshold) {
      ++i;
      continue;
    }
    int last = i;
    while (last + 1 < count && profile[static_cast<size_t>(last + 1)] >= kRunThreshold) ++last;
    // The fringe just outside the run belongs to it too.
    const int from = i > 0 ? i - 1 : i;
    const int to = last + 1 < count ? last + 1 : last;
    double mass = 0, moment = 0;
    for (int j = from; j <= to; ++j) {
      const double f = profile[static_cast<size_t>(j)];
      mass += f;
      moment += f * (j - half) * kSampleStep;
    }
    InkRun run;
    run.offset = moment / mass;
    run.width = mass * kSampleStep;
    run.atEnd = i == 0 || last == count - 1;
    run.low = (i - half) * kSampleStep;
    run.high = (last - half) * kSampleStep;
    runs.push_back(run);
    i = last + 1;
  }
}
