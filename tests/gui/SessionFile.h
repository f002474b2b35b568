#pragma once
// Reads back what the program saved in a session file: the erased pixels, the data sets, the
// region of interest and the calibration.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

struct SessionPoint {
  int32_t x;
  int32_t y;
  double plotX;
  double plotY;
};

struct SessionFile {
  std::vector<POINT> mask;
  std::vector<std::vector<SessionPoint>> sets;
  int32_t regionEnabled = 0;
  POINT originPixel = {};
  POINT xLimitPixel = {};
  POINT yLimitPixel = {};
  double originX = 0;
  double originY = 0;
  double xLimitValue = 0;
  double yLimitValue = 0;
  std::string picturePath;
};

// False when the file cannot be read or is not a session file.
bool ReadSessionFile(const std::string& path, SessionFile& session);
