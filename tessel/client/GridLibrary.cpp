/*
 * Names the grid library and its class key, and registers a loaded library through its own entry
 * point.
 */
#include "tessel/client/GridLibrary.h"

const char kGridClassKey[] = "CLSID\\{6C2E5B10-3D47-4A9E-9F21-0B7D4C8E1A53}";
const char kGridLibraryName[] = "tessel.dll";

BOOL RegisterGridLibrary(HMODULE library, HRESULT* result) {
  using EntryPoint = HRESULT(STDAPICALLTYPE*)();
  auto registerServer = reinterpret_cast<EntryPoint>(
      reinterpret_cast<void*>(::GetProcAddress(library, "DllRegisterServer")));
  if (!registerServer) return FALSE;
  const HRESULT answer = registerServer();
  // A failed registration still returns TRUE; only this answer shows it.
  if (result) *result = answer;
  return TRUE;
}
