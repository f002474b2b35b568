// The picture view's calibration: three right clicks (origin, X-axis limit, Y-axis limit), each
// followed by its value dialog, then Plot Axes Settings and the colour map.
#include "platform/classlib/UserInterface.h"
#include "platform/classlib/windows/CClientDC.h"
#include "vellor/document/CMarqDoc.h"
#include "vellor/document/COriginDlg.h"
#include "vellor/document/CXLimitDlg.h"
#include "vellor/document/CYLimitDlg.h"
#include "vellor/resources/ProgramStrings.h"
#include "vellor/resources/resource.h"
#include "vellor/shell/CMarqView.h"
#include "vellor/shell/CPromptDlg.h"

// Clearing the three flags makes the next right click count as the origin again. The prompt opened
// at the end matters as much as the flags: OnRButtonDown sends clicks to TakeCalibrationClick only
// while m_pPrompt is set.
void CMarqView::StartCalibration() {
  m_originSet = FALSE;
  m_xLimitSet = FALSE;
  m_yLimitSet = FALSE;
  m_mode = MODE_MANUAL;
  ::SetCursor(::LoadCursor(nullptr, IDC_CROSS));
  ShowPrompt(IDS_PROMPT_ORIGIN);
}

void CMarqView::ClosePrompt() {
  if (!m_pPrompt) return;
  // The member is cleared before the window goes, because DestroyWindow leads to PostNcDestroy,
  // where the prompt deletes itself. Nothing may touch it through m_pPrompt after that.
  CPromptDlg* prompt = m_pPrompt;
  m_pPrompt = nullptr;
  prompt->DestroyWindow();
}

void CMarqView::CancelCalibration() {
  ClosePrompt();
  if (CMarqDoc* document = GetDocument()) document->StartNewSession();
}

void CMarqView::ShowPrompt(UINT id) {
  ClosePrompt();
  CString text;
  AfxLoadString(id, text);
  auto* prompt = new CPromptDlg(this, text);
  // A prompt that cannot be made has no window to delete it later.
  if (!prompt->Create(IDD_PROMPT, this)) {
    delete prompt;
    return;
  }
  m_pPrompt = prompt;
}

// Values reach the document only on OK. Any other result ends the whole calibration, not just this
// step, and FALSE keeps the caller from opening the next prompt.
BOOL CMarqView::AskOriginValues() {
  COriginDlg dialog(this);
  if (dialog.DoModal() != IDOK) {
    CancelCalibration();
    return FALSE;
  }
  CMarqDoc* document = GetDocument();
  document->m_calibration.m_originX = dialog.m_x;
  document->m_calibration.m_originY = dialog.m_y;
  return TRUE;
}

BOOL CMarqView::AskXLimitValue() {
  CXLimitDlg dialog(this);
  if (dialog.DoModal() != IDOK) {
    CancelCalibration();
    return FALSE;
  }
  GetDocument()->m_calibration.m_xLimitValue = dialog.m_x;
  return TRUE;
}

BOOL CMarqView::AskYLimitValue() {
  CYLimitDlg dialog(this);
  if (dialog.DoModal() != IDOK) {
    CancelCalibration();
    return FALSE;
  }
  GetDocument()->m_calibration.m_yLimitValue = dialog.m_y;
  return TRUE;
}

// Paints one mark straight away, so that it is on the screen before the modal value dialog opens.
// OnPrepareDC gives the DC the view's mapping, as for a normal paint.
void CMarqView::DrawMarkAtOnce(void (CMarqView::*drawMark)(CDC*)) {
  CClientDC dc(this);
  OnPrepareDC(&dc);
  (this->*drawMark)(&dc);
}

void CMarqView::TakeCalibrationClick(POINT pixel) {
  CMarqDoc* document = GetDocument();
  AxisCalibration& calibration = document->m_calibration;
  if (!m_originSet || !m_xLimitSet || !m_yLimitSet) document->SnapCalibrationClick(pixel);
  // Each step's flag is set before its dialog runs.
  if (!m_originSet) {
    m_originSet = TRUE;
    calibration.m_originPixel = pixel;
    // With the prompt closed, right clicks no longer come here until ShowPrompt opens the next one
    // after a confirmed dialog.
    ClosePrompt();
    DrawMarkAtOnce(&CMarqView::DrawOriginMark);
    if (AskOriginValues()) ShowPrompt(IDS_PROMPT_X_LIMIT);
  } else if (!m_xLimitSet) {
    m_xLimitSet = TRUE;
    calibration.m_xLimitPixel = pixel;
    ClosePrompt();
    DrawMarkAtOnce(&CMarqView::DrawXLimitMark);
    if (AskXLimitValue()) ShowPrompt(IDS_PROMPT_Y_LIMIT);
  } else if (!m_yLimitSet) {
    m_yLimitSet = TRUE;
    calibration.m_yLimitPixel = pixel;
    ClosePrompt();
    DrawMarkAtOnce(&CMarqView::DrawYLimitMark);
    // No prompt follows the last value, so later right clicks can digitize. The axis settings are
    // asked before the maps are built.
    if (AskYLimitValue()) {
      document->OnAxisSettings();
      document->EnsureAnalysisMaps();
    }
  }
}
