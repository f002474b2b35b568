/*
 * Checks CFile and CArchive against real files in a temporary folder that the fixture creates
 * before each test and deletes with its contents afterwards. Most tests prepare a file with the
 * WriteFile helper, act on it through CFile, and then read the bytes back with a plain ifstream,
 * so that a translation or lost write inside CFile cannot cancel itself out on reading. Failures
 * are checked both as a false result from Open and as a thrown CFileException with its cause. The
 * last test puts an archive on top of a file and follows the file's name into the archive's own
 * exception.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/classlib/CArchive.h"
#include "platform/classlib/CFile.h"

namespace {

class FileTest : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the six X characters in place with a unique suffix, so the pattern has to
    // be a writable string and is copied to m_folder only after the call has succeeded.
    std::string pattern = testing::TempDir() + "classlib_file_XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_folder = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(m_folder); }

  std::string PathOf(const char* name) const { return m_folder + "/" + name; }

  // Opens in binary so that carriage returns arrive untouched. A file that cannot be opened also
  // gives an empty string, so an empty result alone does not prove that the file exists.
  static std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  // Without modeNoTruncate an earlier file at the same path is replaced, which lets a test call
  // this repeatedly on one path. The type is the only flag that differs between text and binary
  // writing.
  static void WriteFile(const std::string& path, const std::string& text, UINT type) {
    CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive | type);
    file.Write(text.data(), static_cast<UINT>(text.size()));
    file.Close();
  }

  std::string m_folder;
};

TEST_F(FileTest, TextModeWritesCarriageReturnLineFeed) {
  const std::string path = PathOf("export.txt");
  WriteFile(path, "1\t2\t\n3\t4\t\n", CFile::typeText);
  // Only the line feeds grow: ten characters with two line feeds become twelve bytes, and the tabs
  // pass through unchanged.
  EXPECT_EQ(Contents(path), "1\t2\t\r\n3\t4\t\r\n");

  // Long enough to be written in several pieces.
  WriteFile(path, std::string(6000, '\n'), CFile::typeText);
  std::string pairs;
  // 6000 line feeds must become 12000 bytes. A pair dropped or doubled where one piece ends and
  // the next begins would break the comparison.
  for (int i = 0; i < 6000; ++i) pairs += "\r\n";
  EXPECT_EQ(Contents(path), pairs);

  WriteFile(path, "1\n", CFile::typeBinary);
  EXPECT_EQ(Contents(path), "1\n");
}

// A FIFO would hold the open until a writer came and a device may never end: with
// osRegularFileOnly only a regular file opens. Should the open block, the test's time-out ends it.
TEST_F(FileTest, RegularFileOnlyRefusesFifosDevicesAndDirectories) {
  ASSERT_EQ(mkfifo(PathOf("fifo").c_str(), 0600), 0);
  // The link reaches the same FIFO under another name, so the refusal must hold for what a link
  // leads to.
  ASSERT_EQ(symlink(PathOf("fifo").c_str(), PathOf("link").c_str()), 0);
  ASSERT_TRUE(std::filesystem::create_directory(PathOf("folder")));
  // The stream is a temporary, closed at the end of this statement, so both bytes are in the file
  // before it is opened below.
  std::ofstream(PathOf("plain.bmp")) << "BM";
  const struct {
    std::string path;
    bool opens;
  } cases[] = {
      {PathOf("fifo"), false},   {PathOf("link"), false},     {"/dev/zero", false},
      {PathOf("folder"), false}, {PathOf("plain.bmp"), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    CFile file;
    CFileException error;
    const UINT flags = CFile::modeRead | CFile::shareDenyWrite | CFile::osRegularFileOnly;
    // Given an exception object, Open reports failure by returning false and filling that object
    // instead of throwing.
    EXPECT_EQ(file.Open(c.path.c_str(), flags, &error), c.opens);
    EXPECT_EQ(file.IsOpen(), c.opens);
    if (c.opens) {
      char bytes[4];
      // Asking for four bytes of a two-byte file is no error: the count returned is what was
      // really read.
      EXPECT_EQ(file.Read(bytes, sizeof bytes), 2u);
    } else {
      EXPECT_EQ(error.m_cause, CFileException::accessDenied);
      EXPECT_TRUE(error.m_strFileName == c.path.c_str());
    }
  }
  // Other callers still open devices.
  CFile device;
  // The same path was refused above, so the refusal comes from osRegularFileOnly and not from Open
  // in general.
  EXPECT_TRUE(device.Open("/dev/zero", CFile::modeRead));
}

TEST_F(FileTest, MissingFileIsReportedAsNotFound) {
  const std::string path = PathOf("missing.vlr");
  CFile file;
  CFileException error;
  EXPECT_FALSE(file.Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite, &error));
  EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
  EXPECT_TRUE(error.m_strFileName == path.c_str());
  EXPECT_FALSE(file.IsOpen());

  try {
    // The constructor has no result to return, so the same failure arrives as an exception with
    // the same cause.
    CFile thrown(path.c_str(), CFile::modeRead);
    FAIL() << "opened a missing file";
  } catch (const CFileException& e) {
    EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
    // Find answers -1 when the text is absent, so this requires the message to name the file.
    EXPECT_NE(e.GetErrorMessage().Find("missing.vlr"), -1);
  }
}

TEST_F(FileTest, CreateTruncatesUnlessToldNotTo) {
  const std::string path = PathOf("data.bin");
  WriteFile(path, "abcdef", CFile::typeBinary);
  {
    // modeNoTruncate keeps the six bytes already there. The position starts at 0, so without
    // SeekToEnd the "g" would replace the "a" instead of being appended. The closing brace
    // destroys the file object before the contents are read back.
    CFile file(path.c_str(), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite);
    EXPECT_EQ(file.GetLength(), 6u);
    file.SeekToEnd();
    file.Write("g", 1);
  }
  EXPECT_EQ(Contents(path), "abcdefg");
  { CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite); }
  EXPECT_EQ(Contents(path), "");
}

TEST_F(FileTest, ReadSeekAndPosition) {
  const std::string path = PathOf("data.bin");
  WriteFile(path, "0123456789", CFile::typeBinary);
  CFile file(path.c_str(), CFile::modeRead | CFile::shareDenyWrite);
  // Ten bytes less three gives position 7, counted from the start of the file, which leaves "789"
  // to read.
  EXPECT_EQ(file.Seek(-3, CFile::end), 7u);
  char buffer[8] = {};
  EXPECT_EQ(file.Read(buffer, sizeof(buffer)), 3u);
  EXPECT_EQ(std::string(buffer, 3), "789");
  // At the end of the file Read returns 0 rather than throwing, and the position stays at 10.
  EXPECT_EQ(file.Read(buffer, sizeof(buffer)), 0u);
  EXPECT_EQ(file.GetPosition(), 10u);
  try {
    file.Seek(-1, CFile::begin);
    FAIL() << "seeked before the start";
  } catch (const CFileException& e) {
    EXPECT_EQ(e.m_cause, CFileException::badSeek);
  }
}

TEST_F(FileTest, WritingAFileOpenedForReadingIsRefused) {
  const std::string path = PathOf("data.bin");
  WriteFile(path, "x", CFile::typeBinary);
  CFile file(path.c_str(), CFile::modeRead);
  try {
    // Opening succeeds; it is the write that throws, because the file was opened with modeRead
    // alone.
    file.Write("y", 1);
    FAIL() << "wrote to a file opened for reading";
  } catch (const CFileException& e) {
    EXPECT_EQ(e.m_cause, CFileException::accessDenied);
  }
}

TEST_F(FileTest, RenameAndRemove) {
  const std::string oldPath = PathOf("old.vlr");
  const std::string newPath = PathOf("new.vlr");
  WriteFile(oldPath, "session", CFile::typeBinary);

  CFile::Rename(oldPath.c_str(), newPath.c_str());
  EXPECT_EQ(Contents(newPath), "session");
  CFile probe;
  EXPECT_FALSE(probe.Open(oldPath.c_str(), CFile::modeRead));

  WriteFile(oldPath, "other", CFile::typeBinary);
  // A plain POSIX rename would silently replace the target. CFile::Rename has to throw instead and
  // leave the target's "session" as it was.
  EXPECT_THROW(CFile::Rename(oldPath.c_str(), newPath.c_str()), CFileException)
      << "replaced an existing file";
  EXPECT_EQ(Contents(newPath), "session");

  CFile::Remove(newPath.c_str());
  EXPECT_FALSE(probe.Open(newPath.c_str(), CFile::modeRead));
  try {
    CFile::Remove(newPath.c_str());
    FAIL() << "removed a missing file";
  } catch (const CFileException& e) {
    EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
  }
}

TEST_F(FileTest, ArchiveOverAFileNamesItInItsErrors) {
  const std::string path = PathOf("cut.vlr");
  {
    CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive);
    CArchive archive(&file, CArchive::store);
    archive << int32_t{91165} << CString("Data Set 1");
    // The archive is closed before the file, so that whatever it still buffers is written while
    // the file is open.
    archive.Close();
    file.Close();
  }
  // Four bytes for the int32_t and ten for the characters leave one byte for the string's length:
  // 4 + 1 + 10 = 15.
  EXPECT_EQ(Contents(path).size(), 15u);

  CFile file(path.c_str(), CFile::modeRead | CFile::shareDenyWrite);
  EXPECT_TRUE(file.GetFileName() == "cut.vlr");
  CArchive archive(&file, CArchive::load);
  int32_t magic = 0;
  CString name;
  double missing = 0;
  archive >> magic >> name;
  EXPECT_EQ(magic, 91165);
  EXPECT_TRUE(name == "Data Set 1");
  try {
    // The two reads before this used up all 15 bytes, so the double has nothing left and the
    // archive throws endOfFile.
    archive >> missing;
    FAIL() << "read past the end";
  } catch (const CArchiveException& e) {
    EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
    EXPECT_TRUE(e.m_strFileName == file.GetFilePath());
    // "/cut.vlr" is eight characters long; the slash shows that the exception holds a path and not
    // just the file name.
    EXPECT_STREQ(e.m_strFileName.Right(8).GetString(), "/cut.vlr");
  }
}

}  // namespace
