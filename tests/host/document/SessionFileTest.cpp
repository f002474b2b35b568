// The session file, byte for byte, and the framework's open and save around it.
#include "platform/classlib/CArchive.h"
#include "platform/classlib/CDocTemplate.h"
#include "platform/classlib/CMemFile.h"
#include "platform/classlib/CSingleDocTemplate.h"
#include "tests/host/document/DocumentTestSupport.h"

namespace {

// The tests go through a single-document template, so New, Open and Save run the framework's own
// steps around CMarqDoc::Serialize. The template holds one document at a time, and a test that
// opens a file looks at the result through Doc().
class SessionFileTest : public DocumentTest {
 protected:
  // The document string carries the file filter and the default extension that the dialog tests
  // expect. The factory builds nothing but CMarqDoc, which is what makes the two static_casts
  // below valid.
  CSingleDocTemplate m_template{FindProgramString(IDS_DOCUMENT_STRING),
                                [] { return std::unique_ptr<CDocument>(new CMarqDoc); }};
  // A null path asks the template for a new, untitled document. The result is dereferenced at
  // once, so a failure to create one would crash here and not show as a failed check.
  CMarqDoc& NewDocument() { return *static_cast<CMarqDoc*>(m_template.OpenDocumentFile(nullptr)); }
  // Ask again after an open, even a failed one, since this gives whatever document the template
  // holds at that moment.
  CMarqDoc& Doc() { return *static_cast<CMarqDoc*>(m_template.GetDocument()); }
};

// Serialises straight into memory, past DoSave, so the document gets no path and no title from it.
// Tests that go on to open another file clear the modified flag themselves.
Bytes Stored(CMarqDoc& doc) {
  CMemFile file;
  CArchive archive(&file, CArchive::store);
  doc.Serialize(archive);
  // Close hands the archive's buffered bytes to the file. Without it GetBytes could come back
  // short.
  archive.Close();
  return file.GetBytes();
}

// Offset of the magic in a file with no mask records and sets of the given point counts and
// names.
size_t MagicOffset(const Bytes& bytes) {
  // The search goes byte by byte because the variable-length parts before the magic leave it at
  // any alignment, 19 in a new session. The first match counts.
  for (size_t at = 0; at + 4 <= bytes.size(); ++at) {
    if (Get32(bytes, at) == static_cast<uint32_t>(kSessionMagic)) return at;
  }
  // Zero cannot be a real position: the 2-byte mask count and the 4-byte set count come before the
  // magic.
  return 0;
}

TEST_F(SessionFileTest, NewDocumentSavedAtOnceIs171BytesWithTheMagicAtOffset19) {
  CMarqDoc& doc = NewDocument();
  const Bytes bytes = Stored(doc);
  // The sum is 19 bytes before the magic, 136 from the magic up to the picture path, then 16: an
  // empty path (1), the picture size (4) and the current set's name (11).
  ASSERT_EQ(bytes.size(), 171u);
  EXPECT_EQ(Get32(bytes, 19), 91165u);
  // In order: mask count 0 (2 bytes), set count 1 (4 bytes, low byte first), point count 0 (2
  // bytes), then the name as a length byte of 10 and its characters. That makes 2 + 4 + 2 + 11 =
  // 19.
  const Bytes head = {0, 0, 1, 0, 0, 0, 0, 0, 10, 'D', 'a', 't', 'a', ' ', 'S', 'e', 't', ' ', '1'};
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 19), head);
  // Empty picture path, picture size 0, then the current set's name.
  const Bytes tail = {0, 0, 0, 0, 0, 10, 'D', 'a', 't', 'a', ' ', 'S', 'e', 't', ' ', '1'};
  EXPECT_EQ(Bytes(bytes.end() - 16, bytes.end()), tail);
}

TEST_F(SessionFileTest, SavedSessionComesBackWithEverythingItHeld) {
  CMarqDoc& doc = NewDocument();
  TakePicture(doc, MakeDib8(9, 7, {{3, 3}}));
  CalibrateUpright(doc);
  doc.m_calibration.m_logY = TRUE;
  doc.m_calibration.m_yLimitValue = 100.0;
  doc.m_roi.m_minX = -1.5;
  doc.m_roi.m_maxX = 2.25;
  // A value this small would turn into 0 if the limits passed through a float, so it shows that
  // they are kept as doubles.
  doc.m_roi.m_minY = 1e-300;
  doc.m_roi.m_maxY = 7.0;
  doc.m_roi.m_enabled = TRUE;
  doc.GetCurrentSet()->Add(DataPoint{1, 2, 0.125, -3.5});
  doc.OnNewDataSet();
  doc.GetCurrentSet()->Add(DataPoint{-4, 5, 1e10, 6.0});
  doc.GetCurrentSet()->Add(DataPoint{7, 8, 9.0, 1e-10});
  doc.OnNewDataSet();
  // The middle one of three sets is made current, so that neither a reset to the first set nor the
  // fallback to the last one can pass for a restored choice.
  doc.SetCurrentSet(1);
  for (const POINT& p : std::vector<POINT>{{0, 0}, {8, 0}, {0, 6}, {8, 6}, {4, 2}})
    doc.SetMaskPixel(p);
  // Calibration and picture are copied now, because opening another file replaces what the
  // template's document holds.
  const AxisCalibration saved = doc.m_calibration;
  const Bytes picture = BytesOfGlobal(doc.m_dib);
  const std::string path = PathOf("session.vlr");
  ASSERT_TRUE(doc.DoSave(path.c_str()));
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(doc.GetPathName(), path.c_str());
  EXPECT_EQ(doc.GetTitle(), "session.vlr");

  // An empty session comes in between, so that what is found after the second open must have come
  // from the file and not from the document's earlier state.
  ASSERT_NE(m_template.OpenDocumentFile(nullptr), nullptr);
  ASSERT_NE(m_template.OpenDocumentFile(path.c_str()), nullptr);
  CMarqDoc& back = Doc();
  EXPECT_TRUE(Boxes().empty());
  EXPECT_FALSE(back.IsModified());
  EXPECT_EQ(g_sessionPath, path.c_str());
  EXPECT_EQ(SetNames(back), (std::vector<std::string>{"Data Set 1", "Data Set 2", "Data Set 3"}));
  EXPECT_EQ(back.GetCurrentSetIndex(), 1);
  // The third set is empty and must still come back, as an empty list in its place.
  EXPECT_EQ(Values(back), (std::vector<std::vector<std::pair<double, double>>>{
                              {{0.125, -3.5}}, {{1e10, 6.0}, {9.0, 1e-10}}, {}}));
  // Point pixels are signed: the -4 given to the first point of set 1 comes back as it was,
  // although it lies outside the picture.
  EXPECT_EQ(back.GetPointPixel(0).x, -4);
  // Comparing the raw bytes covers the whole calibration without naming its fields. It makes sense
  // only while AxisCalibration is plain data without pointers.
  EXPECT_EQ(std::memcmp(&back.m_calibration, &saved, sizeof saved), 0);
  EXPECT_DOUBLE_EQ(back.m_roi.m_minY, 1e-300);
  EXPECT_TRUE(back.m_roi.m_enabled);
  ASSERT_TRUE(back.HasPicture());
  EXPECT_EQ(BytesOfGlobal(back.m_dib), picture);
  EXPECT_TRUE(back.HasColorMap());
  std::vector<std::pair<int, int>> masked;
  // NextMaskedPixel returns the pixel at the cursor and moves the cursor on. The cursor turns
  // false after the last one.
  for (MaskCursor cursor = back.FirstMaskedPixel(); cursor;) {
    const POINT p = back.NextMaskedPixel(cursor);
    masked.push_back({p.x, p.y});
  }
  // The cursor walks row by row from the top and left to right within a row, so (4, 2) comes
  // before (0, 6) although it was set last.
  EXPECT_EQ(masked, (std::vector<std::pair<int, int>>{{0, 0}, {8, 0}, {4, 2}, {0, 6}, {8, 6}}));
  // And the same bytes once more.
  EXPECT_EQ(Stored(back), ReadFileBytes(path));
}

// Loading numbers the sets anew by position and only then looks for the stored current name among
// the new names. In the second case set 0 goes out as "Data Set 2" and comes back as "Data Set 1",
// so the current name now belongs to set 1.
TEST_F(SessionFileTest, SetsTakeTheNamesOfTheirPlacesAndTheCurrentOneIsFoundByItsNewName) {
  CMarqDoc& doc = NewDocument();
  doc.OnNewDataSet();
  const struct {
    const char* stored[2];
    const char* current;
    int expected;
  } cases[] = {
      {{"Apples", "Pears"}, "Data Set 1", 0},
      {{"Data Set 2", "Data Set 1"}, "Data Set 2", 1},  // the stored name of set 1 does not count
      {{"x", "y"}, "Pears", 1},                         // no match: the last set
      {{"x", "y"}, "data set 1", 1},                    // names compare case-sensitively
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.current);
    doc.m_dataSets.GetSetAt(0)->m_name = c.stored[0];
    doc.m_dataSets.GetSetAt(1)->m_name = c.stored[1];
    doc.m_pCurrentSet = doc.m_dataSets.GetSetAt(0);
    // The current name is written from the set object itself, so the same text also goes out as
    // the stored name of set 0.
    doc.m_pCurrentSet->m_name = c.current;
    Bytes bytes = Stored(doc);
    CMarqDoc back;
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive archive(&file, CArchive::load);
    // The document is emptied before it is loaded, the order in which the framework's open does
    // it. Here it is done by hand because this document has no template.
    back.DeleteContents();
    back.Serialize(archive);
    EXPECT_EQ(SetNames(back), (std::vector<std::string>{"Data Set 1", "Data Set 2"}));
    EXPECT_EQ(back.GetCurrentSetIndex(), c.expected);
  }
}

TEST_F(SessionFileTest, FileWithoutDataSetsOpensWithOneEmptySet) {
  CMarqDoc& doc = NewDocument();
  Bytes bytes = Stored(doc);
  // Set count 0 and no set: drop the 2-byte point count and the 11-byte name.
  Put32(bytes, 2, 0);
  // The 13 bytes from 6 to 18 are the set's point count and name (2 + 11). The current set's name
  // at the end stays, and now refers to a set that the file does not hold.
  bytes.erase(bytes.begin() + 6, bytes.begin() + 19);
  const std::string path = PathOf("empty.vlr");
  WriteFileBytes(path, bytes);
  ASSERT_NE(m_template.OpenDocumentFile(path.c_str()), nullptr);
  EXPECT_EQ(SetNames(Doc()), (std::vector<std::string>{"Data Set 1"}));
  EXPECT_EQ(Doc().GetCurrentSetIndex(), 0);
}

TEST_F(SessionFileTest, WrongMagicIsAnUnexpectedFormatAndLeavesAnEmptyUntitledSession) {
  CMarqDoc& doc = NewDocument();
  doc.GetCurrentSet()->Add(DataPoint{1, 1, 1.0, 1.0});
  const std::string good = PathOf("good.vlr");
  ASSERT_TRUE(doc.DoSave(good.c_str()));
  Bytes bytes = ReadFileBytes(good);
  // One more than the real magic, so the file is well formed except for this number.
  Put32(bytes, MagicOffset(bytes), 91166);
  const std::string bad = PathOf("bad.vlr");
  WriteFileBytes(bad, bytes);

  EXPECT_EQ(m_template.OpenDocumentFile(bad.c_str()), nullptr);
  ASSERT_EQ(BoxTexts(), (std::vector<std::string>{"Unexpected file format."}));
  EXPECT_EQ(Boxes()[0].icon(), MB_ICONEXCLAMATION);
  // The point added above is gone: the magic is checked after the old contents were dropped, and a
  // refused load leaves an empty session, not the previous one. Compare the missing file further
  // down, which leaves the document alone.
  EXPECT_EQ(Doc().GetCurrentSet()->GetSize(), 0);
  EXPECT_TRUE(Doc().GetPathName().IsEmpty());
  EXPECT_EQ(Doc().GetTitle(), "Untitled");
  EXPECT_FALSE(Doc().IsModified());
}

TEST_F(SessionFileTest, EmptyFileOpensAsAnEmptySessionWithoutAMessage) {
  CMarqDoc& doc = NewDocument();
  doc.GetCurrentSet()->Add(DataPoint{1, 1, 1.0, 1.0});
  // With the flag clear, opening a file has no changes to ask about. A save prompt would show up
  // among the boxes.
  doc.SetModifiedFlag(FALSE);
  const std::string path = PathOf("zero.vlr");
  WriteFileBytes(path, {});
  ASSERT_NE(m_template.OpenDocumentFile(path.c_str()), nullptr);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(Doc().GetCurrentSet()->GetSize(), 0);
  EXPECT_EQ(Doc().GetTitle(), "zero.vlr");
}

TEST_F(SessionFileTest, MissingFileIsReportedByNameAndTheDocumentStays) {
  CMarqDoc& doc = NewDocument();
  doc.GetCurrentSet()->Add(DataPoint{1, 1, 1.0, 1.0});
  doc.SetModifiedFlag(FALSE);
  const std::string path = PathOf("absent.vlr");
  EXPECT_EQ(m_template.OpenDocumentFile(path.c_str()), nullptr);
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{path + " was not found."}));
  // The open fails before the document is emptied, so the point is still there.
  EXPECT_EQ(Doc().GetCurrentSet()->GetSize(), 1);
}

// A FIFO would block the open for ever and a device would read as an empty session: both are
// denied, and the session in the window stays as it was.
TEST_F(SessionFileTest, OnlyRegularFilesAreSessions) {
  const std::string fifo = PathOf("fifo.vlr");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // A FIFO, a device, and the folder itself, which the empty name leaves.
  for (const std::string& path : {fifo, std::string("/dev/zero"), PathOf("")}) {
    SCOPED_TRACE(path);
    // Clears the boxes of the round before, so that the exact comparison sees this path's message
    // alone.
    TestUserInterface::Instance().Reset();
    CMarqDoc& doc = NewDocument();
    doc.GetCurrentSet()->Add(DataPoint{1, 1, 1.0, 1.0});
    doc.SetModifiedFlag(FALSE);
    EXPECT_EQ(m_template.OpenDocumentFile(path.c_str()), nullptr);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Access to " + path + " was denied."}));
    EXPECT_EQ(Doc().GetCurrentSet()->GetSize(), 1);
  }
}

// Every prefix of a real session is refused, each in its own way, and leaves a usable document.
TEST_F(SessionFileTest, FileCutShortAnywhereIsRefusedAndTheDocumentStaysValid) {
  CMarqDoc& doc = NewDocument();
  TakePicture(doc, MakeDib8(5, 4, {{1, 1}}));
  doc.SetMaskPixel({2, 2});
  doc.GetCurrentSet()->Add(DataPoint{1, 2, 3.0, 4.0});
  // The file holds a mask record, a point and an embedded picture, so the cuts fall inside each of
  // these parts as well as between them.
  const Bytes whole = Stored(doc);
  doc.SetModifiedFlag(FALSE);
  const std::string path = PathOf("cut.vlr");
  // Length 0 is left out because an empty file is a valid, empty session. The full length is left
  // out because it opens.
  for (size_t length = 1; length < whole.size(); ++length) {
    SCOPED_TRACE(length);
    WriteFileBytes(path, Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length)));
    TestUserInterface::Instance().Reset();
    EXPECT_EQ(m_template.OpenDocumentFile(path.c_str()), nullptr);
    ASSERT_FALSE(Boxes().empty());
    // Just the last box is compared, because a cut inside some parts may bring a more specific
    // message before the framework's own.
    EXPECT_EQ(Boxes().back().text, "Unexpected file format.");
    EXPECT_EQ(SetNames(Doc()), (std::vector<std::string>{"Data Set 1"}));
    EXPECT_FALSE(Doc().HasPicture());
  }
}

// Counts that the rest of the file cannot hold fail at once, before any memory is taken for
// them.
TEST_F(SessionFileTest, CountsBeyondTheFileFailWithoutAllocatingForThem) {
  CMarqDoc& doc = NewDocument();
  const Bytes plain = Stored(doc);
  struct Case {
    const char* name;
    Bytes bytes;
  };
  std::vector<Case> cases;
  // FFFF in the 2-byte count says that a 4-byte count follows, here 0x0FFFFFFF records with no
  // data behind it.
  cases.push_back({"mask count", Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F}});
  {
    Bytes bytes = plain;
    Put32(bytes, 2, 0x7FFFFFFF);  // sets
    cases.push_back({"set count", bytes});
  }
  {
    // Keeps the mask count and the set count, 2 + 4 bytes, so that the next thing read is the
    // first set's point count. It uses the same long form, with 0x7FFFFFFF points.
    Bytes bytes(plain.begin(), plain.begin() + 6);
    const Bytes points = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F};
    bytes.insert(bytes.end(), points.begin(), points.end());
    cases.push_back({"point count", bytes});
  }
  {
    Bytes bytes = plain;
    // The size is the 4 bytes before the 11-byte name that ends the file: 171 - 15 = 156.
    Put32(bytes, bytes.size() - 15, 0x7FFFFFF0);  // picture size
    cases.push_back({"picture size", bytes});
  }
  const std::string path = PathOf("huge.vlr");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestUserInterface::Instance().Reset();
    WriteFileBytes(path, c.bytes);
    // One megabyte is far below what these counts ask for. The checks before the limit is lifted
    // are EXPECT and not ASSERT, so that a failure cannot leave the limit on for later tests.
    HostSetGlobalAllocLimit(1 << 20);
    EXPECT_EQ(m_template.OpenDocumentFile(path.c_str()), nullptr);
    HostSetGlobalAllocLimit(0);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Unexpected file format."}));
  }
}

TEST_F(SessionFileTest, EmbeddedPictureThatCannotHoldItsRowsIsRefused) {
  CMarqDoc& doc = NewDocument();
  // The header claims 30000 x 30000 pixels; the block holds a few rows.
  TakePicture(doc, MakeDib8(8, 4, {}, 4));
  Bytes picture = BytesOfGlobal(doc.m_dib);
  // In the bitmap header the width is at byte 4 and the height at byte 8. At 8 bits a pixel the
  // claim needs 900 million bytes.
  Put32(picture, 4, 30000);
  Put32(picture, 8, 30000);
  // The document owns its picture handle, so the old block is freed before the altered copy takes
  // its place.
  GlobalFree(doc.m_dib);
  doc.m_dib = GlobalFromBytes(picture);
  const std::string path = PathOf("claims.vlr");
  WriteFileBytes(path, Stored(doc));
  EXPECT_EQ(m_template.OpenDocumentFile(path.c_str()), nullptr);
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Unexpected file format."}));
  EXPECT_FALSE(Doc().HasPicture());
}

TEST_F(SessionFileTest, MaskRecordsOutsideThePictureAreSkipped) {
  CMarqDoc& doc = NewDocument();
  TakePicture(doc, MakeDib8(4, 3));
  doc.SetMaskPixel({1, 1});
  Bytes bytes = Stored(doc);
  doc.SetModifiedFlag(FALSE);
  ASSERT_EQ(bytes[0], 1);
  // Turn the one record into (4, 1), then add (-1, 0) and (1, 1).
  Put32(bytes, 2, 4);
  const Bytes more = {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 1, 0, 0, 0,
                      1,    0,    0,    0,    1, 0, 0, 0, 1, 0, 0, 0};
  // Byte 14 is the end of the first record (2 + 12). The 24 new bytes are two records, and the
  // count in byte 0 has to become 3 to match, or the rest of the file would be read from the wrong
  // place.
  bytes.insert(bytes.begin() + 14, more.begin(), more.end());
  bytes[0] = 3;
  const std::string path = PathOf("outside.vlr");
  WriteFileBytes(path, bytes);
  ASSERT_NE(m_template.OpenDocumentFile(path.c_str()), nullptr);
  // The mask records stand ahead of the picture in the file, so whether a record lies inside can
  // be told only when the picture's size is known. Of the three, (1, 1) alone remains.
  MaskCursor cursor = Doc().FirstMaskedPixel();
  ASSERT_TRUE(cursor);
  const POINT only = Doc().NextMaskedPixel(cursor);
  EXPECT_EQ(only.x, 1);
  EXPECT_EQ(only.y, 1);
  EXPECT_FALSE(cursor);
}

TEST_F(SessionFileTest, PictureFromAFileIsStoredByPathAndFoundAgainWhenItMovedBesideTheSession) {
  const std::string original = PathOf("scan.bmp");
  WriteFileBytes(original, BmpFile(MakeDib8(6, 5, {{2, 2}})));
  CMarqDoc& doc = NewDocument();
  doc.m_bitmapPath = original.c_str();
  ASSERT_TRUE(doc.OpenBitmap(doc.m_bitmapPath));
  ASSERT_EQ(mkdir(PathOf("work").c_str(), 0700), 0);
  const std::string session = PathOf("work/s.vlr");
  ASSERT_TRUE(doc.DoSave(session.c_str()));
  const Bytes bytes = ReadFileBytes(session);
  const size_t magic = MagicOffset(bytes);
  // The byte at magic + 136 is the path's length, and the text follows it. A single byte is enough
  // only for a short path, so the folder of the test files must not be too deep.
  ASSERT_EQ(bytes[magic + 136], original.size());
  // The path runs right up to the 11-byte set name: a session that names its picture stores no
  // picture size and no picture data.
  EXPECT_EQ(std::string(bytes.begin() + static_cast<std::ptrdiff_t>(magic + 137), bytes.end() - 11),
            original);

  // The stored path now leads nowhere, and the picture is found under its file name in the
  // session's own folder.
  ASSERT_EQ(std::rename(original.c_str(), PathOf("work/scan.bmp").c_str()), 0);
  ASSERT_NE(m_template.OpenDocumentFile(session.c_str()), nullptr);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_TRUE(Doc().HasPicture());
  EXPECT_EQ(Doc().m_bitmapWidth, 6);
  // The document keeps the path it was saved with, not the place where the picture was found.
  EXPECT_EQ(Doc().m_bitmapPath, original.c_str());

  // Gone from both places: the loader's report, then the framework's.
  ASSERT_EQ(std::remove(PathOf("work/scan.bmp").c_str()), 0);
  EXPECT_EQ(m_template.OpenDocumentFile(session.c_str()), nullptr);
  // The first message names the place beside the session, the last one tried, and not the stored
  // path.
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{PathOf("work/scan.bmp") + " was not found.",
                                                  "Unexpected file format."}));
}

// A FIFO named as the picture is a file that cannot be opened, not a read that waits for ever.
// (Should the open block, the test's time-out ends it.)
TEST_F(SessionFileTest, SessionNamingAFifoEndsWithTheCannotOpenMessage) {
  const std::string fifo = PathOf("scan.bmp");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  CMarqDoc& doc = NewDocument();
  doc.m_bitmapPath = fifo.c_str();
  doc.GetCurrentSet()->Add(DataPoint{1, 2, 3.0, 4.0});
  const std::string session = PathOf("s.vlr");
  ASSERT_TRUE(doc.DoSave(session.c_str()));
  // The session lies in the same folder as the FIFO, so the stored path and the search beside the
  // session lead to the same unusable file.
  EXPECT_EQ(m_template.OpenDocumentFile(session.c_str()), nullptr);
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Access to " + fifo + " was denied.",
                                                  "Unexpected file format."}));
  EXPECT_EQ(Doc().GetCurrentSet()->GetSize(), 0);

  // The moved-picture search still looks beside the session.
  TestUserInterface::Instance().Reset();
  ASSERT_EQ(mkdir(PathOf("work").c_str(), 0700), 0);
  // The copied session still names the FIFO, which still exists. It is the failure to open it, not
  // its absence, that sends the loader to the new folder.
  WriteFileBytes(PathOf("work/s.vlr"), ReadFileBytes(session));
  WriteFileBytes(PathOf("work/scan.bmp"), BmpFile(MakeDib8(6, 5)));
  ASSERT_NE(m_template.OpenDocumentFile(PathOf("work/s.vlr").c_str()), nullptr);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(Doc().m_bitmapWidth, 6);
  EXPECT_EQ(Doc().GetCurrentSet()->GetSize(), 1);
}

// A linked file that opens but gives no picture: the session opens with its data and still
// names the file, and the user is told, after the reader's own messages.
TEST_F(SessionFileTest, LinkedFileWithoutAPictureKeepsTheSessionAndSaysCouldntLoadDib) {
  Bytes topDown = BmpFile(MakeDib8(4, 4));
  // The 14-byte file header comes first, then the height at byte 8 of the bitmap header. A
  // negative height marks a picture whose rows are stored from the top down.
  Put32(topDown, 14 + 8, static_cast<uint32_t>(-4));
  const struct {
    const char* name;
    const char* file;
    Bytes bytes;
    std::vector<std::string> messages;
  } cases[] = {
      {"text",
       "scan.bmp",
       Bytes{'m', 'y', ' ', 'n', 'o', 't', 'e', 's', ' ', 'o', 'n', ' ', 't', 'h', 'e', '\n'},
       {"Couldn't load DIB"}},
      {"top-down picture", "top.bmp", topDown, {"DIB is too large", "Couldn't load DIB"}},
      {"unreadable PCX",
       "scan.pcx",
       Bytes(200, 0x0A),
       {"Could not read PCX file.  Vellor supports only monochrome and 256 color PCX files.  Try "
        "converting to "
        "BMP format with Paintbrush or other conversion program",
        "Couldn't load DIB"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string picture = PathOf(c.file);
    const std::string session = PathOf("linked.vlr");
    WriteFileBytes(picture, c.bytes);
    CMarqDoc& doc = NewDocument();
    doc.m_bitmapPath = picture.c_str();
    doc.GetCurrentSet()->Add(DataPoint{1, 2, 3.0, 4.0});
    doc.OnNewDataSet();
    doc.GetCurrentSet()->Add(DataPoint{5, 6, 7.0, 8.0});
    ASSERT_TRUE(doc.DoSave(session.c_str()));
    const Bytes saved = ReadFileBytes(session);

    TestUserInterface::Instance().Reset();
    ASSERT_NE(m_template.OpenDocumentFile(session.c_str()), nullptr);
    EXPECT_EQ(BoxTexts(), c.messages);
    EXPECT_FALSE(Boxes().back().owned);
    EXPECT_EQ(Boxes().back().icon(), MB_ICONINFORMATION);
    EXPECT_FALSE(Doc().HasPicture());
    EXPECT_EQ(Values(Doc()),
              (std::vector<std::vector<std::pair<double, double>>>{{{3.0, 4.0}}, {{7.0, 8.0}}}));
    EXPECT_EQ(Doc().GetCurrentSetIndex(), 1);
    EXPECT_FALSE(Doc().IsModified());
    // Storing the session again gives the same bytes, so the link to the picture file survives the
    // failed load.
    EXPECT_EQ(Stored(Doc()), saved);
  }
}

// A document whose writing fails after some bytes, as a full disk would.
class FailingDoc : public CMarqDoc {
 public:
  // Bytes go out before the exception, so the save breaks off in the middle and not before it
  // began. Loading is passed on unchanged.
  void Serialize(CArchive& archive) override {
    if (archive.IsStoring()) {
      const char bytes[5000] = {};
      archive.Write(bytes, sizeof bytes);
      throw CFileException(CFileException::diskFull, -1, archive.m_strFileName);
    }
    CMarqDoc::Serialize(archive);
  }
};

TEST_F(SessionFileTest, FailedSaveKeepsThePreviousFileAndTheModifiedDocument) {
  CMarqDoc& doc = NewDocument();
  const std::string path = PathOf("keep.vlr");
  ASSERT_TRUE(doc.DoSave(path.c_str()));
  const Bytes before = ReadFileBytes(path);

  FailingDoc failing;
  failing.SetModifiedFlag(TRUE);
  EXPECT_FALSE(failing.DoSave(path.c_str()));
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Disk full while accessing " + path + "."}));
  EXPECT_TRUE(failing.IsModified());
  // A failed save does not give the document the path it was meant for.
  EXPECT_TRUE(failing.GetPathName().IsEmpty());
  EXPECT_EQ(ReadFileBytes(path), before);
  // No partly written file may stay behind beside the session.
  EXPECT_FALSE(FileExists(path + ".~sav"));
}

TEST_F(SessionFileTest, SaveIntoAMissingFolderIsReportedAndChangesNothing) {
  CMarqDoc& doc = NewDocument();
  doc.SetModifiedFlag(TRUE);
  const std::string path = PathOf("no/such.vlr");
  EXPECT_FALSE(doc.DoSave(path.c_str()));
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{path + " was not found."}));
  EXPECT_TRUE(doc.IsModified());
}

TEST_F(SessionFileTest, SaveAsAsksForTheFileWithTheSessionFilter) {
  CMarqDoc& doc = NewDocument();
  // The first dialog is cancelled, so DoSave fails. The document still has no path, which is why
  // the DoFileSave below asks again.
  TestDialogs::Instance().QueueFileDialogCancel();
  EXPECT_FALSE(doc.DoSave(nullptr));
  const std::string path = PathOf("chosen.vlr");
  TestDialogs::Instance().QueueFileDialogPath(path);
  EXPECT_TRUE(doc.DoFileSave());
  ASSERT_EQ(TestDialogs::Instance().FileDialogs().size(), 2u);
  const TestFileDialogRecord& shown = TestDialogs::Instance().FileDialogs()[1];
  EXPECT_FALSE(shown.open);
  EXPECT_EQ(shown.filter, "Vellor Files (*.vlr)|*.vlr||");
  EXPECT_EQ(shown.defaultExt, "vlr");
  EXPECT_EQ(shown.fileName, "Untitled");
  EXPECT_EQ(shown.flags, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
  EXPECT_EQ(doc.GetPathName(), path.c_str());
  // Save now goes to that file without asking.
  EXPECT_TRUE(doc.DoFileSave());
  EXPECT_EQ(TestDialogs::Instance().FileDialogs().size(), 2u);
}

TEST_F(SessionFileTest, FileOpenAsksForASessionFileFirst) {
  CMarqDoc& doc = NewDocument();
  doc.OnNewDataSet();
  const std::string path = PathOf("two.vlr");
  ASSERT_TRUE(doc.DoSave(path.c_str()));
  // A new session with one set replaces the saved one, so the two sets counted at the end must
  // come from the file.
  ASSERT_NE(m_template.OpenDocumentFile(nullptr), nullptr);
  TestDialogs::Instance().QueueFileDialogPath(path);
  m_template.OnFileOpen();
  const TestFileDialogRecord& shown = TestDialogs::Instance().FileDialogs().back();
  EXPECT_TRUE(shown.open);
  EXPECT_EQ(shown.filter, "Vellor Files (*.vlr)|*.vlr||");
  EXPECT_EQ(shown.flags, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST);
  EXPECT_EQ(Doc().m_dataSets.GetCount(), 2);
  EXPECT_EQ(Doc().GetPathName(), path.c_str());
}

TEST_F(SessionFileTest, NewSessionAsksToSaveChangesAndCancelKeepsEverything) {
  CMarqDoc& doc = NewDocument();
  doc.GetCurrentSet()->Add(DataPoint{1, 1, 1.0, 1.0});
  doc.SetModifiedFlag(TRUE);
  // Answers are queued before the call that shows the box, because the call does not return until
  // it has one.
  TestUserInterface::Instance().QueueMessageBoxAnswer(IDCANCEL);
  EXPECT_FALSE(doc.StartNewSession());
  ASSERT_EQ(BoxTexts(), (std::vector<std::string>{"Save changes to Untitled?"}));
  EXPECT_EQ(Boxes()[0].buttons(), MB_YESNOCANCEL);
  EXPECT_EQ(doc.GetCurrentSet()->GetSize(), 1);

  TestUserInterface::Instance().QueueMessageBoxAnswer(IDNO);
  EXPECT_TRUE(doc.StartNewSession());
  // The template reuses the document object and only empties it, so the reference taken at the
  // start is still good.
  EXPECT_EQ(&Doc(), &doc);
  EXPECT_EQ(doc.GetCurrentSet()->GetSize(), 0);
  EXPECT_FALSE(doc.IsModified());
}

}  // namespace
