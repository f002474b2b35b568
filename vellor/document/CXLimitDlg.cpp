/*
 * Exchanges the X limit between its edit field and m_x.
 */
#include "vellor/document/CXLimitDlg.h"

#include "platform/classlib/CDataExchange.h"

void CXLimitDlg::DoDataExchange(CDataExchange* pDX) { DDX_Text(pDX, IDC_X_LIMIT, m_x); }
