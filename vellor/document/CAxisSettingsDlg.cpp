/*
 * Moves the reference pixels, values and log flags between the members and the dialog's controls,
 * and keeps the two log boxes in step with the values. On opening, the members fill the controls
 * and UpdateLogChecks then sets the boxes from them. After that, an edit of any value field goes
 * through OnValueChanged, which reads the text of all four and calls UpdateLogChecks again.
 */
#include "vellor/document/CAxisSettingsDlg.h"

#include "platform/classlib/CDataExchange.h"
#include "platform/common/DecimalParse.h"

BEGIN_MESSAGE_MAP(CAxisSettingsDlg, CDialog)
  ON_EN_CHANGE(IDC_ORIGIN_VALUE_X, OnValueChanged)
  ON_EN_CHANGE(IDC_ORIGIN_VALUE_Y, OnValueChanged)
  ON_EN_CHANGE(IDC_X_LIMIT_VALUE, OnValueChanged)
  ON_EN_CHANGE(IDC_Y_LIMIT_VALUE, OnValueChanged)
END_MESSAGE_MAP()

CAxisSettingsDlg::CAxisSettingsDlg(CCmdTarget* parent) : CDialog(IDD_AXIS_SETTINGS, parent) {}

BOOL CAxisSettingsDlg::OnInitDialog() {
  // The base call comes first because it puts the members into the controls; the line after it
  // then enables or disables the boxes.
  CDialog::OnInitDialog();
  UpdateLogChecks(m_originX, m_xLimitValue, m_originY, m_yLimitValue);
  return TRUE;
}

void CAxisSettingsDlg::DoDataExchange(CDataExchange* pDX) {
  DDX_Text(pDX, IDC_ORIGIN_VALUE_Y, m_originY);
  DDX_Text(pDX, IDC_ORIGIN_PIXEL_Y, m_originPixelY);
  DDX_Text(pDX, IDC_ORIGIN_PIXEL_X, m_originPixelX);
  DDX_Text(pDX, IDC_X_LIMIT_VALUE, m_xLimitValue);
  DDX_Text(pDX, IDC_X_LIMIT_PIXEL_X, m_xLimitPixelX);
  DDX_Text(pDX, IDC_X_LIMIT_PIXEL_Y, m_xLimitPixelY);
  DDX_Text(pDX, IDC_Y_LIMIT_VALUE, m_yLimitValue);
  DDX_Text(pDX, IDC_Y_LIMIT_PIXEL_X, m_yLimitPixelX);
  DDX_Text(pDX, IDC_Y_LIMIT_PIXEL_Y, m_yLimitPixelY);
  DDX_Text(pDX, IDC_ORIGIN_VALUE_X, m_originX);
  DDX_Check(pDX, IDC_LOG_Y, m_logY);
  DDX_Check(pDX, IDC_LOG_X, m_logX);
}

void CAxisSettingsDlg::UpdateLogChecks(double originX, double xLimitValue, double originY,
                                       double yLimitValue) {
  struct Axis {
    bool positive;
    // A reference to m_logX or m_logY, so clearing it below changes the dialog's own member.
    int& flag;
    int box;
  };
  // A logarithm exists only above 0, so both ends of an axis must be positive: 1 and 1000 allow
  // the box, 0 and 100 do not.
  Axis axes[] = {{originX > 0.0 && xLimitValue > 0.0, m_logX, IDC_LOG_X},
                 {originY > 0.0 && yLimitValue > 0.0, m_logY, IDC_LOG_Y}};
  for (Axis& axis : axes) {
    if (axis.positive) {
      EnableDlgItem(axis.box, TRUE);
      CheckDlgButton(axis.box, axis.flag ? 1u : 0u);
    } else {
      // The flag is cleared too, not just the box, so an axis that becomes positive again comes
      // back unchecked.
      axis.flag = 0;
      CheckDlgButton(axis.box, 0);
      EnableDlgItem(axis.box, FALSE);
    }
  }
}

void CAxisSettingsDlg::OnValueChanged() {
  double xLimitValue = 0.0;
  double originX = 0.0;
  double yLimitValue = 0.0;
  double originY = 0.0;
  // One field that does not parse leaves both boxes alone, even that of the axis whose two values
  // are readable.
  if (ParseWholeTextDouble(GetDlgItemText(IDC_X_LIMIT_VALUE), xLimitValue) &&
      ParseWholeTextDouble(GetDlgItemText(IDC_ORIGIN_VALUE_X), originX) &&
      ParseWholeTextDouble(GetDlgItemText(IDC_Y_LIMIT_VALUE), yLimitValue) &&
      ParseWholeTextDouble(GetDlgItemText(IDC_ORIGIN_VALUE_Y), originY)) {
    UpdateLogChecks(originX, xLimitValue, originY, yLimitValue);
  }
}
