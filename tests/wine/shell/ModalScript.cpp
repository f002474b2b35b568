#include "tests/wine/shell/ModalScript.h"

namespace {

ModalScript* g_script = nullptr;

struct ThreadWindows {
  HWND messageBox = nullptr;
  HWND dialog = nullptr;
};

// A message box: its text is the static 0xFFFF beside the icon (1088 in Wine, 20 in Windows).
// Dialogs of the program have statics of id 0xFFFF too, but no such icon.
bool IsMessageBox(HWND window) {
  return ::GetDlgItem(window, 0xFFFF) && (::GetDlgItem(window, 1088) || ::GetDlgItem(window, 20));
}

BOOL CALLBACK Collect(HWND window, LPARAM param) {
  auto* found = reinterpret_cast<ThreadWindows*>(param);
  char className[16] = {};
  ::GetClassNameA(window, className, sizeof className);
  if (lstrcmpA(className, "#32770") != 0 || !::IsWindowVisible(window)) return TRUE;
  if (IsMessageBox(window)) {
    if (!found->messageBox) found->messageBox = window;
  } else if (::IsWindowEnabled(window)) {
    found->dialog = window;  // the enabled one is the innermost
  }
  return TRUE;
}

}  // namespace

ModalScript::ModalScript() {
  g_script = this;
  m_timer = ::SetTimer(nullptr, 0, 30, &ModalScript::Tick);
}

ModalScript::~ModalScript() {
  ::KillTimer(nullptr, m_timer);
  g_script = nullptr;
}

void CALLBACK ModalScript::Tick(HWND, UINT, UINT_PTR, DWORD) {
  if (g_script) g_script->OnTick();
}

// Answers the message box of this thread, if one is open, and records it.
bool ModalScript::AnswerMessageBox() {
  ThreadWindows found;
  ::EnumThreadWindows(::GetCurrentThreadId(), &Collect, reinterpret_cast<LPARAM>(&found));
  if (!found.messageBox) return false;
  char text[1024] = {};
  char caption[256] = {};
  ::GetDlgItemTextA(found.messageBox, 0xFFFF, text, sizeof text);
  ::GetWindowTextA(found.messageBox, caption, sizeof caption);
  m_boxTexts.emplace_back(text);
  m_boxCaptions.emplace_back(caption);
  if (m_inspectBox) m_inspectBox(found.messageBox);
  ::PostMessageA(found.messageBox, WM_COMMAND, IDOK, 0);
  return true;
}

void ModalScript::OnTick() {
  // A step that opens a message box runs the box's loop inside its own tick.
  if (AnswerMessageBox() || m_inTick) return;
  ThreadWindows found;
  ::EnumThreadWindows(::GetCurrentThreadId(), &Collect, reinterpret_cast<LPARAM>(&found));
  if (!found.dialog || m_next >= m_steps.size()) return;
  m_inTick = true;
  if (m_steps[m_next](found.dialog)) ++m_next;
  m_inTick = false;
}
void TypeInto(HWND dialog, int id, const char* text) { ::SetDlgItemTextA(dialog, id, text); }

void Click(HWND dialog, int id) {
  ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}

std::string ItemText(HWND dialog, int id) {
  char text[256] = {};
  ::GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}
