// The picture view's mouse: right clicks calibrate or digitize, moves show the plot
// coordinates (and with SHIFT pull the cursor onto the Restrict X line), left drags mark or
// clear the erase mask.
#include <algorithm>
#include <cstdint>

#include "platform/classlib/UserInterface.h"
#include "platform/classlib/windows/CClientDC.h"
#include "platform/classlib/windows/CPen.h"
#include "vellor/document/CMarqDoc.h"
#include "vellor/document/ViewHints.h"
#include "vellor/shell/CMarqView.h"
#include "vellor/shell/CPixelList.h"
#include "vellor/shell/MainFrame.h"

namespace {

const COLORREF kRubberBandColor = RGB(128, 128, 128);

LPARAM MousePosition(POINT point) { return MAKELPARAM(point.x, point.y); }

LONG Smaller(LONG a, LONG b) { return a < b ? a : b; }
LONG Larger(LONG a, LONG b) { return a > b ? a : b; }

}  // namespace

// Scrolling is undone by DPtoLP, then the zoom by an integer division that drops the remainder.
// With m_factor 3, logical x 9, 10 and 11 all give picture pixel 3. The factor must not be zero.
POINT CMarqView::ClientToPicture(POINT client) {
  CClientDC dc(this);
  OnPrepareDC(&dc);
  dc.DPtoLP(&client);
  const LONG f = static_cast<LONG>(m_factor);
  return POINT{client.x / f, client.y / f};
}

void CMarqView::OnRButtonDown(UINT nFlags, POINT point) {
  (void)nFlags;
  const POINT pixel = ClientToPicture(point);
  // An open prompt takes precedence: while it waits for a calibration point, no click digitizes.
  if (m_pPrompt)
    TakeCalibrationClick(pixel);
  else if (IsDigitizingReady())
    DigitizeAt(pixel);
}

void CMarqView::DigitizeAt(POINT pixel) {
  CMarqDoc* document = GetDocument();
  if (m_mode == MODE_AUTOLINE) {
    // The traced points show at this pane's repaint; the other panes at their next one.
    if (document->TraceLine(pixel.x, pixel.y)) Invalidate(TRUE);
    return;
  }
  // The mark is drawn at the point the document hands back here, which need not be the clicked
  // pixel. It starts as the click itself.
  POINT stored = pixel;
  if (!document->DigitizePoint(pixel.x, pixel.y, m_mode == MODE_CENTROID, &stored)) return;
  {
    CClientDC dc(this);
    OnPrepareDC(&dc);
    DrawPointMark(&dc, stored.x, stored.y);
  }
  // This view has just drawn its own mark, so it names itself as the sender and only the others
  // need the redraw.
  document->UpdateAllViews(this, HINT_REDRAW, nullptr);
}

void CMarqView::OnMouseMove(UINT nFlags, POINT point) {
  // The band moves only with a drag this view started.
  if ((nFlags & MK_LBUTTON) && ::GetCapture() == m_hWnd) {
    // The band is drawn in XOR, so drawing the same rectangle twice restores the picture. The old
    // band must therefore be drawn again before m_rubberRect changes, and the new one after.
    DrawRubberBand();
    // The corners are sorted so that left and top stay the smaller ones whichever way the drag
    // goes. Anchor (50, 40) with the mouse at (20, 60) gives left 20, top 40, right 50, bottom 60.
    m_rubberRect = RECT{Smaller(m_dragAnchor.x, point.x), Smaller(m_dragAnchor.y, point.y),
                        Larger(m_dragAnchor.x, point.x), Larger(m_dragAnchor.y, point.y)};
    DrawRubberBand();
  }
  const POINT pixel = ClientToPicture(point);
  if (IsDigitizingReady()) {
    double x = 0.0;
    double y = 0.0;
    GetDocument()->m_calibration.PixelToPlot(pixel.x, pixel.y, x, y);
    if (auto* frame = dynamic_cast<CMainFrame*>(GetParentFrame())) frame->ShowCoordinates(x, y);
    if ((nFlags & MK_SHIFT) && GetDocument()->IsRestrictXActive())
      PullOntoRestrictLine(pixel, point);
  }
  DefWindowProc(WM_MOUSEMOVE, nFlags, MousePosition(point));
}

void CMarqView::PullOntoRestrictLine(POINT pixel, POINT mouse) {
  GetDocument()->RestrictToX(pixel);
  const LONG f = static_cast<LONG>(m_factor);
  // The cursor goes to the upper left corner of the zoomed pixel, so it lands on the same place
  // each time for the same pixel.
  POINT target = {pixel.x * f, pixel.y * f};
  {
    CClientDC dc(this);
    OnPrepareDC(&dc);
    dc.LPtoDP(&target);
  }
  // Moving the cursor causes another mouse move, which comes back here; this test ends the cycle.
  // With factor 3, logical y 10 is pixel 3 and pulls the cursor to 9, which is pixel 3 again, so
  // the next call finds nothing to move.
  if (target.x == mouse.x && target.y == mouse.y) return;
  ClientToScreen(&target);
  ::SetCursorPos(target.x, target.y);
}

void CMarqView::OnLButtonDown(UINT nFlags, POINT point) {
  BeginRubberBand(point);
  DefWindowProc(WM_LBUTTONDOWN, nFlags, MousePosition(point));
}

void CMarqView::OnLButtonUp(UINT nFlags, POINT point) {
  // A plain drag marks pixels for erasing; with SHIFT held at the release it clears them instead.
  EndRubberBand((nFlags & MK_SHIFT) ? FALSE : TRUE);
  DefWindowProc(WM_LBUTTONUP, nFlags, MousePosition(point));
}

// The capture keeps moves and the button release coming when the mouse leaves the window, and is
// also the sign by which OnMouseMove and EndRubberBand know a drag of this view. The first drawing
// here is the one the first move takes off again.
void CMarqView::BeginRubberBand(POINT point) {
  m_rubberRect = RECT{point.x, point.y, point.x, point.y};
  m_dragAnchor = point;
  ::SetCapture(m_hWnd);
  DrawRubberBand();
}

void CMarqView::DrawRubberBand() {
  // The DC is left unprepared on purpose: m_rubberRect holds client coordinates, not scrolled
  // ones.
  CClientDC dc(this);
  CPen pen(PS_SOLID, 0, kRubberBandColor);
  HGDIOBJ previousPen = dc.SelectObject(&pen);
  const int previousRop = dc.SetROP2(R2_XORPEN);
  HGDIOBJ previousBrush = dc.SelectStockObject(HOLLOW_BRUSH);
  dc.Rectangle(m_rubberRect.left, m_rubberRect.top, m_rubberRect.right, m_rubberRect.bottom);
  // The former objects go back before the pen is destroyed at the end of the scope, since GDI does
  // not delete a pen that is still selected.
  dc.SelectObject(previousBrush);
  dc.SetROP2(previousRop);
  dc.SelectObject(previousPen);
}

void CMarqView::EndRubberBand(BOOL mark) {
  // A release without a drag of this view, or after the capture was lost, changes no pixel.
  if (::GetCapture() != m_hWnd) return;
  CWaitCursor wait;
  ::ReleaseCapture();
  POINT corners[2] = {{m_rubberRect.left, m_rubberRect.top},
                      {m_rubberRect.right, m_rubberRect.bottom}};
  {
    CClientDC dc(this);
    OnPrepareDC(&dc);
    dc.DPtoLP(corners, 2);
  }
  CMarqDoc* document = GetDocument();
  CPixelList list;
  // Right and bottom edges are exclusive. Only the picture's own pixels are visited: a band
  // reaching beyond the picture marks (or clears) what it covers inside and ignores the rest.
  const int64_t f = m_factor;
  const BOOL picture = document->HasPicture();
  const int64_t width = picture ? document->m_bitmapWidth : 0;
  const int64_t height = picture ? document->m_bitmapHeight : 0;
  // The 64-bit product keeps picture size times zoom from overflowing. Without a picture both
  // limits are 0 and the loops do not run.
  const int64_t right = std::min<int64_t>(corners[1].x, width * f);
  const int64_t bottom = std::min<int64_t>(corners[1].y, height * f);
  // The start is rounded down to the edge of its zoomed pixel, so a partly covered pixel counts.
  // With factor 4, a band from 10 to 21 visits 8, 12, 16 and 20, that is pixels 2 to 5; a right
  // edge of 20 would leave out pixel 5.
  for (int64_t x = std::max<int64_t>(f * (corners[0].x / f), 0); x < right; x += f) {
    for (int64_t y = std::max<int64_t>(f * (corners[0].y / f), 0); y < bottom; y += f) {
      const POINT pixel = {static_cast<LONG>(x / f), static_cast<LONG>(y / f)};
      if (mark)
        document->SetMaskPixel(pixel);
      else
        document->ClearMaskPixel(pixel);
      list.m_pixels.push_back(pixel);
    }
  }
  // No sender is named, so this view is updated as well. The list lives on the stack and is valid
  // only during the call.
  document->UpdateAllViews(nullptr, mark ? HINT_MASK_SET : HINT_MASK_CLEARED, &list);
}
