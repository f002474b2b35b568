#pragma once
// The progress window of the colour-map build: its percentage text and its Abort button.
//
// This class is the window's behaviour; the window itself (dialog IDD_PROGRESS, a modeless
// pop-up without parent) belongs to the shell, which derives from this class and overrides
// the three hooks. The class itself has no window, which serves programs without one.
#include <cstdint>

#include "platform/classlib/CString.h"
#include "platform/common/Win32Base.h"

class CProgressDlg {
 public:
  CProgressDlg() = default;
  virtual ~CProgressDlg() = default;
  CProgressDlg(const CProgressDlg&) = delete;
  CProgressDlg& operator=(const CProgressDlg&) = delete;

  // Opens the window with "00" in its percentage field and no abort requested.
  BOOL Open();
  // Closes the window if it is open; safe to call more than once.
  void Close();
  BOOL IsOpen() const { return m_open; }

  // Shows n in decimal at once. A value equal to the one shown changes nothing on screen and
  // is not transferred again: the build reports after every run-length code.
  void SetPercent(int n);
  // The Abort button.
  void OnAbort() { m_abortRequested = TRUE; }

  CString m_percentText = "00";
  BOOL m_abortRequested = FALSE;
  // FALSE: the build never looks at the message queue (only for measuring what looking costs).
  BOOL m_pumping = TRUE;
  // When the build last let the thread answer its windows; see PumpMessagesWhenDue.
  BOOL m_pumpedSinceOpen = FALSE;
  uint32_t m_lastPumpTime = 0;

 protected:
  // Creates the window; FALSE when it cannot be made (the build then runs without one).
  virtual BOOL CreateWindowHook() { return TRUE; }
  virtual void DestroyWindowHook() {}
  // Puts m_percentText into the field IDC_PROGRESS_PERCENT and repaints it.
  virtual void TransferPercentText() {}

 private:
  BOOL m_open = FALSE;
  BOOL m_windowMade = FALSE;
  int m_shownPercent = -1;
};
