/*
 * Walks a parsed script tree recursively and turns its nodes into calls on a RegistryAccess,
 * handing the path built so far down to the subkeys. Registration passes a failure straight up
 * through the return values, and what it wrote before that point stays, since nothing is rolled
 * back. Removal gathers its failures in one HRESULT shared by the whole walk, so a failed delete
 * does not end it.
 */
#include "platform/component/RegistryScriptRunner.h"

namespace {

// An empty parent marks a top-level key, which must not start with a backslash: "" and "CLSID"
// give "CLSID", and that with "Sub" gives "CLSID\Sub".
std::string JoinPath(const std::string& parent, const std::string& name) {
  return parent.empty() ? name : parent + "\\" + name;
}

HRESULT RegisterKey(RegistryRoot root, const std::string& parent, const RegistryScriptKey& key,
                    RegistryAccess& registry) {
  const std::string path = JoinPath(parent, key.name);
  HRESULT hr = S_OK;
  if (key.removal == KeyRemoval::ForceRemove) {
    hr = registry.DeleteKeyTree(root, path);
    if (FAILED(hr)) return hr;
  }
  hr = registry.CreateKey(root, path);
  if (FAILED(hr)) return hr;
  if (key.defaultValue) {
    hr = registry.SetStringValue(root, path, std::string(), *key.defaultValue);
    if (FAILED(hr)) return hr;
  }
  for (const RegistryScriptValue& value : key.values) {
    hr = registry.SetStringValue(root, path, value.name, value.data);
    if (FAILED(hr)) return hr;
  }
  for (const RegistryScriptKey& subkey : key.subkeys) {
    hr = RegisterKey(root, path, subkey, registry);
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

// A later failure or success never replaces the stored one.
void Remember(HRESULT hr, HRESULT* first) {
  if (FAILED(hr) && SUCCEEDED(*first)) *first = hr;
}

void UnregisterKey(RegistryRoot root, const std::string& parent, const RegistryScriptKey& key,
                   RegistryAccess& registry, HRESULT* first) {
  const std::string path = JoinPath(parent, key.name);
  // Deleting the tree takes the subkeys along, so the walk ends here; a NoRemove key below a
  // deleted key is therefore not spared.
  if (key.removal != KeyRemoval::NoRemove) {
    Remember(registry.DeleteKeyTree(root, path), first);
    return;
  }
  for (const RegistryScriptValue& value : key.values)
    Remember(registry.DeleteValue(root, path, value.name), first);
  for (const RegistryScriptKey& subkey : key.subkeys)
    UnregisterKey(root, path, subkey, registry, first);
}

}  // namespace

HRESULT RegisterScript(const RegistryScript& script, RegistryAccess& registry) {
  for (const RegistryScriptRoot& root : script.roots) {
    for (const RegistryScriptKey& key : root.keys) {
      const HRESULT hr = RegisterKey(root.root, std::string(), key, registry);
      if (FAILED(hr)) return hr;
    }
  }
  return S_OK;
}

HRESULT UnregisterScript(const RegistryScript& script, RegistryAccess& registry) {
  HRESULT first = S_OK;
  for (const RegistryScriptRoot& root : script.roots)
    for (const RegistryScriptKey& key : root.keys)
      UnregisterKey(root.root, std::string(), key, registry, &first);
  return first;
}
