// Runs the installed vellor.exe as a double-click on a session would, then opens its help:
//   installed_program_check VELLOR_EXE SESSION_FILE EXPECTED_TITLE
// Prints what went wrong and exits with 1; 0 when everything was as a user expects.
#include <windows.h>

#include <cstdio>
#include <string>

#include "tests/support/HelpViewer.h"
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

// Waits until the help window shows `expected`, as the topic the program asked for.
bool WaitForHelpTopic(HWND help, const char* expected, const char* what) {
  std::string text;
  if (WaitForHelpText(help, expected, kTimeoutMs, text)) return true;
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
