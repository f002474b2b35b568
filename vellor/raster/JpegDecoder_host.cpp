// JPEG through libjpeg-turbo. Its errors, and its warnings about corrupt or missing data, jump
// back to the setjmp of the step that called it; those steps keep no C++ objects of their own.
#include <cstdio>  // jpeglib.h needs FILE
#include <jpeglib.h>

#include <csetjmp>
#include <memory>
#include <new>

#include "vellor/raster/HostDecoders.h"

namespace {

struct JpegErrors {
  jpeg_error_mgr manager;
  jmp_buf jump;
};

void Fail(j_common_ptr info) { longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1); }

// Level -1 is a warning: corrupt data or a file cut short, which the library would fill in.
void FailOnWarning(j_common_ptr info, int level) {
  if (level < 0) Fail(info);
}

bool ReadHeader(jpeg_decompress_struct& info, JpegErrors& errors) {
  if (setjmp(errors.jump)) return false;
  jpeg_read_header(&info, TRUE);
  switch (info.jpeg_color_space) {
    case JCS_GRAYSCALE:
    case JCS_YCbCr:
    case JCS_RGB:
      info.out_color_space = JCS_RGB;
      return true;
    case JCS_CMYK:
    case JCS_YCCK:
      // The library gives the inks; they are laid on white paper below.
      info.out_color_space = JCS_CMYK;
      return true;
    default:
      return false;
  }
}

// Ink on white: each of red, green and blue keeps what cyan, magenta or yellow and black
// leave. Files with the Adobe marker store the inks inverted (255 is no ink).
void InkRowToRgb(const JSAMPLE* cmyk, uint32_t width, bool inverted, uint8_t* rgb) {
  for (uint32_t x = 0; x < width; ++x, cmyk += 4, rgb += 3) {
    const uint32_t k = inverted ? cmyk[3] : 255u - cmyk[3];
    for (int c = 0; c < 3; ++c) {
      const uint32_t ink = inverted ? cmyk[c] : 255u - cmyk[c];
      rgb[c] = static_cast<uint8_t>((ink * k + 127) / 255);
    }
  }
}

bool ReadRows(jpeg_decompress_struct& info, JpegErrors& errors, DecodedPicture& picture,
              JSAMPLE* inkRow) {
  if (setjmp(errors.jump)) return false;
  jpeg_start_decompress(&info);
  const int components = inkRow ? 4 : 3;
  if (info.output_width != picture.width || info.output_height != picture.height ||
      info.output_components != components)
    return false;
  while (info.output_scanline < info.output_height) {
    uint8_t* rgb = picture.Row(info.output_scanline);
    JSAMPROW row = inkRow ? inkRow : rgb;
    jpeg_read_scanlines(&info, &row, 1);
    if (inkRow) InkRowToRgb(inkRow, picture.width, info.saw_Adobe_marker != 0, rgb);
  }
  jpeg_finish_decompress(&info);
  return true;
}

}  // namespace

DecodeVerdict DecodeJpeg(const BYTE* data, size_t size, DecodedPicture& picture) {
  jpeg_decompress_struct info;
  JpegErrors errors;
  info.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = Fail;
  errors.manager.emit_message = FailOnWarning;
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&info);
    return DecodeVerdict::kFailed;
  }
  jpeg_create_decompress(&info);
  struct Release {
    jpeg_decompress_struct* info;
    ~Release() { jpeg_destroy_decompress(info); }
  } release{&info};
  // The library's own working memory (coefficients of a progressive file among them).
  info.mem->max_memory_to_use = 256L << 20;
  jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
  if (!ReadHeader(info, errors)) return DecodeVerdict::kFailed;
  const DecodeVerdict verdict =
      CheckDeclaredSize(PictureFormat::kJpeg, info.image_width, info.image_height,
                        static_cast<uint32_t>(info.num_components) * 8, size);
  if (verdict != DecodeVerdict::kDecoded) return verdict;
  if (!picture.Allocate(info.image_width, info.image_height)) return DecodeVerdict::kFailed;
  picture.lossy = true;
  std::unique_ptr<JSAMPLE[]> inkRow;
  if (info.out_color_space == JCS_CMYK) {
    inkRow.reset(new (std::nothrow) JSAMPLE[static_cast<size_t>(info.image_width) * 4]);
    if (!inkRow) return DecodeVerdict::kFailed;
  }
  if (!ReadRows(info, errors, picture, inkRow.get())) return DecodeVerdict::kFailed;
  return DecodeVerdict::kDecoded;
}
