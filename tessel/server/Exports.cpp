// The four entry points of the component server, exported undecorated through tessel.def.
#include <windows.h>
#include <objbase.h>

#include "platform/component/ComModule.h"

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, LPVOID* object) {
  return ComModule::Instance().GetClassObject(clsid, iid, object);
}

STDAPI DllCanUnloadNow() { return ComModule::Instance().CanUnloadNow(); }

STDAPI DllRegisterServer() { return ComModule::Instance().RegisterServer(); }

STDAPI DllUnregisterServer() { return ComModule::Instance().UnregisterServer(); }
