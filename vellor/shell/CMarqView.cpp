/*
 * Paints the window from two off-screen bitmaps made at the view's magnification, the picture and
 * a one-bit mask overlay, and draws marks, region and points over them at each paint. OnUpdate
 * turns the document's hints into work: a new picture resets the scroll range and rebuilds both
 * bitmaps, a mask change repaints just the listed cells, and a redraw merely invalidates. If the
 * magnified bitmap cannot be made, the view drops to factor 1 and draws the DIB directly.
 * Positions are kept in picture pixels and multiplied by m_factor only when drawn.
 */
#include "vellor/shell/CMarqView.h"

#include <cstdint>

#include "platform/classlib/CCmdUI.h"
#include "platform/classlib/UserInterface.h"
#include "platform/classlib/windows/CClientDC.h"
#include "platform/classlib/windows/CDC.h"
#include "platform/classlib/windows/CFrameWnd.h"
#include "platform/classlib/windows/CPen.h"
#include "platform/classlib/windows/WindowMessages.h"
#include "vellor/document/CMarqDoc.h"
#include "vellor/document/ViewHints.h"
#include "vellor/raster/Dib.h"
#include "vellor/raster/DrawDib.h"
#include "vellor/resources/ProgramStrings.h"
#include "vellor/resources/resource.h"
#include "vellor/shell/CPixelList.h"
#include "vellor/shell/CPromptDlg.h"
#include "vellor/shell/PicturePalette.h"

namespace {

// Message 14 is shown once until an off-screen bitmap is made again, for all panes together.
BOOL g_bitmapWarned = FALSE;

// With the DC's default colours a mask bit of 1 arrives as white, all ones, and the result is the
// brush colour; a 0 arrives as black and leaves the destination unchanged.
constexpr DWORD kMaskRop = 0x00E20746;  // destination XOR (source AND (pattern XOR destination))
const COLORREF kMaskColor = RGB(255, 0, 255);
const COLORREF kCalibrationColor = RGB(255, 0, 0);
const COLORREF kPointColor = RGB(0, 0, 255);
const COLORREF kRegionColor = RGB(0, 255, 0);
// The window class's background: the system's menu colour.
constexpr int kBackgroundColorIndex = COLOR_MENU;

// Screen positions stay within what the system can draw, however far a stored pixel lies.
int Scaled(LONG value, unsigned int factor) {
  constexpr int64_t kLimit = int64_t{1} << 26;
  // Multiplied in 64 bits so that the limit is tested on the true product: 30,000,000 at factor 3
  // is 90,000,000 and becomes 67,108,864. That leaves room for the callers to add the arms of a
  // mark without overflow.
  int64_t scaled = static_cast<int64_t>(value) * factor;
  if (scaled > kLimit) scaled = kLimit;
  if (scaled < -kLimit) scaled = -kLimit;
  return static_cast<int>(scaled);
}

// A pen selected for one drawing, put back and deleted afterwards.
class SelectedPen {
 public:
  SelectedPen(CDC* dc, COLORREF color, int width) : m_dc(dc), m_pen(PS_SOLID, width, color) {
    m_previousPen = dc->SelectObject(&m_pen);
    // The hollow brush keeps Ellipse from filling its inside and covering the picture.
    m_previousBrush = dc->SelectStockObject(HOLLOW_BRUSH);
  }
  // This body runs before m_pen is destroyed, so the pen is out of the DC by the time it is
  // deleted; GDI does not delete a pen that is still selected.
  ~SelectedPen() {
    m_dc->SelectObject(m_previousBrush);
    m_dc->SelectObject(m_previousPen);
  }
  // A copy would restore the DC's old objects a second time.
  SelectedPen(const SelectedPen&) = delete;
  SelectedPen& operator=(const SelectedPen&) = delete;

 private:
  // Borrowed, so the DC must outlive this object.
  CDC* m_dc;
  CPen m_pen;
  HGDIOBJ m_previousPen;
  HGDIOBJ m_previousBrush;
};

}  // namespace

BEGIN_MESSAGE_MAP(CMarqView, CScrollView)
  ON_WM_RBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_SETCURSOR()
  ON_COMMAND(ID_MODE_MANUAL, OnModeManual)
  ON_UPDATE_COMMAND_UI(ID_MODE_MANUAL, OnUpdateModeManual)
  ON_COMMAND(ID_MODE_CENTROID, OnModeCentroid)
  ON_UPDATE_COMMAND_UI(ID_MODE_CENTROID, OnUpdateModeCentroid)
  ON_COMMAND(ID_MODE_AUTOLINE, OnModeAutoLine)
  ON_UPDATE_COMMAND_UI(ID_MODE_AUTOLINE, OnUpdateModeAutoLine)
  ON_UPDATE_COMMAND_UI(ID_RESTRICT_X, OnUpdateRestrictCommands)
  ON_UPDATE_COMMAND_UI(ID_REGION_OF_INTEREST, OnUpdateRestrictCommands)
  ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
  ON_COMMAND(ID_EDIT_PASTE, OnEditPaste)
  ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, OnUpdateEditCopy)
  ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, OnUpdateEditPaste)
END_MESSAGE_MAP()

CMarqView::CMarqView() { m_maskBrush.CreateSolidBrush(kMaskColor); }

CMarqView::~CMarqView() {
  // The prompt is a window of this view's; it goes with it.
  if (m_pPrompt) m_pPrompt->DestroyWindow();
}

// The cast is unchecked: the view must be attached to a CMarqDoc. A null document stays null,
// which callers test for.
CMarqDoc* CMarqView::GetDocument() const { return static_cast<CMarqDoc*>(CView::GetDocument()); }

BOOL CMarqView::PreCreateWindow(CREATESTRUCTA& cs) {
  // A system colour used as a class background is passed as its index plus one, so that index 0 is
  // not mistaken for no brush.
  cs.lpszClass = RegisterOwnWindowClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, nullptr,
                                        reinterpret_cast<HBRUSH>(kBackgroundColorIndex + 1));
  cs.style |= WS_CHILD;
  return cs.lpszClass != nullptr;
}

// Leaves width and height untouched when it returns FALSE. The header is checked against the size
// of the memory block before its fields are read, and the block is unlocked whether or not the
// check succeeds.
BOOL CMarqView::PictureSize(LONG& width, LONG& height) const {
  CMarqDoc* document = GetDocument();
  if (!document || !document->m_dib) return FALSE;
  const auto* bytes = static_cast<const BYTE*>(::GlobalLock(document->m_dib));
  if (!bytes) return FALSE;
  const BOOL known = DibHeaderFits(bytes, ::GlobalSize(document->m_dib));
  if (known) {
    width = DibWidth(bytes);
    height = DibHeight(bytes);
  }
  ::GlobalUnlock(document->m_dib);
  return known;
}

BOOL CMarqView::IsDigitizingReady() const {
  CMarqDoc* document = GetDocument();
  // m_yLimitSet alone stands for a finished calibration. It starts out TRUE, so a view that has
  // never been calibrated is ready as soon as there is a picture.
  return m_yLimitSet && document && document->HasPicture();
}

void CMarqView::OnUpdateRestrictCommands(CCmdUI* pCmdUI) { pCmdUI->Enable(IsDigitizingReady()); }

void CMarqView::SetMagnification(unsigned int factor) {
  m_factor = factor;
  // Both factors are set because each build starts again from the requested one, while m_factor
  // may fall back to 1.
  m_requestedFactor = static_cast<int>(factor);
  OnUpdate(nullptr, HINT_NEW_PICTURE, nullptr);
}

void CMarqView::BuildOffscreenBitmap() {
  CClientDC client(this);
  CDC memory;
  memory.CreateCompatibleDC(&client);
  CMarqDoc* document = GetDocument();
  LONG width = 0;
  LONG height = 0;
  // Bitmaps from an earlier picture may remain after this return; OnDraw makes the same test and
  // does not show them.
  if (!document || !document->m_dib || !PictureSize(width, height)) return;

  CWaitCursor wait;
  // The requested factor is tried anew each time, so a pane at 3 that fell back to 1 for a huge
  // picture returns to 3 with the next one that fits.
  m_factor = static_cast<unsigned int>(m_requestedFactor);
  m_directDraw = FALSE;
  m_picture.DeleteObject();
  m_maskOverlay.DeleteObject();
  memory.SetStretchBltMode(COLORONCOLOR);

  // At factor 3 a side of more than 715,827,882 pixels exceeds INT32_MAX, which a 32-bit product
  // could not show.
  const int64_t scaledWidth = static_cast<int64_t>(width) * m_factor;
  const int64_t scaledHeight = static_cast<int64_t>(height) * m_factor;
  const RECT source = {0, 0, width, height};
  // A size the system cannot even be asked for counts as refused.
  const bool askable =
      scaledWidth > 0 && scaledHeight > 0 && scaledWidth <= INT32_MAX && scaledHeight <= INT32_MAX;
  // Made compatible with the window's DC: a new memory DC holds a one-bit bitmap, and one
  // compatible with that would be monochrome.
  if (!askable || !m_picture.CreateCompatibleBitmap(&client, static_cast<int>(scaledWidth),
                                                    static_cast<int>(scaledHeight))) {
    if (!g_bitmapWarned) {
      AfxMessageBox(IDS_BITMAP_TOO_BIG, MB_OK | MB_ICONEXCLAMATION);
      g_bitmapWarned = TRUE;
    }
    // From here OnDraw paints the DIB at its own size, and marks scaled by factor 1 still fall on
    // the right pixels.
    m_factor = 1;
    m_directDraw = TRUE;
  } else {
    g_bitmapWarned = FALSE;
    const RECT destination = {0, 0, static_cast<LONG>(scaledWidth),
                              static_cast<LONG>(scaledHeight)};
    // The DC's own bitmap is kept and put back at the end, since a bitmap can be selected into
    // only one DC at a time and OnDraw needs both of these.
    HGDIOBJ previous = memory.SelectObject(&m_picture);
    DrawDib(memory.m_hDC, destination, document->m_dib, source, document->m_palette.get());
    // One bit a pixel, with undefined contents until the blackening below clears every mask bit.
    // If it cannot be made, the picture is shown without a mask, as OnDraw and ApplyMaskHint test
    // the handle.
    if (m_maskOverlay.CreateBitmap(destination.right, destination.bottom, 1, 1, nullptr)) {
      memory.SelectObject(&m_maskOverlay);
      memory.PatBlt(0, 0, destination.right, destination.bottom, BLACKNESS);
      PaintMaskOverlay(&memory);
    }
    memory.SelectObject(previous);
  }
  Invalidate(TRUE);
}

// Fills the square of one picture pixel with the brush the caller has selected: white marks, black
// clears. At factor 3, pixel (10, 4) covers 30 to 32 across and 12 to 14 down.
void CMarqView::PaintMaskCell(CDC* pDC, LONG x, LONG y) {
  const int f = static_cast<int>(m_factor);
  pDC->PatBlt(Scaled(x, m_factor), Scaled(y, m_factor), f, f, PATCOPY);
}

void CMarqView::PaintMaskOverlay(CDC* pDC) {
  CMarqDoc* document = GetDocument();
  if (!document) return;
  HGDIOBJ previous = pDC->SelectStockObject(WHITE_BRUSH);
  for (MaskCursor cursor = document->FirstMaskedPixel(); cursor;) {
    const POINT pixel = document->NextMaskedPixel(cursor);
    PaintMaskCell(pDC, pixel.x, pixel.y);
  }
  pDC->SelectObject(previous);
}

// Works in scrolled coordinates and fills two strips that do not overlap. A 100 x 80 picture at
// factor 3 is 300 x 240; in an unscrolled 400 x 300 client the strip beside it spans 300 to 400 at
// full height, and the one below spans 0 to 300 across and 240 to 300 down.
void CMarqView::FillBeyondPicture(CDC* pDC, LONG width, LONG height) {
  RECT client = {};
  GetClientRect(&client);
  const POINT origin = GetScrollPosition();
  const LONG right = origin.x + client.right;
  const LONG bottom = origin.y + client.bottom;
  const LONG pictureRight = Scaled(width, m_factor);
  const LONG pictureBottom = Scaled(height, m_factor);
  HBRUSH background = ::GetSysColorBrush(kBackgroundColorIndex);
  if (pictureRight < right) {
    const RECT beside = {pictureRight > origin.x ? pictureRight : origin.x, origin.y, right,
                         bottom};
    pDC->FillRect(beside, background);
  }
  if (pictureBottom < bottom) {
    const RECT below = {origin.x, pictureBottom > origin.y ? pictureBottom : origin.y,
                        pictureRight < right ? pictureRight : right, bottom};
    pDC->FillRect(below, background);
  }
}

void CMarqView::OnDraw(CDC* pDC) {
  CMarqDoc* document = GetDocument();
  LONG width = 0;
  LONG height = 0;
  if (!document || !document->m_dib || !PictureSize(width, height)) return;

  if (!m_directDraw) {
    RECT client = {};
    GetClientRect(&client);
    const POINT p = GetScrollPosition();
    CDC memory;
    memory.CreateCompatibleDC(pDC);
    HGDIOBJ previousBitmap = memory.SelectObject(&m_picture);
    // The scroll position serves as both target and source offset, because bitmap and scrolled DC
    // share the same coordinates; only the visible part is copied.
    pDC->BitBlt(p.x, p.y, client.right, client.bottom, &memory, p.x, p.y, SRCCOPY);
    if (m_maskOverlay.GetSafeHandle()) {
      // The raster operation takes its pattern from the destination's brush, so the mask colour is
      // selected into pDC and not into the memory DC.
      HGDIOBJ previousBrush = pDC->SelectObject(&m_maskBrush);
      memory.SelectObject(&m_maskOverlay);
      pDC->BitBlt(p.x, p.y, client.right, client.bottom, &memory, p.x, p.y, kMaskRop);
      pDC->SelectObject(previousBrush);
    }
    memory.SelectObject(previousBitmap);
  } else {
    const RECT whole = {0, 0, width, height};
    DrawDib(pDC->m_hDC, whole, document->m_dib, whole, document->m_palette.get());
  }
  FillBeyondPicture(pDC, width, height);

  // Marks come after picture, mask and background, any of which would otherwise paint over them.
  if (m_originSet) DrawOriginMark(pDC);
  if (m_xLimitSet) DrawXLimitMark(pDC);
  if (m_yLimitSet) {
    DrawYLimitMark(pDC);
    DrawRegionOfInterest(pDC);
  }
  DrawDataPoints(pDC);
}

void CMarqView::DrawCalibrationMark(CDC* pDC, LONG x, LONG y) {
  const int f = static_cast<int>(m_factor);
  const int X = Scaled(x, m_factor);
  const int Y = Scaled(y, m_factor);
  SelectedPen pen(pDC, kCalibrationColor, f);
  // Sizes and pen width grow with the factor: at 3 the circle reaches 24 pixels from the centre
  // and the cross 30.
  pDC->Ellipse(X - 8 * f, Y - 8 * f, X + 8 * f, Y + 8 * f);
  pDC->MoveTo(X - 10 * f, Y);
  pDC->LineTo(X + 10 * f, Y);
  pDC->MoveTo(X, Y - 10 * f);
  pDC->LineTo(X, Y + 10 * f);
}

// Needs an attached document, as do the X and Y limit marks; OnDraw has already returned when
// there is none.
void CMarqView::DrawOriginMark(CDC* pDC) {
  const POINT& pixel = GetDocument()->m_calibration.m_originPixel;
  DrawCalibrationMark(pDC, pixel.x, pixel.y);
}

void CMarqView::DrawXLimitMark(CDC* pDC) {
  const POINT& pixel = GetDocument()->m_calibration.m_xLimitPixel;
  DrawCalibrationMark(pDC, pixel.x, pixel.y);
}

void CMarqView::DrawYLimitMark(CDC* pDC) {
  const POINT& pixel = GetDocument()->m_calibration.m_yLimitPixel;
  DrawCalibrationMark(pDC, pixel.x, pixel.y);
}

void CMarqView::DrawPointMark(CDC* pDC, LONG x, LONG y) {
  const int f = static_cast<int>(m_factor);
  const int X = Scaled(x, m_factor);
  const int Y = Scaled(y, m_factor);
  SelectedPen pen(pDC, kPointColor, f);
  pDC->MoveTo(X - 8 * f, Y);
  // LineTo leaves out its end point, so at factor 1 the line covers X - 8 to X + 8 and is centred
  // on the point.
  pDC->LineTo(X + 9 * f, Y);
  pDC->MoveTo(X, Y - 8 * f);
  pDC->LineTo(X, Y + 9 * f);
}

void CMarqView::DrawDataPoints(CDC* pDC) {
  CMarqDoc* document = GetDocument();
  const CDataSet* set = document ? document->GetCurrentSet() : nullptr;
  if (!set) return;
  for (int i = 0; i < set->GetSize(); ++i) {
    // Asked of the document by index, as points saved from the Edit Data grid are stored with
    // pixel (0, 0).
    const POINT pixel = document->GetPointPixel(i);
    DrawPointMark(pDC, pixel.x, pixel.y);
  }
}

void CMarqView::DrawRegionOfInterest(CDC* pDC) {
  POINT corners[4];
  if (!GetDocument()->GetRegionCorners(corners)) return;
  SelectedPen pen(pDC, kRegionColor, static_cast<int>(m_factor));
  // Starting at the last corner lets the four lines close the outline: 3 to 0, 1, 2 and back to 3.
  pDC->MoveTo(Scaled(corners[3].x, m_factor), Scaled(corners[3].y, m_factor));
  for (const POINT& corner : corners)
    pDC->LineTo(Scaled(corner.x, m_factor), Scaled(corner.y, m_factor));
}

void CMarqView::RealizeViewPalette() { RealizePicturePalette(GetDocument(), GetParentFrame()); }

void CMarqView::ApplyMaskHint(const CObject* pHint, BOOL set) {
  // A null hint or one of another type gives null here; the overlay then stays as it is and the
  // window is merely repainted.
  const auto* list = dynamic_cast<const CPixelList*>(pHint);
  if (list && m_maskOverlay.GetSafeHandle()) {
    CClientDC client(this);
    CDC memory;
    memory.CreateCompatibleDC(&client);
    HGDIOBJ previousBitmap = memory.SelectObject(&m_maskOverlay);
    // White sets the bits of the listed cells and black clears them, so the rest of the overlay
    // need not be rebuilt.
    HGDIOBJ previousBrush = memory.SelectStockObject(set ? WHITE_BRUSH : BLACK_BRUSH);
    for (const POINT& pixel : list->m_pixels) PaintMaskCell(&memory, pixel.x, pixel.y);
    memory.SelectObject(previousBrush);
    memory.SelectObject(previousBitmap);
  }
  Invalidate(TRUE);
}

void CMarqView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
  CScrollView::OnUpdate(pSender, lHint, pHint);
  switch (lHint) {
    case HINT_REDRAW:
      Invalidate(TRUE);
      break;
    case HINT_MASK_SET:
    case HINT_MASK_CLEARED:
      ApplyMaskHint(pHint, lHint == HINT_MASK_SET);
      break;
    case HINT_NEW_PICTURE: {
      // A document without a picture (after File New) scrolls like a fresh one, whatever size
      // the last picture had.
      CMarqDoc* document = GetDocument();
      const BOOL picture = document && document->HasPicture();
      const LONG width = picture ? document->m_bitmapWidth : 1;
      const LONG height = picture ? document->m_bitmapHeight : 1;
      SetScrollSizes(MM_TEXT, SIZE{Scaled(width, m_factor), Scaled(height, m_factor)});
      RealizeViewPalette();
      // Remembered because the scroll range above was set with the old factor: a picture 1000
      // pixels wide at 3 scrolls over 3000, but over 1000 after a fallback.
      const unsigned int before = m_factor;
      BuildOffscreenBitmap();
      // A build that fell back to factor 1, or came back from it, changes the extent too.
      if (m_factor != before)
        SetScrollSizes(MM_TEXT, SIZE{Scaled(width, m_factor), Scaled(height, m_factor)});
      break;
    }
    // Other hints remake both bitmaps but leave the scroll range alone.
    default:
      BuildOffscreenBitmap();
      break;
  }
}
