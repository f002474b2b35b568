#pragma once
// The colour-map build's progress window on dialog IDD_PROGRESS: a modeless pop-up without
// parent, its percentage field and its Abort button.
#include <windows.h>

#include "vellor/analysis/ProgressDlg.h"

class CProgressWindow : public CProgressDlg {
 public:
  ~CProgressWindow() override;

 protected:
  BOOL CreateWindowHook() override;
  void DestroyWindowHook() override;
  void TransferPercentText() override;

 private:
  static INT_PTR CALLBACK Procedure(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

  HWND m_hWnd = nullptr;
};
