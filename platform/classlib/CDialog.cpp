/*
 * Carries a dialog's calls to the window attached to it and brings that window's reports back
 * through the message map. The installed user interface supplies the window; while none is
 * attached, setters do nothing and getters answer empty text, 0 or -1. OnInitDialog fills the
 * controls by UpdateData(FALSE), and OnOK reads them back by UpdateData(TRUE) before it ends the
 * run.
 */
#include "platform/classlib/CDialog.h"

#include <utility>

#include "platform/classlib/CDataExchange.h"
#include "platform/classlib/UserInterface.h"

BEGIN_MESSAGE_MAP(CDialog, CCmdTarget)
  ON_COMMAND(IDOK, OnOK)
  ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT templateId, CCmdTarget* parent)
    : m_nIDTemplate(templateId), m_pParentWnd(parent) {}

CDialog::~CDialog() = default;

int RunModalDialog(CDialog& dialog) { return InstalledUserInterface().RunModalDialog(dialog); }

BOOL CreateModelessDialog(CDialog& dialog) {
  return InstalledUserInterface().CreateModelessDialog(dialog);
}

int CDialog::DoModal() { return RunModalDialog(*this); }

BOOL CDialog::Create(UINT templateId, CCmdTarget* parent) {
  // Refused before the template id and parent are overwritten, so an open dialog keeps its own.
  if (m_pWindow) return FALSE;
  m_nIDTemplate = templateId;
  m_pParentWnd = parent;
  return CreateModelessDialog(*this);
}

BOOL CDialog::DestroyWindow() {
  if (!m_pWindow) return FALSE;
  // OnDestroy can still reach the controls; PostNcDestroy cannot, and since it may delete this
  // object, no member is touched after it.
  OnDestroy();
  m_pWindow.reset();
  PostNcDestroy();
  return TRUE;
}

BOOL CDialog::UpdateData(BOOL saveAndValidate) {
  CDataExchange exchange(this, saveAndValidate);
  try {
    // Members exchanged before a refused field keep their new values. Exceptions other than
    // Failure pass on to the caller.
    DoDataExchange(&exchange);
  } catch (const CDataExchange::Failure&) {
    return FALSE;
  }
  return TRUE;
}

void CDialog::EndDialog(int result) {
  if (m_pWindow) m_pWindow->End(result);
}

CString CDialog::GetDlgItemText(int id) const {
  return m_pWindow ? m_pWindow->GetItemText(id) : CString();
}

void CDialog::SetDlgItemText(int id, const char* text) {
  if (m_pWindow) m_pWindow->SetItemText(id, text);
}

UINT CDialog::IsDlgButtonChecked(int id) const {
  return m_pWindow ? m_pWindow->IsItemChecked(id) : 0;
}

void CDialog::CheckDlgButton(int id, UINT check) {
  if (m_pWindow) m_pWindow->CheckItem(id, check);
}

void CDialog::EnableDlgItem(int id, BOOL enable) {
  if (m_pWindow) m_pWindow->EnableItem(id, enable);
}

void CDialog::GotoDlgCtrl(int id) {
  if (m_pWindow) m_pWindow->FocusItem(id);
}

void CDialog::AddDlgListItem(int id, const char* text) {
  if (m_pWindow) m_pWindow->AddListItem(id, text);
}

int CDialog::GetDlgListSelection(int id) const {
  return m_pWindow ? m_pWindow->GetListSelection(id) : -1;
}

void CDialog::SetDlgListSelection(int id, int index) {
  if (m_pWindow) m_pWindow->SetListSelection(id, index);
}

void CDialog::AttachWindow(std::unique_ptr<CDialogWindow> window) { m_pWindow = std::move(window); }

std::unique_ptr<CDialogWindow> CDialog::DetachWindow() { return std::move(m_pWindow); }

BOOL CDialog::HandleCommand(UINT id) {
  LRESULT ignored = 0;
  return DispatchMessageMap(WM_COMMAND, id, id, 0, ignored);
}

BOOL CDialog::HandleEditChange(UINT id) {
  LRESULT ignored = 0;
  // Control 5 reports as message 0x00020005, so an edit change cannot match the same id's
  // WM_COMMAND entry.
  return DispatchMessageMap(EditChangeMessage(id), id, id, 0, ignored);
}

BOOL CDialog::HandleSelChange(UINT id) {
  LRESULT ignored = 0;
  return DispatchMessageMap(SelChangeMessage(id), id, id, 0, ignored);
}

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::DoDataExchange(CDataExchange* pDX) { (void)pDX; }
