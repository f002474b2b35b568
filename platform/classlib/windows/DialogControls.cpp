/*
 * Finds the native window behind a dialog object and binds its controls to CWnd objects during
 * data exchange.
 */
#include "platform/classlib/windows/DialogControls.h"

#include "platform/classlib/CDialog.h"
#include "platform/classlib/windows/CDialogBoxWindow.h"
#include "platform/classlib/windows/CWnd.h"

HWND DialogWindowOf(const CDialog* dialog) {
  const auto* window =
      dialog ? dynamic_cast<const CDialogBoxWindow*>(dialog->GetWindow()) : nullptr;
  return window ? window->GetHwnd() : nullptr;
}

void DDX_Control(CDataExchange* pDX, int id, CWnd& control) {
  // A control bound by an earlier exchange is kept. Attach leaves the control's window procedure
  // alone, so its messages do not pass through the object's message map.
  if (control.m_hWnd) return;
  pDX->PrepareCtrl(id);
  const HWND item = ::GetDlgItem(DialogWindowOf(pDX->m_pDlgWnd), id);
  if (!item) pDX->Fail();
  control.Attach(item);
}
