/*
 * Replaces an edit box's window procedure and keeps the object's address in a window property,
 * through which the static procedure finds it again. The saved procedure receives what is not
 * consumed here, and the window's last message undoes the replacement.
 */
#include "tessel/grid/CCellEdit.h"

namespace {

const char kOwnerProperty[] = "CCellEdit";

}  // namespace

CCellEdit::~CCellEdit() { UnsubclassWindow(); }

bool CCellEdit::SubclassWindow(HWND window) {
  UnsubclassWindow();
  // The property is set before the procedure is swapped, so that the first message already finds
  // its object.
  if (!window || !::SetPropA(window, kOwnerProperty, this)) return false;
  m_previousProc = reinterpret_cast<WNDPROC>(::SetWindowLongPtrA(
      window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CCellEdit::SubclassProc)));
  if (!m_previousProc) {
    ::RemovePropA(window, kOwnerProperty);
    return false;
  }
  m_hWnd = window;
  return true;
}

void CCellEdit::UnsubclassWindow() {
  if (!m_hWnd) return;
  ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_previousProc));
  ::RemovePropA(m_hWnd, kOwnerProperty);
  m_hWnd = nullptr;
  m_previousProc = nullptr;
}

LRESULT CALLBACK CCellEdit::SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  CCellEdit* edit = static_cast<CCellEdit*>(::GetPropA(window, kOwnerProperty));
  if (!edit) return ::DefWindowProcA(window, message, wParam, lParam);
  if (message == WM_KEYDOWN && (wParam == VK_TAB || wParam == VK_RETURN)) {
    ::PostMessageA(::GetParent(window), WM_COMMIT_EDIT, 0, 0);
    return 0;
  }
  // Copied first, because UnsubclassWindow clears the field and WM_NCDESTROY must still be passed
  // on.
  const WNDPROC previous = edit->m_previousProc;
  if (message == WM_NCDESTROY) edit->UnsubclassWindow();
  return ::CallWindowProcA(previous, window, message, wParam, lParam);
}
