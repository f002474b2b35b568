/*
 * Serves classes from an object table: a request is matched by CLSID, the entry's factory is made
 * on first use, and registration runs each entry's resource script before the type library is
 * registered. Init must come first, since it sets the table and the critical sections that the
 * other calls use; Term gives back the cached factories and type information. Live objects,
 * outside references to factories and LockServer calls share one interlocked count, and unloading
 * is agreed to when it is zero.
 */
#include "platform/component/ComModule.h"

#include <cstring>
#include <map>
#include <new>
#include <string_view>

#include "platform/component/ClassFactory.h"
#include "platform/component/RegistryScriptParser.h"
#include "platform/component/RegistryScriptRunner.h"
#include "platform/component/WideText.h"
#include "platform/component/Win32Registry.h"

ComModule& ComModule::Instance() {
  static ComModule module;
  return module;
}

void ComModule::Init(HINSTANCE instance, ObjectEntry* table, size_t tableSize,
                     const GUID& typeLibrary) {
  m_instance = instance;
  m_table = table;
  m_tableSize = tableSize;
  m_typeLibrary = typeLibrary;
  m_lockCount = 0;
  m_factoryLock.Init();
  m_typeInfoLock.Init();
  m_registrationLock.Init();
}

void ComModule::Term(bool processTerminating) {
  for (size_t i = 0; i < m_tableSize; ++i) {
    // Entries whose class was never asked for have no factory. Clearing the pointer after the
    // release keeps a second Term from releasing it again.
    if (!m_table[i].factory) continue;
    m_table[i].factory->Release();
    m_table[i].factory = nullptr;
  }
  // At process exit oleaut32 may already be gone; the memory goes with the process anyway.
  if (!processTerminating) {
    for (size_t i = 0; i < m_typeInfoCount; ++i) m_typeInfos[i].info->Release();
    if (m_typeLib) m_typeLib->Release();
  }
  m_typeInfoCount = 0;
  m_typeLib = nullptr;
  m_factoryLock.Term();
  m_typeInfoLock.Term();
  m_registrationLock.Term();
}

HRESULT ComModule::GetClassObject(REFCLSID clsid, REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  for (size_t i = 0; i < m_tableSize; ++i) {
    ObjectEntry& entry = m_table[i];
    if (std::memcmp(entry.clsid, &clsid, sizeof(CLSID)) != 0) continue;
    if (!entry.factory) {
      CriticalSectionLock guard(m_factoryLock);
      // Another thread may have made the factory while this one waited for the lock, so the
      // pointer is tested again before a second one is created.
      if (!entry.factory) {
        // The new factory's initial count of one belongs to the table entry and is released in
        // Term; the caller's reference comes from the QueryInterface below.
        ClassFactory* factory = new (std::nothrow) ClassFactory(entry.create);
        if (!factory) return E_OUTOFMEMORY;
        ::InterlockedExchangePointer(reinterpret_cast<void* volatile*>(&entry.factory),
                                     static_cast<IClassFactory*>(factory));
      }
    }
    return entry.factory->QueryInterface(iid, object);
  }
  return CLASS_E_CLASSNOTAVAILABLE;
}

HRESULT ComModule::CanUnloadNow() const { return LockCount() == 0 ? S_OK : S_FALSE; }

HRESULT ComModule::RegisterServer() {
  CriticalSectionLock guard(m_registrationLock);
  for (size_t i = 0; i < m_tableSize; ++i) {
    // The first failure ends registration; entries already registered stay so.
    const HRESULT hr = RunScript(m_table[i].registryScript, true);
    if (FAILED(hr)) return hr;
  }
  return RegisterTypeLibrary();
}

HRESULT ComModule::UnregisterServer() {
  CriticalSectionLock guard(m_registrationLock);
  // Results are ignored so that one failing script does not keep the remaining entries from being
  // removed.
  for (size_t i = 0; i < m_tableSize; ++i) RunScript(m_table[i].registryScript, false);
  return S_OK;
}

LONG ComModule::Lock() { return ::InterlockedIncrement(&m_lockCount); }

LONG ComModule::Unlock() { return ::InterlockedDecrement(&m_lockCount); }

LONG ComModule::LockCount() const { return m_lockCount; }

HRESULT ComModule::GetTypeInfo(REFGUID guid, ITypeInfo** info) {
  if (!info) return E_POINTER;
  *info = nullptr;
  // Held through the search and the load, so that two threads cannot both load the library or fill
  // the same slot.
  CriticalSectionLock guard(m_typeInfoLock);
  for (size_t i = 0; i < m_typeInfoCount; ++i) {
    if (std::memcmp(&m_typeInfos[i].guid, &guid, sizeof(GUID)) != 0) continue;
    *info = m_typeInfos[i].info;
    (*info)->AddRef();
    return S_OK;
  }
  // A failure is not remembered: the library may be registered later.
  if (!m_typeLib) {
    const HRESULT hr = ::LoadRegTypeLib(m_typeLibrary, 1, 0, LOCALE_NEUTRAL, &m_typeLib);
    if (FAILED(hr)) {
      m_typeLib = nullptr;
      return hr;
    }
  }
  ITypeInfo* loaded = nullptr;
  const HRESULT hr = m_typeLib->GetTypeInfoOfGuid(guid, &loaded);
  if (FAILED(hr)) return hr;
  // With all four slots taken, the type information is still returned, but it is not cached and
  // the next request asks the library again.
  if (m_typeInfoCount < kTypeInfoSlots) {
    // The cache keeps the reference that came from the library; the AddRef below makes the one the
    // caller releases.
    m_typeInfos[m_typeInfoCount++] = CachedTypeInfo{guid, loaded};
    loaded->AddRef();
  }
  *info = loaded;
  return S_OK;
}

std::wstring ComModule::ModulePath() const {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        ::GetModuleFileNameW(m_instance, &path[0], static_cast<DWORD>(path.size()));
    if (length == 0) return std::wstring();
    // A truncated path comes back with a length equal to the buffer size, so only a smaller length
    // is a complete path. Otherwise the buffer doubles, from 260 to 520 characters and so on.
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

HRESULT ComModule::RunScript(UINT resource, bool registering) {
  HRSRC found = ::FindResourceW(m_instance, MAKEINTRESOURCEW(resource), L"REGISTRY");
  HGLOBAL loaded = found ? ::LoadResource(m_instance, found) : nullptr;
  const void* bytes = loaded ? ::LockResource(loaded) : nullptr;
  if (!bytes) return HRESULT_FROM_WIN32(ERROR_RESOURCE_DATA_NOT_FOUND);
  const std::string_view text(static_cast<const char*>(bytes), ::SizeofResource(m_instance, found));
  // Scripts can refer to the module's own path, in UTF-8, by the name MODULE.
  const std::map<std::string, std::string> variables = {{"MODULE", Utf8FromWide(ModulePath())}};
  const RegistryScriptParseResult parsed = ParseRegistryScript(text, variables);
  if (!parsed.ok) return HRESULT_FROM_WIN32(ERROR_INVALID_DATA);
  Win32Registry registry;
  return registering ? RegisterScript(parsed.script, registry)
                     : UnregisterScript(parsed.script, registry);
}

HRESULT ComModule::RegisterTypeLibrary() {
  std::wstring path = ModulePath();
  ITypeLib* library = nullptr;
  // REGKIND_NONE loads the library without registering it, which leaves that to the explicit call
  // below, where the help folder is given too.
  HRESULT hr = ::LoadTypeLibEx(path.c_str(), REGKIND_NONE, &library);
  if (FAILED(hr)) {
    // A type library file beside the module, by the module's name.
    const size_t stop = path.find_last_of(L'.');
    // For example, C:\App\server.dll becomes C:\App\server.tlb.
    path = (stop == std::wstring::npos ? path : path.substr(0, stop)) + L".tlb";
    hr = ::LoadTypeLibEx(path.c_str(), REGKIND_NONE, &library);
    if (FAILED(hr)) return hr;
  }
  // Here path names whichever file supplied the library, so that file is registered and its folder
  // becomes the help folder.
  const size_t slash = path.find_last_of(L"\\/");
  std::wstring helpFolder = slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
  hr = ::RegisterTypeLib(library, &path[0], &helpFolder[0]);
  library->Release();
  return hr;
}
