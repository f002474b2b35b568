/*
 * Keeps a ready-made bitmap of the fitted picture, so that painting is a plain copy.
 * RebuildOverview makes it anew whenever the picture or the pane size changes, and OnDraw copies
 * it to the screen.
 */
#include "vellor/shell/ZOutView.h"

#include "platform/classlib/windows/CClientDC.h"
#include "platform/classlib/windows/CDC.h"
#include "platform/classlib/windows/WindowMessages.h"
#include "vellor/document/CMarqDoc.h"
#include "vellor/document/ViewHints.h"
#include "vellor/raster/Dib.h"
#include "vellor/raster/DrawDib.h"

BEGIN_MESSAGE_MAP(ZOutView, CViewWindow)
  ON_WM_SIZE()
END_MESSAGE_MAP()

CMarqDoc* ZOutView::GetDocument() const { return static_cast<CMarqDoc*>(CView::GetDocument()); }

void ZOutView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
  (void)pSender;
  (void)pHint;
  if (lHint == HINT_REDRAW)
    Invalidate(TRUE);
  else if (lHint == HINT_NEW_PICTURE)
    RebuildOverview();
}

void ZOutView::OnSize(UINT type, int cx, int cy) {
  DefWindowProc(WM_SIZE, type, MAKELPARAM(cx, cy));
  RebuildOverview();
}

void ZOutView::RebuildOverview() {
  CClientDC client(this);
  CDC memory;
  memory.CreateCompatibleDC(&client);
  CMarqDoc* document = GetDocument();
  // Without a picture the old bitmap stays, but OnDraw checks for the picture too and does not
  // show it.
  if (!document || !document->m_dib) return;

  LONG pictureWidth = 0;
  LONG pictureHeight = 0;
  if (const auto* bytes = static_cast<const BYTE*>(::GlobalLock(document->m_dib))) {
    // If the lock or this check fails, both sizes stay 0 and the overview is left all black.
    if (DibHeaderFits(bytes, ::GlobalSize(document->m_dib))) {
      pictureWidth = DibWidth(bytes);
      pictureHeight = DibHeight(bytes);
    }
    ::GlobalUnlock(document->m_dib);
  }

  // The old bitmap must go before the same member can take a new one.
  m_overview.DeleteObject();
  // When shrinking, this mode favours black pixels, so thin dark lines survive.
  memory.SetStretchBltMode(BLACKONWHITE);
  RECT area = {};
  GetClientRect(&area);
  // A new memory context holds a one-bit bitmap: the overview is black and white.
  if (!m_overview.CreateCompatibleBitmap(&memory, area.right, area.bottom)) return;
  HGDIOBJ previous = memory.SelectObject(&m_overview);
  memory.PatBlt(0, 0, area.right, area.bottom, BLACKNESS);
  if (pictureWidth > 0 && pictureHeight > 0) {
    const float sx = static_cast<float>(area.right) / static_cast<float>(pictureWidth);
    const float sy = static_cast<float>(area.bottom) / static_cast<float>(pictureHeight);
    // The smaller scale fits both ways: a picture of 800 by 800 in a pane of 200 by 100 gives 0.25
    // and 0.125, so it is drawn 100 by 100 and the rest stays black.
    const float s = sx < sy ? sx : sy;
    const RECT destination = {0, 0, static_cast<LONG>(s * static_cast<float>(pictureWidth)),
                              static_cast<LONG>(s * static_cast<float>(pictureHeight))};
    const RECT source = {0, 0, pictureWidth, pictureHeight};
    DrawDib(memory.m_hDC, destination, document->m_dib, source, document->m_palette.get());
  }
  // A bitmap can be selected into only one context at a time, so it is released here for OnDraw.
  memory.SelectObject(previous);
  Invalidate(TRUE);
}

void ZOutView::OnDraw(CDC* pDC) {
  CMarqDoc* document = GetDocument();
  if (!document || !document->m_dib || !m_overview.GetSafeHandle()) return;
  RECT area = {};
  GetClientRect(&area);
  CDC memory;
  memory.CreateCompatibleDC(pDC);
  HGDIOBJ previous = memory.SelectObject(&m_overview);
  // Copied one to one, as the bitmap has the pane's size. Its 0 bits take the text colour of `pDC`
  // and its 1 bits the background colour.
  pDC->BitBlt(0, 0, area.right, area.bottom, &memory, 0, 0, SRCCOPY);
  memory.SelectObject(previous);
}
