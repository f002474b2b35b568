/*
 * Keeps a registry in memory as a sorted map from full path, such as "HKCU\A\B", to that key's
 * named values. Each operation first asks Fails, which counts it and may refuse it, so a failed
 * operation changes no key.
 */
#include "FakeRegistry.h"

std::string RegistryRootName(RegistryRoot root) {
  switch (root) {
    case RegistryRoot::ClassesRoot:
      return "HKCR";
    case RegistryRoot::CurrentUser:
      return "HKCU";
    case RegistryRoot::LocalMachine:
      return "HKLM";
    case RegistryRoot::Users:
      return "HKU";
    case RegistryRoot::CurrentConfig:
      return "HKCC";
  }
  return "?";
}

namespace {

std::string FullPath(RegistryRoot root, const std::string& path) {
  return RegistryRootName(root) + "\\" + path;
}

}  // namespace

// Operations count from 0, failed ones included. With m_failFrom at 2 the first two succeed and
// the rest fail; a negative value turns failing off.
bool FakeRegistry::Fails() {
  const int operation = m_operations++;
  return m_failFrom >= 0 && operation >= m_failFrom;
}

HRESULT FakeRegistry::CreateKey(RegistryRoot root, const std::string& path) {
  if (Fails()) return kFakeRegistryFailure;
  // Like the real registry, creating a key creates the keys above it.
  std::string full = FullPath(root, path);
  // The search starts behind the root's backslash, so "HKCU\A\B" adds "HKCU\A" but not "HKCU"
  // itself. Indexing the map leaves the values of an existing key alone.
  for (size_t slash = full.find('\\', RegistryRootName(root).size() + 1);
       slash != std::string::npos; slash = full.find('\\', slash + 1))
    m_keys[full.substr(0, slash)];
  m_keys[full];
  return S_OK;
}

HRESULT FakeRegistry::SetStringValue(RegistryRoot root, const std::string& path,
                                     const std::string& name, const std::string& data) {
  if (Fails()) return kFakeRegistryFailure;
  auto key = m_keys.find(FullPath(root, path));
  // Setting a value doesn't create its key; CreateKey must come first.
  if (key == m_keys.end()) return static_cast<HRESULT>(0x80070002u);
  key->second[name] = data;
  return S_OK;
}

HRESULT FakeRegistry::DeleteKeyTree(RegistryRoot root, const std::string& path) {
  if (Fails()) return kFakeRegistryFailure;
  const std::string full = FullPath(root, path);
  if (!m_keys.erase(full)) return S_FALSE;
  // The closing backslash keeps "HKCU\AB" when "HKCU\A" is deleted. The map is sorted, so the keys
  // below lie side by side and the loop can stop at the first other one.
  const std::string below = full + "\\";
  for (auto key = m_keys.lower_bound(below);
       key != m_keys.end() && key->first.compare(0, below.size(), below) == 0;)
    key = m_keys.erase(key);
  return S_OK;
}

HRESULT FakeRegistry::DeleteValue(RegistryRoot root, const std::string& path,
                                  const std::string& name) {
  if (Fails()) return kFakeRegistryFailure;
  auto key = m_keys.find(FullPath(root, path));
  // A missing key and a missing value both give S_FALSE, which is still a success code.
  if (key == m_keys.end() || !key->second.erase(name)) return S_FALSE;
  return S_OK;
}
