#pragma once
// The user interface of the host tests: records every call and answers from a script, so that
// document commands can be tested end to end without windows. Its dialogs are TestDialogs', its
// message queue HostMessagePump's. Test programs install it at start-up
// (InstallTestUserInterface.cpp).
#ifdef _WIN32
#error "The Windows build talks to the real user"
#endif

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/classlib/UserInterface.h"
#include "platform/common/Win32Base.h"

struct TestMessageBox {
  std::string text;
  std::string caption;  // empty for the system's default caption
  UINT type = 0;        // buttons and icon, as passed
  bool owned = true;    // false for a box with no owner window
  UINT buttons() const { return type & MB_TYPEMASK; }
  UINT icon() const { return type & MB_ICONMASK; }
};

class TestUserInterface : public UserInterface {
 public:
  static TestUserInterface& Instance();

  // Forgets what was recorded and scripted; the string table stays.
  void Reset();

  // Answers for the next message boxes, in order; when none is queued a box answers with its
  // first button (IDOK, IDYES or IDABORT ...).
  void QueueMessageBoxAnswer(int answer) { m_answers.push_back(answer); }
  const std::vector<TestMessageBox>& MessageBoxes() const { return m_boxes; }

  void SetString(UINT id, const std::string& text) { m_strings[id] = text; }
  void ClearStrings() { m_strings.clear(); }

  int WaitCursorDepth() const { return m_waitDepth; }
  int WaitCursorShows() const { return m_waitShows; }

  int ShowMessageBox(TestMessageBox box);
  const std::string* FindString(UINT id) const;

  int ShowMessageBox(const char* text, const char* caption, UINT type, bool owned) override;
  BOOL FindString(UINT id, CString& text) override;
  void BeginWaitCursor() override;
  void EndWaitCursor() override;
  void RestoreWaitCursor() override {}
  void PumpPendingMessages() override;
  uint32_t PumpClock() override;
  int RunModalDialog(CDialog& dialog) override;
  BOOL CreateModelessDialog(CDialog& dialog) override;
  int RunFileDialog(CFileDialog& dialog) override;

 private:
  std::deque<int> m_answers;
  std::vector<TestMessageBox> m_boxes;
  std::map<UINT, std::string> m_strings;
  int m_waitDepth = 0;
  int m_waitShows = 0;
};
