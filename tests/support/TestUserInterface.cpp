/*
 * Logs message boxes and answers them from a queue, looks strings up in a map and counts wait
 * cursors. Dialogs go on to the TestDialogs singleton, pumping and the clock to HostMessagePump.
 * Reset touches neither of those two, so their state has to be cleared separately.
 */
#include "tests/support/TestUserInterface.h"

#include "tests/support/HostMessagePump.h"
#include "tests/support/TestDialogs.h"

TestUserInterface& TestUserInterface::Instance() {
  static TestUserInterface instance;
  return instance;
}

void TestUserInterface::Reset() {
  m_answers.clear();
  m_boxes.clear();
  m_waitDepth = 0;
  m_waitShows = 0;
}

// Masks the icon bits off first: MB_YESNO | MB_ICONQUESTION gives IDYES. Types not listed answer
// IDOK.
static int FirstButton(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_ABORTRETRYIGNORE:
      return IDABORT;
    case MB_YESNOCANCEL:
    case MB_YESNO:
      return IDYES;
    case MB_RETRYCANCEL:
      return IDRETRY;
    default:
      return IDOK;
  }
}

int TestUserInterface::ShowMessageBox(TestMessageBox box) {
  // Copied out because the box is moved into the list before its type is needed.
  const UINT type = box.type;
  m_boxes.push_back(std::move(box));
  if (m_answers.empty()) return FirstButton(type);
  const int answer = m_answers.front();
  m_answers.pop_front();
  return answer;
}

const std::string* TestUserInterface::FindString(UINT id) const {
  auto it = m_strings.find(id);
  return it == m_strings.end() ? nullptr : &it->second;
}

void TestUserInterface::BeginWaitCursor() {
  ++m_waitDepth;
  // Unlike the depth, this count does not fall when a wait ends.
  ++m_waitShows;
}

void TestUserInterface::EndWaitCursor() {
  // An end without a begin leaves the depth at 0.
  if (m_waitDepth > 0) --m_waitDepth;
}

int TestUserInterface::ShowMessageBox(const char* text, const char* caption, UINT type,
                                      bool owned) {
  TestMessageBox box;
  box.text = text ? text : "";
  box.caption = caption ? caption : "";
  box.type = type;
  box.owned = owned;
  return ShowMessageBox(std::move(box));
}

BOOL TestUserInterface::FindString(UINT id, CString& text) {
  const std::string* found = FindString(id);
  // An unknown id empties `text` as well as returning FALSE.
  text = found ? found->c_str() : "";
  return found != nullptr;
}

void TestUserInterface::PumpPendingMessages() { HostMessagePump::Instance().PumpAll(); }
uint32_t TestUserInterface::PumpClock() { return HostMessagePump::Instance().ReadClock(); }

int TestUserInterface::RunModalDialog(CDialog& dialog) {
  return TestDialogs::Instance().RunModal(dialog);
}

BOOL TestUserInterface::CreateModelessDialog(CDialog& dialog) {
  return TestDialogs::Instance().CreateModeless(dialog);
}

int TestUserInterface::RunFileDialog(CFileDialog& dialog) {
  return TestDialogs::Instance().RunFileDialog(dialog);
}
