// The grid window's message map and what the user does with it: selecting with the mouse,
// scrolling, and editing one cell in the edit box laid over it.
#include <algorithm>
#include <string>

#include "platform/component/ComModule.h"
#include "platform/component/MessageMap.h"
#include "tessel/grid/CellInput.h"
#include "tessel/grid/CellText.h"
#include "tessel/grid/Czelctl.h"
#include "tessel/grid/GridScroll.h"
#include "tessel/grid/GridSelection.h"

namespace {

// The edit box reads at most this many characters.
constexpr int kEditTextCharacters = 79;

// The thumb's place in a scroll message has 16 bits; beyond that the scroll bar's own 32-bit
// track position is taken when it agrees with those 16 bits.
int32_t ThumbPosition(HWND window, int bar, WPARAM wParam) {
  const int32_t thumb = HIWORD(wParam);
  SCROLLINFO info = {};
  info.cbSize = sizeof info;
  info.fMask = SIF_TRACKPOS | SIF_RANGE;
  if (::GetScrollInfo(window, bar, &info) && info.nMax > 0xFFFF &&
      (info.nTrackPos & 0xFFFF) == thumb) {
    return info.nTrackPos;
  }
  return thumb;
}

}  // namespace

bool Czelctl::ProcessWindowMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  static const MessageEntry<Czelctl> kMessageMap[] = {
      {WM_PAINT, &Czelctl::OnPaint},
      {WM_SETFOCUS, &Czelctl::OnSetFocus},
      {WM_KILLFOCUS, &Czelctl::OnKillFocus},
      {WM_VSCROLL, &Czelctl::OnVScroll},
      {WM_HSCROLL, &Czelctl::OnHScroll},
      {WM_LBUTTONDOWN, &Czelctl::OnLButtonDown},
      {WM_LBUTTONUP, &Czelctl::OnLButtonUp},
      {WM_LBUTTONDBLCLK, &Czelctl::OnLButtonDblClk},
      {WM_MOUSEMOVE, &Czelctl::OnMouseMove},
      {WM_CREATE, &Czelctl::OnCreate},
      {WM_COMMIT_EDIT, &Czelctl::OnCommitEdit},
  };
  return DispatchMessageMap(this, kMessageMap, message, wParam, lParam, result);
}

LRESULT Czelctl::OnCreate(WPARAM, LPARAM) {
  HWND edit =
      ::CreateWindowExA(0, "Edit", "", WS_CHILD | ES_MULTILINE | ES_AUTOHSCROLL | ES_WANTRETURN, 0,
                        0, 60, m_rowHeight, m_hWnd, nullptr, ComModule::Instance().Handle(),
                        nullptr);
  if (edit) {
    m_edit.SubclassWindow(edit);
    ::ShowWindow(edit, SW_HIDE);
  }
  return 0;
}

LRESULT Czelctl::OnVScroll(WPARAM wParam, LPARAM) {
  Scroll(SB_VERT, wParam, m_rowHeight, m_rcPos.bottom - m_rcPos.top, TableHeight());
  return 0;
}

LRESULT Czelctl::OnHScroll(WPARAM wParam, LPARAM) {
  Scroll(SB_HORZ, wParam, m_cells.DisplayColumnWidth(), m_rcPos.right - m_rcPos.left, TableWidth());
  return 0;
}

void Czelctl::Scroll(int bar, WPARAM wParam, int32_t line, int32_t page, int32_t maximum) {
  const ScrollAxis axis = {::GetScrollPos(m_hWnd, bar), line, page, maximum};
  int32_t target = 0;
  if (!ScrollTarget(LOWORD(wParam), ThumbPosition(m_hWnd, bar, wParam), axis, &target)) return;
  ::SetScrollPos(m_hWnd, bar, target, TRUE);
  Repaint();
}

LRESULT Czelctl::OnLButtonDown(WPARAM wParam, LPARAM lParam) {
  if (m_edit.Window() && ::GetFocus() == m_edit.Window()) CommitEdit();
  // Unsigned halves: positions left of or above the window, which come while the mouse is
  // captured, hit no cell.
  POINT point = {LOWORD(lParam), HIWORD(lParam)};
  HDC dc = ::GetDC(m_hWnd);
  ApplyScrollOrigin(dc);
  ::DPtoLP(dc, &point, 1);
  const GridGeometry grid = {m_cells.DisplayColumnWidth(), m_rowHeight, m_cells.ColumnCount(),
                             m_cells.RowCount()};
  InvertSelection(dc);
  SelectAt(m_cells.Selection(), point.x, point.y, static_cast<uint32_t>(wParam), grid);
  InvertSelection(dc);
  ::SetCapture(m_hWnd);
  ::ReleaseDC(m_hWnd, dc);
  return 0;
}

LRESULT Czelctl::OnLButtonUp(WPARAM, LPARAM) {
  ::ReleaseCapture();
  return 0;
}

LRESULT Czelctl::OnLButtonDblClk(WPARAM, LPARAM) {
  BeginEdit();
  return 0;
}

// Dragging extends the range from the first selected cell to the cell under the pointer.
LRESULT Czelctl::OnMouseMove(WPARAM wParam, LPARAM lParam) {
  if (wParam & MK_LBUTTON) OnLButtonDown(MK_SHIFT, lParam);
  return 0;
}

LRESULT Czelctl::OnCommitEdit(WPARAM, LPARAM) {
  CommitEdit();
  return 0;
}

void Czelctl::BeginEdit() {
  const std::list<CellRef>& selection = m_cells.Selection();
  HWND edit = m_edit.Window();
  if (selection.size() != 1 || !edit) return;
  const CellRef cell = selection.front();
  if (cell.column < 0 || cell.column >= m_cells.ColumnCount() || cell.row < 0 ||
      cell.row >= m_cells.RowCount()) {
    return;
  }
  const int32_t width = m_cells.DisplayColumnWidth();
  // The box's column offset steps by w + 1 per column, not w.
  POINT place = {
      static_cast<LONG>(std::min<int64_t>(INT32_MAX, int64_t{cell.column} * (width + 1))),
      static_cast<LONG>(std::min<int64_t>(INT32_MAX, int64_t{cell.row} * m_rowHeight))};
  HDC dc = ::GetDC(m_hWnd);
  ApplyScrollOrigin(dc);
  ::LPtoDP(dc, &place, 1);
  ::ReleaseDC(m_hWnd, dc);
  ::MoveWindow(edit, place.x, place.y, width, m_rowHeight, TRUE);
  ::ShowWindow(edit, SW_SHOW);
  const std::string text = FormatCellText(m_cells.CellAt(cell.column, cell.row));
  ::SetWindowTextA(edit, text.c_str());
  ::SendMessageA(edit, EM_SETSEL, 0, static_cast<LPARAM>(text.size()));
  ::SetFocus(edit);
}

void Czelctl::CommitEdit() {
  ::SetFocus(m_hWnd);
  HWND edit = m_edit.Window();
  if (!edit) return;
  char text[kEditTextCharacters + 1] = {};
  ::GetWindowTextA(edit, text, sizeof text);
  const double value = ParseCellInput(text);
  // The edited cell is the first selected one; a container may have deleted it meanwhile.
  if (!m_cells.Selection().empty()) m_cells.StoreExistingCell(m_cells.Selection().front(), value);
  ::ShowWindow(edit, SW_HIDE);
  Repaint();
}
