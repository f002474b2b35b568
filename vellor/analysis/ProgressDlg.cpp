/*
 * Drives the window hooks from stored state: transfer and destroy run only after a create that
 * succeeded.
 */
#include "vellor/analysis/ProgressDlg.h"

#include "platform/common/NumberText.h"

BOOL CProgressDlg::Open() {
  Close();
  m_percentText = "00";
  m_abortRequested = FALSE;
  // -1 equals no percentage from 0 up, so a first SetPercent(0) still replaces "00" with "0".
  m_shownPercent = -1;
  m_pumpedSinceOpen = FALSE;
  m_open = TRUE;
  m_windowMade = CreateWindowHook();
  return m_windowMade;
}

void CProgressDlg::Close() {
  if (!m_open) return;
  m_open = FALSE;
  if (m_windowMade) DestroyWindowHook();
  m_windowMade = FALSE;
}

void CProgressDlg::SetPercent(int n) {
  if (n == m_shownPercent) return;
  m_shownPercent = n;
  m_percentText = FormatText("%d", n).c_str();
  if (m_windowMade) TransferPercentText();
}
