#pragma once
// The calibration prompt: a small modeless window that tells which point to right-click next,
// with a Cancel button that ends the calibration. Its view opens and closes it; it deletes
// itself when its window goes.
#include "platform/classlib/CDialog.h"
#include "platform/classlib/CString.h"

class CMarqView;

class CPromptDlg : public CDialog {
 public:
  CPromptDlg(CMarqView* view, const char* text);

  CString m_text;

 protected:
  BOOL OnInitDialog() override;
  // Cancel ends the calibration through the view, which closes this window.
  void OnCancel() override;
  void OnDestroy() override;
  void PostNcDestroy() override;

 private:
  CMarqView* m_pView;
};
