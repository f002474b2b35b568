#pragma once
// A progress window for host tests: records what the build showed and presses Abort when told.
#ifdef _WIN32
#error "The Windows build shows the real window"
#endif

#include <string>
#include <vector>

#include "vellor/analysis/ProgressDlg.h"

class TestProgressDlg : public CProgressDlg {
 public:
  // Clicks Abort once the shown percentage reaches `percent`: the click is queued in the host
  // message pump, as a user's click waits in the queue until the build pumps.
  void AbortAtPercent(int percent) { m_abortAtPercent = percent; }
  // Makes the window fail to open.
  void FailToCreate() { m_failToCreate = true; }

  int m_opened = 0;
  int m_closed = 0;
  bool m_windowOpen = false;
  std::vector<std::string> m_shownTexts;  // every text transferred to the percentage field

 protected:
  BOOL CreateWindowHook() override;
  void DestroyWindowHook() override;
  void TransferPercentText() override;

 private:
  int m_abortAtPercent = -1;
  bool m_abortQueued = false;
  bool m_failToCreate = false;
};
