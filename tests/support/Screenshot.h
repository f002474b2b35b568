#pragma once
// Saves what the screen shows as a 24-bit BMP, so a person can look at a GUI test's state.
#include <string>

bool SaveScreenshot(const std::string& path);
// Saves into the folder named by VELLOR_ARTIFACTS, if the test run gave one.
void SaveArtifactScreenshot(const char* name);
