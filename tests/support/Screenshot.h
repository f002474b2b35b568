#pragma once
// Saves what the screen shows as a 24-bit BMP, so a person can look at a GUI test's state.
#include <windows.h>

#include <string>

bool SaveScreenshot(const std::string& path);
// The part of the screen inside `area` (screen coordinates).
bool SaveScreenArea(const std::string& path, const RECT& area);
// Saves into the folder named by VELLOR_ARTIFACTS, if the test run gave one.
void SaveArtifactScreenshot(const char* name);
// The screen as far as `window` and `also` (when given) cover it, into the same folder: a
// window with its dialog in front, as a manual's figure shows them.
void SaveArtifactWindowShot(const char* name, HWND window, HWND also = nullptr);
