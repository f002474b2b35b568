/*
 * Runs a top-level frame: it loads the menu, keys and icon from one resource id, lets a creation
 * context supply the view, and shares the client area between docked bars and that view. Commands
 * from menus, keys and buttons arrive in OnCommand, have their state worked out along the command
 * route, and are then offered to the same route. Idle time refreshes visible bars and the title
 * through the same state logic. Layout depends on each bar's visible style and floating window, so
 * changes to these are followed by RecalcLayout. Help mode is one flag paired with the mouse
 * capture, which the mouse, key and command handlers check first.
 */
#include "platform/classlib/windows/CFrameWnd.h"

#include <commctrl.h>

#include "platform/classlib/CCmdUI.h"
#include "platform/classlib/CDocument.h"
#include "platform/classlib/windows/CViewWindow.h"
#include "platform/classlib/UserInterface.h"
#include "platform/classlib/windows/CControlBar.h"
#include "platform/classlib/windows/CFloatingBarWnd.h"
#include "platform/classlib/windows/CMenuCmdUI.h"
#include "platform/classlib/windows/CStatusBar.h"
#include "platform/classlib/windows/CToolBar.h"
#include "platform/classlib/windows/CWinApp.h"
#include "platform/classlib/windows/FrameworkIds.h"
#include "platform/classlib/windows/WindowMessages.h"

namespace {

// The status-bar indicators of the keyboard's lock keys.
int LockKeyOf(UINT indicatorId) {
  switch (indicatorId) {
    case ID_INDICATOR_CAPS:
      return VK_CAPITAL;
    case ID_INDICATOR_NUM:
      return VK_NUMLOCK;
    case ID_INDICATOR_SCRL:
      return VK_SCROLL;
    default:
      // Zero is no virtual key, so OnUpdateKeyIndicator can test it before asking for a key state.
      return 0;
  }
}

// The prompt part of a command's string: everything before the '\n' that starts the tool tip.
CString PromptPart(const CString& text) {
  // "Opens a file\nOpen" has its newline at 12, so the first 12 characters, "Opens a file", are
  // the prompt.
  const int newline = text.Find('\n');
  return newline < 0 ? text : text.Left(newline);
}

// From "Opens a file\nOpen" this takes "Open". A string without a newline is all prompt and gives
// an empty tip.
CString TipPart(const CString& text) {
  const int newline = text.Find('\n');
  return newline < 0 ? CString() : text.Mid(newline + 1);
}

}  // namespace

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_CLOSE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_INITMENUPOPUP()
  ON_WM_MENUSELECT()
  ON_WM_EXITMENULOOP()
  ON_WM_SETCURSOR()
  ON_WM_LBUTTONDOWN()
  ON_WM_RBUTTONDOWN()
  ON_WM_CAPTURECHANGED()
  ON_COMMAND_RANGE(ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, OnBarCheck)
  ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, OnUpdateControlBarMenu)
  ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, OnUpdateControlBarMenu)
  ON_UPDATE_COMMAND_UI(ID_INDICATOR_CAPS, OnUpdateKeyIndicator)
  ON_UPDATE_COMMAND_UI(ID_INDICATOR_NUM, OnUpdateKeyIndicator)
  ON_UPDATE_COMMAND_UI(ID_INDICATOR_SCRL, OnUpdateKeyIndicator)
END_MESSAGE_MAP()

CFrameWnd::CFrameWnd() = default;

CFrameWnd::~CFrameWnd() = default;

BOOL CFrameWnd::Create(const char* title, DWORD style) {
  return CreateEx(0, title, style, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                  nullptr, nullptr);
}

// The one resource id finds the title string, menu, accelerators and icon, and is kept as the
// number of the frame's own help topic.
BOOL CFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context) {
  m_helpResourceId = resourceId;
  HINSTANCE instance = ::GetModuleHandleA(nullptr);
  CString title;
  AfxLoadString(resourceId, title);
  title = PromptPart(title);
  HMENU menu = ::LoadMenuA(instance, MAKEINTRESOURCEA(resourceId));
  m_accelerators = ::LoadAcceleratorsA(instance, MAKEINTRESOURCEA(resourceId));
  HICON icon = ::LoadIconA(instance, MAKEINTRESOURCEA(resourceId));
  const char* className = RegisterOwnWindowClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW),
                                                 reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1), icon);
  // On failure the object is gone: nothing of it may be touched afterwards.
  return CreateEx(0, className, title, style, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                  CW_USEDEFAULT, parent ? parent->m_hWnd : nullptr, menu, context);
}

// Runs at every idle update, so the caption is set only when the text differs; otherwise it would
// be redrawn each time.
void CFrameWnd::UpdateFrameTitle(const char* documentName) {
  CString title(documentName);
  title += " - ";
  title += AfxGetAppName();
  if (GetWindowText() != title) SetWindowText(title);
}

void CFrameWnd::OnUpdateFrameTitle() {
  if (CDocument* document = GetActiveDocument()) UpdateFrameTitle(document->GetTitle());
}

void CFrameWnd::SetActiveView(CView* view, BOOL notify) {
  m_pActiveView = view;
  const HWND hWnd = ViewHwnd(view);
  if (notify && hWnd && ::GetFocus() != hWnd) ::SetFocus(hWnd);
}

// The document from the creation context stands in while no view is active or the active view has
// none, so title and commands already have a document during creation.
CDocument* CFrameWnd::GetActiveDocument() const {
  if (m_pActiveView && m_pActiveView->GetDocument()) return m_pActiveView->GetDocument();
  return m_pCreatedForDocument;
}

// The order decides who wins: view, document, frame, application. It is built anew on each call,
// so it follows a change of the active view.
std::vector<CCmdTarget*> CFrameWnd::GetCommandRoute() const {
  std::vector<CCmdTarget*> route;
  if (m_pActiveView) route.push_back(m_pActiveView);
  if (CDocument* document = GetActiveDocument()) route.push_back(document);
  route.push_back(const_cast<CFrameWnd*>(this));
  if (CWinApp* app = AfxGetApp()) route.push_back(app);
  return route;
}

BOOL CFrameWnd::OnCmdMsg(UINT commandId) {
  for (CCmdTarget* target : GetCommandRoute())
    if (DispatchCommandTo(target, commandId)) return TRUE;
  return FALSE;
}

// The first target whose DoUpdate succeeds ends the search. If the enabled state was not settled
// that way, having a handler decides: a command that a document handles without an update handler
// is enabled, and one that nobody on the route handles is disabled.
void CFrameWnd::UpdateCommand(CCmdUI& state) {
  const std::vector<CCmdTarget*> route = GetCommandRoute();
  for (CCmdTarget* target : route)
    if (state.DoUpdate(target)) break;
  if (state.m_bEnableChanged) return;
  BOOL handled = FALSE;
  for (CCmdTarget* target : route)
    if (HasCommandHandler(target, state.m_nID)) handled = TRUE;
  state.Enable(handled);
}

// The order of calls matters: RecalcLayout walks the list backwards. The frame keeps plain
// pointers and does not delete the bars.
void CFrameWnd::AddControlBar(CControlBar* bar) { m_controlBars.push_back(bar); }

// Searches the list instead of the frame's child windows, because a floating bar is a child of its
// floating window and would be missed. Bars without a window have no control id to compare.
CControlBar* CFrameWnd::FindBar(UINT id) const {
  for (CControlBar* bar : m_controlBars)
    if (bar->m_hWnd && static_cast<UINT>(bar->GetDlgCtrlID()) == id) return bar;
  return nullptr;
}

CStatusBar* CFrameWnd::GetMessageBar() const {
  return dynamic_cast<CStatusBar*>(FindBar(IDW_STATUS_BAR));
}

// A side of zero means the side the bar already remembers; a value without any alignment bit
// becomes the top.
void CFrameWnd::DockControlBar(CControlBar* bar, DWORD side) {
  if (!side) side = bar->GetDockSide();
  if (!(side & CBRS_ALIGN_ANY)) side = CBRS_ALIGN_TOP;
  if (CFloatingBarWnd* floating = bar->GetFloatingWnd()) {
    // The bar must leave the floating window before that is destroyed, since destroying a window
    // destroys its children too.
    bar->SetFloatingWnd(nullptr);
    ::SetParent(bar->m_hWnd, m_hWnd);
    // A bar hidden while it floated comes back hidden.
    if (!floating->IsWindowVisible()) bar->ShowWindow(SW_HIDE);
    // The floating object deletes itself with its window, so the pointer is dead from here on.
    floating->DestroyWindow();
  }
  bar->SetDockSide(side);
  RecalcLayout();
}

void CFrameWnd::FloatControlBar(CControlBar* bar, POINT screen) {
  if (CFloatingBarWnd* floating = bar->GetFloatingWnd()) {
    ::SetWindowPos(floating->m_hWnd, nullptr, screen.x, screen.y, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // A bar that already floats is only moved; its window, shape and visibility stay.
    return;
  }
  // The object deletes itself with its window.
  auto* floating = new CFloatingBarWnd(this, bar);
  // Nothing of the bar has changed yet, so after a failure it simply stays docked.
  if (!floating->Create(screen)) return;
  bar->SetFloatingWnd(floating);
  ::SetParent(bar->m_hWnd, floating->m_hWnd);
  RECT client = {};
  floating->GetClientRect(&client);
  floating->FitToBar(client.right);
  bar->ShowWindow(SW_SHOWNOACTIVATE);
  floating->ShowWindow(SW_SHOWNOACTIVATE);
  // The bar now counts as floating and is skipped by the layout, so the others close the gap it
  // left.
  RecalcLayout();
}

// The right and bottom edges do not count as inside: with a client width of 800, x may be 0 to
// 799.
BOOL CFrameWnd::IsOverClientArea(POINT screen) const {
  RECT client = {};
  GetClientRect(&client);
  POINT point = screen;
  ScreenToClient(&point);
  return ::PtInRect(&client, point);
}

// Only sides that both the bar and the frame allow compete, and zero means there is none. In a
// client area of 800 by 600 the point (790, 100) is 100 from the top, 500 from the bottom, 790
// from the left and 10 from the right, so right wins; with only top and bottom allowed, top does.
// On a tie the earlier entry in the table stays.
DWORD CFrameWnd::DockSideNearest(POINT screen, DWORD allowed) const {
  allowed &= m_dwDockSides;
  RECT client = {};
  GetClientRect(&client);
  POINT point = screen;
  ScreenToClient(&point);
  const struct {
    DWORD side;
    LONG distance;
  } sides[] = {{CBRS_ALIGN_TOP, point.y - client.top},
               {CBRS_ALIGN_BOTTOM, client.bottom - point.y},
               {CBRS_ALIGN_LEFT, point.x - client.left},
               {CBRS_ALIGN_RIGHT, client.right - point.x}};
  DWORD nearest = 0;
  LONG best = 0;
  for (const auto& candidate : sides) {
    if (!(allowed & candidate.side)) continue;
    // A point outside the client area gives a negative distance, which would otherwise beat every
    // real one.
    const LONG distance = candidate.distance < 0 ? -candidate.distance : candidate.distance;
    if (!nearest || distance < best) {
      nearest = candidate.side;
      best = distance;
    }
  }
  return nearest;
}

void CFrameWnd::ShowControlBar(CControlBar* bar, BOOL show) {
  bar->ShowWindow(show ? SW_SHOWNOACTIVATE : SW_HIDE);
  // A floating bar keeps its window and place while it is hidden.
  if (CFloatingBarWnd* floating = bar->GetFloatingWnd())
    floating->ShowWindow(show ? SW_SHOWNOACTIVATE : SW_HIDE);
  // Must follow the ShowWindow calls, because the layout reads the bar's visible style.
  RecalcLayout();
}

// Each docked, visible bar cuts a strip off the remaining area, and the view gets the rest. With a
// client area of 800 by 600, a 20 high bar at the bottom and a 30 high one at the top, the view
// starts at y 30 and is 550 high.
void CFrameWnd::RecalcLayout() {
  if (!m_hWnd) return;
  RECT area = {};
  GetClientRect(&area);
  // The bar added last is outermost: the status bar lies below a tool bar docked at the bottom.
  for (auto it = m_controlBars.rbegin(); it != m_controlBars.rend(); ++it) {
    CControlBar* bar = *it;
    // The bar's own style bit is tested because IsWindowVisible is also false while the frame
    // itself is hidden, and the bars would then be left out of the layout.
    if (!bar->m_hWnd || !(bar->GetStyle() & WS_VISIBLE) || bar->IsFloating()) continue;
    // The cx of the fixed layout is used as the thickness on every side, so for a bar at the top
    // or bottom it is the height.
    const LONG thickness = bar->CalcFixedLayout().cx;
    switch (bar->GetDockSide()) {
      case CBRS_ALIGN_BOTTOM:
        bar->MoveWindow(area.left, area.bottom - thickness, area.right - area.left, thickness);
        area.bottom -= thickness;
        break;
      case CBRS_ALIGN_LEFT:
        bar->MoveWindow(area.left, area.top, thickness, area.bottom - area.top);
        area.left += thickness;
        break;
      case CBRS_ALIGN_RIGHT:
        bar->MoveWindow(area.right - thickness, area.top, thickness, area.bottom - area.top);
        area.right -= thickness;
        break;
      default:
        bar->MoveWindow(area.left, area.top, area.right - area.left, thickness);
        area.top += thickness;
        break;
    }
    if (auto* status = dynamic_cast<CStatusBar*>(bar)) status->LayoutPanes();
  }
  // Bars can need more room than there is: 30 at the top and 20 at the bottom of a 40 high area
  // leave top 30 and bottom 20. The view then gets height zero, not a negative one.
  if (area.right < area.left) area.right = area.left;
  if (area.bottom < area.top) area.bottom = area.top;
  if (HWND panes = ::GetDlgItem(m_hWnd, IDW_FIRST_PANE))
    ::MoveWindow(panes, area.left, area.top, area.right - area.left, area.bottom - area.top, TRUE);
}

void CFrameWnd::SetMessageText(const char* text) {
  if (CStatusBar* bar = GetMessageBar()) bar->SetPaneText(0, text);
}

void CFrameWnd::SetPromptText(UINT commandId) {
  CString text;
  AfxLoadString(commandId, text);
  SetMessageText(PromptPart(text));
}

void CFrameWnd::ShowIdleMessage() {
  CString text;
  AfxLoadString(IDS_IDLE_MESSAGE, text);
  SetMessageText(text);
}

// Hidden bars are passed over and catch up at the first idle update after they are shown.
void CFrameWnd::OnIdleUpdateCmdUI() {
  for (CControlBar* bar : m_controlBars)
    if (bar->m_hWnd && (bar->GetStyle() & WS_VISIBLE)) bar->OnUpdateCmdUI(this);
  OnUpdateFrameTitle();
}

// The capture brings clicks on the bars and the view to OnLButtonDown here. The cursor is set by
// hand because no WM_SETCURSOR arrives while the mouse is captured; OnWndMsg repeats it on each
// mouse move.
void CFrameWnd::EnterHelpMode() {
  if (m_bHelpMode) return;
  m_bHelpMode = TRUE;
  ::SetCapture(m_hWnd);
  ::SetCursor(::LoadCursor(nullptr, IDC_HELP));
  CString text;
  AfxLoadString(IDS_HELP_MODE_MESSAGE, text);
  SetMessageText(text);
}

void CFrameWnd::ExitHelpMode() {
  if (!m_bHelpMode) return;
  // Cleared before the capture is released: ReleaseCapture sends WM_CAPTURECHANGED at once, and
  // OnCaptureChanged would otherwise end the mode a second time.
  m_bHelpMode = FALSE;
  if (::GetCapture() == m_hWnd) ::ReleaseCapture();
  ShowIdleMessage();
}

BOOL CFrameWnd::PreTranslateMessage(MSG* msg) {
  // Escape is taken before the accelerators, so that leaving help mode works even if the table
  // assigns that key.
  if (m_bHelpMode && msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) {
    ExitHelpMode();
    return TRUE;
  }
  return m_accelerators && ::TranslateAcceleratorA(m_hWnd, m_accelerators, msg);
}

int CFrameWnd::OnCreate(LPCREATESTRUCT cs) {
  auto* context = static_cast<CCreateContext*>(cs->lpCreateParams);
  // Stored before the client is created, so GetActiveDocument can already answer while the view is
  // being made.
  if (context) m_pCreatedForDocument = context->m_pDocument;
  // A result of -1 from WM_CREATE makes the system destroy the window, so a failed view fails the
  // whole frame.
  return OnCreateClient(cs, context) ? 0 : -1;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context) {
  (void)cs;
  // A frame without a context or a view factory is valid and just has no view.
  if (!context || !context->m_makeView) return TRUE;
  return CreateView(context) != nullptr;
}

CWnd* CFrameWnd::CreateView(CCreateContext* context, UINT id) {
  CViewWindow* view = context->m_makeView();
  if (!view) return nullptr;
  // The size does not matter yet; RecalcLayout places the child whose id is IDW_FIRST_PANE.
  const RECT none = {0, 0, 0, 0};
  // A view whose window cannot be made has deleted itself.
  if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, none, this, id, context))
    return nullptr;
  return view;
}

void CFrameWnd::OnClose() {
  CDocument* document = GetActiveDocument();
  // When SaveModified returns false the frame stays open with its document.
  if (document && !document->SaveModified()) return;
  DestroyWindow();
}

void CFrameWnd::OnDestroy() {
  ExitHelpMode();
  CWinApp* app = AfxGetApp();
  // Only the application's main window ends the message loop. The application still points to it
  // here; PostNcDestroy clears that pointer later.
  if (app && app->m_pMainWnd == this) ::PostQuitMessage(0);
}

void CFrameWnd::PostNcDestroy() {
  CWinApp* app = AfxGetApp();
  if (app && app->m_pMainWnd == this) app->m_pMainWnd = nullptr;
  // The frame owns itself, so it must be created with new and not be touched once its window is
  // gone.
  delete this;
}

void CFrameWnd::OnSize(UINT type, int cx, int cy) {
  (void)cx;
  (void)cy;
  // A minimized window has an empty client area, which would squeeze the bars and the view to
  // nothing.
  if (type != SIZE_MINIMIZED) RecalcLayout();
}

void CFrameWnd::OnSetFocus() {
  if (const HWND hWnd = ViewHwnd(m_pActiveView)) ::SetFocus(hWnd);
}

void CFrameWnd::OnInitMenuPopup(HMENU popup, UINT index, BOOL systemMenu) {
  (void)index;
  if (systemMenu) return;
  for (UINT i = 0; i < static_cast<UINT>(::GetMenuItemCount(popup)); ++i) {
    const UINT id = ::GetMenuItemID(popup, static_cast<int>(i));
    if (id == 0 || id == static_cast<UINT>(-1)) continue;  // separators and submenus
    CMenuCmdUI state(popup, i, id);
    UpdateCommand(state);
    // An update handler may put several items in place of one and move m_nIndex to the last. If
    // item 5 becomes items 5 to 8, the loop goes on at 9; the item count is read again on each
    // pass.
    i = state.m_nIndex;
  }
}

void CFrameWnd::OnMenuSelect(UINT itemId, UINT flags, HMENU menu) {
  // This pair of values is how Windows reports that the menu was closed.
  if (flags == 0xFFFF && !menu) {
    ShowIdleMessage();
    return;
  }
  // For an item that opens a submenu the id is a position, not a command, so no prompt can be
  // looked up by it.
  if (flags & (MF_POPUP | MF_SEPARATOR | MF_SYSMENU))
    SetMessageText("");
  else
    SetPromptText(itemId);
}

void CFrameWnd::OnExitMenuLoop() { ShowIdleMessage(); }

void CFrameWnd::OnPaletteChanged(HWND focusWnd) {
  DefWindowProc(WM_PALETTECHANGED, reinterpret_cast<WPARAM>(focusWnd), 0);
}

BOOL CFrameWnd::OnSetCursor(HWND wnd, UINT hitTest, UINT message) {
  if (m_bHelpMode) {
    ::SetCursor(::LoadCursor(nullptr, IDC_HELP));
    return TRUE;
  }
  return static_cast<BOOL>(
      DefWindowProc(WM_SETCURSOR, reinterpret_cast<WPARAM>(wnd), MAKELPARAM(hitTest, message)));
}

void CFrameWnd::OnLButtonDown(UINT flags, POINT point) {
  if (!m_bHelpMode) {
    DefWindowProc(WM_LBUTTONDOWN, flags, MAKELPARAM(point.x, point.y));
    return;
  }
  // With the capture on, the click may lie over a bar, yet the point is relative to the frame.
  // Screen coordinates let the window under it be found and the point be converted for that tool
  // bar.
  POINT screen = point;
  ClientToScreen(&screen);
  const HWND under = ::WindowFromPoint(screen);
  UINT command = 0;
  for (CControlBar* bar : m_controlBars) {
    auto* toolBar = dynamic_cast<CToolBar*>(bar);
    if (!toolBar || toolBar->m_hWnd != under) continue;
    POINT client = screen;
    toolBar->ScreenToClient(&client);
    command = toolBar->CommandAt(client);
  }
  // Ended before help opens, so the mouse is no longer captured when the other window appears.
  // Without a command under the click, the frame's own topic is shown.
  ExitHelpMode();
  if (CWinApp* app = AfxGetApp())
    app->WinHelp(command ? IDH_COMMAND_BASE + command : IDH_WINDOW_BASE + m_helpResourceId);
}

void CFrameWnd::OnRButtonDown(UINT flags, POINT point) {
  if (m_bHelpMode)
    ExitHelpMode();
  else
    DefWindowProc(WM_RBUTTONDOWN, flags, MAKELPARAM(point.x, point.y));
}

void CFrameWnd::OnCaptureChanged(HWND gaining) {
  // Without the capture clicks no longer reach the frame, so the mode ends. The frame taking the
  // capture itself is no loss.
  if (m_bHelpMode && gaining != m_hWnd) {
    m_bHelpMode = FALSE;
    ShowIdleMessage();
  }
}

void CFrameWnd::OnBarCheck(UINT id) {
  // The View command's id is also the bar's control id, which is how FindBar gets from the menu
  // item to the bar.
  if (CControlBar* bar = FindBar(id)) ShowControlBar(bar, !(bar->GetStyle() & WS_VISIBLE));
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* state) {
  CControlBar* bar = FindBar(state->m_nID);
  state->Enable(bar != nullptr);
  state->SetCheck(bar && (bar->GetStyle() & WS_VISIBLE) ? 1 : 0);
}

void CFrameWnd::OnUpdateKeyIndicator(CCmdUI* state) {
  const int key = LockKeyOf(state->m_nID);
  // The low bit of GetKeyState is the lock's on or off state; the high bit only says that the key
  // is held down.
  state->Enable(key && (::GetKeyState(key) & 1));
}

BOOL CFrameWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  // The frame passes the keyboard focus on to its active view; without one the message takes the
  // normal way.
  if (message == WM_SETFOCUS && m_pActiveView) {
    OnSetFocus();
    result = 0;
    return TRUE;
  }
  if (message == WM_MOUSEMOVE && m_bHelpMode) ::SetCursor(::LoadCursor(nullptr, IDC_HELP));
  return CWnd::OnWndMsg(message, wParam, lParam, result);
}

BOOL CFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  // A nonzero lParam means a control sent this, and of those only clicks are commands. Menus and
  // accelerators send zero and pass.
  if (lParam != 0 && HIWORD(wParam) != BN_CLICKED) return FALSE;
  const UINT id = LOWORD(wParam);
  if (m_bHelpMode) {
    ExitHelpMode();
    if (CWinApp* app = AfxGetApp()) app->WinHelp(IDH_COMMAND_BASE + id);
    return TRUE;
  }
  // A disabled command does nothing, whether it came from a menu, a key or a button.
  CCmdUI state(id);
  // The state is worked out afresh, since an accelerator can arrive without its menu ever having
  // been opened. A disabled command is reported as handled, so it goes no further.
  UpdateCommand(state);
  if (!state.m_bEnabled) return TRUE;
  return OnCmdMsg(id);
}

BOOL CFrameWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result) {
  (void)wParam;
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  CToolBar* source = nullptr;
  for (CControlBar* bar : m_controlBars) {
    auto* toolBar = dynamic_cast<CToolBar*>(bar);
    if (!toolBar || !toolBar->m_hWnd) continue;
    // Tip requests come from the tool bar's tooltip control and not from the bar, so both windows
    // are compared. Floating bars are found too, because their window forwards its notices here.
    if (header->hwndFrom == toolBar->m_hWnd ||
        header->hwndFrom == reinterpret_cast<HWND>(toolBar->SendMessage(TB_GETTOOLTIPS)))
      source = toolBar;
  }
  if (!source) return FALSE;

  switch (header->code) {
    case TTN_GETDISPINFOA:
    case TTN_GETDISPINFOW: {
      if (!(source->GetBarStyle() & CBRS_TOOLTIPS)) return FALSE;
      CString text;
      AfxLoadString(static_cast<UINT>(header->idFrom), text);
      const CString tip = TipPart(text);
      if (header->code == TTN_GETDISPINFOA) {
        auto* info = reinterpret_cast<NMTTDISPINFOA*>(lParam);
        // Cuts a long tip to fit the structure's own buffer, terminator included.
        lstrcpynA(info->szText, tip, sizeof info->szText);
        info->lpszText = info->szText;
      } else {
        auto* info = reinterpret_cast<NMTTDISPINFOW*>(lParam);
        ::MultiByteToWideChar(CP_ACP, 0, tip, -1, info->szText,
                              sizeof info->szText / sizeof info->szText[0]);
        // MultiByteToWideChar leaves no terminator when the tip is longer than the buffer, so the
        // last character is always set to zero.
        info->szText[sizeof info->szText / sizeof info->szText[0] - 1] = 0;
        info->lpszText = info->szText;
      }
      result = 0;
      return TRUE;
    }
    case TBN_HOTITEMCHANGE: {
      if (!(source->GetBarStyle() & CBRS_FLYBY)) return FALSE;
      const auto* hot = reinterpret_cast<const NMTBHOTITEM*>(lParam);
      if ((hot->dwFlags & HICF_LEAVING) || hot->idNew == 0)
        ShowIdleMessage();
      else
        SetPromptText(static_cast<UINT>(hot->idNew));
      // Zero accepts the new hot item; any other result would stop the highlight from moving.
      result = 0;
      return TRUE;
    }
    default:
      return FALSE;
  }
}
