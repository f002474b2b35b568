#include "platform/classlib/windows/CDialogBoxWindow.h"

#include <vector>

#include "platform/classlib/windows/CWinApp.h"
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

INT_PTR CALLBACK CDialogBoxWindow::Procedure(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    auto* self = reinterpret_cast<CDialogBoxWindow*>(lParam);
    self->m_hWnd = hDlg;
    ::SetWindowLongPtrA(hDlg, DWLP_USER, lParam);
    if (CWnd* wnd = WindowObjectOf(self->m_dialog)) wnd->Attach(hDlg);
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
    default:
      return FALSE;
  }
}
