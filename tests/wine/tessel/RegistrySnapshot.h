#pragma once
// A registry subtree as key path -> (value name -> string data), for comparing what
// registration wrote. The unnamed default value has the empty name; paths are relative to
// HKEY_CLASSES_ROOT.
#include <map>
#include <string>

using RegistryValues = std::map<std::string, std::string>;
using RegistrySubtree = std::map<std::string, RegistryValues>;

// Empty when the key does not exist.
RegistrySubtree ReadClassesSubtree(const std::string& path);
bool ClassesKeyExists(const std::string& path);
