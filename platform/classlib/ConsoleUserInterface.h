#pragma once
// The user interface of the command-line program: message boxes go to standard error as their
// text stands and are answered without asking (OK, or the answer that changes nothing: No,
// Cancel); no dialog is ever shown, every dialog answers Cancel and no modeless window opens.
// The program registers its string table here.
#include <map>
#include <string>

#include "platform/classlib/UserInterface.h"

class ConsoleUserInterface : public UserInterface {
 public:
  void RegisterString(UINT id, const char* text) { m_strings[id] = text ? text : ""; }
  // Message boxes shown so far.
  int MessageCount() const { return m_messageCount; }

  int ShowMessageBox(const char* text, const char* caption, UINT type, bool owned) override;
  BOOL FindString(UINT id, CString& text) override;
  void BeginWaitCursor() override {}
  void EndWaitCursor() override {}
  void RestoreWaitCursor() override {}
  // No windows to answer.
  void PumpPendingMessages() override {}
  uint32_t PumpClock() override { return 0; }
  int RunModalDialog(CDialog&) override { return IDCANCEL; }
  BOOL CreateModelessDialog(CDialog&) override { return FALSE; }
  int RunFileDialog(CFileDialog&) override { return IDCANCEL; }

 private:
  std::map<UINT, std::string> m_strings;
  int m_messageCount = 0;
};
