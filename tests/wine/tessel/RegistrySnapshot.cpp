/*
 * Copies a part of HKEY_CLASSES_ROOT into nested maps. ReadClassesSubtree opens the top key and
 * ReadKey descends from it, adding each key under its full path to one shared tree.
 */
#include "RegistrySnapshot.h"

#include <windows.h>

#include <vector>

namespace {

void ReadKey(HKEY key, const std::string& path, RegistrySubtree* tree) {
  // Indexing creates the entry, so a key without values still appears in the tree.
  RegistryValues& values = (*tree)[path];
  for (DWORD i = 0;; ++i) {
    char name[256];
    // Set anew for each value, because the call replaces the buffer size with the length found.
    DWORD nameLength = sizeof name;
    std::vector<BYTE> data(4096);
    DWORD dataSize = static_cast<DWORD>(data.size());
    DWORD type = 0;
    if (::RegEnumValueA(key, i, name, &nameLength, nullptr, &type, data.data(), &dataSize) !=
        ERROR_SUCCESS)
      break;
    // Reading up to the first null drops the terminator that dataSize may count.
    std::string text =
        type == REG_SZ ? std::string(reinterpret_cast<char*>(data.data())) : "<not a string>";
    values[std::string(name, nameLength)] = text;
  }
  for (DWORD i = 0;; ++i) {
    char name[256];
    DWORD nameLength = sizeof name;
    if (::RegEnumKeyExA(key, i, name, &nameLength, nullptr, nullptr, nullptr, nullptr) !=
        ERROR_SUCCESS)
      break;
    HKEY child = nullptr;
    // A subkey that cannot be opened is left out, and its siblings are still read.
    if (::RegOpenKeyExA(key, name, 0, KEY_READ, &child) != ERROR_SUCCESS) continue;
    ReadKey(child, path + "\\" + std::string(name, nameLength), tree);
    ::RegCloseKey(child);
  }
}

}  // namespace

RegistrySubtree ReadClassesSubtree(const std::string& path) {
  RegistrySubtree tree;
  HKEY key = nullptr;
  if (::RegOpenKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
    return tree;
  ReadKey(key, path, &tree);
  ::RegCloseKey(key);
  return tree;
}

bool ClassesKeyExists(const std::string& path) {
  HKEY key = nullptr;
  if (::RegOpenKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
    return false;
  ::RegCloseKey(key);
  return true;
}
