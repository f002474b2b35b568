#pragma once
// A registrar script, parsed: the keys to write below each root key, with their default
// values, named values and subkeys, and how each key behaves on removal.
#include <optional>
#include <string>
#include <vector>

enum class RegistryRoot { ClassesRoot, CurrentUser, LocalMachine, Users, CurrentConfig };

enum class KeyRemoval {
  Normal,       // created on registration, deleted with its subtree on unregistration
  NoRemove,     // never deleted; only what the script lists below it is removed
  ForceRemove,  // deleted with its subtree before it is written, and on unregistration
};

struct RegistryScriptValue {
  std::string name;  // a named value ("val name = s '...'")
  std::string data;  // always a string value
};

struct RegistryScriptKey {
  std::string name;
  KeyRemoval removal = KeyRemoval::Normal;
  std::optional<std::string> defaultValue;
  std::vector<RegistryScriptValue> values;
  std::vector<RegistryScriptKey> subkeys;
};

struct RegistryScriptRoot {
  RegistryRoot root = RegistryRoot::ClassesRoot;
  std::vector<RegistryScriptKey> keys;
};

struct RegistryScript {
  std::vector<RegistryScriptRoot> roots;
};
