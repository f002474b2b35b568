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
  if (info.jpeg_color_space != JCS_GRAYSCALE && info.jpeg_color_space != JCS_YCbCr &&
      info.jpeg_color_space != JCS_RGB)
    return false;
  info.out_color_space = JCS_RGB;
  return true;
}

bool ReadRows(jpeg_decompress_struct& info, JpegErrors& errors, DecodedPicture& picture) {
  if (setjmp(errors.jump)) return false;
  jpeg_start_decompress(&info);
  if (info.output_width != picture.width || info.output_height != picture.height ||
      info.output_components != 3)
    return false;
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = picture.Row(info.output_scanline);
    jpeg_read_scanlines(&info, &row, 1);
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
  if (!ReadRows(info, errors, picture)) return DecodeVerdict::kFailed;
  return DecodeVerdict::kDecoded;
}
