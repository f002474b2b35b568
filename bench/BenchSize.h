#pragma once
// The size a benchmark works on: its full one, or a tiny one when VELLOR_BENCH_TINY is set.
// scripts/test runs every benchmark once on the tiny size, so that a broken one is seen.
#include <cstdlib>

inline int BenchSize(int full, int tiny) {
  const char* tinyRun = std::getenv("VELLOR_BENCH_TINY");
  return tinyRun && *tinyRun && *tinyRun != '0' ? tiny : full;
}
