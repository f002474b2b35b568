#pragma once
#include "platform/classlib/windows/CWnd.h"

// A top-level frame window; it deletes itself when its window is gone, and the application
// ends when its main frame closes.
class CFrameWnd : public CWnd {
 public:
  BOOL Create(const char* title, DWORD style = WS_OVERLAPPEDWINDOW);

  // The title shows the document's name before the application's: "Untitled - Vellor".
  void UpdateFrameTitle(const char* documentName);

 protected:
  void OnClose();
  void OnDestroy();
  void PostNcDestroy() override;

  DECLARE_MESSAGE_MAP()
};
