/*
 * Loads tessel.dll from beside the test program and forwards calls to its four exports. The
 * constructor either resolves all of them or gives the module up, and each forwarding method
 * checks the module first. The fixture builds on this: it registers the library, then starts COM,
 * and ends COM again after the test.
 */
#include "TesselLibrary.h"

#include "tests/support/ModulePaths.h"

namespace {

template <class Function>
void Resolve(HMODULE module, const char* name, Function* function) {
  *function = reinterpret_cast<Function>(reinterpret_cast<void*>(::GetProcAddress(module, name)));
}

}  // namespace

TesselLibrary::TesselLibrary() {
  m_module = ::LoadLibraryA(BesideExecutable("tessel.dll").c_str());
  if (!m_module) return;
  Resolve(m_module, "DllGetClassObject", &m_getClassObject);
  Resolve(m_module, "DllCanUnloadNow", &m_canUnloadNow);
  Resolve(m_module, "DllRegisterServer", &m_register);
  Resolve(m_module, "DllUnregisterServer", &m_unregister);
  // All or nothing: a non-null m_module guarantees four usable pointers, so the methods need no
  // other check.
  if (!m_getClassObject || !m_canUnloadNow || !m_register || !m_unregister) {
    ::FreeLibrary(m_module);
    m_module = nullptr;
  }
}

TesselLibrary::~TesselLibrary() {
  if (m_module) ::FreeLibrary(m_module);
}

// Needs a loaded library: for a null module the system reports the path of the executable.
std::string TesselLibrary::Path() const {
  char path[MAX_PATH] = {};
  ::GetModuleFileNameA(m_module, path, MAX_PATH);
  return path;
}

std::string TesselLibrary::Folder() const {
  const std::string path = Path();
  return path.substr(0, path.find_last_of('\\'));
}

// A library that did not load answers every call with this failure rather than a crash.
const HRESULT kNotLoaded = HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND);

HRESULT TesselLibrary::GetClassObject(REFCLSID clsid, REFIID iid, void** object) const {
  return m_module ? m_getClassObject(clsid, iid, object) : kNotLoaded;
}

HRESULT TesselLibrary::CanUnloadNow() const { return m_module ? m_canUnloadNow() : kNotLoaded; }

HRESULT TesselLibrary::Register() const { return m_module ? m_register() : kNotLoaded; }

HRESULT TesselLibrary::Unregister() const { return m_module ? m_unregister() : kNotLoaded; }

void RegisteredLibraryTest::SetUp() {
  ASSERT_TRUE(library.Loaded()) << "tessel.dll with its four exports, beside the test program";
  ASSERT_EQ(library.Register(), S_OK);
  ASSERT_EQ(::CoInitialize(nullptr), S_OK);
  // Reached only once COM has started, so TearDown never ends an apartment that SetUp did not
  // open.
  m_comUp = true;
}

void RegisteredLibraryTest::TearDown() {
  if (m_comUp) ::CoUninitialize();
}
