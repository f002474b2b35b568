// Pictures that reach the program other than as a palette DIB: a PNG file's bytes on the
// clipboard, and the pixels of a 16-, 24- or 32-bit DIB for the colour map's reduction.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/host/raster/RasterTestSupport.h"
#include "vellor/raster/ClipboardPicture.h"
#include "vellor/raster/Dib.h"
#include "vellor/raster/HighColourDib.h"
#include "vellor/raster/PictureDecoder.h"
#include "vellor/raster/PictureFileReader.h"

namespace {

// A file that cannot be opened gives an empty vector rather than an error, so callers have to
// notice that themselves.
Bytes FixtureBytes(const char* name) {
  std::ifstream file(std::string(VELLOR_PICTURE_FIXTURES) + "/" + name, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

HGLOBAL Block(const Bytes& bytes) {
  // A movable allocation of zero bytes gives a discarded block on Win32, so empty input gets a
  // block of one byte whose value is not set.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size() ? bytes.size() : 1);
  if (!bytes.empty()) std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
  GlobalUnlock(block);
  return block;
}

// Copies as many bytes as GlobalSize reports, so comparing two blocks also compares their lengths.
Bytes BlockBytes(HGLOBAL block) {
  const auto* bytes = static_cast<const BYTE*>(GlobalLock(block));
  Bytes copy(bytes, bytes + GlobalSize(block));
  GlobalUnlock(block);
  return copy;
}

Bytes PaletteDib() {
  TestDib dib;
  dib.width = 2;
  dib.height = 2;
  dib.colorsUsed = 2;
  return dib.ZeroBits().Bytes();
}

// A 2 x 2 DIB of `bitCount` bits whose rows, bottom first, hold the given bytes.
Bytes HighColourDib(uint16_t bitCount, const Bytes& bottom, const Bytes& top,
                    uint32_t compression = 0, const Bytes& masks = {}) {
  TestDib dib;
  dib.width = 2;
  dib.height = 2;
  dib.bitCount = bitCount;
  dib.compression = compression;
  // The header is taken alone because the rows are appended by hand, which lets a test fix each
  // byte of them.
  Bytes out = dib.Header();
  if (!masks.empty()) {
    // A version 4 header: the masks are its fields after the first 40 bytes.
    out[0] = 108;
    // The three masks fill bytes 40 to 51, and the rest of the 108-byte header is zero. The bits
    // follow directly after it.
    Append(out, masks);
    out.resize(108, 0);
  }
  Bytes padded = bottom;
  // Rows are filled up to the stride: two 24-bit pixels take 6 bytes and are padded to 8, two
  // 16-bit pixels fill their 4 exactly.
  padded.resize(dib.Stride(), 0);
  Append(out, padded);
  padded = top;
  padded.resize(dib.Stride(), 0);
  Append(out, padded);
  return out;
}

// The decoded pixels, top row first: (0,0) (1,0) (0,1) (1,1) as packed RGB.
std::vector<uint32_t> Pixels(const DecodedPicture& picture) {
  std::vector<uint32_t> out;
  for (uint32_t y = 0; y < picture.height; ++y)
    for (uint32_t x = 0; x < picture.width; ++x) {
      // A decoded pixel is three bytes with red first, unlike the blue-first order in the DIB.
      const uint8_t* p = picture.Row(y) + 3 * x;
      out.push_back(static_cast<uint32_t>(p[0]) << 16 | p[1] << 8 | p[2]);
    }
  return out;
}

}  // namespace

TEST(ClipboardPicture, PngBytesBecomeTheDibLoadBitmapMakesAndOthersAreRefused) {
  const Bytes png = FixtureBytes("rgb.png");
  ASSERT_FALSE(png.empty());
  // The verdicts start as failed, so a decoded verdict must have been written by the call.
  DecodeVerdict expectedVerdict = DecodeVerdict::kFailed;
  // The reference comes from the path used for picture files, so the clipboard path is held to the
  // same result byte for byte.
  HGLOBAL expected = ReadPictureBytes(png.data(), png.size(), PictureFormat::kPng, expectedVerdict);
  ASSERT_NE(expected, nullptr);

  HGLOBAL block = Block(png);
  DecodeVerdict verdict = DecodeVerdict::kFailed;
  HGLOBAL dib = DibFromPictureBlock(block, verdict);
  ASSERT_NE(dib, nullptr);
  EXPECT_EQ(verdict, DecodeVerdict::kDecoded);
  EXPECT_EQ(BlockBytes(dib), BlockBytes(expected));
  EXPECT_EQ(BlockBytes(block), png) << "the clipboard's block stays as it was";
  GlobalFree(dib);
  GlobalFree(block);
  GlobalFree(expected);

  const struct {
    const char* name;
    Bytes bytes;
  } refused[] = {
      {"PNG cut short", Truncated(png, png.size() / 2)},
      {"a BMP's bytes", BmpFile(PaletteDib())},
      {"empty", Bytes()},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.name);
    block = Block(c.bytes);
    // Here the verdict starts as decoded, so a refusal has to overwrite it and not just return
    // null.
    verdict = DecodeVerdict::kDecoded;
    EXPECT_EQ(DibFromPictureBlock(block, verdict), nullptr);
    EXPECT_EQ(verdict, DecodeVerdict::kFailed);
    GlobalFree(block);
  }
  verdict = DecodeVerdict::kDecoded;
  // A null handle is refused in the same way as a block with unusable contents.
  EXPECT_EQ(DibFromPictureBlock(nullptr, verdict), nullptr);
  EXPECT_EQ(verdict, DecodeVerdict::kFailed);
}

// The row bytes are given bottom row first and blue first, while the expected colours run from the
// top row as RGB. In the 555 case the bytes 10 42 form 0x4210, which holds 16 in each 5-bit field,
// and 16 * 255 / 31 rounds to 132, or 0x84.
TEST(HighColourDib, EveryLayoutGivesTheSameColours) {
  // Top row: red, green; bottom row: blue, white (grey 0x80 for the 16-bit 555 white).
  const struct {
    const char* name;
    Bytes dib;
    std::vector<uint32_t> expected;
  } cases[] = {
      {"24-bit",
       HighColourDib(24, {0xFF, 0, 0, 0xFF, 0xFF, 0xFF}, {0, 0, 0xFF, 0, 0xFF, 0}),
       {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF}},
      {"32-bit",
       HighColourDib(32, {0xFF, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0}, {0, 0, 0xFF, 0, 0, 0xFF, 0, 0}),
       {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF}},
      // 5 bits a channel: 0x10 of 31 is 132 of 255.
      {"16-bit 555",
       HighColourDib(16, {0x1F, 0x00, 0x10, 0x42}, {0x00, 0x7C, 0xE0, 0x03}),
       {0xFF0000, 0x00FF00, 0x0000FF, 0x848484}},
      {"16-bit 565 by masks",
       HighColourDib(16, {0x1F, 0x00, 0xFF, 0xFF}, {0x00, 0xF8, 0xE0, 0x07}, BI_BITFIELDS,
                     {0x00, 0xF8, 0, 0, 0xE0, 0x07, 0, 0, 0x1F, 0, 0, 0}),
       {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF}},
      {"32-bit by masks, red in the low byte",
       HighColourDib(32, {0, 0, 0xFF, 0, 0xFF, 0xFF, 0xFF, 0}, {0xFF, 0, 0, 0, 0, 0xFF, 0, 0},
                     BI_BITFIELDS, {0xFF, 0, 0, 0, 0, 0xFF, 0, 0, 0, 0, 0xFF, 0}),
       {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DecodedPicture picture;
    // A failed decode ends the test here, before the picture is read.
    ASSERT_TRUE(DecodeHighColourDib(c.dib.data(), c.dib.size(), picture));
    EXPECT_EQ(picture.width, 2u);
    EXPECT_EQ(picture.height, 2u);
    EXPECT_FALSE(picture.lossy);
    EXPECT_EQ(Pixels(picture), c.expected);
  }
}

TEST(HighColourDib, OtherPicturesAndShortBitsAreRefused) {
  // The whole DIB has 40 + 2 * 8 = 56 bytes. Cutting the last one removes just row padding, yet
  // the picture must be refused, because the bits are measured in full strides.
  const Bytes whole = HighColourDib(24, {1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12});
  Bytes topDown = whole;
  // Bytes 8 to 11 hold the height, low byte first, so FE FF FF FF is -2.
  topDown[8] = 0xFE;  // height -2
  topDown[9] = topDown[10] = topDown[11] = 0xFF;
  const struct {
    const char* name;
    Bytes dib;
  } cases[] = {
      {"8-bit palette picture", PaletteDib()},
      {"24-bit with masks", HighColourDib(24, {}, {}, BI_BITFIELDS)},
      {"bits cut short", Truncated(whole, whole.size() - 1)},
      {"header alone", Truncated(whole, 40)},
      {"top-down", topDown},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DecodedPicture picture;
    EXPECT_FALSE(DecodeHighColourDib(c.dib.data(), c.dib.size(), picture));
    // The reduction must refuse whatever the decoder refuses, so both are tried on the same bytes.
    EXPECT_EQ(ReduceHighColourDib(c.dib.data(), c.dib.size()), nullptr);
  }
}

// The colour map of a true-colour DIB goes through the reduction a PNG gets when it is read:
// the same pixels give the same 8-bit picture either way.
TEST(HighColourDib, ReductionIsThatOfTheSamePictureReadAsPng) {
  for (const char* name : {"rgb.png", "crossing.png"}) {
    SCOPED_TRACE(name);
    const Bytes png = FixtureBytes(name);
    DecodedPicture decoded;
    // Decoding also catches a missing fixture, since empty bytes do not decode.
    ASSERT_EQ(DecodePicture(PictureFormat::kPng, png.data(), png.size(), decoded),
              DecodeVerdict::kDecoded);
    TestDib dib;
    dib.width = static_cast<int32_t>(decoded.width);
    dib.height = static_cast<int32_t>(decoded.height);
    // The pixels are stored again as 24-bit, which keeps 8 bits a channel, so any difference in
    // the result would come from the reduction and not from the input.
    dib.bitCount = 24;
    dib.ZeroBits();
    for (uint32_t y = 0; y < decoded.height; ++y)
      for (uint32_t x = 0; x < decoded.width; ++x) {
        const uint8_t* p = decoded.Row(y) + 3 * x;
        dib.SetColor(static_cast<int32_t>(x), static_cast<int32_t>(y), p[0], p[1], p[2]);
      }
    const Bytes bytes = dib.Bytes();
    DecodeVerdict verdict = DecodeVerdict::kFailed;
    HGLOBAL fromPng = ReadPictureBytes(png.data(), png.size(), PictureFormat::kPng, verdict);
    HGLOBAL reduced = ReduceHighColourDib(bytes.data(), bytes.size());
    ASSERT_NE(fromPng, nullptr);
    ASSERT_NE(reduced, nullptr);
    // Compares the blocks whole, so header, colour table and bits must all agree.
    EXPECT_EQ(BlockBytes(reduced), BlockBytes(fromPng));
    GlobalFree(fromPng);
    GlobalFree(reduced);
  }
}
