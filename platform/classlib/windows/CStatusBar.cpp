/*
 * Runs a common-controls status bar whose pane texts, widths and enabled states are kept in
 * m_panes, with the control showing a copy. SetIndicators builds the list, then LayoutPanes
 * divides the bar and ShowPane sends each text. Later changes go through SetPaneText and
 * EnablePane, which update the list first and the control after it. Command updates reach
 * EnablePane through a small command object for each indicator.
 */
#include "platform/classlib/windows/CStatusBar.h"

#include <commctrl.h>

#include "platform/classlib/CCmdUI.h"
#include "platform/classlib/UserInterface.h"
#include "platform/classlib/windows/CFrameWnd.h"
#include "platform/classlib/windows/FrameworkIds.h"

namespace {

// Room beside a pane's text for the pane's border.
constexpr int kPaneMargin = 8;

// Carries the enabled state of a command to its pane. It holds the index as well as the id,
// because panes are addressed by position.
class CStatusCmdUI : public CCmdUI {
 public:
  CStatusCmdUI(CStatusBar& bar, int index, UINT id) : CCmdUI(id), m_bar(bar), m_index(index) {}
  void Enable(BOOL on = TRUE) override {
    CCmdUI::Enable(on);
    m_bar.EnablePane(m_index, on);
  }

 private:
  CStatusBar& m_bar;
  int m_index;
};

}  // namespace

BOOL CStatusBar::Create(CWnd* parent, DWORD style, UINT id) {
  static const bool registered = [] {
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_BAR_CLASSES};
    return ::InitCommonControlsEx(&controls) != FALSE;
  }();
  (void)registered;
  // A style that names no side means the bottom.
  m_dwStyle = (style & CBRS_ALIGN_ANY) ? (style & CBRS_ALIGN_ANY) : CBRS_ALIGN_BOTTOM;
  // Only WS_VISIBLE is taken from the caller's style; the side bits stay in m_dwStyle.
  const DWORD windowStyle = (style & WS_VISIBLE) | WS_CHILD | WS_CLIPSIBLINGS | SBARS_SIZEGRIP;
  if (!CreateEx(0, STATUSCLASSNAMEA, nullptr, windowStyle, 0, 0, 0, 0, parent->m_hWnd,
                reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id))))
    return FALSE;
  if (CFrameWnd* frame = GetParentFrame()) frame->AddControlBar(this);
  return TRUE;
}

int CStatusBar::TextWidth(const char* text) const {
  HDC dc = ::GetDC(m_hWnd);
  // A new device context holds the system font, so the control's own font is selected for
  // measuring. A null answer means the control uses the system font too.
  HFONT font = reinterpret_cast<HFONT>(::SendMessageA(m_hWnd, WM_GETFONT, 0, 0));
  HGDIOBJ previous = font ? ::SelectObject(dc, font) : nullptr;
  SIZE extent = {0, 0};
  ::GetTextExtentPoint32A(dc, text, lstrlenA(text), &extent);
  if (previous) ::SelectObject(dc, previous);
  ::ReleaseDC(m_hWnd, dc);
  return extent.cx;
}

BOOL CStatusBar::SetIndicators(const UINT* ids, int count) {
  m_panes.clear();
  for (int i = 0; i < count; ++i) {
    Pane pane = {ids[i], 0, CString(), TRUE};
    if (pane.id == 0) {
      // The message pane starts with the idle message.
      AfxLoadString(IDS_IDLE_MESSAGE, pane.text);
    } else {
      // Every indicator needs its string: it gives the pane its width and first text.
      if (!AfxLoadString(pane.id, pane.text)) return FALSE;
      pane.width = TextWidth(pane.text) + kPaneMargin;
    }
    m_panes.push_back(pane);
  }
  // The parts must exist before ShowPane can send text to them.
  LayoutPanes();
  for (int i = 0; i < GetCount(); ++i) ShowPane(i);
  return TRUE;
}

void CStatusBar::LayoutPanes() {
  if (m_panes.empty() || !m_hWnd) return;
  RECT client = {};
  GetClientRect(&client);
  std::vector<int> edges(m_panes.size());
  // The size grip sits in the last pane.
  int right = client.right;
  // Works from the right edge leftwards. For a bar 600 wide, indicator widths 50 and 60 and a
  // scroll bar width of 17, the last pane begins at 523 and the one before it at 473, which is
  // where pane 0 ends.
  for (size_t i = m_panes.size(); i-- > 1;) {
    edges[i] = right;
    right -= m_panes[i].width + (i + 1 == m_panes.size() ? ::GetSystemMetrics(SM_CXVSCROLL) : 0);
  }
  // In a bar too narrow for its indicators, pane 0 shrinks to nothing instead of getting a
  // negative edge, since -1 has a meaning of its own.
  edges[0] = right > 0 ? right : 0;
  // An edge of -1 makes the last part reach the end of the bar.
  if (m_panes.size() == 1)
    edges[0] = -1;
  else
    edges.back() = -1;
  SendMessage(SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
}

int CStatusBar::CommandToIndex(UINT id) const {
  for (size_t i = 0; i < m_panes.size(); ++i)
    if (m_panes[i].id == id) return static_cast<int>(i);
  return -1;
}

// A disabled pane shows an empty string but keeps its text, so enabling it brings the text back.
void CStatusBar::ShowPane(int index) {
  const Pane& pane = m_panes[static_cast<size_t>(index)];
  SendMessage(SB_SETTEXTA, static_cast<WPARAM>(index),
              reinterpret_cast<LPARAM>(pane.enabled ? pane.text.GetString() : ""));
}

BOOL CStatusBar::SetPaneText(int index, const char* text, BOOL update) {
  if (index < 0 || index >= GetCount()) return FALSE;
  Pane& pane = m_panes[static_cast<size_t>(index)];
  // Unchanged text is not sent again, which spares a repaint; null compares as empty.
  if (pane.text == (text ? text : "")) return TRUE;
  pane.text = text;
  ShowPane(index);
  if (update) UpdateWindow();
  return TRUE;
}

CString CStatusBar::GetPaneText(int index) const {
  if (index < 0 || index >= GetCount()) return CString();
  return m_panes[static_cast<size_t>(index)].text;
}

// Unlike SetPaneText, this does not check the index, so it must be valid. Repeated updates with
// the same state send nothing.
void CStatusBar::EnablePane(int index, BOOL enable) {
  Pane& pane = m_panes[static_cast<size_t>(index)];
  if ((pane.enabled != FALSE) == (enable != FALSE)) return;
  pane.enabled = enable ? TRUE : FALSE;
  ShowPane(index);
}

// The result is thickness first and length second, so cx holds the bar's height.
SIZE CStatusBar::CalcFixedLayout() {
  RECT window = {};
  GetWindowRect(&window);
  return SIZE{window.bottom - window.top, window.right - window.left};
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd* target) {
  // Pane 0 carries the prompts, which have no command of their own.
  for (int i = 1; i < GetCount(); ++i) {
    CStatusCmdUI state(*this, i, m_panes[static_cast<size_t>(i)].id);
    target->UpdateCommand(state);
  }
}
