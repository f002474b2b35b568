#pragma once
// Plot Axes Settings: the three reference pixels, the four reference values and the two Log
// Axis boxes, each box usable only while both values of its axis are above 0.
#include "platform/classlib/CDialog.h"
#include "vellor/resources/DocumentResources.h"

class CAxisSettingsDlg : public CDialog {
 public:
  explicit CAxisSettingsDlg(CCmdTarget* parent = nullptr);

  // Enables each Log Axis box, checked as its flag says, when both values of its axis are
  // greater than 0; otherwise clears the flag, unchecks the box and disables it.
  void UpdateLogChecks(double originX, double xLimitValue, double originY, double yLimitValue);
  // Any change of a value field: when all four fields read as whole numbers, the boxes follow
  // them; otherwise they stay as they are.
  void OnValueChanged();

  int m_originPixelX = 0;
  int m_originPixelY = 0;
  double m_originX = 0.0;
  double m_originY = 0.0;
  int m_xLimitPixelX = 0;
  int m_xLimitPixelY = 0;
  double m_xLimitValue = 0.0;
  int m_yLimitPixelX = 0;
  int m_yLimitPixelY = 0;
  double m_yLimitValue = 0.0;
  int m_logX = 0;
  int m_logY = 0;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;

  DECLARE_MESSAGE_MAP()
};
