/*
 * Shows the progress of a build in a modeless dialog and passes its Abort button on to the base
 * class. The window finds its object through a pointer stored in the dialog at WM_INITDIALOG.
 */
#include "vellor/shell/CProgressWindow.h"

#include "vellor/resources/AnalysisResources.h"

// Closed here because virtual calls made from the base destructor would no longer reach this
// class's hooks.
CProgressWindow::~CProgressWindow() { Close(); }

BOOL CProgressWindow::CreateWindowHook() {
  m_hWnd =
      ::CreateDialogParamA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_PROGRESS), nullptr,
                           &CProgressWindow::Procedure, reinterpret_cast<LPARAM>(this));
  if (!m_hWnd) return FALSE;
  TransferPercentText();
  ::ShowWindow(m_hWnd, SW_SHOW);
  return TRUE;
}

void CProgressWindow::DestroyWindowHook() {
  if (m_hWnd) ::DestroyWindow(m_hWnd);
  m_hWnd = nullptr;
}

// UpdateWindow paints the field at once, without waiting for the message loop to get round to it.
void CProgressWindow::TransferPercentText() {
  if (!m_hWnd) return;
  ::SetDlgItemTextA(m_hWnd, IDC_PROGRESS_PERCENT, m_percentText);
  ::UpdateWindow(::GetDlgItem(m_hWnd, IDC_PROGRESS_PERCENT));
}

INT_PTR CALLBACK CProgressWindow::Procedure(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    ::SetWindowLongPtrA(hDlg, DWLP_USER, lParam);
    return TRUE;
  }
  // Messages that arrive before WM_INITDIALOG find a null pointer here and get the default
  // handling.
  auto* self = reinterpret_cast<CProgressWindow*>(::GetWindowLongPtrA(hDlg, DWLP_USER));
  if (self && message == WM_COMMAND && LOWORD(wParam) == IDC_PROGRESS_ABORT) {
    self->OnAbort();
    return TRUE;
  }
  return FALSE;
}
