#pragma once
// Where the program finds the grid component, and how it registers it.
#include <windows.h>

// The class key of the grid control under HKEY_CLASSES_ROOT.
extern const char kGridClassKey[];
extern const char kGridLibraryName[];

BOOL IsGridComponentRegistered();
// Loads the grid library from the program's own folder or else the system folder, never from
// the current directory or the PATH, so that a library planted there is not run. Null when it
// is in neither.
HMODULE LoadGridLibrary();
// Calls the library's "DllRegisterServer" once, ignoring its result; FALSE when the library
// has no such entry point.
BOOL RegisterGridLibrary(HMODULE library);
