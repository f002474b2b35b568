/*
 * Counts openings and closings, logs the percentage texts and posts a single Abort at the chosen
 * percentage.
 */
#include "tests/support/TestProgressDlg.h"

#include <cstdlib>

#include "tests/support/HostMessagePump.h"

BOOL TestProgressDlg::CreateWindowHook() {
  // Failed attempts count as well.
  ++m_opened;
  if (m_failToCreate) return FALSE;
  m_windowOpen = true;
  m_shownTexts.push_back(m_percentText.GetString());
  return TRUE;
}

void TestProgressDlg::DestroyWindowHook() {
  ++m_closed;
  m_windowOpen = false;
}

void TestProgressDlg::TransferPercentText() {
  m_shownTexts.push_back(m_percentText.GetString());
  if (m_abortAtPercent >= 0 && !m_abortQueued && std::atoi(m_percentText) >= m_abortAtPercent) {
    m_abortQueued = true;
    // The queued call holds a bare `this`, so the object must outlive it.
    HostMessagePump::Instance().Post([this] { OnAbort(); });
  }
}
