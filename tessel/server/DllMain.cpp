// Entry point of the grid library's module.
#include <windows.h>

#include "platform/component/ComModule.h"
#include "tessel/resources/tessel_h.h"
#include "tessel/server/ObjectTable.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  if (reason == DLL_PROCESS_ATTACH) {
    size_t count = 0;
    ObjectEntry* table = TesselObjectTable(&count);
    ComModule::Instance().Init(instance, table, count, LIBID_TESSELLib);
    ::DisableThreadLibraryCalls(instance);
  } else if (reason == DLL_PROCESS_DETACH) {
    // A non-null reserved pointer means the process is ending rather than unloading us.
    ComModule::Instance().Term(reserved != nullptr);
  }
  return TRUE;
}
