#pragma once
// tessel.dll as a client sees it: loaded beside the test program, its four entry points, and
// a fixture base that makes sure it is registered and COM is up on the test's thread.
#include <gtest/gtest.h>
#include <windows.h>
#include <objbase.h>

#include <string>

class TesselLibrary {
 public:
  TesselLibrary();
  ~TesselLibrary();
  TesselLibrary(const TesselLibrary&) = delete;
  TesselLibrary& operator=(const TesselLibrary&) = delete;

  bool Loaded() const { return m_module != nullptr; }
  // The path as the system reports it for the loaded module: what registration writes.
  std::string Path() const;
  std::string Folder() const;

  // Each call fails with HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND) when the library did not load.
  HRESULT GetClassObject(REFCLSID clsid, REFIID iid, void** object) const;
  HRESULT CanUnloadNow() const;
  HRESULT Register() const;
  HRESULT Unregister() const;

 private:
  HMODULE m_module = nullptr;
  HRESULT(STDAPICALLTYPE* m_getClassObject)(REFCLSID, REFIID, void**) = nullptr;
  HRESULT(STDAPICALLTYPE* m_canUnloadNow)() = nullptr;
  HRESULT(STDAPICALLTYPE* m_register)() = nullptr;
  HRESULT(STDAPICALLTYPE* m_unregister)() = nullptr;
};

// Registers the library before each test and runs the test in a single-threaded apartment.
class RegisteredLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  TesselLibrary library;

 private:
  bool m_comUp = false;
};
