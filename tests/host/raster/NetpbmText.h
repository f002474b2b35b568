#pragma once
// Reads the plain (text) netpbm pictures that the raster fixtures were made from, so that the
// tests can compare decoded pixels with them. Used by the host and the Wine tests.
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

struct SourceColor {
  uint8_t red = 0, green = 0, blue = 0;
  bool operator==(const SourceColor& other) const {
    return red == other.red && green == other.green && blue == other.blue;
  }
};

struct SourcePicture {
  int width = 0;
  int height = 0;
  std::vector<SourceColor> pixels;  // row-major, top row first
  const SourceColor& At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// P3 (colour, maximum 255) or P1 (1 = black); an empty picture when the file cannot be read.
inline SourcePicture ReadNetpbmText(const std::string& path) {
  SourcePicture picture;
  std::ifstream in(path);
  std::string magic;
  if (!(in >> magic >> picture.width >> picture.height)) return {};
  const bool bitmap = magic == "P1";
  int maximum = 1;
  if (!bitmap && !(in >> maximum)) return {};
  for (int i = 0; i < picture.width * picture.height; ++i) {
    SourceColor color;
    if (bitmap) {
      int black = 0;
      if (!(in >> black)) return {};
      color.red = color.green = color.blue = black ? 0 : 255;
    } else {
      int r = 0, g = 0, b = 0;
      if (!(in >> r >> g >> b)) return {};
      color = {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)};
    }
    picture.pixels.push_back(color);
  }
  return picture;
}
