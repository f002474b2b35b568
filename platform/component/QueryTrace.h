#pragma once
// Writes the diagnostic line of one interface query to the debugger output. It stays in every
// build: it is cheap next to a query and the only trace the library leaves.
#include <windows.h>

void TraceQueryInterface(const char* objectName, REFIID iid, HRESULT result);
