#pragma once
// The registry as the registrar script runner sees it: keys named by a root and a path of
// names joined with backslashes. The Windows build writes the real registry; tests use a tree
// of their own.
#include <string>

#include "platform/component/ComTypes.h"
#include "platform/component/RegistryScript.h"

class RegistryAccess {
 public:
  virtual ~RegistryAccess() = default;
  // Creates the key, or opens it when it exists.
  virtual HRESULT CreateKey(RegistryRoot root, const std::string& path) = 0;
  // A string value of an existing key; an empty name is the key's default value.
  virtual HRESULT SetStringValue(RegistryRoot root, const std::string& path,
                                 const std::string& name, const std::string& data) = 0;
  // Deletes the key with everything below it; S_FALSE when there was no such key.
  virtual HRESULT DeleteKeyTree(RegistryRoot root, const std::string& path) = 0;
  // S_FALSE when there was no such value.
  virtual HRESULT DeleteValue(RegistryRoot root, const std::string& path,
                              const std::string& name) = 0;
};
