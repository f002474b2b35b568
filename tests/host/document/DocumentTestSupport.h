#pragma once
// What the document tests share: a clean user interface, dialogs and message queue for every
// test, the program's strings, pictures made in memory, files in a private folder, and a view
// that records what the document told it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/classlib/CView.h"
#include "tests/support/HostMessagePump.h"
#include "tests/support/TestDib.h"
#include "tests/support/TestDialogs.h"
#include "tests/support/TestUserInterface.h"
#include "vellor/document/CCalibratingView.h"
#include "vellor/document/CMarqDoc.h"
#include "vellor/resources/DocumentResources.h"
#include "vellor/resources/ProgramStrings.h"

using Bytes = std::vector<uint8_t>;

class RecordingView : public CView, public CCalibratingView {
 public:
  struct Update {
    CView* sender;
    LPARAM hint;
    CObject* object;
  };
  void OnUpdate(CView* sender, LPARAM hint, CObject* object) override {
    updates.push_back({sender, hint, object});
  }
  void StartCalibration() override { ++calibrationsStarted; }
  void EndCalibration() override { ++calibrationsEnded; }

  std::vector<Update> updates;
  int calibrationsStarted = 0;
  int calibrationsEnded = 0;
};

// Resets the doubles and gives every test a folder of its own.
class DocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestUserInterface::Instance().Reset();
    TestUserInterface::Instance().ClearStrings();
    for (size_t i = 0; i < kProgramStringCount; ++i)
      TestUserInterface::Instance().SetString(kProgramStrings[i].id, kProgramStrings[i].text);
    TestDialogs::Instance().Reset();
    HostMessagePump::Instance().Reset();
    CMarqDoc::SetProgressDlgFactory(nullptr);
    g_sessionPath.Empty();
    char pattern[] = "/tmp/vellor-document-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_folder = pattern;
  }
  void TearDown() override {
    const std::string command = "rm -rf '" + m_folder + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
  }

  std::string PathOf(const std::string& name) const { return m_folder + "/" + name; }

  static const std::vector<TestMessageBox>& Boxes() {
    return TestUserInterface::Instance().MessageBoxes();
  }
  static std::vector<std::string> BoxTexts() {
    std::vector<std::string> texts;
    for (const TestMessageBox& box : Boxes()) texts.push_back(box.text);
    return texts;
  }

  std::string m_folder;
};

inline Bytes ReadFileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

inline void WriteFileBytes(const std::string& path, const Bytes& bytes) {
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

inline bool FileExists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

// Checked: an optimising GCC cannot see the size of the vector and warns of an overflow.
inline void Put32(Bytes& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i)
    bytes.at(at + static_cast<size_t>(i)) = static_cast<uint8_t>(value >> (8 * i));
}

inline uint32_t Get32(const Bytes& bytes, size_t at) {
  return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) |
         (static_cast<uint32_t>(bytes[at + 3]) << 24);
}

// An uncompressed 8-bit packed DIB with a two-colour table (0 white, 1 black); `ink` lists the
// pixels (column, row from the top) that are black.
inline Bytes MakeDib8(int32_t width, int32_t height, const std::vector<POINT>& ink = {},
                      int32_t headerHeight = 0) {
  TestDib dib;
  dib.width = width;
  dib.height = height;
  dib.colorsUsed = 2;
  dib.colors = {{255, 255, 255, 0}, {0, 0, 0, 0}};
  dib.ZeroBits();
  for (const POINT& p : ink) dib.SetIndex(p.x, p.y, 1);
  if (headerHeight) dib.height = headerHeight;
  return dib.Bytes();
}

// A 24-bit packed DIB, all white.
inline Bytes MakeDib24(int32_t width, int32_t height) {
  TestDib dib;
  dib.width = width;
  dib.height = height;
  dib.bitCount = 24;
  dib.bits.assign(dib.Stride() * dib.Rows(), 0xFF);
  return dib.Bytes();
}

// A BMP file: the 14-byte file header, then the packed DIB.
inline Bytes BmpFile(const Bytes& dib) { return TestBmpFile(dib, 0); }

inline HGLOBAL GlobalFromBytes(const Bytes& bytes) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes.size());
  std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
  GlobalUnlock(block);
  return block;
}

inline Bytes BytesOfGlobal(HGLOBAL block) {
  const auto* bytes = static_cast<const uint8_t*>(GlobalLock(block));
  Bytes copy(bytes, bytes + GlobalSize(block));
  GlobalUnlock(block);
  return copy;
}

// Gives the document a picture as a paste does.
inline void TakePicture(CMarqDoc& doc, const Bytes& dib) {
  if (doc.m_dib) GlobalFree(doc.m_dib);
  doc.m_dib = GlobalFromBytes(dib);
  doc.PrepareBitmap();
}

// O = (100, 300), X limit (300, 300) = 10, Y limit (100, 100) = 5: 20 pixels per X unit, 40 per
// Y unit.
inline void CalibrateUpright(CMarqDoc& doc) {
  AxisCalibration& c = doc.m_calibration;
  c.m_originPixel = {100, 300};
  c.m_xLimitPixel = {300, 300};
  c.m_yLimitPixel = {100, 100};
  c.m_originX = 0.0;
  c.m_originY = 0.0;
  c.m_xLimitValue = 10.0;
  c.m_yLimitValue = 5.0;
  c.ComputeAxisDirections();
}

// O = (0, 99), X limit (99, 99) = 99, Y limit (0, 0) = 99: on a 100 x 100 picture one unit a
// pixel, Y up.
inline void CalibrateSquare(CMarqDoc& doc) {
  AxisCalibration& c = doc.m_calibration;
  c.m_originPixel = {0, 99};
  c.m_xLimitPixel = {99, 99};
  c.m_yLimitPixel = {0, 0};
  c.m_xLimitValue = 99.0;
  c.m_yLimitValue = 99.0;
  c.ComputeAxisDirections();
}

// The plot values of every set, set by set.
inline std::vector<std::vector<std::pair<double, double>>> Values(const CMarqDoc& doc) {
  std::vector<std::vector<std::pair<double, double>>> sets;
  for (POSITION position = doc.m_dataSets.GetHeadPosition(); position;) {
    const CDataSet* set = doc.m_dataSets.GetNextSet(position);
    sets.emplace_back();
    for (int i = 0; i < set->GetSize(); ++i)
      sets.back().push_back({set->GetAt(i).m_valueX, set->GetAt(i).m_valueY});
  }
  return sets;
}

inline std::vector<std::string> SetNames(const CMarqDoc& doc) {
  std::vector<std::string> names;
  for (POSITION position = doc.m_dataSets.GetHeadPosition(); position;)
    names.push_back(doc.m_dataSets.GetNextSet(position)->m_name.GetString());
  return names;
}
