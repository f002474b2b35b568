// Runs the installed vellor.exe as a double-click on a session would, then opens its help:
//   installed_program_check VELLOR_EXE SESSION_FILE EXPECTED_TITLE
// Prints what went wrong and exits with 1; 0 when everything was as a user expects.
#include <windows.h>

#include <cstdio>
#include <string>

#include "tests/support/ProgramUnderTest.h"
#include "tests/support/Screenshot.h"

namespace {

const DWORD kTimeoutMs = 20000;
const UINT kHelpIndex = 57666;
const UINT kHelp = 57670;
const UINT kContextHelp = 57669;
const UINT kFileNew = 57600;

int g_failures = 0;

void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "installed_program_check: %s\n", what);
  ++g_failures;
}

std::string TitleOf(HWND window) {
  char text[256] = "";
  ::GetWindowTextA(window, text, sizeof text);
  return text;
}

// The help viewer runs in its own process, started by the system's WinHelp.
HWND WaitForHelpWindow(DWORD timeoutMs) {
  for (DWORD waited = 0; waited < timeoutMs; waited += 100) {
    HWND help = ::FindWindowA("MS_WINHELP", nullptr);
    if (help && ::IsWindowVisible(help)) return help;
    ::Sleep(100);
  }
  return nullptr;
}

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
  if (::IsWindowVisible(window) && std::string(className) == "#32770" &&
      (search->process == 0 || process == search->process)) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

// A message box of the help viewer's process, such as "topic not found".
HWND HelpViewerMessageBox(HWND help) {
  BoxSearch search = {0, nullptr};
  ::GetWindowThreadProcessId(help, &search.process);
  ::EnumWindows(FindMessageBox, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

BOOL CALLBACK AppendChildText(HWND child, LPARAM data) {
  char text[4096] = "";
  // Sent, not read directly: the text lives in the help viewer's process.
  ::SendMessageTimeoutA(child, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text),
                        SMTO_ABORTIFHUNG, 2000, nullptr);
  *reinterpret_cast<std::string*>(data) += std::string(text) + "\n";
  return TRUE;
}

// The text the help viewer shows, from all of its child windows.
std::string HelpText(HWND help) {
  std::string text;
  ::EnumChildWindows(help, AppendChildText, reinterpret_cast<LPARAM>(&text));
  return text;
}

// Waits until the help window shows `expected`, as the topic the program asked for.
bool WaitForHelpTopic(HWND help, const char* expected, const char* what) {
  std::string text;
  for (DWORD waited = 0; waited < kTimeoutMs; waited += 200) {
    text = HelpText(help);
    if (text.find(expected) != std::string::npos) return true;
    ::Sleep(200);
  }
  std::fprintf(stderr,
               "installed_program_check: %s: no \"%s\" in the help window, which shows:\n%s\n",
               what, expected, text.c_str());
  ++g_failures;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: installed_program_check VELLOR_EXE SESSION_FILE EXPECTED_TITLE\n");
    return 2;
  }
  const std::string program = argv[1];
  const std::string folder = program.substr(0, program.find_last_of('\\'));

  ProgramUnderTest vellor;
  ProgramUnderTest::Options options;
  options.program = program;
  options.arguments = std::string("\"") + argv[2] + "\"";
  options.folder = folder;
  if (!vellor.Start(options)) {
    std::fprintf(stderr, "installed_program_check: %s does not start\n", program.c_str());
    return 1;
  }
  HWND frame = vellor.WaitForTopLevelWindow(argv[3], kTimeoutMs);
  Check(frame != nullptr, "no main window with the session's title");
  if (!frame) return 1;

  ::PostMessageA(frame, WM_COMMAND, MAKEWPARAM(kHelpIndex, 0), 0);
  HWND help = WaitForHelpWindow(kTimeoutMs);
  Check(help != nullptr, "Help, Index opened no help window");
  if (help) {
    Check(TitleOf(help) == "Vellor Help",
          "the help window is not titled with the help file's title");
    WaitForHelpTopic(help, "Vellor turns a picture of a plot into numbers", "Help, Index");
    SaveArtifactScreenshot("help-index");
    // F1 asks for the main window's topic by number, which the help file maps.
    ::PostMessageA(frame, WM_COMMAND, MAKEWPARAM(kHelp, 0), 0);
    WaitForHelpTopic(help, "Five steps from picture to numbers", "F1");
    // Shift+F1, then a command: that command's topic instead of the command.
    ::PostMessageA(frame, WM_COMMAND, MAKEWPARAM(kContextHelp, 0), 0);
    ::PostMessageA(frame, WM_COMMAND, MAKEWPARAM(kFileNew, 0), 0);
    WaitForHelpTopic(help, "Starts an empty session", "Shift+F1 on File, New");
    Check(vellor.WaitForTopLevelWindow(argv[3], 1000) != nullptr, "File, New ran in help mode");
    Check(HelpViewerMessageBox(help) == nullptr, "the help viewer shows a message box");
    SaveArtifactScreenshot("help-context");
    ::PostMessageA(help, WM_CLOSE, 0, 0);
  }
  ::PostMessageA(frame, WM_CLOSE, 0, 0);
  DWORD exitCode = 0;
  Check(vellor.WaitForExit(kTimeoutMs, exitCode),
        "the program did not end after its window closed");
  return g_failures ? 1 : 0;
}
