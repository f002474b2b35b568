/*
 * Carries the region's limits and check box between controls and members, and matches the edit
 * fields to the box. The caller fills the members before the dialog opens, and OnInitDialog sets
 * the fields' first state from them.
 */
#include "vellor/document/CRegionDlg.h"

#include "platform/classlib/CDataExchange.h"

BEGIN_MESSAGE_MAP(CRegionDlg, CDialog)
  ON_BN_CLICKED(IDC_RESTRICT_DIGITIZING, OnRestrictDigitizing)
END_MESSAGE_MAP()

CRegionDlg::CRegionDlg() : CDialog(IDD_REGION_OF_INTEREST, nullptr) {}

BOOL CRegionDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  EnableRangeEdits();
  return TRUE;
}

void CRegionDlg::DoDataExchange(CDataExchange* pDX) {
  DDX_Text(pDX, IDC_REGION_MAX_X, m_maxX);
  DDX_Text(pDX, IDC_REGION_MAX_Y, m_maxY);
  DDX_Text(pDX, IDC_REGION_MIN_X, m_minX);
  DDX_Text(pDX, IDC_REGION_MIN_Y, m_minY);
  DDX_Check(pDX, IDC_RESTRICT_DIGITIZING, m_enabled);
}

void CRegionDlg::OnRestrictDigitizing() {
  // Must come first, since EnableRangeEdits looks at m_enabled and not at the box.
  UpdateData(TRUE);
  EnableRangeEdits();
}

void CRegionDlg::EnableRangeEdits() {
  for (int id : {IDC_REGION_MAX_X, IDC_REGION_MAX_Y, IDC_REGION_MIN_X, IDC_REGION_MIN_Y})
    EnableDlgItem(id, m_enabled ? TRUE : FALSE);
}
