#pragma once
// The component server's module: its instance handle, its object table with the lazily made
// class factories, the library-wide lock count, registration by script and the type library.
//
// The module's shared state is guarded by three critical sections: one for making class
// factories, one for loading type information, one that keeps registration and unregistration
// from running into each other.
#include <windows.h>
#include <oaidl.h>

#include <string>

#include "platform/component/CriticalSection.h"
#include "platform/component/ObjectEntry.h"

class ComModule {
 public:
  static ComModule& Instance();

  // From DllMain: process attach and detach.
  void Init(HINSTANCE instance, ObjectEntry* table, size_t tableSize, const GUID& typeLibrary);
  void Term(bool processTerminating);

  HRESULT GetClassObject(REFCLSID clsid, REFIID iid, void** object);
  HRESULT CanUnloadNow() const;
  HRESULT RegisterServer();
  HRESULT UnregisterServer();

  // Atomic: factories may be asked for on any thread.
  LONG Lock();
  LONG Unlock();
  LONG LockCount() const;

  // Type information from the registered type library (version 1.0), loaded on first use.
  HRESULT GetTypeInfo(REFGUID guid, ITypeInfo** info);

  HINSTANCE Handle() const { return m_instance; }
  std::wstring ModulePath() const;

 private:
  ComModule() = default;
  HRESULT RunScript(UINT resource, bool registering);
  HRESULT RegisterTypeLibrary();

  static constexpr size_t kTypeInfoSlots = 4;
  struct CachedTypeInfo {
    GUID guid;
    ITypeInfo* info;
  };

  HINSTANCE m_instance = nullptr;
  ObjectEntry* m_table = nullptr;
  size_t m_tableSize = 0;
  GUID m_typeLibrary{};
  volatile LONG m_lockCount = 0;

  CriticalSection m_factoryLock;
  CriticalSection m_typeInfoLock;
  CriticalSection m_registrationLock;

  ITypeLib* m_typeLib = nullptr;
  CachedTypeInfo m_typeInfos[kTypeInfoSlots] = {};
  size_t m_typeInfoCount = 0;
};
