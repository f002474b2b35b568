#include "vellor/shell/CPromptDlg.h"

#include "vellor/resources/resource.h"
#include "vellor/shell/CMarqView.h"

CPromptDlg::CPromptDlg(CMarqView* view, const char* text)
    : CDialog(IDD_PROMPT, view), m_text(text), m_pView(view) {}

BOOL CPromptDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetDlgItemText(IDC_PROMPT_TEXT, m_text);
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
