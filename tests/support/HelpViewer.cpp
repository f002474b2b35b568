/*
 * Finds the help viewer's windows from outside its process and reads their text by polling.
 * WaitForHelpText gathers the text afresh through HelpText on each round, and HelpViewerMessageBox
 * searches the top-level windows for a dialog of the viewer's process.
 */
#include "tests/support/HelpViewer.h"

namespace {

struct BoxSearch {
  DWORD process;
  HWND found;
};

BOOL CALLBACK FindMessageBox(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<BoxSearch*>(data);
  char className[32] = "";
  ::GetClassNameA(window, className, sizeof className);
  DWORD process = 0;
  ::GetWindowThreadProcessId(window, &process);
  // #32770 is the system's window class for dialogs, message boxes included. A process of 0
  // matches any process.
  if (::IsWindowVisible(window) && std::string(className) == "#32770" &&
      (search->process == 0 || process == search->process)) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

BOOL CALLBACK AppendChildText(HWND child, LPARAM data) {
  // Longer text is cut to this buffer, and a child that does not answer within two seconds adds an
  // empty line.
  char text[4096] = "";
  // Sent, not read directly: the text lives in the help viewer's process.
  ::SendMessageTimeoutA(child, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text),
                        SMTO_ABORTIFHUNG, 2000, nullptr);
  *reinterpret_cast<std::string*>(data) += std::string(text) + "\n";
  return TRUE;
}

}  // namespace

HWND WaitForHelpWindow(DWORD timeoutMs) {
  for (DWORD waited = 0; waited < timeoutMs; waited += 100) {
    HWND help = ::FindWindowA("MS_WINHELP", nullptr);
    if (help && ::IsWindowVisible(help)) return help;
    ::Sleep(100);
  }
  return nullptr;
}

std::string HelpText(HWND help) {
  std::string text;
  ::EnumChildWindows(help, AppendChildText, reinterpret_cast<LPARAM>(&text));
  return text;
}

bool WaitForHelpText(HWND help, const char* expected, DWORD timeoutMs, std::string& shown) {
  // Counts the sleeps alone, so slow reads stretch the wait past timeoutMs.
  for (DWORD waited = 0; waited < timeoutMs; waited += 200) {
    shown = HelpText(help);
    if (shown.find(expected) != std::string::npos) return true;
    ::Sleep(200);
  }
  return false;
}

HWND HelpViewerMessageBox(HWND help) {
  BoxSearch search = {0, nullptr};
  ::GetWindowThreadProcessId(help, &search.process);
  ::EnumWindows(FindMessageBox, reinterpret_cast<LPARAM>(&search));
  return search.found;
}
