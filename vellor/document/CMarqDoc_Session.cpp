// The session file: erase mask, data sets, region, calibration, picture, current set.
#include <cstring>
#include <memory>
#include <vector>

#include "platform/classlib/CArchive.h"
#include "platform/classlib/Exceptions.h"
#include "platform/classlib/UserInterface.h"
#include "vellor/document/ArchiveBudget.h"
#include "vellor/document/CMarqDoc.h"
#include "vellor/raster/DibSizeCheck.h"
#include "vellor/resources/ProgramStrings.h"

namespace {

// X in bytes 0 to 3, Y in 4 to 7, the mask byte at 8; bytes 9 to 11 are written as zero.
constexpr uint32_t kMaskRecordSize = 12;

void WritePixel(CArchive& archive, const POINT& p) {
  archive << static_cast<int32_t>(p.x) << static_cast<int32_t>(p.y);
}

void ReadPixel(CArchive& archive, POINT& p) {
  int32_t x = 0;
  int32_t y = 0;
  archive >> x >> y;
  p.x = x;
  p.y = y;
}

void WriteFlag(CArchive& archive, BOOL flag) { archive << static_cast<int32_t>(flag); }

void ReadFlag(CArchive& archive, BOOL& flag) {
  int32_t value = 0;
  archive >> value;
  flag = value;
}

[[noreturn]] void ThrowBadFormat(const CArchive& archive) {
  throw CArchiveException(CArchiveException::badIndex, archive.m_strFileName);
}

// Each byte is widened to unsigned before its shift, so the top byte cannot overflow a signed int.
// Bytes 2C 01 00 00 give 300, and four FF bytes give -1.
int32_t LittleEndianInt32(const uint8_t* bytes) {
  return static_cast<int32_t>(
      static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
      (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24));
}

}  // namespace

void CMarqDoc::Serialize(CArchive& archive) {
  if (archive.IsStoring()) {
    StoreSession(archive);
  } else {
    LoadSession(archive);
  }
}

// The order of the writes is the file format: LoadSession reads the same fields in the same order,
// so a change here needs its twin there.
void CMarqDoc::StoreSession(CArchive& archive) {
  std::vector<POINT> masked;
  for (MaskCursor cursor = FirstMaskedPixel(); cursor;) masked.push_back(NextMaskedPixel(cursor));
  archive.WriteCount(static_cast<uint32_t>(masked.size()));
  for (const POINT& p : masked) {
    uint8_t record[kMaskRecordSize] = {};
    const int32_t x = static_cast<int32_t>(p.x);
    const int32_t y = static_cast<int32_t>(p.y);
    for (int i = 0; i < 4; ++i) {
      record[i] = static_cast<uint8_t>(static_cast<uint32_t>(x) >> (8 * i));
      record[4 + i] = static_cast<uint8_t>(static_cast<uint32_t>(y) >> (8 * i));
    }
    record[8] = 1;  // the mask byte; readers ignore it
    archive.Write(record, kMaskRecordSize);
  }

  m_dataSets.Serialize(archive);
  archive << kSessionMagic;

  archive << m_roi.m_maxX << m_roi.m_maxY << m_roi.m_minX << m_roi.m_minY;
  WriteFlag(archive, m_roi.m_enabled);

  const AxisCalibration& c = m_calibration;
  WritePixel(archive, c.m_originPixel);
  WritePixel(archive, c.m_xLimitPixel);
  WritePixel(archive, c.m_yLimitPixel);
  WriteFlag(archive, c.m_logX);
  WriteFlag(archive, c.m_logY);
  archive << c.m_originX << c.m_originY << c.m_xLimitValue << c.m_yLimitValue;
  archive << c.m_cosX << c.m_sinX << c.m_cosY << c.m_sinY;

  archive << m_bitmapPath;
  // Only a picture without a path is embedded in the session; otherwise the path alone is stored
  // and the file is read again on loading. A size of 0 stands for no picture.
  if (m_bitmapPath.IsEmpty()) {
    const uint32_t size = m_dib ? static_cast<uint32_t>(::GlobalSize(m_dib)) : 0;
    archive << size;
    if (size) {
      const void* bytes = ::GlobalLock(m_dib);
      archive.Write(bytes, size);
      ::GlobalUnlock(m_dib);
    }
  }
  // The current set is stored by name, not by position, and m_pCurrentSet must not be null here.
  archive << m_pCurrentSet->m_name;
}

// Mask records are read first but applied last, since they need the picture that comes later in
// the archive.
void CMarqDoc::LoadSession(CArchive& archive) {
  const uint32_t maskCount = archive.ReadCount();
  // The count is checked before the multiplication, whose 32-bit product would wrap from 357913942
  // records on.
  CheckCountFits(archive, maskCount, kMaskRecordSize);
  const std::vector<uint8_t> maskRecords = archive.ReadBytes(maskCount * kMaskRecordSize);

  // The list names every set by its position; the current set is chosen by name below.
  m_pCurrentSet = nullptr;
  m_pUndoSet = nullptr;
  m_dataSets.Serialize(archive);
  // An empty list gets one set, so that there is a tail set to make current.
  if (m_dataSets.IsEmpty()) m_dataSets.AddNewSet();
  m_pCurrentSet = m_dataSets.GetSet(m_dataSets.GetTailPosition());

  int32_t magic = 0;
  archive >> magic;
  // The magic follows the data sets, so it also shows whether they were read to their proper end.
  if (magic != kSessionMagic) ThrowBadFormat(archive);

  archive >> m_roi.m_maxX >> m_roi.m_maxY >> m_roi.m_minX >> m_roi.m_minY;
  ReadFlag(archive, m_roi.m_enabled);

  AxisCalibration& c = m_calibration;
  ReadPixel(archive, c.m_originPixel);
  ReadPixel(archive, c.m_xLimitPixel);
  ReadPixel(archive, c.m_yLimitPixel);
  ReadFlag(archive, c.m_logX);
  ReadFlag(archive, c.m_logY);
  archive >> c.m_originX >> c.m_originY >> c.m_xLimitValue >> c.m_yLimitValue;
  archive >> c.m_cosX >> c.m_sinX >> c.m_cosY >> c.m_sinY;

  archive >> m_bitmapPath;
  if (m_bitmapPath.IsEmpty()) {
    // Stored unsigned but read signed: a size of 2^31 or more arrives negative and is refused.
    int32_t size = 0;
    archive >> size;
    if (size < 0) ThrowBadFormat(archive);
    if (size > 0) {
      CheckCountFits(archive, static_cast<uint32_t>(size), 1);
      const std::vector<uint8_t> bytes = archive.ReadBytes(static_cast<uint32_t>(size));
      // A picture whose header claims more than its bytes can hold is not taken: the maps built
      // on it would cost out of all proportion to the file.
      if (CheckDibBytes(bytes.data(), bytes.size()) == DibSizeVerdict::kIncomplete)
        ThrowBadFormat(archive);
      // The picture needs a global memory block of its own, because the vector's bytes go away at
      // the end of this scope.
      HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes.size());
      if (!block) throw CMemoryException();
      std::memcpy(::GlobalLock(block), bytes.data(), bytes.size());
      ::GlobalUnlock(block);
      m_dib = block;
      // PrepareBitmap may free the block again, for a picture that is too large for instance, so
      // m_dib is tested anew below.
      PrepareBitmap();
    }
  }

  CString currentName;
  archive >> currentName;
  // The loop does not stop at a match, so of several sets with the same name the last becomes
  // current. With no match the tail set stays current.
  for (POSITION position = m_dataSets.GetHeadPosition(); position;) {
    CDataSet* set = m_dataSets.GetNextSet(position);
    if (set->m_name == currentName) m_pCurrentSet = set;
  }

  if (!m_bitmapPath.IsEmpty()) {
    if (!LoadBitmapFile(m_bitmapPath)) ThrowBadFormat(archive);
    // The file opened but gave no picture: the session and its data stay, and the user is told
    // why the picture is missing.
    if (!m_dib) OwnerlessMessageBox(kCouldNotLoadDibText, nullptr, MB_OK | MB_ICONINFORMATION);
  }

  // The maps are made before the mask records are applied, as the marks need cells to go into.
  if (m_dib) EnsureAnalysisMaps();
  for (size_t offset = 0; offset < maskRecords.size(); offset += kMaskRecordSize) {
    // Records outside the picture (or without one) have no cell to mark.
    m_mask.SetAt(LittleEndianInt32(&maskRecords[offset]),
                 LittleEndianInt32(&maskRecords[offset + 4]), 1);
  }
}

BOOL CMarqDoc::OnOpenDocument(const char* path) {
  // Set before the base call, which runs Serialize: LoadBitmapFile uses this path to look for a
  // picture that has moved.
  g_sessionPath = path;
  return CDocument::OnOpenDocument(path);
}
