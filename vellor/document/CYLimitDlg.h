#pragma once
// Y Axis Limit: the plot Y value at the clicked Y-axis limit.
#include "platform/classlib/CDialog.h"
#include "vellor/resources/DocumentResources.h"

class CYLimitDlg : public CDialog {
 public:
  explicit CYLimitDlg(CCmdTarget* parent = nullptr) : CDialog(IDD_YAXIS_LIMIT, parent) {}

  double m_y = 0.0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};
