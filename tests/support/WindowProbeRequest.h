#pragma once
// What the test passes to the window probe inside the program under test.
#include <windows.h>

struct WindowProbeRequest {
  DWORD frame;                // the main window
  char reportPath[MAX_PATH];  // where the report goes
  char dropPath[MAX_PATH];    // the file DropFile drops on the main window
};

struct ProgressWatchRequest {
  DWORD frame;  // the main window, whose thread builds the colour map
  DWORD abort;  // non-zero: press Abort in each progress window at once
};
