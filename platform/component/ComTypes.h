#pragma once
// HRESULT, GUID and the variant types for portable code: the system's own on Windows, our
// stand-ins on the host.
#ifdef _WIN32
#include <windows.h>
#include <oleauto.h>
#else
#include "platform/host/HostTypes.h"
#endif
