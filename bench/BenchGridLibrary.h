#pragma once
// The grid library of this build (bin/tessel.dll beside the benchmarks' folder), loaded and
// registered as the program would register it.
#include <windows.h>

// Null, with the reason printed, when it is missing or cannot be registered.
HMODULE LoadRegisteredGridLibrary();
