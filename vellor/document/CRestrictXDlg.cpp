/*
 * Holds an X value and increment for the document while the window is open. Both buttons read the
 * fields first, so freshly typed text counts. On closing, OnDestroy makes the document drop its
 * pointer before PostNcDestroy deletes the object.
 */
#include "vellor/document/CRestrictXDlg.h"

#include "platform/classlib/CDataExchange.h"
#include "vellor/document/CMarqDoc.h"

BEGIN_MESSAGE_MAP(CRestrictXDlg, CDialog)
  ON_BN_CLICKED(IDC_RESTRICT_AUTO, OnAuto)
  ON_BN_CLICKED(IDC_RESTRICT_NEXT, OnNext)
END_MESSAGE_MAP()

CRestrictXDlg::CRestrictXDlg(CMarqDoc* document)
    : CDialog(IDD_RESTRICT_X, nullptr), m_pDocument(document) {}

void CRestrictXDlg::DoDataExchange(CDataExchange* pDX) {
  DDX_Text(pDX, IDC_RESTRICT_X_VALUE, m_xValue);
  DDX_Text(pDX, IDC_RESTRICT_INCREMENT, m_increment);
}

void CRestrictXDlg::ReadValues() { UpdateData(TRUE); }

void CRestrictXDlg::OnAuto() {
  ReadValues();
  if (m_pDocument) m_pDocument->AutoDigitizeAtX(m_xValue);
}

void CRestrictXDlg::OnNext() {
  ReadValues();
  // From 2 with increment 0.5, Next shows 2.5; a negative increment steps back.
  m_xValue += m_increment;
  UpdateData(FALSE);
}

void CRestrictXDlg::OnCancel() { DestroyWindow(); }

void CRestrictXDlg::OnDestroy() {
  if (m_pDocument) m_pDocument->OnRestrictXDlgClosed(this);
}

void CRestrictXDlg::PostNcDestroy() { delete this; }
