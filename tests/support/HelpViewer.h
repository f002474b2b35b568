#pragma once
// The help viewer that the system's WinHelp starts for the program, seen from outside.
#include <windows.h>

#include <string>

// Its visible main window, or null after the timeout.
HWND WaitForHelpWindow(DWORD timeoutMs);
// The text it shows, from all of its child windows.
std::string HelpText(HWND help);
// Waits until it shows `expected`; what it showed last goes to `shown`.
bool WaitForHelpText(HWND help, const char* expected, DWORD timeoutMs, std::string& shown);
// A message box of the viewer's process, such as "topic not found", or null.
HWND HelpViewerMessageBox(HWND help);
