/*
 * Exchanges the two origin values between edit fields and members, X first.
 */
#include "vellor/document/COriginDlg.h"

#include "platform/classlib/CDataExchange.h"

void COriginDlg::DoDataExchange(CDataExchange* pDX) {
  DDX_Text(pDX, IDC_ORIGIN_X, m_x);
  DDX_Text(pDX, IDC_ORIGIN_Y, m_y);
}
