#pragma once
// Reads the menus, the tool bar and the status bar of the program under test from inside it:
// the probe library (gui_window_probe.dll, beside the test) is loaded into the program and run
// on a thread of its own there.
#include <windows.h>

#include <string>
#include <vector>

struct ProbedMenuItem {
  int popup = 0;
  UINT id = 0;  // 0 for a separator
  bool enabled = false;
  bool checked = false;
  std::string text;  // a tab written as \t
};

struct ProbedButton {
  UINT id = 0;  // 0 for a separator
  bool enabled = false;
  bool checked = false;
  std::string tip;
};

struct ProbedPane {
  int rightEdge = 0;
  std::string text;
};

struct WindowReport {
  std::vector<std::string> popups;
  std::vector<ProbedMenuItem> items;
  std::vector<ProbedButton> buttons;
  std::vector<ProbedPane> panes;
  // The items of one popup, in order.
  std::vector<ProbedMenuItem> ItemsOf(int popup) const;
  const ProbedMenuItem* Item(UINT id) const;
};

// False when the probe could not be run; `error` says why.
bool ProbeProgramWindows(HANDLE process, HWND frame, WindowReport& report, std::string& error);

// From now on counts the colour map's progress windows the program opens; with `abort` it
// presses each one's Abort button at once.
bool WatchProgressWindows(HANDLE process, HWND frame, bool abort, std::string& error);
// The progress windows opened since the watch began; -1 when the probe cannot be asked.
int ProgressWindowsSeen(HANDLE process);
// The cursor on the screen as the program knows it: 1 for the system's cross, 112 or 114 for the
// program's cursor of that resource id, 0 for another; -1 when the probe cannot be asked.
int CurrentProgramCursor(HANDLE process);
// Drops the file on the program's main window, as the shell does.
bool DropFileOnProgram(HANDLE process, HWND frame, const std::string& path, std::string& error);
