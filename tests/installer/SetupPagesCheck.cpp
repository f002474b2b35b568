// Goes through vellor-setup.exe's pages as a user does, pressing Next on each:
//   setup_pages_check SETUP_EXE
// The pages must come in the order the README describes, the components' names must fit their
// list without a scroll bar, and the last page must offer "Run Vellor", ticked, which starts
// the program when Setup finishes. Prints what went wrong and exits with 1.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/ProgramUnderTest.h"
#include "tests/support/Screenshot.h"

namespace {

const DWORD kTimeoutMs = 30000;
// The controls of NSIS's modern interface: the header's title and the component list. The last
// page makes its controls at run time, so they are found by their texts.
const int kHeaderTitle = 1037;
const int kComponentList = 1032;
const char kFinishTitle[] = "Completing Vellor Setup";
const char kRunBox[] = "Run Vellor";

int g_failures = 0;

void Check(bool ok, const std::string& what) {
  if (ok) return;
  std::fprintf(stderr, "setup_pages_check: %s\n", what.c_str());
  ++g_failures;
}

std::string TextOf(HWND window) {
  char text[512] = "";
  ::SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text),
                        SMTO_ABORTIFHUNG, 2000, nullptr);
  return text;
}

struct ChildSearch {
  int id;
  const char* text;
  HWND found;
};

BOOL CALLBACK FindChild(HWND child, LPARAM data) {
  auto* search = reinterpret_cast<ChildSearch*>(data);
  if (!::IsWindowVisible(child)) return TRUE;
  if (search->text ? TextOf(child) != search->text : ::GetDlgCtrlID(child) != search->id)
    return TRUE;
  search->found = child;
  return FALSE;
}

// A visible control anywhere inside Setup's window (the pages are inner dialogs).
HWND FindControl(HWND setup, int id) {
  ChildSearch search = {id, nullptr, nullptr};
  ::EnumChildWindows(setup, FindChild, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND FindControlWithText(HWND setup, const char* text) {
  ChildSearch search = {0, text, nullptr};
  ::EnumChildWindows(setup, FindChild, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// The title of the page shown now: the header's, or the last page's own (it has no header).
std::string PageTitle(HWND setup) {
  if (FindControlWithText(setup, kFinishTitle)) return kFinishTitle;
  HWND header = FindControl(setup, kHeaderTitle);
  return header ? TextOf(header) : std::string();
}

// Waits for Next to be enabled (the copying page enables it when done), then presses it.
bool PressNext(HWND setup) {
  HWND next = ::GetDlgItem(setup, IDOK);
  for (DWORD waited = 0; waited < kTimeoutMs; waited += 100) {
    if (next && ::IsWindowEnabled(next)) {
      ::SendMessageA(next, BM_CLICK, 0, 0);
      return true;
    }
    ::Sleep(100);
  }
  return false;
}

// Waits for the page after `previous`.
std::string WaitForNextPage(HWND setup, const std::string& previous) {
  std::string title;
  for (DWORD waited = 0; waited < kTimeoutMs && ::IsWindow(setup); waited += 100) {
    title = PageTitle(setup);
    if (!title.empty() && title != previous) return title;
    ::Sleep(100);
  }
  return title;
}

BOOL CALLBACK PrintTitle(HWND window, LPARAM) {
  if (::IsWindowVisible(window)) std::fprintf(stderr, "  \"%s\"\n", TextOf(window).c_str());
  return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: setup_pages_check SETUP_EXE\n");
    return 2;
  }
  ProgramUnderTest setupProgram;
  ProgramUnderTest::Options options;
  options.program = argv[1];
  if (!setupProgram.Start(options)) {
    std::fprintf(stderr, "setup_pages_check: %s does not start\n", argv[1]);
    return 1;
  }
  // The modern interface gives every page the sub-caption " ".
  HWND setup = setupProgram.WaitForTopLevelWindow("Vellor Setup ", kTimeoutMs);
  if (!setup) {
    std::fprintf(stderr, "setup_pages_check: no window \"Vellor Setup\"; there are:\n");
    ::EnumWindows(PrintTitle, 0);
    return 1;
  }

  // The copying page goes on to the last by itself; should it stop, titled "Installation
  // Complete", Next goes on.
  const std::vector<std::string> expected = {"License Agreement", "Choose Components",
                                             "Choose Install Location", "Installing", kFinishTitle};
  std::vector<std::string> shown;
  std::string title = WaitForNextPage(setup, std::string());
  while (!title.empty() && shown.size() < expected.size()) {
    if (title != "Installation Complete") shown.push_back(title);
    if (title == "Choose Components") {
      HWND list = FindControl(setup, kComponentList);
      Check(list != nullptr, "the components page has no list");
      if (list) {
        ::Sleep(500);  // drawn, for the screenshot
        SaveArtifactWindowShot("setup-components", setup);
        Check(!(::GetWindowLongA(list, GWL_STYLE) & WS_HSCROLL),
              "the component names do not fit their list: it scrolls sideways");
      }
    }
    if (title == "Completing Vellor Setup") break;
    if (title != "Installing" && !PressNext(setup)) {
      Check(false, "Next stays disabled on the page \"" + title + "\"");
      break;
    }
    title = WaitForNextPage(setup, title);
  }
  std::string order;
  for (const std::string& page : shown) order += "\"" + page + "\" ";
  Check(shown == expected, "the pages came as " + order);

  HWND run = FindControlWithText(setup, kRunBox);
  Check(run != nullptr, "the last page offers no run box");
  if (run) {
    ::Sleep(500);
    SaveArtifactWindowShot("setup-finish", setup);
    Check(::SendMessageA(run, BM_GETCHECK, 0, 0) == BST_CHECKED, "Run Vellor is not ticked");
  }
  // Finish, with Run Vellor as it was offered: the program starts.
  PressNext(setup);
  HWND program = nullptr;
  for (DWORD waited = 0; waited < kTimeoutMs && !program; waited += 100) {
    program = ::FindWindowA(nullptr, "Untitled - Vellor");
    if (!program) ::Sleep(100);
  }
  Check(program != nullptr, "Finish did not start Vellor");
  if (program) ::PostMessageA(program, WM_CLOSE, 0, 0);
  DWORD exitCode = 0;
  Check(setupProgram.WaitForExit(kTimeoutMs, exitCode), "Setup did not end after Finish");
  return g_failures ? 1 : 0;
}
