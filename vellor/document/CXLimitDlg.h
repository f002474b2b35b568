#pragma once
// X Axis Limit: the plot X value at the clicked X-axis limit.
#include "platform/classlib/CDialog.h"
#include "vellor/resources/DocumentResources.h"

class CXLimitDlg : public CDialog {
 public:
  explicit CXLimitDlg(CCmdTarget* parent = nullptr) : CDialog(IDD_XAXIS_LIMIT, parent) {}

  double m_x = 0.0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};
