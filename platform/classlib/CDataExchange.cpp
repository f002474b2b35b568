/*
 * Moves one value per call between a dialog member and its control, in the direction
 * m_bSaveAndValidate gives. Each exchange function names its control through PrepareCtrl first, so
 * that a refusal knows where to put the focus. A refusal shows its message and throws Failure,
 * which leaves DoDataExchange at once and becomes FALSE in CDialog::UpdateData.
 */
#include "platform/classlib/CDataExchange.h"

#include "platform/classlib/CDialog.h"
#include "platform/classlib/UserInterface.h"
#include "platform/common/DecimalParse.h"
#include "platform/common/NumberText.h"

namespace {

constexpr int kDoubleDigits = 15;

[[noreturn]] void Refuse(CDataExchange* pDX, const char* message) {
  AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
  pDX->Fail();
}

}  // namespace

void CDataExchange::Fail() {
  // Id 0 means that no control was prepared, so the focus stays where it is.
  if (m_pDlgWnd && m_idLastControl != 0) m_pDlgWnd->GotoDlgCtrl(m_idLastControl);
  throw Failure();
}

void DDX_Text(CDataExchange* pDX, int id, double& value) {
  pDX->PrepareCtrl(id);
  if (pDX->m_bSaveAndValidate) {
    // Parsed into a local, so that a refused text leaves the member untouched.
    double read = 0.0;
    if (!ParseDialogDouble(pDX->m_pDlgWnd->GetDlgItemText(id), read))
      Refuse(pDX, kEnterNumberMessage);
    value = read;
  } else {
    pDX->m_pDlgWnd->SetDlgItemText(id, FormatText("%.*g", kDoubleDigits, value).c_str());
  }
}

void DDX_Text(CDataExchange* pDX, int id, int& value) {
  pDX->PrepareCtrl(id);
  if (pDX->m_bSaveAndValidate) {
    int read = 0;
    if (!ParseDialogInt(pDX->m_pDlgWnd->GetDlgItemText(id), read))
      Refuse(pDX, kEnterIntegerMessage);
    value = read;
  } else {
    pDX->m_pDlgWnd->SetDlgItemText(id, FormatText("%d", value).c_str());
  }
}

void DDX_Check(CDataExchange* pDX, int id, int& value) {
  pDX->PrepareCtrl(id);
  if (pDX->m_bSaveAndValidate) {
    value = static_cast<int>(pDX->m_pDlgWnd->IsDlgButtonChecked(id));
  } else {
    // Any nonzero member checks the box: 2 is shown as 1.
    pDX->m_pDlgWnd->CheckDlgButton(id, value ? 1u : 0u);
  }
}

void DDX_CBIndex(CDataExchange* pDX, int id, int& index) {
  pDX->PrepareCtrl(id);
  if (pDX->m_bSaveAndValidate) {
    index = pDX->m_pDlgWnd->GetDlgListSelection(id);
  } else {
    pDX->m_pDlgWnd->SetDlgListSelection(id, index);
  }
}
