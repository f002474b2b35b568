/*
 * Encodes RGB pictures to PNG or JPEG in memory, asking the caller's row source for one row at a
 * time into a single reused row buffer. For PNG, libpng hands its output to a callback that
 * appends to the result vector. For JPEG, libjpeg grows a buffer of its own, which is copied into
 * the result once compression has finished.
 */
#include "bench/BenchEncoders.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace {

void AppendPng(png_structp png, png_bytep data, size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}
// A vector needs no flushing, but given a null callback libpng would fall back to its stdio flush
// and treat the vector as a FILE.
void Flush(png_structp) {}

}  // namespace

std::vector<uint8_t> EncodeRgbPng(uint32_t width, uint32_t height, const RgbRowSource& rows,
                                  bool interlaced) {
  std::vector<uint8_t> out;
  std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &out, AppendPng, Flush);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB,
               interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // Every pass goes over all rows; the library takes from each what the pass needs.
  const int passes = png_set_interlace_handling(png);
  // Adam7 takes 7 passes and a plain picture 1, so an interlaced picture asks the source for each
  // row seven times and needs the same pixels each time.
  for (int pass = 0; pass < passes; ++pass) {
    for (uint32_t y = 0; y < height; ++y) {
      rows(y, row.data());
      png_write_row(png, row.data());
    }
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return out;
}

std::vector<uint8_t> EncodeRgbJpeg(uint32_t width, uint32_t height, const RgbRowSource& rows,
                                   int quality, bool progressive) {
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // Starting from a null buffer makes the library allocate one itself, which jpeg_destroy_compress
  // does not release; hence the free below.
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = width;
  info.image_height = height;
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  if (progressive) jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
  while (info.next_scanline < height) {
    rows(info.next_scanline, row.data());
    JSAMPROW rowPointer = row.data();
    jpeg_write_scanlines(&info, &rowPointer, 1);
  }
  jpeg_finish_compress(&info);
  // The buffer address and size are final only after jpeg_finish_compress.
  std::vector<uint8_t> out(buffer, buffer + size);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return out;
}
