#pragma once
// Region of Interest: the rectangle of plot values and the Restrict Digitizing box, whose
// state decides whether the four value fields can be edited.
#include "platform/classlib/CDialog.h"
#include "vellor/resources/DocumentResources.h"

class CRegionDlg : public CDialog {
 public:
  CRegionDlg();

  // Reads the fields back (the box's new state with them) and enables the value fields.
  void OnRestrictDigitizing();
  // The four value fields are enabled exactly while Restrict Digitizing is set.
  void EnableRangeEdits();

  double m_minX = 0.0;
  double m_maxX = 0.0;
  double m_minY = 0.0;
  double m_maxY = 0.0;
  int m_enabled = 0;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;

  DECLARE_MESSAGE_MAP()
};
