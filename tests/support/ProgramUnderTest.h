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
  // A copy of the program elsewhere, another working folder, a PATH with a folder in front.
  struct Options {
    std::string program;  // empty: vellor.exe beside the test
    std::string arguments;
    std::string folder;      // empty: the test's folder
    std::string pathPrefix;  // empty: the PATH as it is
  };
  bool Start(const Options& options);
  // The visible top-level window of the program with this title, waiting up to `timeoutMs`.
  HWND WaitForTopLevelWindow(const char* title, DWORD timeoutMs);
  // Waits for the program to end; false on timeout.
  bool WaitForExit(DWORD timeoutMs, DWORD& exitCode);
  DWORD ProcessId() const { return m_process.dwProcessId; }
  HANDLE ProcessHandle() const { return m_process.hProcess; }

 private:
  PROCESS_INFORMATION m_process = {};
};
