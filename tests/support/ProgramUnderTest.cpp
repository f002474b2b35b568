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
  const std::string program = BesideExecutable("vellor.exe");
  std::string commandLine = "\"" + program + "\"";
  if (!arguments.empty()) commandLine += " " + arguments;
  std::vector<char> buffer(commandLine.begin(), commandLine.end());
  buffer.push_back('\0');
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  const std::string folder = ExecutableFolder();
  if (!::CreateProcessA(program.c_str(), buffer.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.c_str(), &startup, &m_process))
    return false;
  ::WaitForInputIdle(m_process.hProcess, 10000);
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
    if (::GetTickCount() - start > timeoutMs) return nullptr;
    if (::WaitForSingleObject(m_process.hProcess, 50) == WAIT_OBJECT_0) return nullptr;
  }
}

bool ProgramUnderTest::WaitForExit(DWORD timeoutMs, DWORD& exitCode) {
  if (::WaitForSingleObject(m_process.hProcess, timeoutMs) != WAIT_OBJECT_0) return false;
  return ::GetExitCodeProcess(m_process.hProcess, &exitCode) != 0;
}
