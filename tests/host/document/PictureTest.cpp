// Load Bitmap, the picture's preparation and paste.
#include <algorithm>

#include "tests/host/document/DocumentTestSupport.h"
#include "vellor/document/ViewHints.h"

namespace {

using PictureTest = DocumentTest;

std::string PicturePath(const char* name) {
  return std::string(VELLOR_PICTURE_FIXTURES "/") + name;
}

Bytes FirstHalf(const Bytes& bytes) {
  return Bytes(bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() / 2));
}

// A little-endian TIFF of one grey row `width` pixels wide, with its one strip of one byte.
// An uncompressed grey TIFF of that size whose one strip holds `stripBytes` zeros.
Bytes TiffOfSize(uint32_t width, uint32_t height, uint32_t stripBytes) {
  Bytes tiff = {'I', 'I', 42, 0, 8, 0, 0, 0};
  const uint16_t entries[][2] = {{256, 4}, {257, 4}, {258, 3}, {259, 3}, {262, 3},
                                 {273, 4}, {277, 3}, {278, 4}, {279, 4}};
  const uint32_t values[] = {width, height, 8, 1, 1, 8 + 2 + 9 * 12 + 4, 1, height, stripBytes};
  tiff.push_back(9);
  tiff.push_back(0);
  for (size_t i = 0; i < 9; ++i) {
    for (int b = 0; b < 2; ++b) tiff.push_back(static_cast<uint8_t>(entries[i][0] >> (8 * b)));
    for (int b = 0; b < 2; ++b) tiff.push_back(static_cast<uint8_t>(entries[i][1] >> (8 * b)));
    tiff.insert(tiff.end(), {1, 0, 0, 0});
    for (int b = 0; b < 4; ++b) tiff.push_back(static_cast<uint8_t>(values[i] >> (8 * b)));
  }
  tiff.insert(tiff.end(), {0, 0, 0, 0});
  tiff.resize(tiff.size() + stripBytes, 0);
  return tiff;
}

Bytes TiffOfWidth(uint32_t width) {
  Bytes tiff = TiffOfSize(width, 1, 1);
  tiff.back() = 0x80;
  return tiff;
}

TEST_F(PictureTest, TheFormatComesFromTheFirstBytesAndTheAssistedModesWork) {
  struct Case {
    const char* name;
    Bytes bytes;
    LONG width, height;
  };
  const Case cases[] = {
      {"plot.bmp", ReadFileBytes(PicturePath("sine.jpg")), 640, 400},
      {"plot.png", BmpFile(MakeDib8(6, 5, {{1, 1}})), 6, 5},
      {"scan", ReadFileBytes(PicturePath("colors.gif")), 7, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestUserInterface::Instance().Reset();
    const std::string path = PathOf(c.name);
    WriteFileBytes(path, c.bytes);
    CMarqDoc doc;
    EXPECT_TRUE(doc.OpenBitmap(path.c_str()));
    EXPECT_EQ(doc.m_bitmapWidth, c.width);
    EXPECT_EQ(doc.m_bitmapHeight, c.height);
    ASSERT_NE(doc.m_palette, nullptr);
    EXPECT_TRUE(doc.EnsureAnalysisMaps());
    EXPECT_TRUE(BoxTexts().empty());
  }
}

TEST_F(PictureTest, LoadBitmapReadsThePictureTellsTheViewsAndRestartsTheCalibration) {
  const std::string path = PathOf("plot.bmp");
  WriteFileBytes(path, BmpFile(MakeDib8(6, 5, {{1, 1}})));
  CMarqDoc doc;
  RecordingView first;
  RecordingView second;
  doc.AddView(&first);
  doc.AddView(&second);
  doc.GetCurrentSet()->Add(DataPoint{1, 1, 1.0, 1.0});
  TestDialogs::Instance().QueueFileDialogPath(path);
  doc.OnLoadBitmap();

  const TestFileDialogRecord& shown = TestDialogs::Instance().FileDialogs().at(0);
  EXPECT_TRUE(shown.open);
  EXPECT_EQ(shown.flags, OFN_HIDEREADONLY);
  EXPECT_EQ(
      shown.filter,
      "All pictures (*.BMP, *.DIB, *.PCX, *.PNG, *.JPG, *.GIF, *.TIF) "
      "|*.bmp;*.dib;*.pcx;*.png;*.jpg;*.jpeg;*.jpe;*.gif;*.tif;*.tiff|"
      "Bitmap files (*.BMP, *.DIB) |*.bmp;*.dib| PCX files (*.PCX) |*.pcx| All files (*.*) |*.*||");
  EXPECT_EQ(doc.m_bitmapPath, path.c_str());
  ASSERT_TRUE(doc.HasPicture());
  EXPECT_EQ(doc.m_bitmapWidth, 6);
  EXPECT_EQ(doc.m_bitmapHeight, 5);
  ASSERT_NE(doc.m_palette, nullptr);
  EXPECT_EQ(doc.m_palette->GetEntryCount(), 2u);
  EXPECT_EQ(doc.GetCurrentSet()->GetSize(), 1);  // the session stays
  EXPECT_FALSE(doc.IsModified());
  for (RecordingView* view : {&first, &second}) {
    ASSERT_EQ(view->updates.size(), 1u);
    EXPECT_EQ(view->updates[0].hint, HINT_NEW_PICTURE);
  }
  EXPECT_EQ(first.calibrationsStarted, 1);
  EXPECT_EQ(second.calibrationsStarted, 0);
  EXPECT_EQ(TestUserInterface::Instance().WaitCursorDepth(), 0);
  EXPECT_GT(TestUserInterface::Instance().WaitCursorShows(), 0);
}

TEST_F(PictureTest, FailedLoadsSayWhyInTheirOrder) {
  struct Case {
    const char* name;
    const char* file;
    Bytes bytes;  // empty: no file at all
    std::vector<std::string> messages;
    bool previousPictureStays;
  };
  Bytes topDown = MakeDib8(4, 4);
  Put32(topDown, 8, static_cast<uint32_t>(-4));
  const std::vector<Case> cases = {
      // With no session opened yet, the second try is the bare file name.
      {"missing file", "gone.bmp", {}, {"gone.bmp was not found."}, true},
      {"not a BMP",
       "text.bmp",
       Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!', '!', '!', '!'},
       {"Couldn't load DIB"},
       false},
      {"top-down picture",
       "top.bmp",
       BmpFile(topDown),
       {"DIB is too large", "Couldn't load DIB"},
       false},
      {"PNG cut short, by any name",
       "cut.bmp",
       FirstHalf(ReadFileBytes(PicturePath("sine.png"))),
       {"Couldn't load DIB"},
       false},
      {"TIFF 2^31 pixels wide",
       "wide.tif",
       TiffOfWidth(0x80000000u),
       {"DIB is too large", "Couldn't load DIB"},
       false},
      // The header alone decides: nothing of its size is allocated.
      {"TIFF of 23200 x 23200, more memory than a picture may take",
       "big.tif",
       TiffOfSize(23200, 23200, 9000),
       {"This picture is 23200 x 23200 pixels: loading it would take 2054 MB of memory, more "
        "than the 2048 MB Vellor can use for a picture.",
        "Couldn't load DIB"},
       false},
      {"BM and zeros, a picture of no pixels",
       "zeros.bmp",
       [] {
         Bytes b(62, 0);
         b[0] = 'B';
         b[1] = 'M';
         return b;
       }(),
       {"Couldn't load DIB"},
       false},
      {"unreadable PCX",
       "plot.PCX.bmp",
       Bytes(200, 0x0A),
       {"Could not read PCX file.  Vellor supports only monochrome and 256 color PCX files.  Try "
        "converting to "
        "BMP format with Paintbrush or other conversion program",
        "Couldn't load DIB"},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestUserInterface::Instance().Reset();
    CMarqDoc doc;
    RecordingView view;
    doc.AddView(&view);
    TakePicture(doc, MakeDib8(2, 2));
    const std::string path = PathOf(c.file);
    if (!c.bytes.empty()) WriteFileBytes(path, c.bytes);
    EXPECT_FALSE(doc.OpenBitmap(path.c_str()));
    EXPECT_EQ(BoxTexts(), c.messages);
    EXPECT_EQ(doc.HasPicture(), c.previousPictureStays);
    EXPECT_TRUE(view.updates.empty());
    EXPECT_EQ(view.calibrationsStarted, 0);
    EXPECT_EQ(TestUserInterface::Instance().WaitCursorDepth(), 0);
  }
}

// A FIFO or a directory named as a picture is a file that cannot be opened; the previous
// picture stays. (Should the open block on the FIFO, the test's time-out ends it.)
TEST_F(PictureTest, OnlyRegularFilesArePictures) {
  ASSERT_EQ(mkfifo(PathOf("fifo.bmp").c_str(), 0600), 0);
  ASSERT_EQ(mkdir(PathOf("folder.bmp").c_str(), 0700), 0);
  // A session opened from the same folder: the moved-picture search finds the same path.
  g_sessionPath = PathOf("s.vlr").c_str();
  for (const std::string& path : {PathOf("fifo.bmp"), PathOf("folder.bmp")}) {
    SCOPED_TRACE(path);
    TestUserInterface::Instance().Reset();
    CMarqDoc doc;
    RecordingView view;
    doc.AddView(&view);
    TakePicture(doc, MakeDib8(2, 2));
    EXPECT_FALSE(doc.OpenBitmap(path.c_str()));
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Access to " + path + " was denied."}));
    EXPECT_TRUE(doc.HasPicture());
    EXPECT_TRUE(view.updates.empty());
  }
}

// A device is there but cannot be read: when nothing of its name lies beside the session, the
// message is about the device, not about the file that was looked for in its place.
TEST_F(PictureTest, ADeviceIsDeniedAccessEvenWhenTheMovedPictureSearchFindsNothing) {
  g_sessionPath = PathOf("s.vlr").c_str();
  TestUserInterface::Instance().Reset();
  CMarqDoc doc;
  EXPECT_FALSE(doc.OpenBitmap("/dev/zero"));
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Access to /dev/zero was denied."}));

  // A picture of that name beside the session is still found.
  TestUserInterface::Instance().Reset();
  WriteFileBytes(PathOf("zero"), BmpFile(MakeDib8(3, 2)));
  EXPECT_TRUE(doc.OpenBitmap("/dev/zero"));
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(doc.m_bitmapWidth, 3);
}

TEST_F(PictureTest, PictureMessagesHaveNoOwnerAndTheInformationIcon) {
  CMarqDoc doc;
  const std::string path = PathOf("short.bmp");
  WriteFileBytes(path, Bytes{'B', 'M', 0, 0});
  EXPECT_FALSE(doc.OpenBitmap(path.c_str()));
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_FALSE(Boxes()[0].owned);
  EXPECT_EQ(Boxes()[0].caption, "");
  EXPECT_EQ(Boxes()[0].icon(), MB_ICONINFORMATION);
}

TEST_F(PictureTest, NewPictureDropsTheColourMapAndTrueColourHasNoPalette) {
  CMarqDoc doc;
  TakePicture(doc, MakeDib8(3, 3));
  ASSERT_TRUE(doc.EnsureAnalysisMaps());
  TakePicture(doc, MakeDib24(5, 2));
  EXPECT_FALSE(doc.HasColorMap());
  EXPECT_EQ(doc.m_palette, nullptr);
  EXPECT_TRUE(doc.HasPicture());
  EXPECT_EQ(doc.m_bitmapWidth, 5);
}

TEST_F(PictureTest, PasteStartsANewSessionUnlessTheUserKeepsTheOldOne) {
  CMarqDoc doc;
  doc.GetCurrentSet()->Add(DataPoint{1, 1, 1.0, 1.0});
  doc.SetModifiedFlag(TRUE);
  HGLOBAL pasted = GlobalFromBytes(MakeDib8(3, 2));
  TestUserInterface::Instance().QueueMessageBoxAnswer(IDCANCEL);
  EXPECT_FALSE(doc.ReplaceBitmap(pasted));
  EXPECT_EQ(doc.GetCurrentSet()->GetSize(), 1);
  EXPECT_FALSE(doc.HasPicture());

  TestUserInterface::Instance().QueueMessageBoxAnswer(IDNO);
  ASSERT_TRUE(doc.ReplaceBitmap(pasted));
  EXPECT_EQ(doc.m_dib, pasted);
  EXPECT_EQ(doc.GetCurrentSet()->GetSize(), 0);
}

// What the paste does once the document took the picture: a new, untitled session holding the
// picture itself, so that a save embeds its bytes and cannot overwrite the old session's file.
TEST_F(PictureTest, PastedPictureIsANewUntitledSessionThatEmbedsTheBytes) {
  const std::string picturePath = PathOf("plot.bmp");
  WriteFileBytes(picturePath, BmpFile(MakeDib8(4, 3)));
  CMarqDoc doc;
  ASSERT_TRUE(doc.LoadBitmapFile(picturePath.c_str()));
  doc.m_bitmapPath = picturePath.c_str();
  doc.SetPathName(PathOf("old.vlr").c_str());
  doc.m_calibration.m_logX = TRUE;
  doc.m_calibration.m_originPixel = POINT{3, 4};
  doc.OnNewDataSet();
  ASSERT_TRUE(doc.EnsureAnalysisMaps());
  doc.SetModifiedFlag(FALSE);

  const Bytes picture = MakeDib8(5, 2, {{4, 1}});
  HGLOBAL pasted = GlobalFromBytes(picture);
  ASSERT_TRUE(doc.ReplaceBitmap(pasted));
  EXPECT_TRUE(Boxes().empty()) << "an unchanged session is replaced without a question";
  EXPECT_EQ(doc.GetPathName(), "");
  EXPECT_EQ(doc.GetTitle(), "Untitled");
  EXPECT_EQ(doc.m_bitmapPath, "");
  EXPECT_EQ(doc.m_dataSets.GetCount(), 1);
  EXPECT_FALSE(doc.m_calibration.m_logX);
  EXPECT_FALSE(doc.HasColorMap());
  doc.PrepareBitmap();
  doc.SetModifiedFlag();
  EXPECT_EQ(doc.m_bitmapWidth, 5);

  const std::string session = PathOf("pasted.vlr");
  ASSERT_TRUE(doc.OnSaveDocument(session.c_str()));
  const Bytes saved = ReadFileBytes(session);
  // The picture path is empty (one byte), then the block's size and its bytes.
  const auto at = std::search(saved.begin(), saved.end(), picture.begin(), picture.end());
  ASSERT_NE(at, saved.end());
  const size_t offset = static_cast<size_t>(at - saved.begin());
  EXPECT_EQ(Get32(saved, offset - 4), picture.size());
  EXPECT_EQ(saved[offset - 5], 0);
  EXPECT_EQ(FileExists(PathOf("old.vlr")), false);
}

}  // namespace
