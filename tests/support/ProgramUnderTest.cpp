/*
 * Starts a process, polls for its window by title and waits for its end, all through the handles
 * kept in m_process. Start has to succeed before either wait is used, because both need a live
 * process handle. The destructor kills a process that still runs, then closes both handles.
 */
#include "tests/support/ProgramUnderTest.h"

#include <vector>

#include "tests/support/ModulePaths.h"

ProgramUnderTest::~ProgramUnderTest() {
  if (!m_process.hProcess) return;
  if (::WaitForSingleObject(m_process.hProcess, 0) == WAIT_TIMEOUT) {
    ::TerminateProcess(m_process.hProcess, 99);
    ::WaitForSingleObject(m_process.hProcess, 5000);
  }
  ::CloseHandle(m_process.hThread);
  ::CloseHandle(m_process.hProcess);
}

bool ProgramUnderTest::Start(const std::string& arguments) {
  Options options;
  options.arguments = arguments;
  return Start(options);
}

namespace {
// This process's environment with `prefix` put in front of PATH, as an environment block.
std::vector<char> EnvironmentWithPath(const std::string& prefix) {
  std::vector<char> block;
  char* strings = ::GetEnvironmentStringsA();
  bool pathSeen = false;
  // The block is a run of null-terminated strings closed by an empty one, so the step is the
  // entry's length plus its null.
  for (const char* entry = strings; *entry; entry += lstrlenA(entry) + 1) {
    std::string text(entry);
    // Compared without regard to case, since Windows often spells the name Path.
    if (_strnicmp(entry, "PATH=", 5) == 0) {
      text = "PATH=" + prefix + ";" + text.substr(5);
      pathSeen = true;
    }
    block.insert(block.end(), text.begin(), text.end());
    block.push_back('\0');
  }
  ::FreeEnvironmentStringsA(strings);
  if (!pathSeen) {
    const std::string text = "PATH=" + prefix;
    block.insert(block.end(), text.begin(), text.end());
    block.push_back('\0');
  }
  block.push_back('\0');
  return block;
}
}  // namespace

bool ProgramUnderTest::Start(const Options& options) {
  const std::string program =
      options.program.empty() ? BesideExecutable("vellor.exe") : options.program;
  std::string commandLine = "\"" + program + "\"";
  if (!options.arguments.empty()) commandLine += " " + options.arguments;
  // CreateProcessA takes the command line through a non-const pointer, so it gets a writable copy
  // with its own null.
  std::vector<char> buffer(commandLine.begin(), commandLine.end());
  buffer.push_back('\0');
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  const std::string folder = options.folder.empty() ? ExecutableFolder() : options.folder;
  std::vector<char> environment;
  if (!options.pathPrefix.empty()) environment = EnvironmentWithPath(options.pathPrefix);
  if (!::CreateProcessA(program.c_str(), buffer.data(), nullptr, nullptr, FALSE, 0,
                        environment.empty() ? nullptr : environment.data(), folder.c_str(),
                        &startup, &m_process))
    return false;
  ::WaitForInputIdle(m_process.hProcess, 10000);
  // True says only that the process was created; the outcome of the wait for input idle is not
  // looked at.
  return true;
}

namespace {
struct WindowSearch {
  DWORD processId;
  const char* title;
  HWND found;
};

BOOL CALLBACK MatchWindow(HWND hWnd, LPARAM param) {
  auto* search = reinterpret_cast<WindowSearch*>(param);
  DWORD owner = 0;
  ::GetWindowThreadProcessId(hWnd, &owner);
  // TRUE carries the enumeration on to the next window; FALSE, after a match, stops it.
  if (owner != search->processId || !::IsWindowVisible(hWnd)) return TRUE;
  char text[256] = {};
  ::GetWindowTextA(hWnd, text, sizeof text);
  if (lstrcmpA(text, search->title) != 0) return TRUE;
  search->found = hWnd;
  return FALSE;
}
}  // namespace

HWND ProgramUnderTest::WaitForTopLevelWindow(const char* title, DWORD timeoutMs) {
  const DWORD start = ::GetTickCount();
  for (;;) {
    WindowSearch search = {m_process.dwProcessId, title, nullptr};
    ::EnumWindows(&MatchWindow, reinterpret_cast<LPARAM>(&search));
    if (search.found) return search.found;
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32
    // ms.
    if (::GetTickCount() - start > timeoutMs) return nullptr;
    // Serves as the 50 ms pause between searches and gives up early once the process has ended.
    if (::WaitForSingleObject(m_process.hProcess, 50) == WAIT_OBJECT_0) return nullptr;
  }
}

bool ProgramUnderTest::WaitForExit(DWORD timeoutMs, DWORD& exitCode) {
  // On a timeout exitCode keeps the caller's value.
  if (::WaitForSingleObject(m_process.hProcess, timeoutMs) != WAIT_OBJECT_0) return false;
  return ::GetExitCodeProcess(m_process.hProcess, &exitCode) != 0;
}
