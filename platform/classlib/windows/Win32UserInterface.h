#pragma once
// The user interface of the Windows program: the system's message boxes, the string table of
// the program's resources, the wait cursor, the thread's message queue and the system's dialog
// boxes and file dialogs.
#include "platform/classlib/UserInterface.h"

class Win32UserInterface : public UserInterface {
 public:
  int ShowMessageBox(const char* text, const char* caption, UINT type, bool owned) override;
  BOOL FindString(UINT id, CString& text) override;
  void BeginWaitCursor() override;
  void EndWaitCursor() override;
  void RestoreWaitCursor() override;
  void PumpPendingMessages() override;
  uint32_t PumpClock() override;
  // Dialogs_win32.cpp and FileDialog_win32.cpp.
  int RunModalDialog(CDialog& dialog) override;
  BOOL CreateModelessDialog(CDialog& dialog) override;
  int RunFileDialog(CFileDialog& dialog) override;

 private:
  int m_waitDepth = 0;
  HCURSOR m_cursorBeforeWait = nullptr;
};
