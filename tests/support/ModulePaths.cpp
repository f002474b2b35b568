/*
 * Builds Windows paths from the running executable's location or from an environment variable
 * holding a Unix path.
 */
#include "tests/support/ModulePaths.h"

#include <windows.h>

#include <cstdlib>

std::string ExecutableFolder() {
  char path[MAX_PATH] = {};
  ::GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder(path);
  const size_t slash = folder.find_last_of("\\/");
  return slash == std::string::npos ? std::string(".") : folder.substr(0, slash);
}

std::string BesideExecutable(const char* fileName) { return ExecutableFolder() + "\\" + fileName; }

std::string WindowsPathFromEnvironment(const char* variable) {
  const char* value = std::getenv(variable);
  // An unset and an empty variable both give an empty path.
  if (!value || !*value) return std::string();
  std::string path(value);
  // An absolute Unix path gets Wine's root drive: /home/a becomes Z:\home\a.
  if (path[0] == '/') path = "Z:" + path;
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}
