// The grid's window and its picture: grey background, white table with grey lines, the
// numbers, the inverted selection, the scroll origin and the scroll bars.
//
// A paint draws only the lines, numbers and selected cells that meet the area being painted;
// everything else would be clipped away, so the picture is the same as drawing every cell.
#include <algorithm>
#include <climits>
#include <string>

#include "tessel/grid/CellText.h"
#include "tessel/grid/Czelctl.h"
#include "tessel/grid/GridPaintRange.h"

namespace {

const COLORREF kGridLineColour = RGB(120, 120, 120);

// A far end of a line or rectangle pulled in to just outside the painted area; what lies beyond
// it is clipped anyway, and GDI is spared coordinates near the 32-bit limits.
int32_t PullIn(int64_t value, int64_t low, int64_t high) {
  return static_cast<int32_t>(std::clamp(value, low - 2, high + 2));
}

int32_t RowPitch(HDC dc) {
  TEXTMETRICA metrics = {};
  ::GetTextMetricsA(dc, &metrics);
  return std::max<int32_t>(1, metrics.tmHeight + metrics.tmExternalLeading + 6);
}

}  // namespace

int32_t Czelctl::MeasureRowHeight() {
  HDC dc = ::CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  TEXTMETRICA metrics = {};
  if (dc) {
    ::GetTextMetricsA(dc, &metrics);
    ::DeleteDC(dc);
  }
  return std::max<int32_t>(1, metrics.tmHeight + metrics.tmExternalLeading + 6);
}

int32_t Czelctl::TableHeight() const {
  return static_cast<int32_t>(
      std::min<int64_t>(INT32_MAX, int64_t{m_cells.RowCount()} * m_rowHeight));
}

int32_t Czelctl::TableWidth() const {
  return static_cast<int32_t>(std::min<int64_t>(
      INT32_MAX, int64_t{m_cells.ColumnCount()} * m_cells.DisplayColumnWidth() + 1));
}

HWND Czelctl::CreateControlWindow(HWND parent, const RECT& position) {
  HWND window =
      CreateStockWindow(parent, position, WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, 0);
  m_paintPending = m_framePending = false;
  if (window) UpdateScrollBars();
  return window;
}

void Czelctl::OnDraw(const DrawInfo& info) {
  m_paintPending = m_framePending = false;
  HDC dc = info.dc;
  const RECT& bounds = info.bounds;
  HGDIOBJ previousBrush = ::SelectObject(dc, ::GetStockObject(LTGRAY_BRUSH));
  ::Rectangle(dc, bounds.left, bounds.top, bounds.right, bounds.bottom);
  ::SelectObject(dc, previousBrush);
  // Only a window-backed control draws its table.
  if (m_cells.ColumnCount() < 1 || !m_hWnd) return;
  const POINT previousOrigin = ApplyScrollOrigin(dc);
  RECT clip = {};
  if (::GetClipBox(dc, &clip) == ERROR)
    clip = RECT{INT_MIN / 2, INT_MIN / 2, INT_MAX / 2, INT_MAX / 2};
  DrawGridLines(dc, bounds, clip);
  DrawCellText(dc, bounds, clip);
  InvertSelection(dc, &clip);
  ::SetWindowOrgEx(dc, previousOrigin.x, previousOrigin.y, nullptr);
}

void Czelctl::DrawGridLines(HDC dc, const RECT& bounds, const RECT& clip) {
  const int32_t columns = m_cells.ColumnCount();
  const int32_t rows = m_cells.RowCount();
  const int32_t width = m_cells.DisplayColumnWidth();
  const int64_t left = bounds.left;
  const int64_t top = bounds.top;
  HPEN pen = ::CreatePen(PS_SOLID, 0, kGridLineColour);
  HGDIOBJ previousPen = ::SelectObject(dc, pen);
  HGDIOBJ previousBrush = ::SelectObject(dc, ::GetStockObject(WHITE_BRUSH));
  const int32_t pitch = RowPitch(dc);

  const int64_t right = int64_t{columns} * width + 1;
  const int64_t bottom = int64_t{rows} * pitch + 1;
  ::Rectangle(dc, PullIn(left, clip.left, clip.right), PullIn(top, clip.top, clip.bottom),
              PullIn(right, clip.left, clip.right), PullIn(bottom, clip.top, clip.bottom));

  const int32_t lineTop = PullIn(top, clip.top, clip.bottom);
  const int32_t lineBottom = PullIn(bottom, clip.top, clip.bottom);
  const BandRange vertical =
      BandsMeeting(clip.left, clip.right, left + 1, width, 0, 1, columns + 1);
  for (int32_t i = vertical.first; i < vertical.last; ++i) {
    const int32_t x = static_cast<int32_t>(left + 1 + int64_t{i} * width);
    ::MoveToEx(dc, x, lineTop, nullptr);
    ::LineTo(dc, x, lineBottom);
  }
  const int32_t lineLeft = PullIn(left, clip.left, clip.right);
  const int32_t lineRight = PullIn(right, clip.left, clip.right);
  const BandRange horizontal = BandsMeeting(clip.top, clip.bottom, top, pitch, 0, 1, rows + 1);
  for (int32_t j = horizontal.first; j < horizontal.last; ++j) {
    const int32_t y = static_cast<int32_t>(top + int64_t{j} * pitch);
    ::MoveToEx(dc, lineLeft, y, nullptr);
    ::LineTo(dc, lineRight, y);
  }

  ::SelectObject(dc, previousPen);
  ::SelectObject(dc, previousBrush);
  ::DeleteObject(pen);
}

void Czelctl::DrawCellText(HDC dc, const RECT& bounds, const RECT& clip) {
  const int32_t width = m_cells.DisplayColumnWidth();
  const int32_t height = m_rowHeight;
  const BandRange columns = BandsMeeting(clip.left, clip.right, int64_t{bounds.left} + 2, width, 0,
                                         width - 1, m_cells.ColumnCount());
  const BandRange rows = BandsMeeting(clip.top, clip.bottom, int64_t{bounds.top} + 2, height, 0,
                                      height - 1, m_cells.RowCount());
  for (int32_t c = columns.first; c < columns.last; ++c) {
    for (int32_t r = rows.first; r < rows.last; ++r) {
      const std::string text = FormatCellText(m_cells.CellAt(c, r));
      const int32_t left = bounds.left + 2 + c * width;
      const int32_t top = bounds.top + 2 + r * height;
      RECT box = {left, top, left + width - 1, top + height - 1};
      ::DrawTextA(dc, text.c_str(), -1, &box, DT_VCENTER);
    }
  }
}

void Czelctl::InvertSelection(HDC dc, const RECT* clip) {
  const int64_t width = m_cells.DisplayColumnWidth();
  const int64_t height = m_rowHeight;
  for (const CellRef& cell : m_cells.Selection()) {
    const int64_t left = cell.column * width + 1;
    const int64_t top = cell.row * height;
    RECT box = {static_cast<LONG>(left), static_cast<LONG>(top),
                static_cast<LONG>(left + width - 1), static_cast<LONG>(top + height)};
    RECT shown = {};
    if (clip && !::IntersectRect(&shown, &box, clip)) continue;
    ::InvertRect(dc, &box);
  }
}

POINT Czelctl::ApplyScrollOrigin(HDC dc) {
  POINT previous = {};
  ::SetWindowOrgEx(dc, ::GetScrollPos(m_hWnd, SB_HORZ), ::GetScrollPos(m_hWnd, SB_VERT), &previous);
  return previous;
}

// A put runs this each time, and the system redraws a bar at once when asked to, even when
// nothing changes (a script filling a shown grid waited for that): only what differs is set,
// and the bars are drawn by the next paint, as the table is.
void Czelctl::UpdateScrollBars() {
  if (!m_hWnd) return;
  bool changed = false;
  for (int bar : {SB_HORZ, SB_VERT}) {
    if (::GetScrollPos(m_hWnd, bar) == 0) continue;
    ::SetScrollPos(m_hWnd, bar, 0, FALSE);
    changed = true;
  }
  const int32_t positionHeight = m_rcPos.bottom - m_rcPos.top;
  const int32_t positionWidth = m_rcPos.right - m_rcPos.left;
  changed |= FitScrollBar(SB_VERT, TableHeight() >= positionHeight, TableHeight());
  changed |= FitScrollBar(SB_HORZ, TableWidth() >= positionWidth, TableWidth());
  if (!changed || m_framePending) return;
  ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
  m_framePending = true;
  m_paintPending = m_inPlaceActive;
}

bool Czelctl::FitScrollBar(int bar, bool shown, int32_t range) {
  const LONG_PTR style = ::GetWindowLongPtrA(m_hWnd, GWL_STYLE);
  const bool visible = (style & (bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL)) != 0;
  if (visible != shown) ::ShowScrollBar(m_hWnd, bar, shown ? TRUE : FALSE);
  if (!shown) return false;
  SCROLLINFO info = {};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE;
  // An empty range hides the bar again, so it is always passed on.
  if (range > 0 && ::GetScrollInfo(m_hWnd, bar, &info) && info.nMin == 0 && info.nMax == range)
    return false;
  ::SetScrollRange(m_hWnd, bar, 0, range, FALSE);
  return true;
}

// Until the window paints, one invalidation serves every change.
void Czelctl::Repaint() {
  const bool windowed = m_inPlaceActive && m_hWnd;
  if (windowed && m_paintPending) return;
  FireViewChange();
  m_paintPending = windowed;
}
