#include "platform/classlib/windows/CDialogBoxWindow.h"

#include <vector>

#include "platform/classlib/windows/CWinApp.h"
#include "platform/classlib/windows/FrameworkIds.h"
#include "platform/classlib/windows/CWnd.h"

HWND DialogHwnd(const CDialog& dialog) {
  const auto* window = dynamic_cast<const CDialogBoxWindow*>(dialog.GetWindow());
  return window ? window->GetHwnd() : nullptr;
}

namespace {

// A dialog that is also one of our windows (a class of the window side) is bound to its HWND.
CWnd* WindowObjectOf(CDialog& dialog) { return dynamic_cast<CWnd*>(&dialog); }

}  // namespace

HWND DialogOwnerOf(CCmdTarget* parent) {
  if (auto* wnd = dynamic_cast<CWnd*>(parent)) {
    if (wnd->m_hWnd) return wnd->m_hWnd;
  }
  if (auto* dialog = dynamic_cast<CDialog*>(parent)) {
    if (HWND hDlg = DialogHwnd(*dialog)) return hDlg;
  }
  if (HWND active = ::GetActiveWindow()) return active;
  CWnd* main = AfxGetMainWnd();
  return main ? main->m_hWnd : nullptr;
}

namespace {

// Template positions count from the owner's top left corner, which put every dialog there.
// A modal dialog opens centred over the window it is modal to, kept on the screen.
void CenterOverOwner(HWND hDlg) {
  const HWND owner = ::GetWindow(hDlg, GW_OWNER);
  if (!owner || !::IsWindowVisible(owner) || ::IsIconic(owner)) return;
  RECT dialog = {};
  RECT area = {};
  RECT screen = {};
  ::GetWindowRect(hDlg, &dialog);
  ::GetWindowRect(owner, &area);
  ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &screen, 0);
  const LONG width = dialog.right - dialog.left;
  const LONG height = dialog.bottom - dialog.top;
  LONG x = (area.left + area.right - width) / 2;
  LONG y = (area.top + area.bottom - height) / 2;
  if (x + width > screen.right) x = screen.right - width;
  if (y + height > screen.bottom) y = screen.bottom - height;
  if (x < screen.left) x = screen.left;
  if (y < screen.top) y = screen.top;
  ::SetWindowPos(hDlg, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// A modeless dialog stays open while the user works in the main window: it opens in the top
// right corner of its owner's client area, away from the top left where a picture begins and
// from the status bar along the bottom.
void PlaceInOwnersTopRight(HWND hDlg) {
  const HWND owner = ::GetWindow(hDlg, GW_OWNER);
  if (!owner || !::IsWindowVisible(owner) || ::IsIconic(owner)) return;
  RECT area = {};
  RECT own = {};
  ::GetClientRect(owner, &area);
  ::GetWindowRect(hDlg, &own);
  POINT corner = {area.right - (own.right - own.left), 0};
  if (corner.x < 0) corner.x = 0;
  ::ClientToScreen(owner, &corner);
  ::SetWindowPos(hDlg, nullptr, corner.x, corner.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

CDialogBoxWindow::~CDialogBoxWindow() {
  if (!m_hWnd) return;
  const HWND hWnd = m_hWnd;
  m_hWnd = nullptr;
  ::SetWindowLongPtrA(hWnd, DWLP_USER, 0);
  if (CWnd* wnd = WindowObjectOf(m_dialog)) wnd->Detach();
  if (!m_modal) ::DestroyWindow(hWnd);
}

CString CDialogBoxWindow::GetItemText(int id) const {
  const HWND item = ::GetDlgItem(m_hWnd, id);
  const int length = item ? ::GetWindowTextLengthA(item) : 0;
  std::vector<char> buffer(static_cast<size_t>(length) + 1);
  if (item) ::GetWindowTextA(item, buffer.data(), length + 1);
  return CString(buffer.data());
}

void CDialogBoxWindow::SetItemText(int id, const char* text) {
  m_settingText = true;
  ::SetDlgItemTextA(m_hWnd, id, text ? text : "");
  m_settingText = false;
}

UINT CDialogBoxWindow::IsItemChecked(int id) const { return ::IsDlgButtonChecked(m_hWnd, id); }

void CDialogBoxWindow::CheckItem(int id, UINT check) { ::CheckDlgButton(m_hWnd, id, check); }

void CDialogBoxWindow::EnableItem(int id, BOOL enable) {
  if (HWND item = ::GetDlgItem(m_hWnd, id)) ::EnableWindow(item, enable);
}

void CDialogBoxWindow::FocusItem(int id) {
  if (HWND item = ::GetDlgItem(m_hWnd, id))
    ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(item), TRUE);
}

void CDialogBoxWindow::AddListItem(int id, const char* text) {
  ::SendDlgItemMessageA(m_hWnd, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text ? text : ""));
}

int CDialogBoxWindow::GetListSelection(int id) const {
  return static_cast<int>(::SendDlgItemMessageA(m_hWnd, id, CB_GETCURSEL, 0, 0));
}

void CDialogBoxWindow::SetListSelection(int id, int index) {
  ::SendDlgItemMessageA(m_hWnd, id, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void CDialogBoxWindow::End(int result) {
  if (m_modal)
    ::EndDialog(m_hWnd, result);
  else
    ::ShowWindow(m_hWnd, SW_HIDE);
}

INT_PTR CDialogBoxWindow::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (lParam && code == EN_CHANGE) {
    if (!m_settingText) m_dialog.HandleEditChange(id);
    return TRUE;
  }
  if (lParam && code == CBN_SELCHANGE) {
    m_dialog.HandleSelChange(id);
    return TRUE;
  }
  if (lParam && code != BN_CLICKED) return FALSE;
  // The handler may close a modeless dialog, and this object with it.
  m_dialog.HandleCommand(id);
  return TRUE;
}

void CDialogBoxWindow::OnWindowGone() {
  // Windows of ours bound to the controls go with them.
  for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    if (CWnd* bound = CWnd::FromHandlePermanent(child)) bound->Detach();
  }
  ::SetWindowLongPtrA(m_hWnd, DWLP_USER, 0);
  m_hWnd = nullptr;
  if (CWnd* wnd = WindowObjectOf(m_dialog)) wnd->Detach();
  if (!m_modal) m_dialog.DestroyWindow();  // deletes this object
}

INT_PTR CALLBACK CDialogBoxWindow::Procedure(HWND hDlg, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    auto* self = reinterpret_cast<CDialogBoxWindow*>(lParam);
    self->m_hWnd = hDlg;
    ::SetWindowLongPtrA(hDlg, DWLP_USER, lParam);
    if (CWnd* wnd = WindowObjectOf(self->m_dialog)) wnd->Attach(hDlg);
    if (self->m_modal)
      CenterOverOwner(hDlg);
    else
      PlaceInOwnersTopRight(hDlg);
    return self->m_dialog.HandleInitDialog();
  }
  auto* self = reinterpret_cast<CDialogBoxWindow*>(::GetWindowLongPtrA(hDlg, DWLP_USER));
  if (!self) return FALSE;
  switch (message) {
    case WM_COMMAND:
      return self->OnCommand(wParam, lParam);
    case WM_DESTROY:
      self->OnWindowGone();
      return TRUE;
    case WM_HELP:
      // F1 anywhere in a dialog: the topic of its template, as the help file maps it.
      if (CWinApp* app = AfxGetApp())
        app->WinHelp(IDH_WINDOW_BASE + self->m_dialog.GetTemplateId());
      return TRUE;
    default:
      return FALSE;
  }
}
