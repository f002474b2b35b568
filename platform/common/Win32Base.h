#pragma once
// The Win32 basics (POINT, BOOL, MulDiv, message box constants ...) for portable code:
// the system's own on Windows, our stand-ins on the host.
#ifdef _WIN32
#include <windows.h>
#else
#include "platform/host/Win32Types.h"
#endif
