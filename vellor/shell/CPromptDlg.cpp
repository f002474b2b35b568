#include "vellor/shell/CPromptDlg.h"

#include "vellor/resources/resource.h"
#include "vellor/shell/CMarqView.h"

CPromptDlg::CPromptDlg(CMarqView* view, const char* text)
    : CDialog(IDD_PROMPT, view), m_text(text), m_pView(view) {}

BOOL CPromptDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetDlgItemText(IDC_PROMPT_TEXT, m_text);
  // In the main window's lower right corner, away from the picture's top left where plots
  // and their axes begin (its template position would cover it).
  if (m_pView && m_pView->m_hWnd) {
    const HWND frame = ::GetAncestor(m_pView->m_hWnd, GA_ROOT);
    RECT area = {};
    RECT own = {};
    ::GetClientRect(frame, &area);
    ::GetWindowRect(m_hWnd, &own);
    POINT corner = {area.right - (own.right - own.left), area.bottom - (own.bottom - own.top)};
    if (corner.x < 0) corner.x = 0;
    if (corner.y < 0) corner.y = 0;
    ::ClientToScreen(frame, &corner);
    ::SetWindowPos(m_hWnd, nullptr, corner.x, corner.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  return TRUE;
}

void CPromptDlg::OnCancel() {
  if (m_pView) m_pView->CancelCalibration();
}

void CPromptDlg::OnDestroy() {
  // Also when the system takes the window away with the frame: the view forgets it.
  if (m_pView && m_pView->m_pPrompt == this) m_pView->m_pPrompt = nullptr;
}

void CPromptDlg::PostNcDestroy() { delete this; }
