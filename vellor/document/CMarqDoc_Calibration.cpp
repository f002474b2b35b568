// Plot Axes Settings and the start of a new session.
#include "platform/classlib/CCmdUI.h"
#include "platform/classlib/CDocTemplate.h"
#include "vellor/document/CAxisSettingsDlg.h"
#include "vellor/document/CMarqDoc.h"
#include "vellor/document/ViewHints.h"

// Carries the axis calibration to and from its settings dialog, and starts a new session.
// OnAxisSettings fills the dialog, copies its values back only after OK, then has the axis
// directions computed. The two copying methods must cover the same fields: one missing from the
// first would let the dialog's own initial value overwrite the calibration.
void CMarqDoc::FillAxisSettings(CAxisSettingsDlg& dialog) const {
  const AxisCalibration& c = m_calibration;
  dialog.m_originPixelX = static_cast<int>(c.m_originPixel.x);
  dialog.m_originPixelY = static_cast<int>(c.m_originPixel.y);
  dialog.m_originX = c.m_originX;
  dialog.m_originY = c.m_originY;
  dialog.m_xLimitPixelX = static_cast<int>(c.m_xLimitPixel.x);
  dialog.m_xLimitPixelY = static_cast<int>(c.m_xLimitPixel.y);
  dialog.m_xLimitValue = c.m_xLimitValue;
  dialog.m_yLimitPixelX = static_cast<int>(c.m_yLimitPixel.x);
  dialog.m_yLimitPixelY = static_cast<int>(c.m_yLimitPixel.y);
  dialog.m_yLimitValue = c.m_yLimitValue;
  // The dialog holds the log choices as 1 or 0.
  dialog.m_logX = c.m_logX ? 1 : 0;
  dialog.m_logY = c.m_logY ? 1 : 0;
}

void CMarqDoc::AcceptAxisSettings(const CAxisSettingsDlg& dialog) {
  AxisCalibration& c = m_calibration;
  c.m_originPixel = POINT{dialog.m_originPixelX, dialog.m_originPixelY};
  c.m_originX = dialog.m_originX;
  c.m_originY = dialog.m_originY;
  c.m_xLimitPixel = POINT{dialog.m_xLimitPixelX, dialog.m_xLimitPixelY};
  c.m_xLimitValue = dialog.m_xLimitValue;
  c.m_yLimitPixel = POINT{dialog.m_yLimitPixelX, dialog.m_yLimitPixelY};
  c.m_yLimitValue = dialog.m_yLimitValue;
  // Any nonzero choice becomes TRUE, so the calibration holds only TRUE or FALSE.
  c.m_logX = dialog.m_logX ? TRUE : FALSE;
  c.m_logY = dialog.m_logY ? TRUE : FALSE;
  UpdateAllViews(nullptr, HINT_REDRAW, nullptr);
}

void CMarqDoc::OnAxisSettings() {
  CAxisSettingsDlg dialog;
  FillAxisSettings(dialog);
  if (dialog.DoModal() == IDOK) AcceptAxisSettings(dialog);
  m_calibration.ComputeAxisDirections();
}

void CMarqDoc::OnUpdateAxisSettings(CCmdUI* pCmdUI) { pCmdUI->Enable(HasPicture()); }

BOOL CMarqDoc::StartNewSession() {
  // With a template, a null path asks for a new, untitled document, and a null result means none
  // was opened.
  if (CDocTemplate* docTemplate = GetDocTemplate())
    return docTemplate->OpenDocumentFile(nullptr) != nullptr;
  // A document without a template (a tool or a test) starts over by itself.
  if (!SaveModified()) return FALSE;
  // Reached only once SaveModified agrees, so a refusal there leaves the present session as it is.
  return OnNewDocument();
}
