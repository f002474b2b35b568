// The picture: taking a new one, reading picture files, Load Bitmap and paste.
#include <new>

#include "platform/classlib/CDocTemplate.h"
#include "platform/classlib/CFile.h"
#include "platform/classlib/CFileDialog.h"
#include "platform/classlib/CView.h"
#include "platform/classlib/FrameworkText.h"
#include "platform/classlib/UserInterface.h"
#include "vellor/document/CCalibratingView.h"
#include "vellor/document/CMarqDoc.h"
#include "vellor/document/PictureVerdictMessage.h"
#include "vellor/document/ViewHints.h"
#include "vellor/raster/BmpReader.h"
#include "vellor/raster/DibPalette.h"
#include "vellor/raster/DibSizeCheck.h"
#include "vellor/raster/PcxReader.h"
#include "vellor/raster/PictureFile.h"
#include "vellor/raster/PictureFileReader.h"
#include "vellor/raster/PicturePath.h"
#include "vellor/resources/ProgramStrings.h"

namespace {

// The first entry takes every picture the program reads.
constexpr char kBitmapFilter[] =
    "All pictures (*.BMP, *.DIB, *.PCX, *.PNG, *.JPG, *.GIF, *.TIF) "
    "|*.bmp;*.dib;*.pcx;*.png;*.jpg;*.jpeg;*.jpe;*.gif;*.tif;*.tiff|"
    "Bitmap files (*.BMP, *.DIB) |*.bmp;*.dib| PCX files (*.PCX) |*.pcx| All files (*.*) |*.*||";

// A PNG, JPEG, GIF or TIFF by its first bytes; anything else goes to the BMP reader as before.
HGLOBAL ReadBitmapOrPicture(CFile& file) {
  const PictureFormat format = SniffPictureFile(file);
  if (format == PictureFormat::kOther) return ReadBmpFile(file);
  DecodeVerdict verdict = DecodeVerdict::kFailed;
  DeclaredSize declared;
  HGLOBAL dib = ReadPictureFile(file, format, verdict, &declared);
  ReportPictureSizeVerdict(verdict, declared);
  return dib;
}

bool CanOpenPictureFile(const char* path) {
  CFile file;
  return OpenPictureFile(file, path, nullptr) != FALSE;
}

// The reader by the path's name (PCX) or the file's first bytes; null when no picture comes
// out. Errors of the file pass on as CFileException.
HGLOBAL ReadOpenedPicture(CFile& file, const char* path) {
  if (!IsPcxPath(path)) return ReadBitmapOrPicture(file);
  file.Abort();
  HGLOBAL dib = ReadPcxFile(path);
  if (!dib) AfxMessageBox(IDS_PCX_UNREADABLE, MB_OK | MB_ICONINFORMATION);
  return dib;
}

}  // namespace

void CMarqDoc::PrepareBitmap() {
  m_palette.reset();
  FreeColorMap();
  m_analysisRefused = FALSE;
  if (!m_dib) return;

  LONG width = 0;
  LONG height = 0;
  switch (CheckDibSize(m_dib, width, height)) {
    case DibSizeVerdict::kTooLarge:
      FreePicture();
      OwnerlessMessageBox(kDibTooLargeText, nullptr, MB_OK | MB_ICONINFORMATION);
      return;
    case DibSizeVerdict::kIncomplete:
      // The block does not hold the picture its header describes: there is none to take.
      FreePicture();
      return;
    case DibSizeVerdict::kAcceptable:
      break;
  }
  m_bitmapWidth = width;
  m_bitmapHeight = height;

  std::unique_ptr<CPalette> palette(new (std::nothrow) CPalette);
  if (!palette) {
    FreePicture();
    return;
  }
  if (MakeDibPalette(m_dib, *palette)) m_palette = std::move(palette);
}

BOOL CMarqDoc::LoadBitmapFile(const char* path) {
  CFile file;
  CFileException openError;
  if (!OpenPictureFile(file, path, &openError)) {
    const CString candidate = MovedPictureCandidate(path, g_sessionPath);
    // A file that is there but cannot be opened (a device, say) is not a moved one: unless the
    // other place has a picture, the user hears why this one failed.
    const bool missing = openError.m_cause == CFileException::fileNotFound ||
                         openError.m_cause == CFileException::badPath;
    if (candidate != path && (missing || CanOpenPictureFile(candidate)))
      return LoadBitmapFile(candidate);
    ReportSaveLoadException(path, &openError, FALSE, FrameworkText::kFailedToOpen);
    return FALSE;
  }

  BOOL readable = FALSE;
  HGLOBAL dib = ReadPictureReporting(file, path, readable);
  FreePicture();
  if (!readable) return FALSE;
  m_dib = dib;
  PrepareBitmap();
  return TRUE;
}

HGLOBAL CMarqDoc::ReadPictureReporting(CFile& file, const char* path, BOOL& readable) {
  CWaitCursor wait;
  HGLOBAL dib = nullptr;
  readable = FALSE;
  try {
    dib = ReadOpenedPicture(file, path);
  } catch (const CException& error) {
    file.Abort();
    ReportSaveLoadException(path, &error, FALSE, FrameworkText::kFailedToOpen);
    return nullptr;
  }
  file.Abort();
  readable = TRUE;
  return dib;
}

HGLOBAL CMarqDoc::ReadPastedPictureFile(const char* path) {
  CFile file;
  CFileException openError;
  if (!OpenPictureFile(file, path, &openError)) {
    ReportSaveLoadException(path, &openError, FALSE, FrameworkText::kFailedToOpen);
    return nullptr;
  }
  BOOL readable = FALSE;
  HGLOBAL dib = ReadPictureReporting(file, path, readable);
  if (readable && !dib)
    OwnerlessMessageBox(kCouldNotLoadDibText, nullptr, MB_OK | MB_ICONINFORMATION);
  return dib;
}

BOOL CMarqDoc::OpenBitmap(const char* path) {
  if (!LoadBitmapFile(path)) return FALSE;
  if (!m_dib) {
    OwnerlessMessageBox(kCouldNotLoadDibText, nullptr, MB_OK | MB_ICONINFORMATION);
    return FALSE;
  }
  UpdateAllViews(nullptr, HINT_NEW_PICTURE, nullptr);
  POSITION position = GetFirstViewPosition();
  if (position) {
    if (auto* view = dynamic_cast<CCalibratingView*>(GetNextView(position)))
      view->StartCalibration();
  }
  return TRUE;
}

void CMarqDoc::OnLoadBitmap() {
  CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, kBitmapFilter);
  if (dialog.DoModal() != IDOK) return;
  m_bitmapPath = dialog.GetPathName();
  OpenBitmap(m_bitmapPath);
}

BOOL CMarqDoc::ReplaceBitmap(HGLOBAL dib) {
  if (!SaveModified()) return FALSE;
  DeleteContents();
  // A new session has no file yet: Save must not overwrite the one this session came from.
  SetPathName("");
  if (CDocTemplate* docTemplate = GetDocTemplate())
    docTemplate->SetDefaultTitle(this);
  else
    SetTitle(FrameworkText::kUntitled);
  m_dib = dib;
  return TRUE;
}
