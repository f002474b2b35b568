// Only disk files are picture files, under the real kernel: a pipe, a device or a directory is
// a file that cannot be opened.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/classlib/CFile.h"
#include "vellor/raster/PictureFile.h"

namespace {

// Tries OpenPictureFile on a named pipe, the NUL device, a folder and a plain file, and expects
// just the plain file to open while the others report access denied. The pipe and the file are
// made first, so each path names something that exists. Afterwards CFile itself opens NUL, which
// shows that the limit lies in OpenPictureFile.
std::string TemporaryFolder() {
  char folder[MAX_PATH];
  const DWORD length = GetTempPathA(MAX_PATH, folder);
  return std::string(folder, length);
}

TEST(PictureFileTest, OnlyDiskFilesOpen) {
  const std::string pipeName = "\\\\.\\pipe\\vellor-picture-file-test";
  // The server end writes, so a client could open the pipe for reading.
  HANDLE pipe = CreateNamedPipeA(pipeName.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE, 1, 4096,
                                 4096, 0, nullptr);
  ASSERT_NE(pipe, INVALID_HANDLE_VALUE);
  const std::string folder = TemporaryFolder();
  const std::string plain = folder + "vellor-picture-file-test.bmp";
  HANDLE file = CreateFileA(plain.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  WriteFile(file, "BM", 2, &written, nullptr);
  CloseHandle(file);

  const struct {
    std::string path;
    bool opens;
  } cases[] = {
      {pipeName, false},
      {"NUL", false},
      {folder, false},
      {plain, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    CFile picture;
    CFileException error;
    EXPECT_EQ(OpenPictureFile(picture, c.path.c_str(), &error), c.opens);
    EXPECT_EQ(picture.IsOpen(), c.opens);
    if (c.opens) {
      char bytes[4];
      // The file holds two bytes, so a read of four returns 2.
      EXPECT_EQ(picture.Read(bytes, sizeof bytes), 2u);
    } else {
      EXPECT_EQ(error.m_cause, CFileException::accessDenied);
    }
  }
  // Other callers still open devices.
  CFile device;
  EXPECT_TRUE(device.Open("NUL", CFile::modeRead));
  device.Abort();
  // Closed last, since the pipe's name exists just as long as its handle is open.
  CloseHandle(pipe);
  DeleteFileA(plain.c_str());
}

}  // namespace
