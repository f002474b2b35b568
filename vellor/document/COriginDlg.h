#pragma once
// Origin X and Y: the plot values at the clicked origin.
#include "platform/classlib/CDialog.h"
#include "vellor/resources/DocumentResources.h"

class COriginDlg : public CDialog {
 public:
  explicit COriginDlg(CCmdTarget* parent = nullptr) : CDialog(IDD_ORIGIN, parent) {}

  double m_x = 0.0;
  double m_y = 0.0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};
