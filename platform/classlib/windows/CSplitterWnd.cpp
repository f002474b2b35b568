/*
 * Lays out a grid of child windows, draws the borders and bars between them and lets the user drag
 * a bar. Two lists of tracks hold the state: setters, CreateView and a finished drag change ideal
 * sizes, while RecalcLayout turns these into current sizes and positions. Hit testing, painting
 * and dragging read the positions of the last layout, so a changed ideal shows only after
 * RecalcLayout. A drag runs from button down to button up or loss of capture, and m_dragIndex is
 * -1 outside it.
 */
#include "platform/classlib/windows/CSplitterWnd.h"

#include "platform/classlib/windows/CViewWindow.h"
#include "platform/classlib/windows/CFrameWnd.h"
#include "platform/classlib/windows/WindowMessages.h"

namespace {

// Every pane sits in a sunken border of this width; bars of this width lie between the cells.
constexpr int kBorder = 2;
// With a border on either side, the gap between two panes is 3 + 2 × 2 = 7 pixels, which is also
// the width of the drag tracker.
constexpr int kBar = 3;

}  // namespace

BEGIN_MESSAGE_MAP(CSplitterWnd, CWnd)
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_SETCURSOR()
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONUP()
  ON_WM_CAPTURECHANGED()
END_MESSAGE_MAP()

BOOL CSplitterWnd::CreateStatic(CWnd* parent, int rows, int columns, DWORD style, UINT id) {
  // IdFromRowCol counts 16 ids to a row, so a column 16 would share its id with column 0 of the
  // next row.
  if (rows < 1 || columns < 1 || rows > 16 || columns > 16) return FALSE;
  // The tracks exist before the window does, because creation can already send WM_SIZE, which lays
  // out the grid.
  m_rows.assign(static_cast<size_t>(rows), Track());
  m_columns.assign(static_cast<size_t>(columns), Track());
  // The splitter that holds this one draws the border around it, as around any pane.
  if (dynamic_cast<CSplitterWnd*>(parent)) style &= ~WS_BORDER;
  // The class has no background brush: OnPaint fills everything outside the panes itself.
  const char* className =
      RegisterOwnWindowClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW), nullptr);
  const RECT none = {0, 0, 0, 0};
  // Without WS_CLIPCHILDREN the tracker can be drawn across the panes; with it, GetDC would clip
  // them out.
  return Create(className, nullptr, (style | WS_CHILD) & ~WS_CLIPCHILDREN, none, parent, id);
}

// The window starts with an empty rectangle and gets its place at the next RecalcLayout. Views
// sharing a column or row overwrite each other's ideal size, so the last one created decides;
// minimum sizes stay as they were.
BOOL CSplitterWnd::CreateView(int row, int column, const ViewFactory& viewClass, SIZE initialSize,
                              CCreateContext* context) {
  if (row < 0 || row >= GetRowCount() || column < 0 || column >= GetColumnCount() || !viewClass)
    return FALSE;
  CViewWindow* view = viewClass();
  if (!view) return FALSE;
  const RECT none = {0, 0, 0, 0};
  // A view whose window cannot be made has deleted itself.
  if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, none, this,
                    static_cast<UINT>(IdFromRowCol(row, column)), context))
    return FALSE;
  m_columns[static_cast<size_t>(column)].ideal = initialSize.cx;
  m_rows[static_cast<size_t>(row)].ideal = initialSize.cy;
  return TRUE;
}

CWnd* CSplitterWnd::GetPane(int row, int column) const {
  return GetDlgItem(IdFromRowCol(row, column));
}

// Does nothing for an empty cell or a pane that is not a view, such as a nested splitter.
void CSplitterWnd::SetActivePane(int row, int column) {
  auto* view = dynamic_cast<CView*>(GetPane(row, column));
  CFrameWnd* frame = GetParentFrame();
  if (view && frame) frame->SetActiveView(view);
}

// Ignores a column outside the grid, whereas GetColumnInfo throws std::out_of_range for one.
void CSplitterWnd::SetColumnInfo(int column, int ideal, int minimum) {
  if (column < 0 || column >= GetColumnCount()) return;
  m_columns[static_cast<size_t>(column)].ideal = ideal;
  m_columns[static_cast<size_t>(column)].minimum = minimum;
}

void CSplitterWnd::SetRowInfo(int row, int ideal, int minimum) {
  if (row < 0 || row >= GetRowCount()) return;
  m_rows[static_cast<size_t>(row)].ideal = ideal;
  m_rows[static_cast<size_t>(row)].minimum = minimum;
}

// The current size is that of the last layout, not an ideal set since then.
void CSplitterWnd::GetColumnInfo(int column, int& current, int& minimum) const {
  const Track& track = m_columns.at(static_cast<size_t>(column));
  current = track.current;
  minimum = track.minimum;
}

void CSplitterWnd::GetRowInfo(int row, int& current, int& minimum) const {
  const Track& track = m_rows.at(static_cast<size_t>(row));
  current = track.current;
  minimum = track.minimum;
}

// Gives each track its ideal size, cut to the room left, and the last track the rest. With extent
// 400 and two tracks, the first of ideal 100, the room is 400 - 8 - 3 = 389; the first starts at 2
// with size 100, the second at 109 with size 289, ending at 398 before its border.
void CSplitterWnd::Lay(std::vector<Track>& tracks, int extent) {
  const int count = static_cast<int>(tracks.size());
  int left = extent - count * 2 * kBorder - (count - 1) * kBar;
  int position = 0;
  for (int i = 0; i < count; ++i) {
    Track& track = tracks[static_cast<size_t>(i)];
    int size = i + 1 == count ? left : track.ideal;
    // Only the current size is cut. The ideal stays, so a pane squeezed by a small window grows
    // back with it. Minimums play no part here; they limit dragging.
    if (size > left) size = left;
    if (size < 0) size = 0;
    track.current = size;
    track.start = position + kBorder;
    position += size + 2 * kBorder + kBar;
    left -= size;
  }
}

RECT CSplitterWnd::PaneRect(int row, int column) const {
  const Track& r = m_rows[static_cast<size_t>(row)];
  const Track& c = m_columns[static_cast<size_t>(column)];
  return RECT{c.start, r.start, c.start + c.current, r.start + r.current};
}

void CSplitterWnd::RecalcLayout() {
  if (!m_hWnd) return;
  RECT client = {};
  GetClientRect(&client);
  Lay(m_columns, client.right);
  Lay(m_rows, client.bottom);
  for (int row = 0; row < GetRowCount(); ++row) {
    for (int column = 0; column < GetColumnCount(); ++column) {
      const HWND pane = ::GetDlgItem(m_hWnd, IdFromRowCol(row, column));
      // A cell may still be empty, or hold any child window with the right id.
      if (!pane) continue;
      const RECT rect = PaneRect(row, column);
      ::MoveWindow(pane, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
    }
  }
  Invalidate();
}

void CSplitterWnd::OnSize(UINT type, int cx, int cy) {
  (void)cx;
  (void)cy;
  // A minimized window has no useful client area, so the last layout is kept.
  if (type != SIZE_MINIMIZED) RecalcLayout();
}

void CSplitterWnd::OnPaint() {
  PAINTSTRUCT paint = {};
  HDC dc = ::BeginPaint(m_hWnd, &paint);
  RECT client = {};
  GetClientRect(&client);
  // The bars and borders only: the panes paint themselves.
  const int saved = ::SaveDC(dc);
  // The panes are cut out of the clip region first, since without WS_CLIPCHILDREN the fill below
  // would paint over them.
  for (int row = 0; row < GetRowCount(); ++row) {
    for (int column = 0; column < GetColumnCount(); ++column) {
      const RECT pane = PaneRect(row, column);
      ::ExcludeClipRect(dc, pane.left, pane.top, pane.right, pane.bottom);
    }
  }
  ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_BTNFACE));
  for (int row = 0; row < GetRowCount(); ++row) {
    for (int column = 0; column < GetColumnCount(); ++column) {
      RECT edge = PaneRect(row, column);
      ::InflateRect(&edge, kBorder, kBorder);
      ::DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RECT);
    }
  }
  ::RestoreDC(dc, saved);
  ::EndPaint(m_hWnd, &paint);
}

// A bar's hit area runs from the end of one pane to the start of the next, borders included. In
// the example at Lay that is x from 102 up to but not including 109. The last column has no bar
// after it.
int CSplitterWnd::HitColumnBar(POINT point) const {
  for (int i = 0; i + 1 < GetColumnCount(); ++i) {
    const Track& track = m_columns[static_cast<size_t>(i)];
    const int from = track.start + track.current;
    const int to = m_columns[static_cast<size_t>(i) + 1].start;
    if (point.x >= from && point.x < to) return i;
  }
  return -1;
}

int CSplitterWnd::HitRowBar(POINT point) const {
  for (int i = 0; i + 1 < GetRowCount(); ++i) {
    const Track& track = m_rows[static_cast<size_t>(i)];
    const int from = track.start + track.current;
    const int to = m_rows[static_cast<size_t>(i) + 1].start;
    if (point.y >= from && point.y < to) return i;
  }
  return -1;
}

BOOL CSplitterWnd::OnSetCursor(HWND wnd, UINT hitTest, UINT message) {
  // Messages passed up from a pane carry that pane's handle and go to the default handling.
  if (wnd == m_hWnd && hitTest == HTCLIENT) {
    POINT point = {};
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    if (HitColumnBar(point) >= 0) {
      ::SetCursor(::LoadCursor(nullptr, IDC_SIZEWE));
      return TRUE;
    }
    if (HitRowBar(point) >= 0) {
      ::SetCursor(::LoadCursor(nullptr, IDC_SIZENS));
      return TRUE;
    }
  }
  return static_cast<BOOL>(
      DefWindowProc(WM_SETCURSOR, reinterpret_cast<WPARAM>(wnd), MAKELPARAM(hitTest, message)));
}

// Inverts a strip as wide as the gap between panes. A second call at the same position restores
// the pixels, so calls must come in pairs with m_dragPosition unchanged between them.
void CSplitterWnd::DrawTracker() {
  RECT client = {};
  GetClientRect(&client);
  HDC dc = ::GetDC(m_hWnd);
  if (m_dragColumn)
    ::PatBlt(dc, m_dragPosition, 0, kBar + 2 * kBorder, client.bottom, DSTINVERT);
  else
    ::PatBlt(dc, 0, m_dragPosition, client.right, kBar + 2 * kBorder, DSTINVERT);
  ::ReleaseDC(m_hWnd, dc);
}

void CSplitterWnd::OnLButtonDown(UINT flags, POINT point) {
  (void)flags;
  const int column = HitColumnBar(point);
  // Where a column bar and a row bar cross, the column bar wins, as it does for the cursor.
  const int row = column < 0 ? HitRowBar(point) : -1;
  if (column < 0 && row < 0) return;
  m_dragColumn = column >= 0;
  m_dragIndex = m_dragColumn ? column : row;
  const Track& track =
      m_dragColumn ? m_columns[static_cast<size_t>(column)] : m_rows[static_cast<size_t>(row)];
  m_dragPosition = track.start + track.current;
  ::SetCapture(m_hWnd);
  DrawTracker();
}

void CSplitterWnd::OnMouseMove(UINT flags, POINT point) {
  (void)flags;
  if (m_dragIndex < 0) return;
  const Track& track = m_dragColumn ? m_columns[static_cast<size_t>(m_dragIndex)]
                                    : m_rows[static_cast<size_t>(m_dragIndex)];
  // Centres the 7-pixel strip on the pointer: 1 for half the bar and 2 for the border, so a
  // pointer at 155 gives position 152.
  int position = (m_dragColumn ? point.x : point.y) - kBar / 2 - kBorder;
  // Only the minimum is applied here; Lay cuts a size too large for the room left.
  if (position < track.start + track.minimum) position = track.start + track.minimum;
  if (position == m_dragPosition) return;
  DrawTracker();
  m_dragPosition = position;
  DrawTracker();
}

void CSplitterWnd::OnLButtonUp(UINT flags, POINT point) {
  (void)flags;
  (void)point;
  if (m_dragIndex < 0) return;
  // Erases the tracker before the layout moves anything beneath it.
  DrawTracker();
  std::vector<Track>& tracks = m_dragColumn ? m_columns : m_rows;
  Track& track = tracks[static_cast<size_t>(m_dragIndex)];
  // The position is the pane's new end: released at 152 with a start of 2, the ideal becomes 150.
  track.ideal = m_dragPosition - track.start;
  // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once; OnCaptureChanged would
  // otherwise invert the strip again and leave it on screen.
  m_dragIndex = -1;
  ::ReleaseCapture();
  RecalcLayout();
}

// Capture lost in mid-drag cancels it: the tracker is erased and the ideal size stays as it was.
void CSplitterWnd::OnCaptureChanged(HWND gaining) {
  if (m_dragIndex >= 0 && gaining != m_hWnd) {
    DrawTracker();
    m_dragIndex = -1;
  }
}
