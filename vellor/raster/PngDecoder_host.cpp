// PNG through libpng. Its errors jump back to the setjmp of the step that called it, so those
// steps keep no C++ objects of their own.
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <memory>
#include <new>

#include "vellor/raster/HostDecoders.h"

namespace {

struct PngInput {
  const BYTE* data;
  size_t size;
  size_t position;
};

void ReadFromMemory(png_structp png, png_bytep out, size_t length) {
  auto* input = static_cast<PngInput*>(png_get_io_ptr(png));
  if (length > input->size - input->position) png_error(png, "cut short");
  std::memcpy(out, input->data + input->position, length);
  input->position += length;
}

void Fail(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void IgnoreWarning(png_structp, png_const_charp) {}

// Ancillary chunks (profiles, compressed text) may not inflate beyond this.
constexpr png_alloc_size_t kMaxChunkBytes = 8u << 20;

// Every chunk up to IEND, or up to the file's end when IEND is missing, lies inside the file.
// The library allocates a chunk's declared length before it reads it, so a length beyond the
// file's end is refused here.
bool ChunksFitInFile(const BYTE* data, size_t size) {
  size_t at = 8;
  while (at + 12 <= size) {
    const uint32_t length = static_cast<uint32_t>(data[at]) << 24 |
                            static_cast<uint32_t>(data[at + 1]) << 16 |
                            static_cast<uint32_t>(data[at + 2]) << 8 | data[at + 3];
    if (length > size - at - 12) return false;
    if (data[at + 4] == 'I' && data[at + 5] == 'E' && data[at + 6] == 'N' && data[at + 7] == 'D')
      return true;
    at += 12 + static_cast<size_t>(length);
  }
  return true;
}

// What follows the last row (text, time, the end chunk) adds nothing to the pixels: a file
// without its end chunk, or with damage after its image data, still gives its picture.
void ReadEnd(png_structp png, png_infop info) {
  if (setjmp(png_jmpbuf(png))) return;
  png_read_end(png, info);
}

struct PngHeader {
  png_uint_32 width;
  png_uint_32 height;
  int bitDepth;
  int colorType;
  int interlace;
  int channels;
};

bool ReadHeader(png_structp png, png_infop info, PngHeader& header) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_info(png, info);
  header.width = png_get_image_width(png, info);
  header.height = png_get_image_height(png, info);
  header.bitDepth = png_get_bit_depth(png, info);
  header.colorType = png_get_color_type(png, info);
  header.interlace = png_get_interlace_type(png, info);
  header.channels = png_get_channels(png, info);
  // Every form becomes 8-bit RGBA: palette and low-depth grey expanded, transparency to
  // alpha, 16-bit samples cut to their high byte.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_read_update_info(png, info);
  return png_get_rowbytes(png, info) == static_cast<size_t>(header.width) * 4;
}

void CompositeRow(const png_byte* rgba, uint32_t width, uint8_t* rgb) {
  for (uint32_t x = 0; x < width; ++x, rgba += 4, rgb += 3) {
    const uint32_t alpha = rgba[3];
    if (alpha == 0xFF) {
      rgb[0] = rgba[0];
      rgb[1] = rgba[1];
      rgb[2] = rgba[2];
    } else {
      rgb[0] = OverWhite(rgba[0], alpha);
      rgb[1] = OverWhite(rgba[1], alpha);
      rgb[2] = OverWhite(rgba[2], alpha);
    }
  }
}

// Rows one at a time through `row`, each pixel laid over white into its place. An interlaced
// picture comes as the seven passes' smaller pictures, whose pixels are spread here, so that
// it needs no more room than any other.
bool ReadRows(png_structp png, DecodedPicture& picture, png_bytep row, bool interlaced) {
  if (setjmp(png_jmpbuf(png))) return false;
  // The check of the compressed pixels, made once they are all read, must stop the picture.
  png_set_benign_errors(png, 0);
  if (!interlaced) {
    for (uint32_t y = 0; y < picture.height; ++y) {
      png_read_row(png, row, nullptr);
      CompositeRow(row, picture.width, picture.Row(y));
    }
  } else {
    for (int pass = 0; pass < 7; ++pass) {
      const png_uint_32 columns = PNG_PASS_COLS(picture.width, pass);
      const png_uint_32 rows = PNG_PASS_ROWS(picture.height, pass);
      if (columns == 0 || rows == 0) continue;  // the library skips an empty pass
      const png_uint_32 firstRow = PNG_PASS_START_ROW(pass);
      const png_uint_32 firstColumn = PNG_PASS_START_COL(pass);
      const int rowShift = PNG_PASS_ROW_SHIFT(pass);
      const int columnShift = PNG_PASS_COL_SHIFT(pass);
      for (png_uint_32 r = 0; r < rows; ++r) {
        png_read_row(png, row, nullptr);
        uint8_t* out = picture.Row(firstRow + (r << rowShift));
        const png_byte* rgba = row;
        for (png_uint_32 c = 0; c < columns; ++c, rgba += 4)
          CompositeRow(rgba, 1, out + 3 * static_cast<size_t>(firstColumn + (c << columnShift)));
      }
    }
  }
  return true;
}

}  // namespace

DecodeVerdict DecodePng(const BYTE* data, size_t size, DecodedPicture& picture) {
  if (!ChunksFitInFile(data, size)) return DecodeVerdict::kFailed;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, IgnoreWarning);
  if (!png) return DecodeVerdict::kFailed;
  png_infop info = png_create_info_struct(png);
  struct Release {
    png_structp* png;
    png_infop* info;
    ~Release() { png_destroy_read_struct(png, info, nullptr); }
  } release{&png, &info};
  if (!info) return DecodeVerdict::kFailed;

  PngInput input{data, size, 0};
  png_set_read_fn(png, &input, ReadFromMemory);
  // A wrong chunk checksum does not stop the picture: the compressed pixels carry a check of
  // their own, which still fails on damaged data, and the system's decoder reads such files.
  png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
  png_set_chunk_malloc_max(png, kMaxChunkBytes);
  png_set_user_limits(png, 0x7FFFFFFF, 0x7FFFFFFF);
  PngHeader header{};
  if (!ReadHeader(png, info, header)) return DecodeVerdict::kFailed;
  const DecodeVerdict verdict =
      CheckDeclaredSize(PictureFormat::kPng, header.width, header.height,
                        static_cast<uint32_t>(header.bitDepth * header.channels), size);
  if (verdict != DecodeVerdict::kDecoded) return verdict;
  if (!picture.Allocate(header.width, header.height)) return DecodeVerdict::kFailed;

  const size_t rowBytes = static_cast<size_t>(header.width) * 4;
  std::unique_ptr<png_byte[]> row(new (std::nothrow) png_byte[rowBytes]);
  if (!row) return DecodeVerdict::kFailed;
  if (!ReadRows(png, picture, row.get(), header.interlace != PNG_INTERLACE_NONE))
    return DecodeVerdict::kFailed;
  ReadEnd(png, info);
  return DecodeVerdict::kDecoded;
}
