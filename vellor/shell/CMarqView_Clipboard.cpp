// Copy Bitmap and Paste Bitmap: the picture travels over the clipboard as a packed DIB.
#include <windows.h>

#include "platform/classlib/CCmdUI.h"
#include "platform/classlib/UserInterface.h"
#include "vellor/document/CCalibratingView.h"
#include "vellor/document/CMarqDoc.h"
#include "vellor/document/ViewHints.h"
#include "vellor/raster/Dib.h"
#include "vellor/raster/DibFromDdb.h"
#include "vellor/shell/CMarqView.h"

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
  if (::IsClipboardFormatAvailable(CF_DIB)) {
    dib = DuplicateGlobal(::GetClipboardData(CF_DIB));
  } else {
    auto* bitmap = static_cast<HBITMAP>(::GetClipboardData(CF_BITMAP));
    HPALETTE palette = nullptr;
    if (::IsClipboardFormatAvailable(CF_PALETTE))
      palette = static_cast<HPALETTE>(::GetClipboardData(CF_PALETTE));
    dib = DibFromDdb(bitmap, palette);
  }
  ::CloseClipboard();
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
  if (auto* view = dynamic_cast<CCalibratingView*>(this)) view->StartCalibration();
}

void CMarqView::OnUpdateEditCopy(CCmdUI* pCmdUI) { pCmdUI->Enable(GetDocument()->HasPicture()); }

void CMarqView::OnUpdateEditPaste(CCmdUI* pCmdUI) {
  pCmdUI->Enable(::IsClipboardFormatAvailable(CF_DIB) || ::IsClipboardFormatAvailable(CF_BITMAP));
}
