/*
 * Finds out whether the grid control is registered and loads its library from disk. The two are
 * independent: the check reads only the registry, while the load tries the program's folder and
 * then the system folder.
 */
#include "vellor/shell/GridComponent.h"

#include <string>

namespace {

std::string ProgramFolder() {
  char path[MAX_PATH] = {};
  const DWORD length = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
  // A length equal to the buffer size means the path was cut off; it counts as a failure, and the
  // empty result makes LoadGridLibrary skip this folder.
  if (length == 0 || length >= MAX_PATH) return std::string();
  std::string folder(path, length);
  const size_t separator = folder.find_last_of("\\/");
  // The separator is dropped too: "C:\Tools\app.exe" gives "C:\Tools", to which the caller adds
  // its own backslash.
  return separator == std::string::npos ? std::string() : folder.substr(0, separator);
}

std::string SystemFolder() {
  char path[MAX_PATH] = {};
  const UINT length = ::GetSystemDirectoryA(path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return std::string();
  return std::string(path, length);
}

}  // namespace

// That the key opens is the whole test; the library it points to is not looked at.
BOOL IsGridComponentRegistered() {
  HKEY key = nullptr;
  if (::RegOpenKeyExA(HKEY_CLASSES_ROOT, kGridClassKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
    return FALSE;
  ::RegCloseKey(key);
  return TRUE;
}

HMODULE LoadGridLibrary() {
  for (const std::string& folder : {ProgramFolder(), SystemFolder()}) {
    if (folder.empty()) continue;
    const std::string path = folder + "\\" + kGridLibraryName;
    // By its full path; the library's own imports are looked for beside it first.
    if (HMODULE library = ::LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH))
      return library;
  }
  return nullptr;
}
