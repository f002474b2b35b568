// PNG, JPEG, GIF and TIFF files from outside encoders (tests/fixtures/make-pictures): their
// sizes and colours after decoding and packing, and the files that must not load.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/host/raster/NetpbmText.h"
#include "tests/host/raster/RasterTestSupport.h"
#include "vellor/raster/Dib.h"
#include "vellor/raster/PictureFileReader.h"
#include "vellor/raster/PictureToDib.h"

namespace {

// VELLOR_PICTURE_FIXTURES must be a string literal macro, since the slash is joined to it by
// literal concatenation. It is a different folder from the one RasterPath uses, so each fixture
// has to be asked for through the right one.
std::string PicturePath(const char* name) {
  return std::string(VELLOR_PICTURE_FIXTURES "/") + name;
}
std::string RasterPath(const char* name) { return std::string(VELLOR_RASTER_FIXTURES "/") + name; }

Bytes FileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// A decoded picture as the tests inspect it: a copy of the packed DIB's bytes and the layout
// DescribeDib found in them. The layout's offsets count from the start of dib, so the two belong
// together.
struct Packed {
  Bytes dib;
  DibLayout layout;
  // Gives the colour at column x of row y, with row 0 at the top. It holds only for an 8-bit DIB
  // with a colour table of 4-byte entries, and it checks no bounds, so callers assert a successful
  // Load first.
  SourceColor At(int x, int y) const {
    const uint32_t stride = DibRowStride(layout.width, 8);
    // Rows are stored bottom up: in a picture 32 high, y = 0 is stored row 31 and y = 31 is stored
    // row 0.
    const BYTE index =
        dib[layout.bitsOffset + static_cast<size_t>(layout.height - 1 - y) * stride + x];
    const BYTE* quad = dib.data() + layout.headerSize + 4 * index;
    // Table entries lie in the order blue, green, red, so they are turned round here to make a
    // SourceColor.
    return {quad[2], quad[1], quad[0]};
  }
};

// Sniffs the format from the bytes, not from a file name, decodes, and copies the resulting block
// into packed. The block is freed on return, which is why a copy is kept. When no block comes
// back, packed stays as it was, so the verdict must be checked before packed is read.
DecodeVerdict Load(const Bytes& file, Packed& packed) {
  DecodeVerdict verdict = DecodeVerdict::kFailed;
  OwnedGlobal block(ReadPictureBytes(file.data(), file.size(),
                                     SniffPictureFormat(file.data(), file.size()), verdict));
  if (block) {
    packed.dib = block.Contents();
    EXPECT_TRUE(DescribeDib(packed.dib.data(), packed.dib.size(), packed.layout));
  }
  return verdict;
}

struct Exact {
  const char* picture;
  const char* source;
  const char* alpha;  // opacity laid over white, or null
  // Expected number of colour table entries; 0 leaves the count unchecked, as the rows with an
  // opacity picture do.
  int colors;
};

TEST(PictureFormatsTest, LosslessPicturesKeepExactlyTheirColours) {
  const Exact cases[] = {
      {"palette.png", "colors.ppm", nullptr, 19},
      {"grey.png", "greys.ppm", nullptr, 256},
      {"rgb16.png", "small.ppm", nullptr, 7},
      {"rgba.png", "small.ppm", "alpha.ppm", 0},
      {"colors.gif", "colors.ppm", nullptr, 19},
      {"lzw.tif", "colors.ppm", nullptr, 19},
      {"plain.tif", "colors.ppm", nullptr, 19},
      {"frames.gif", "colors.ppm", nullptr, 19},
      {"pages.tif", "colors.ppm", nullptr, 19},
      {"interlaced.png", "greys.ppm", nullptr, 256},
      {"interlaced-rgba.png", "small.ppm", "alpha.ppm", 0},
  };
  for (const Exact& c : cases) {
    // greys.ppm lies in the picture fixtures; the other sources of this table come from the raster
    // fixtures.
    const bool inRaster = std::string(c.source) != "greys.ppm";
    const SourcePicture source =
        ReadNetpbmText(inRaster ? RasterPath(c.source) : PicturePath(c.source));
    const SourcePicture alpha = c.alpha ? ReadNetpbmText(PicturePath(c.alpha)) : SourcePicture();
    Packed packed;
    // An assertion, not an expectation: after a failed load the loops below would index an empty
    // dib.
    ASSERT_EQ(Load(FileBytes(PicturePath(c.picture)), packed), DecodeVerdict::kDecoded)
        << c.picture;
    EXPECT_EQ(packed.layout.width, source.width) << c.picture;
    EXPECT_EQ(packed.layout.height, source.height) << c.picture;
    EXPECT_EQ(packed.layout.bitCount, 8) << c.picture;
    if (c.colors) {
      EXPECT_EQ(packed.layout.colorCount, c.colors) << c.picture;
    }
    for (int y = 0; y < source.height; ++y) {
      for (int x = 0; x < source.width; ++x) {
        SourceColor expected = source.At(x, y);
        if (c.alpha) {
          // Opacity is read from the red channel alone, 0 for clear to 255 for opaque.
          const int a = alpha.At(x, y).red;
          // Blends one channel over white, with 127 added so that the division rounds to nearest.
          // For v = 100 and a = 128: 12800 + 32385 + 127 = 45312, and 45312 / 255 gives 177. At a
          // = 255 the result is v itself, at a = 0 it is 255.
          auto over = [a](int v) {
            return static_cast<uint8_t>((v * a + 255 * (255 - a) + 127) / 255);
          };
          expected = {over(expected.red), over(expected.green), over(expected.blue)};
        }
        EXPECT_EQ(packed.At(x, y), expected) << c.picture << " at " << x << "," << y;
      }
    }
  }
}

// These pictures can't be compared exactly, so each pixel is judged by its squared distance from
// the paper colour. Close to the paper it must be exactly the paper, far from it the ink must be
// within the tolerance, and in the band between them either result passes.
TEST(PictureFormatsTest, TrueColourAndLossyPicturesAreReducedToPaperAndInk) {
  struct Reduced {
    const char* picture;
    const char* source;
    int tolerance;  // per channel, for the ink
  };
  const Reduced cases[] = {
      {"rgb.png", "ramp.ppm", 16}, {"q95.jpg", "blocks.ppm", 40}, {"q75.jpg", "blocks.ppm", 48}};
  for (const Reduced& c : cases) {
    const SourcePicture source = ReadNetpbmText(PicturePath(c.source));
    Packed packed;
    ASSERT_EQ(Load(FileBytes(PicturePath(c.picture)), packed), DecodeVerdict::kDecoded)
        << c.picture;
    EXPECT_EQ(packed.layout.width, source.width);
    EXPECT_EQ(packed.layout.height, source.height);
    EXPECT_LE(packed.layout.colorCount, 256);
    // Away from the block edges JPEG keeps the colour; the white block is paper, entry 0.
    for (int y = 0; y < source.height; ++y) {
      for (int x = 0; x < source.width; ++x) {
        // Blocks are 24 x 16 pixels. Only columns 4 to 19 and rows 4 to 11 of each are compared,
        // since JPEG blurs the edges. The ramp has no such edges and is compared in full.
        if (std::string(c.source) == "blocks.ppm" &&
            (x % 24 < 4 || x % 24 > 19 || y % 16 < 4 || y % 16 > 11))
          continue;
        const SourceColor want = source.At(x, y), got = packed.At(x, y);
        const BYTE* paper = packed.dib.data() + packed.layout.headerSize;
        // Entry 0 is stored blue first, hence paper[2] for red.
        const int dr = want.red - paper[2], dg = want.green - paper[1], db = want.blue - paper[0];
        // Colours near the paper become the paper: that is the reduction's job. Colours are
        // judged by cells of 8 levels a channel, so the border is 12 wide.
        const int distance = dr * dr + dg * dg + db * db;
        if (distance <= (kPaperDistance - 12) * (kPaperDistance - 12)) {
          EXPECT_EQ(got, (SourceColor{paper[2], paper[1], paper[0]}))
              << c.picture << " at " << x << "," << y;
          continue;
        }
        // Within 12 levels either side of the limit the cell a colour falls in decides whether it
        // becomes paper, so nothing is expected here.
        if (distance <= (kPaperDistance + 12) * (kPaperDistance + 12)) continue;
        EXPECT_LE(std::abs(want.red - got.red), c.tolerance)
            << c.picture << " at " << x << "," << y;
        EXPECT_LE(std::abs(want.green - got.green), c.tolerance)
            << c.picture << " at " << x << "," << y;
        EXPECT_LE(std::abs(want.blue - got.blue), c.tolerance)
            << c.picture << " at " << x << "," << y;
      }
    }
  }
  // Checks the stored index, not the colour: a second table entry with the paper's colour would
  // pass the loop above but fail here. The whole first block is covered, its edges included. The
  // picture is 48 wide and 32 high, and 48 needs no row padding, so pixel (0, 0) is at bitsOffset
  // + 31 * 48 = bitsOffset + 1488.
  Packed jpeg;
  ASSERT_EQ(Load(FileBytes(PicturePath("q75.jpg")), jpeg), DecodeVerdict::kDecoded);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 24; ++x)
      EXPECT_EQ(jpeg.dib[jpeg.layout.bitsOffset + (31 - y) * 48 + x], 0) << x << "," << y;
}

// A PNG of one IHDR chunk with the given size, one IDAT chunk of `idat` and IEND (CRCs are
// those of the bytes; the decoder checks them).
Bytes PngWith(uint32_t width, uint32_t height, const Bytes& idat);

// Damaged or implausible files must come back with a verdict and no picture. The 20-byte PNG ends
// after the 8-byte signature, the chunk's length and type, and the width, so its height is absent.
// The giant PNG would need 14.4e9 bytes at four a pixel, yet kFailed is expected and not
// kNeedsTooMuchMemory: 60 bytes of deflate data can't expand to that many pixels.
TEST(PictureFormatsTest, CutShortBombsAndGiantSidesDoNotLoad) {
  const Bytes png = FileBytes(PicturePath("sine.png"));
  Packed packed;
  struct Case {
    const char* name;
    Bytes file;
    DecodeVerdict verdict;
  };
  Bytes tiffWide = FileBytes(PicturePath("plain.tif"));
  const Case cases[] = {
      {"PNG cut in its pixels", Bytes(png.begin(), png.begin() + static_cast<long>(png.size() / 2)),
       DecodeVerdict::kFailed},
      {"PNG cut in its header", Bytes(png.begin(), png.begin() + 20), DecodeVerdict::kFailed},
      {"JPEG cut short",
       [] {
         Bytes b = FileBytes(PicturePath("sine.jpg"));
         b.resize(b.size() / 2);
         return b;
       }(),
       DecodeVerdict::kFailed},
      {"PNG of 60000 x 60000 from 100 bytes", PngWith(60000, 60000, Bytes(60, 0)),
       DecodeVerdict::kFailed},
  };
  for (const Case& c : cases) EXPECT_EQ(Load(c.file, packed), c.verdict) << c.name;
}

// Decoding and reduction hold four bytes a pixel: past 2^31 bytes a picture is refused on its
// header, in every build and before anything of its size is allocated.
TEST(PictureFormatsTest, PicturesNeedingMoreThan2GiBAreRefusedOnTheirHeader) {
  // The first two sides straddle the limit: 23170 * 23170 * 4 = 2147395600 is just below 2^31 =
  // 2147483648, and 23171 gives 2147580964, just above. At 46340 the pixel count alone still fits
  // in 31 bits, so a check that forgot the four bytes a pixel would let it through.
  const struct {
    uint32_t side;
    DecodeVerdict verdict;
  } sides[] = {
      {23170, DecodeVerdict::kDecoded},
      {23171, DecodeVerdict::kNeedsTooMuchMemory},
      {46340, DecodeVerdict::kNeedsTooMuchMemory},
  };
  for (const auto& s : sides) {
    // The limit must be the same for each format. The check takes numbers only, so no file of such
    // a size has to be made.
    for (const PictureFormat format :
         {PictureFormat::kPng, PictureFormat::kJpeg, PictureFormat::kGif, PictureFormat::kTiff})
      EXPECT_EQ(CheckDeclaredSize(format, s.side, s.side, 8, 64u << 20), s.verdict) << s.side;
  }
  // The other refusals keep their verdicts.
  EXPECT_EQ(CheckDeclaredSize(PictureFormat::kPng, 0x80000000u, 1, 8, 100),
            DecodeVerdict::kTooLarge);
  // 65536 * 65536 is 2^32, which becomes 0 in 32-bit arithmetic and would look like an empty
  // picture.
  EXPECT_EQ(CheckDeclaredSize(PictureFormat::kPng, 65536, 65536, 8, 64u << 20),
            DecodeVerdict::kFailed);
  // Four bytes a pixel would be 6.4e9 here, beyond the memory limit too, so this row fixes which
  // refusal comes first.
  EXPECT_EQ(CheckDeclaredSize(PictureFormat::kPng, 40000, 40000, 1, 100), DecodeVerdict::kFailed);

  // 1.6 MB of a PNG whose IDAT could expand to its 23200 x 23200 pixels.
  Packed packed;
  // Deflate expands at most about 1032 times, so 1600000 bytes could give 1651200000, just more
  // than the 1614743200 that 23200 rows of three-byte pixels with their filter bytes need. At four
  // bytes a pixel the picture passes 2^31. The zero bytes are no valid zlib stream, so this
  // verdict can only come from a check made before inflating.
  EXPECT_EQ(Load(PngWith(23200, 23200, Bytes(1600000, 0)), packed),
            DecodeVerdict::kNeedsTooMuchMemory);
}

// The CRC-32 that PNG uses, computed bit by bit over the bytes from index `from` to the end. Both
// the all-ones start and the final complement are part of the checksum; without either, the
// decoder would reject the chunk.
uint32_t Crc(const Bytes& bytes, size_t from) {
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = from; i < bytes.size(); ++i) {
    crc ^= bytes[i];
    // 0u - (crc & 1) is all ones when the low bit is set and 0 otherwise, so the polynomial is
    // applied only when a 1 is shifted out.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  return ~crc;
}

// Appends one chunk: length, type, data, CRC, with both numbers big-endian. The length counts the
// data alone, while the CRC covers type and data. An empty chunk such as IEND therefore takes 12
// bytes. The type must have at least four characters, and just four are used.
void Chunk(Bytes& png, const char* type, const Bytes& data) {
  const uint32_t length = static_cast<uint32_t>(data.size());
  for (int i = 3; i >= 0; --i) png.push_back(static_cast<uint8_t>(length >> (8 * i)));
  Bytes body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  const uint32_t crc = Crc(body, 0);
  png.insert(png.end(), body.begin(), body.end());
  for (int i = 3; i >= 0; --i) png.push_back(static_cast<uint8_t>(crc >> (8 * i)));
}

// The idat bytes go in as given, without compression, so a test can declare a size that its data
// doesn't match.
Bytes PngWith(uint32_t width, uint32_t height, const Bytes& idat) {
  Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Bytes header;
  // Big-endian: 60000 is 0xEA60 and is written as 00 00 EA 60.
  for (uint32_t v : {width, height})
    for (int i = 3; i >= 0; --i) header.push_back(static_cast<uint8_t>(v >> (8 * i)));
  // Eight bits a sample, colour type 2 (RGB), then the standard compression and filter methods and
  // no interlacing. With the two sides this makes the 13 bytes of an IHDR.
  header.insert(header.end(), {8, 2, 0, 0, 0});
  Chunk(png, "IHDR", header);
  Chunk(png, "IDAT", idat);
  Chunk(png, "IEND", Bytes());
  return png;
}

}  // namespace
