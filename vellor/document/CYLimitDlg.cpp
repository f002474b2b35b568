/*
 * Exchanges the Y limit between its edit field and m_y.
 */
#include "vellor/document/CYLimitDlg.h"

#include "platform/classlib/CDataExchange.h"

void CYLimitDlg::DoDataExchange(CDataExchange* pDX) { DDX_Text(pDX, IDC_Y_LIMIT, m_y); }
