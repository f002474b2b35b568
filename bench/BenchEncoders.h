#pragma once
// RGB pictures encoded by the distribution's libraries, as the picture benchmarks' inputs.
#include <cstdint>
#include <functional>
#include <vector>

// Writes row `y` of the picture, 3 bytes a pixel, into `row`.
using RgbRowSource = std::function<void(uint32_t y, uint8_t* row)>;

// Empty when the library refuses.
std::vector<uint8_t> EncodeRgbPng(uint32_t width, uint32_t height, const RgbRowSource& rows,
                                  bool interlaced);
std::vector<uint8_t> EncodeRgbJpeg(uint32_t width, uint32_t height, const RgbRowSource& rows,
                                   int quality, bool progressive);
