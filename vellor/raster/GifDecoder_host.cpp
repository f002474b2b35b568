// GIF through giflib: the first frame, at its own size, over white where it is transparent.
#include <gif_lib.h>

#include <cstring>

#include "vellor/raster/HostDecoders.h"

namespace {

// A read cursor over the caller's bytes, which are not copied. `position` stays at or below
// `size`, so the subtraction in ReadFromMemory cannot wrap.
struct GifInput {
  const BYTE* data;
  size_t size;
  size_t position;
};

// giflib calls this for its input. A negative length counts as zero, and a request past the end is
// cut to what is left; the short count tells the library that the data ran out.
int ReadFromMemory(GifFileType* gif, GifByteType* out, int length) {
  auto* input = static_cast<GifInput*>(gif->UserData);
  size_t wanted = length > 0 ? static_cast<size_t>(length) : 0;
  if (wanted > input->size - input->position) wanted = input->size - input->position;
  std::memcpy(out, input->data + input->position, wanted);
  input->position += wanted;
  return static_cast<int>(wanted);
}

constexpr int kGraphicsControl = 0xF9;

// The rows of an interlaced frame come in four passes.
uint32_t InterlacedRow(uint32_t n, uint32_t height) {
  // Example with height 10: the passes hold 2, 1, 2 and 5 rows, so n = 3 drops to 1, then 0, and
  // lands in the third pass on row 2.
  static const uint32_t kStart[4] = {0, 4, 2, 1};
  static const uint32_t kStep[4] = {8, 8, 4, 2};
  for (int pass = 0; pass < 4; ++pass) {
    // Without the height test the unsigned subtraction would wrap for a frame too short to reach
    // the pass.
    const uint32_t rows =
        height > kStart[pass] ? (height - kStart[pass] + kStep[pass] - 1) / kStep[pass] : 0;
    if (n < rows) return kStart[pass] + n * kStep[pass];
    n -= rows;
  }
  return 0;
}

DecodeVerdict ReadFirstFrame(GifFileType* gif, size_t size, DecodedPicture& picture) {
  // -1 matches no index. A later graphics control ahead of the image replaces an earlier one's
  // setting.
  int transparent = -1;
  for (;;) {
    GifRecordType record;
    if (DGifGetRecordType(gif, &record) == GIF_ERROR) return DecodeVerdict::kFailed;
    if (record == TERMINATE_RECORD_TYPE) return DecodeVerdict::kFailed;
    if (record == EXTENSION_RECORD_TYPE) {
      int code = 0;
      GifByteType* block = nullptr;
      if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return DecodeVerdict::kFailed;
      if (code == kGraphicsControl && block && block[0] >= 4)
        transparent = (block[1] & 1) ? block[4] : -1;
      // The remaining sub-blocks must be read off, or the next record type would be taken from
      // inside this extension.
      while (block) {
        if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return DecodeVerdict::kFailed;
      }
      continue;
    }
    if (record != IMAGE_DESC_RECORD_TYPE) continue;
    if (DGifGetImageDesc(gif) == GIF_ERROR) return DecodeVerdict::kFailed;
    const GifImageDesc& frame = gif->Image;
    const ColorMapObject* colors = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
    if (!colors || frame.Width <= 0 || frame.Height <= 0) return DecodeVerdict::kFailed;
    const DecodeVerdict verdict =
        CheckDeclaredSize(PictureFormat::kGif, static_cast<uint64_t>(frame.Width),
                          static_cast<uint64_t>(frame.Height), 8, size);
    if (verdict != DecodeVerdict::kDecoded) return verdict;
    const uint32_t width = static_cast<uint32_t>(frame.Width);
    const uint32_t height = static_cast<uint32_t>(frame.Height);
    if (!picture.Allocate(width, height)) return DecodeVerdict::kFailed;
    // Indices are read into the end of each row, then spread to three bytes from the left.
    for (uint32_t n = 0; n < height; ++n) {
      const uint32_t y = frame.Interlace ? InterlacedRow(n, height) : n;
      uint8_t* rgb = picture.Row(y);
      // With width 4 the indices sit at bytes 8 to 11. Pixel 3 writes bytes 9 to 11, so it
      // overwrites only indices already read, its own included.
      GifPixelType* indices = rgb + 2 * static_cast<size_t>(width);
      if (DGifGetLine(gif, indices, frame.Width) == GIF_ERROR) return DecodeVerdict::kFailed;
      for (uint32_t x = 0; x < width; ++x, rgb += 3) {
        const int index = indices[x];
        // Tested before the table lookup, so a transparent index beyond the colour count still
        // comes out white.
        if (index == transparent) {
          rgb[0] = rgb[1] = rgb[2] = 0xFF;
        } else if (index < colors->ColorCount) {
          rgb[0] = colors->Colors[index].Red;
          rgb[1] = colors->Colors[index].Green;
          rgb[2] = colors->Colors[index].Blue;
        } else {
          rgb[0] = rgb[1] = rgb[2] = 0;
        }
      }
    }
    return DecodeVerdict::kDecoded;
  }
}

}  // namespace

DecodeVerdict DecodeGif(const BYTE* data, size_t size, DecodedPicture& picture) {
  GifInput input{data, size, 0};
  int error = 0;
  GifFileType* gif = DGifOpen(&input, ReadFromMemory, &error);
  if (!gif) return DecodeVerdict::kFailed;
  const DecodeVerdict verdict = ReadFirstFrame(gif, size, picture);
  // Reached whatever the verdict, so the handle is released on failure too.
  DGifCloseFile(gif, &error);
  return verdict;
}
