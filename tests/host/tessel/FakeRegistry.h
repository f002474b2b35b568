#pragma once
// An in-memory registry for the registrar tests: keys by root and path, string values by name
// (the empty name is the default value). It can be made to fail from a given operation on.
#include <map>
#include <string>

#include "platform/component/RegistryAccess.h"

class FakeRegistry : public RegistryAccess {
 public:
  using Values = std::map<std::string, std::string>;
  // "HKCR\\path" -> values; every existing key has an entry.
  using Tree = std::map<std::string, Values>;

  HRESULT CreateKey(RegistryRoot root, const std::string& path) override;
  HRESULT SetStringValue(RegistryRoot root, const std::string& path, const std::string& name,
                         const std::string& data) override;
  HRESULT DeleteKeyTree(RegistryRoot root, const std::string& path) override;
  HRESULT DeleteValue(RegistryRoot root, const std::string& path, const std::string& name) override;

  const Tree& Keys() const { return m_keys; }
  bool HasKey(const std::string& fullPath) const { return m_keys.count(fullPath) != 0; }
  // Operations from this one on (counted from 0) fail.
  void FailFrom(int operation) { m_failFrom = operation; }
  int Operations() const { return m_operations; }

 private:
  bool Fails();

  Tree m_keys;
  int m_operations = 0;
  int m_failFrom = -1;
};

// "HKCR", "HKCU" ...: how the fake registry writes a root in its full paths.
std::string RegistryRootName(RegistryRoot root);

constexpr HRESULT kFakeRegistryFailure = static_cast<HRESULT>(0x80070005u);  // access denied
