/*
 * Loads the grid DLL by a path relative to the running executable and registers it, printing the
 * reason and returning null as soon as either step fails.
 */
#include "bench/BenchGridLibrary.h"

#include <cstdio>
#include <string>

#include "tessel/client/GridLibrary.h"
#include "tests/support/ModulePaths.h"

HMODULE LoadRegisteredGridLibrary() {
  const std::string path = ExecutableFolder() + "\\..\\bin\\tessel.dll";
  HMODULE library = ::LoadLibraryA(path.c_str());
  if (!library) {
    std::printf("tessel.dll not found at %s\n", path.c_str());
    return nullptr;
  }
  HRESULT registered = E_FAIL;
  if (!RegisterGridLibrary(library, &registered) || FAILED(registered)) {
    std::printf("tessel.dll could not be registered\n");
    return nullptr;
  }
  return library;
}
