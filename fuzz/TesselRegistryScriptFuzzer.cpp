// The registrar's script language against arbitrary text. A script that parses is registered
// and unregistered on an in-memory registry; unregistration must leave nothing but keys that
// the script marks NoRemove (and the keys above them).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "FakeRegistry.h"
#include "platform/component/RegistryScriptParser.h"
#include "platform/component/RegistryScriptRunner.h"

namespace {

// Full paths ("HKCR\\a\\b") of every NoRemove key, with the keys above them.
void CollectKept(const std::string& parent, const RegistryScriptKey& key,
                 std::set<std::string>* kept) {
  if (key.removal != KeyRemoval::NoRemove) return;
  const std::string path = parent + "\\" + key.name;
  kept->insert(path);
  for (const RegistryScriptKey& subkey : key.subkeys) CollectKept(path, subkey, kept);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const RegistryScriptParseResult parsed =
      ParseRegistryScript(text, {{"MODULE", "C:\\tessel.dll"}});
  if (!parsed.ok) return 0;
  FakeRegistry registry;
  if (FAILED(RegisterScript(parsed.script, registry))) std::abort();
  UnregisterScript(parsed.script, registry);
  std::set<std::string> kept;
  for (const RegistryScriptRoot& root : parsed.script.roots)
    for (const RegistryScriptKey& key : root.keys)
      CollectKept(RegistryRootName(root.root), key, &kept);
  for (const auto& key : registry.Keys()) {
    if (kept.count(key.first)) continue;
    // A key left above a kept one was created on the way to it.
    bool above = false;
    for (const std::string& k : kept)
      above = above || k.compare(0, key.first.size() + 1, key.first + "\\") == 0;
    if (!above) std::abort();
  }
  return 0;
}
