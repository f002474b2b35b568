#pragma once
// What a client of the grid library needs to find it in the registry and register it: the
// program's start-up check and the tests that drive the program.
#include <windows.h>

// The class key of the grid control under HKEY_CLASSES_ROOT.
extern const char kGridClassKey[];
extern const char kGridLibraryName[];

// Calls the library's "DllRegisterServer" once; FALSE when the library has no such entry
// point. Its answer goes to `result` when asked for.
BOOL RegisterGridLibrary(HMODULE library, HRESULT* result = nullptr);
