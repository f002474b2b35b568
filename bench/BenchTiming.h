#pragma once
// Timing shared by the benchmarks: the best of several runs counts, so that a busy machine
// disturbs the figures less.
#include <algorithm>
#include <chrono>

inline double SecondsNow() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

template <class F>
double BestSeconds(int repeats, F&& run) {
  double best = 1e300;
  for (int i = 0; i < repeats; ++i) {
    const double start = SecondsNow();
    run();
    best = std::min(best, SecondsNow() - start);
  }
  return best;
}
