#pragma once
// Where the program finds the grid component, and how it registers it.
#include <windows.h>

#include "tessel/client/GridLibrary.h"

BOOL IsGridComponentRegistered();
// Loads the grid library from the program's own folder or else the system folder, never from
// the current directory or the PATH, so that a library planted there is not run. Null when it
// is in neither.
HMODULE LoadGridLibrary();
