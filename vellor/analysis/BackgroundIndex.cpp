/*
 * Takes a histogram of colour indices over sampled rows to pick the map's background.
 */
#include "vellor/analysis/BackgroundIndex.h"

#include <cstdint>

#include "platform/classlib/UserInterface.h"

void FindBackgroundIndex(CColorMap& map) {
  CWaitCursor wait;
  uint64_t counts[256] = {};
  for (LONG row = 0; row < map.Height(); row += 10) {
    const BYTE* cells = map.Row(row);
    for (LONG x = 0; x < map.Width(); ++x) ++counts[cells[x]];
  }
  int best = 0;
  // A map with no rows leaves every count zero and yields index 0.
  for (int value = 1; value < 256; ++value)
    if (counts[value] > counts[best]) best = value;
  map.m_background = static_cast<BYTE>(best);
}
