/*
 * Declares the RegistryAccess implementation that edits the live registry. It adds no fields, so
 * each call names its root and path in full.
 */
#pragma once
// The registrar's view of the real registry (advapi32).
#include "platform/component/RegistryAccess.h"

class Win32Registry : public RegistryAccess {
 public:
  HRESULT CreateKey(RegistryRoot root, const std::string& path) override;
  HRESULT SetStringValue(RegistryRoot root, const std::string& path, const std::string& name,
                         const std::string& data) override;
  HRESULT DeleteKeyTree(RegistryRoot root, const std::string& path) override;
  HRESULT DeleteValue(RegistryRoot root, const std::string& path, const std::string& name) override;
};
