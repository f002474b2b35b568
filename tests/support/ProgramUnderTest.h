#pragma once
// Starts vellor.exe as a user would and finds its windows.
#include <windows.h>

#include <string>

class ProgramUnderTest {
 public:
  ProgramUnderTest() = default;
  ~ProgramUnderTest();  // a program still running at the end of a test is killed
  ProgramUnderTest(const ProgramUnderTest&) = delete;
  ProgramUnderTest& operator=(const ProgramUnderTest&) = delete;

  bool Start(const std::string& arguments = std::string());
  // The visible top-level window of the program with this title, waiting up to `timeoutMs`.
  HWND WaitForTopLevelWindow(const char* title, DWORD timeoutMs);
  // Waits for the program to end; false on timeout.
  bool WaitForExit(DWORD timeoutMs, DWORD& exitCode);
  DWORD ProcessId() const { return m_process.dwProcessId; }

 private:
  PROCESS_INFORMATION m_process = {};
};
