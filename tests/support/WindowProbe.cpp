/*
 * Runs exports of a probe library inside another process and brings their results back. A request
 * struct is copied into that process, a thread there runs the export, and the thread's exit code
 * returns as the result; only the window report, too large for an exit code, travels through a
 * text file that is parsed here. The public functions differ in the export they name and in how
 * they read its result. The probe stays loaded in the program between calls, so a watch started by
 * one call can be asked for its count by a later one.
 */
#include "tests/support/WindowProbe.h"

#include <fstream>
#include <sstream>

#include "tests/support/ModulePaths.h"
#include "tests/support/WindowProbeRequest.h"

namespace {

// Splits a report line into at most `count` fields: "popup|0|a|b" with count 3 gives "popup", "0"
// and "a|b". A line with fewer bars gives fewer fields, and the callers index up to count - 1, so
// they rely on the probe writing every bar.
std::vector<std::string> Fields(const std::string& line, size_t count) {
  std::vector<std::string> fields;
  size_t start = 0;
  while (fields.size() + 1 < count) {
    const size_t bar = line.find('|', start);
    if (bar == std::string::npos) break;
    fields.push_back(line.substr(start, bar - start));
    start = bar + 1;
  }
  fields.push_back(line.substr(start));  // the last field may hold '|'
  return fields;
}

// Runs `function` in the process with `argument` and answers the thread's exit code.
bool RunRemote(HANDLE process, LPTHREAD_START_ROUTINE function, void* argument, DWORD& exitCode) {
  HANDLE thread = ::CreateRemoteThread(process, nullptr, 0, function, argument, 0, nullptr);
  if (!thread) return false;
  // Waits at most 20 seconds. After a timeout the answer is false and exitCode is not the
  // function's result.
  const bool ended = ::WaitForSingleObject(thread, 20000) == WAIT_OBJECT_0;
  ::GetExitCodeThread(thread, &exitCode);
  ::CloseHandle(thread);
  return ended;
}

// The address returned has meaning only in the other process, which is why it can be handed to a
// thread there but not read here. It is null when allocating or writing failed.
void* CopyInto(HANDLE process, const void* data, SIZE_T size) {
  void* remote = ::VirtualAllocEx(process, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  if (remote && !::WriteProcessMemory(process, remote, data, size, nullptr)) return nullptr;
  return remote;
}

}  // namespace

std::vector<ProbedMenuItem> WindowReport::ItemsOf(int popup) const {
  std::vector<ProbedMenuItem> found;
  for (const ProbedMenuItem& item : items)
    if (item.popup == popup) found.push_back(item);
  return found;
}

// Answers the first match, so id 0 finds the first separator. The pointer goes into `items` and
// holds only while that vector is unchanged.
const ProbedMenuItem* WindowReport::Item(UINT id) const {
  for (const ProbedMenuItem& item : items)
    if (item.id == id) return &item;
  return nullptr;
}

namespace {

// Loads the probe into the program (once is enough; later loads find it) and runs its export
// `name` there on a thread of its own with a copy of `request`.
bool CallProbe(HANDLE process, const char* name, const void* request, SIZE_T size, DWORD& result,
               std::string& error) {
  const std::string library = BesideExecutable("gui_window_probe.dll");
  // Loaded here too, just to learn where the export lies within the library.
  HMODULE local = ::LoadLibraryA(library.c_str());
  if (!local) {
    error = "cannot load " + library;
    return false;
  }
  const auto* entry = reinterpret_cast<const BYTE*>(::GetProcAddress(local, name));
  if (!entry) {
    error = std::string("the probe has no entry point ") + name;
    return false;
  }
  // The library may sit at different bases in the two processes, but the export's distance from
  // the base is the same: 0x10001200 in a module at 0x10000000 gives 0x1200, so a remote base of
  // 0x00A00000 puts it at 0x00A01200.
  const auto offset = entry - reinterpret_cast<const BYTE*>(local);
  // The system libraries lie at the same address in both processes.
  auto loadLibrary = reinterpret_cast<LPTHREAD_START_ROUTINE>(reinterpret_cast<void*>(
      ::GetProcAddress(::GetModuleHandleA("kernel32.dll"), "LoadLibraryA")));
  // The size counts the terminating null, which LoadLibraryA needs to find the end of the path.
  void* remotePath = CopyInto(process, library.c_str(), library.size() + 1);
  DWORD remoteModule = 0;
  // The thread's exit code is what LoadLibraryA returned: the module's base in the program, or 0
  // when the load failed. A DWORD holds the whole address in a 32-bit process.
  if (!remotePath || !RunRemote(process, loadLibrary, remotePath, remoteModule) || !remoteModule) {
    error = "cannot load the probe into the program";
    return false;
  }
  void* remoteRequest = CopyInto(process, request, size);
  auto probe =
      reinterpret_cast<LPTHREAD_START_ROUTINE>(static_cast<UINT_PTR>(remoteModule) + offset);
  const bool ran = remoteRequest && RunRemote(process, probe, remoteRequest, result);
  if (remoteRequest) ::VirtualFreeEx(process, remoteRequest, 0, MEM_RELEASE);
  ::VirtualFreeEx(process, remotePath, 0, MEM_RELEASE);
  if (!ran) error = std::string("the probe's ") + name + " did not run";
  return ran;
}

}  // namespace

bool DropFileOnProgram(HANDLE process, HWND frame, const std::string& path, std::string& error) {
  WindowProbeRequest request = {};
  // Window handles have 32 significant bits, so a DWORD carries one between processes.
  request.frame = static_cast<DWORD>(reinterpret_cast<UINT_PTR>(frame));
  lstrcpynA(request.dropPath, path.c_str(), MAX_PATH);
  DWORD result = 1;
  if (!CallProbe(process, "DropFile", &request, sizeof request, result, error)) return false;
  if (result != 0) error = "the probe could not post the drop";
  // True means that the drop was queued; the program may not have handled it yet.
  return result == 0;
}

bool ProbeProgramWindows(HANDLE process, HWND frame, WindowReport& report, std::string& error) {
  WindowProbeRequest request = {};
  request.frame = static_cast<DWORD>(reinterpret_cast<UINT_PTR>(frame));
  char temporary[MAX_PATH] = {};
  ::GetTempPathA(MAX_PATH, temporary);
  // Both processes use this path: the probe writes it and the loop below reads it. A report left
  // by an earlier run is deleted first.
  const std::string reportPath = std::string(temporary) + "vellor-window-probe.txt";
  ::DeleteFileA(reportPath.c_str());
  lstrcpynA(request.reportPath, reportPath.c_str(), MAX_PATH);
  DWORD result = 1;
  if (!CallProbe(process, "ProbeWindows", &request, sizeof request, result, error)) return false;
  if (result != 0) {
    error = "the probe could not write its report";
    return false;
  }

  // Cleared only once the probe has succeeded, so a failure leaves the caller's report as it was.
  report = WindowReport();
  std::ifstream in(reportPath);
  std::string line;
  while (std::getline(in, line)) {
    const std::string kind = line.substr(0, line.find('|'));
    if (kind == "popup") {
      // The probe writes popups in index order, so a popup's place in this vector is the number
      // its items carry.
      report.popups.push_back(Fields(line, 3)[2]);
    } else if (kind == "item") {
      const auto f = Fields(line, 7);
      // "item|0|2|100|1|0|Open" becomes popup 0, id 100, enabled, not checked, "Open". The index
      // in f[2] is dropped because the order of the lines already keeps it.
      report.items.push_back(ProbedMenuItem{std::stoi(f[1]), static_cast<UINT>(std::stoul(f[3])),
                                            f[4] == "1", f[5] == "1", f[6]});
    } else if (kind == "button") {
      const auto f = Fields(line, 6);
      report.buttons.push_back(
          ProbedButton{static_cast<UINT>(std::stoul(f[2])), f[3] == "1", f[4] == "1", f[5]});
    } else if (kind == "pane") {
      const auto f = Fields(line, 4);
      report.panes.push_back(ProbedPane{std::stoi(f[2]), f[3]});
    }
  }
  return true;
}

// Each call starts afresh: the probe removes its earlier hook and sets the count back to 0.
bool WatchProgressWindows(HANDLE process, HWND frame, bool abort, std::string& error) {
  ProgressWatchRequest request = {static_cast<DWORD>(reinterpret_cast<UINT_PTR>(frame)),
                                  abort ? 1u : 0u};
  DWORD result = 1;
  if (!CallProbe(process, "WatchProgressWindows", &request, sizeof request, result, error))
    return false;
  if (result != 0) error = "the probe could not hook the program's thread";
  return result == 0;
}

int ProgressWindowsSeen(HANDLE process) {
  std::string error;
  DWORD result = 0;
  // CallProbe always copies a request across, so this export, which ignores its parameter, gets a
  // dummy.
  const DWORD nothing = 0;
  if (!CallProbe(process, "ProgressWindowsSeen", &nothing, sizeof nothing, result, error))
    return -1;
  return static_cast<int>(result);
}

int CurrentProgramCursor(HANDLE process) {
  std::string error;
  DWORD result = 0;
  const DWORD nothing = 0;
  if (!CallProbe(process, "CurrentCursor", &nothing, sizeof nothing, result, error)) return -1;
  return static_cast<int>(result);
}
