// Copy Bitmap and Paste Bitmap: the picture travels over the clipboard as a packed DIB.
#include <windows.h>
#include <shellapi.h>

#include "platform/classlib/CCmdUI.h"
#include "platform/classlib/UserInterface.h"
#include "vellor/document/CMarqDoc.h"
#include "vellor/document/PictureVerdictMessage.h"
#include "vellor/document/ViewHints.h"
#include "vellor/raster/ClipboardPicture.h"
#include "vellor/raster/Dib.h"
#include "vellor/raster/DibFromDdb.h"
#include "vellor/resources/ProgramStrings.h"
#include "vellor/shell/CMarqView.h"

namespace {

// Browsers, office programs and screenshot tools offer a PNG file, a file manager's Copy a
// file list; either comes after the bitmap formats, which keep their precedence.
UINT PngFormat() { return ::RegisterClipboardFormatA(kClipboardPngFormat); }

// The first file of a file list on the open clipboard, or an empty path.
CString FirstClipboardFile() {
  char path[MAX_PATH] = {};
  auto* drop = static_cast<HDROP>(::GetClipboardData(CF_HDROP));
  const UINT length = drop ? ::DragQueryFileA(drop, 0, path, sizeof path) : 0;
  return length > 0 && length < sizeof path ? CString(path) : CString();
}

HGLOBAL PastedPng(HGLOBAL block) {
  DecodeVerdict verdict = DecodeVerdict::kFailed;
  DeclaredSize declared;
  HGLOBAL dib = DibFromPictureBlock(block, verdict, &declared);
  ReportPictureSizeVerdict(verdict, declared);
  if (!dib) OwnerlessMessageBox(kCouldNotLoadDibText, nullptr, MB_OK | MB_ICONINFORMATION);
  return dib;
}

}  // namespace

void CMarqView::OnEditCopy() {
  // Without a picture the command is disabled; asked all the same, it leaves the clipboard.
  if (!GetDocument()->HasPicture() || !::OpenClipboard(GetSafeHwnd())) return;
  CWaitCursor wait;
  ::EmptyClipboard();
  // The clipboard owns the duplicate once it has taken it.
  HGLOBAL copy = DuplicateGlobal(GetDocument()->m_dib);
  if (copy && !::SetClipboardData(CF_DIB, copy)) ::GlobalFree(copy);
  ::CloseClipboard();
}

void CMarqView::OnEditPaste() {
  if (!::OpenClipboard(GetSafeHwnd())) return;
  CWaitCursor wait;
  HGLOBAL dib = nullptr;
  HGLOBAL pngFile = nullptr;
  CString file;
  const UINT png = PngFormat();
  if (::IsClipboardFormatAvailable(CF_DIB)) {
    dib = DuplicateGlobal(::GetClipboardData(CF_DIB));
  } else if (::IsClipboardFormatAvailable(CF_BITMAP)) {
    auto* bitmap = static_cast<HBITMAP>(::GetClipboardData(CF_BITMAP));
    HPALETTE palette = nullptr;
    if (::IsClipboardFormatAvailable(CF_PALETTE))
      palette = static_cast<HPALETTE>(::GetClipboardData(CF_PALETTE));
    dib = DibFromDdb(bitmap, palette);
  } else if (png && ::IsClipboardFormatAvailable(png)) {
    pngFile = DuplicateGlobal(::GetClipboardData(png));
  } else if (::IsClipboardFormatAvailable(CF_HDROP)) {
    file = FirstClipboardFile();
  }
  ::CloseClipboard();
  // Decoded with the clipboard closed: a message must not keep it from other programs.
  if (pngFile) {
    dib = PastedPng(pngFile);
    ::GlobalFree(pngFile);
  }
  if (!file.IsEmpty()) dib = GetDocument()->ReadPastedPictureFile(file);
  if (!dib) return;

  CMarqDoc* document = GetDocument();
  if (!document->ReplaceBitmap(dib)) {
    ::GlobalFree(dib);
    return;
  }
  document->PrepareBitmap();
  document->SetModifiedFlag();
  // Every view takes the picture's size as its scroll extent with the hint.
  RealizeViewPalette();
  document->UpdateAllViews(nullptr, HINT_NEW_PICTURE, nullptr);
  // A picture the size rule refused leaves nothing to calibrate.
  if (!document->HasPicture()) return;
  StartCalibration();
}

void CMarqView::OnUpdateEditCopy(CCmdUI* pCmdUI) { pCmdUI->Enable(GetDocument()->HasPicture()); }

void CMarqView::OnUpdateEditPaste(CCmdUI* pCmdUI) {
  const UINT png = PngFormat();
  pCmdUI->Enable(::IsClipboardFormatAvailable(CF_DIB) || ::IsClipboardFormatAvailable(CF_BITMAP) ||
                 (png && ::IsClipboardFormatAvailable(png)) ||
                 ::IsClipboardFormatAvailable(CF_HDROP));
}
