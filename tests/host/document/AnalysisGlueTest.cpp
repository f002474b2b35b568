// The document's side of the colour map, the erase mask and the assisted digitizing.
#include "tests/host/document/DocumentTestSupport.h"
#include "tests/support/TestProgressDlg.h"

namespace {

using AnalysisGlueTest = DocumentTest;

int MaskedCount(const CMarqDoc& doc) {
  int count = 0;
  for (MaskCursor cursor = doc.FirstMaskedPixel(); cursor; doc.NextMaskedPixel(cursor)) ++count;
  return count;
}

TEST_F(AnalysisGlueTest, EnsureAnalysisMapsClearsTheMaskEveryTime) {
  CMarqDoc doc;
  TakePicture(doc, MakeDib8(5, 5, {{2, 2}}));
  doc.SetMaskPixel({0, 0});
  doc.SetMaskPixel({4, 4});
  EXPECT_EQ(MaskedCount(doc), 2);
  EXPECT_TRUE(doc.EnsureAnalysisMaps());
  EXPECT_EQ(MaskedCount(doc), 0);
  EXPECT_EQ(doc.m_colorMap->m_background, 0);
}

TEST_F(AnalysisGlueTest, MaskEditsStayInsideThePictureAndMarkTheDocument) {
  CMarqDoc doc;
  doc.SetMaskPixel({0, 0});  // no picture: nothing
  EXPECT_FALSE(doc.IsModified());
  doc.ClearMaskPixel({0, 0});
  EXPECT_FALSE(doc.IsModified());

  TakePicture(doc, MakeDib8(3, 2));
  for (const POINT& p : std::vector<POINT>{{-1, 0}, {3, 0}, {0, 2}}) doc.SetMaskPixel(p);
  EXPECT_EQ(MaskedCount(doc), 0);
  EXPECT_FALSE(doc.IsModified());
  doc.SetMaskPixel({2, 1});
  EXPECT_TRUE(doc.IsModified());
  doc.SetModifiedFlag(FALSE);
  doc.ClearMaskPixel({2, 1});
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(MaskedCount(doc), 0);
}

// A drag over a picture whose colour map cannot be made tries once: one message, and the
// pixels of the drag are all marked.
TEST_F(AnalysisGlueTest, DragOnATrueColourPictureShowsItsMessageOnceAndKeepsTheMarks) {
  CMarqDoc doc;
  TakePicture(doc, MakeDib24(4, 4));
  for (int x = 0; x < 3; ++x) doc.SetMaskPixel({x, 1});
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Vellor does not support Auto Line or Centroid "
                                                  "modes for bitmaps with more than 256 colors"}));
  EXPECT_EQ(MaskedCount(doc), 3);
  EXPECT_FALSE(doc.HasColorMap());
}

// 9 MB of runs may describe 46340 x 46340 pixels: the picture is taken, but its maps would not
// fit the 32-bit program, so no build asks for them, and the user hears why.
TEST_F(AnalysisGlueTest, PictureTooLargeForThe32BitProgramsMapsGetsMessage13AndNoMaps) {
  constexpr int32_t kSide = 46340;
  TestDib dib;
  dib.width = kSide;
  dib.height = kSide;
  dib.compression = BI_RLE8;
  dib.colorsUsed = 2;
  dib.bits.resize(9000000);
  for (size_t at = 0; at < dib.bits.size(); at += 2) {
    dib.bits[at] = 0xFF;  // runs of 255 pixels of colour 1
    dib.bits[at + 1] = 0x01;
  }
  dib.bits[dib.bits.size() - 2] = 0x00;  // end of bitmap
  CMarqDoc doc;
  TakePicture(doc, dib.Bytes());
  ASSERT_TRUE(doc.HasPicture());
  EXPECT_EQ(doc.m_bitmapWidth, kSide);

  EXPECT_FALSE(doc.EnsureAnalysisMaps());
  EXPECT_EQ(BoxTexts(),
            (std::vector<std::string>{
                "Not enough memory for the pixel map.  Try reducing the size of your bitmap."}));
  EXPECT_FALSE(doc.HasColorMap());
  EXPECT_FALSE(doc.m_mask.HasStorage());
  EXPECT_TRUE(doc.HasPicture());
}

TEST_F(AnalysisGlueTest, AbortedBuildLeavesNoMapAndClosesTheProgressWindow) {
  int made = 0;
  CMarqDoc::SetProgressDlgFactory([&made] {
    auto progress = std::make_unique<TestProgressDlg>();
    progress->AbortAtPercent(40);
    ++made;
    return std::unique_ptr<CProgressDlg>(std::move(progress));
  });
  CMarqDoc doc;
  TakePicture(doc, MakeDib8(10, 50));
  EXPECT_FALSE(doc.EnsureAnalysisMaps());
  EXPECT_FALSE(doc.HasColorMap());
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(made, 1);
  EXPECT_EQ(TestUserInterface::Instance().WaitCursorDepth(), 0);
  // Asked again, the build starts from the beginning.
  CMarqDoc::SetProgressDlgFactory(nullptr);
  EXPECT_TRUE(doc.EnsureAnalysisMaps());
}

TEST_F(AnalysisGlueTest, CentroidClickAndTraceGoThroughTheColourMap) {
  std::vector<POINT> ink;
  for (int x = 10; x < 90; ++x) ink.push_back({x, 50});
  ink.push_back({70, 20});
  ink.push_back({71, 20});
  CMarqDoc doc;
  TakePicture(doc, MakeDib8(100, 100, ink));
  CalibrateSquare(doc);
  ASSERT_TRUE(doc.EnsureAnalysisMaps());

  POINT used = {};
  ASSERT_TRUE(doc.DigitizePoint(68, 22, TRUE, &used));
  EXPECT_EQ(used.x, 70);  // offsets 2 and 3 average to 2
  EXPECT_EQ(used.y, 20);
  EXPECT_EQ(doc.GetPointPixel(0).x, 70);

  EXPECT_FALSE(doc.TraceLine(50, 85));  // paper
  ASSERT_TRUE(doc.TraceLine(50, 52));
  const int traced = doc.GetCurrentSet()->GetSize() - 1;
  EXPECT_GT(traced, 3);
  EXPECT_EQ(doc.m_undoCount, traced);
  for (int i = 2; i < doc.GetCurrentSet()->GetSize(); ++i)
    EXPECT_LT(doc.GetPointPixel(i - 1).x, doc.GetPointPixel(i).x);  // left to right
  doc.OnEditUndo();
  EXPECT_EQ(doc.GetCurrentSet()->GetSize(), 1);
}

TEST_F(AnalysisGlueTest, AssistedOperationsWithoutAColourMapDoNothing) {
  CMarqDoc doc;
  TakePicture(doc, MakeDib8(10, 10, {{5, 5}}));
  POINT p = {4, 4};
  EXPECT_EQ(doc.SnapToCentroid(p), 0);
  EXPECT_EQ(p.x, 4);
  EXPECT_FALSE(doc.TraceLine(5, 5));
  EXPECT_FALSE(doc.AutoDigitizeAtX(1.0));
  EXPECT_EQ(doc.GetCurrentSet()->GetSize(), 0);
  EXPECT_TRUE(Boxes().empty());
}

}  // namespace

// A picture of more than 256 colours (pasted, or a BMP file) gets its colour map through the
// reduction for digitizing while Follow Curve Colour is on, and keeps its own bytes; with the
// option off it keeps the message. The red curve's centroid is not pulled to the blue one.
TEST_F(AnalysisGlueTest, TrueColourPicturesMapThroughTheReductionWhileCurveColourIsOn) {
  auto picture = [](uint16_t bitCount) {
    TestDib dib;
    dib.width = 100;
    dib.height = 100;
    dib.bitCount = bitCount;
    dib.bits.assign(dib.Stride() * dib.Rows(), 0xFF);
    const size_t bytes = bitCount / 8;
    auto set = [&](int x, int y, BYTE red, BYTE green, BYTE blue) {
      BYTE* pixel = dib.bits.data() + dib.Stride() * (99 - y) + bytes * x;
      pixel[0] = blue;
      pixel[1] = green;
      pixel[2] = red;
    };
    for (int x = 10; x < 90; ++x) {
      set(x, 50, 220, 30, 30);
      set(x, 44, 30, 30, 220);
    }
    return dib.Bytes();
  };
  for (uint16_t bitCount : {24, 32}) {
    for (bool curveColour : {false, true}) {
      SCOPED_TRACE(std::to_string(bitCount) + (curveColour ? " bits, curve colour" : " bits"));
      TestUserInterface::Instance().Reset();
      CMarqDoc doc;
      doc.SetInkRule(curveColour ? InkRule::kCurveColour : InkRule::kAnyColour);
      const Bytes bytes = picture(bitCount);
      TakePicture(doc, bytes);
      CalibrateSquare(doc);
      EXPECT_EQ(doc.EnsureAnalysisMaps(), curveColour ? TRUE : FALSE);
      EXPECT_EQ(BytesOfGlobal(doc.m_dib), bytes) << "the picture itself changed";
      if (!curveColour) {
        EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Vellor does not support Auto Line or "
                                                        "Centroid modes for bitmaps with more "
                                                        "than 256 colors"}));
        continue;
      }
      EXPECT_TRUE(BoxTexts().empty());
      POINT used = {};
      ASSERT_TRUE(doc.DigitizePoint(60, 49, TRUE, &used));
      EXPECT_EQ(used.y, 50);
      ASSERT_TRUE(doc.TraceLine(50, 50));
      for (int i = 1; i < doc.GetCurrentSet()->GetSize(); ++i)
        EXPECT_EQ(doc.GetPointPixel(i).y, 50) << "the trace left the red curve";
    }
  }
}
