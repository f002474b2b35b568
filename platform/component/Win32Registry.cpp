/*
 * Carries out registry edits with the wide-character Windows calls, turning UTF-8 paths, names and
 * data into UTF-16 on the way. Each method maps its root to a predefined key, works on the path
 * below it and returns the Win32 status as an HRESULT. Opened keys sit in a guard object that
 * closes them on every return path. The two deleting methods answer S_FALSE when their target is
 * not there, so a removal can be repeated.
 */
#include "platform/component/Win32Registry.h"

#include <windows.h>

#include <vector>

#include "platform/component/WideText.h"

namespace {

HKEY RootKey(RegistryRoot root) {
  switch (root) {
    case RegistryRoot::ClassesRoot:
      return HKEY_CLASSES_ROOT;
    case RegistryRoot::CurrentUser:
      return HKEY_CURRENT_USER;
    case RegistryRoot::LocalMachine:
      return HKEY_LOCAL_MACHINE;
    case RegistryRoot::Users:
      return HKEY_USERS;
    case RegistryRoot::CurrentConfig:
      return HKEY_CURRENT_CONFIG;
  }
  return HKEY_CLASSES_ROOT;
}

// Owns one key handle and closes it at the end of the scope. Copying is barred because two owners
// would close the same handle twice.
class OpenKey {
 public:
  OpenKey() = default;
  ~OpenKey() {
    if (m_key) ::RegCloseKey(m_key);
  }
  OpenKey(const OpenKey&) = delete;
  OpenKey& operator=(const OpenKey&) = delete;
  HKEY* Receive() { return &m_key; }
  HKEY Get() const { return m_key; }

 private:
  HKEY m_key = nullptr;
};

// Deletes the subkeys of key first: a key with subkeys cannot be deleted on every system.
LONG DeleteTree(HKEY parent, const std::wstring& name) {
  OpenKey key;
  LONG status = ::RegOpenKeyExW(parent, name.c_str(), 0, KEY_READ | KEY_WRITE, key.Receive());
  if (status != ERROR_SUCCESS) return status;
  // Asks for index 0 on every pass: deleting a child moves the remaining ones down, so a rising
  // index would skip some. The first child that cannot be deleted ends the whole removal.
  for (;;) {
    // A key name has at most 255 characters, which leaves room here for the terminating null.
    std::vector<wchar_t> child(256);
    DWORD length = static_cast<DWORD>(child.size());
    status =
        ::RegEnumKeyExW(key.Get(), 0, child.data(), &length, nullptr, nullptr, nullptr, nullptr);
    if (status == ERROR_NO_MORE_ITEMS) break;
    if (status != ERROR_SUCCESS) return status;
    status = DeleteTree(key.Get(), std::wstring(child.data(), length));
    if (status != ERROR_SUCCESS) return status;
  }
  return ::RegDeleteKeyW(parent, name.c_str());
}

}  // namespace

HRESULT Win32Registry::CreateKey(RegistryRoot root, const std::string& path) {
  OpenKey key;
  const LONG status = ::RegCreateKeyExW(RootKey(root), WideFromUtf8(path).c_str(), 0, nullptr, 0,
                                        KEY_READ | KEY_WRITE, nullptr, key.Receive(), nullptr);
  return HRESULT_FROM_WIN32(status);
}

HRESULT Win32Registry::SetStringValue(RegistryRoot root, const std::string& path,
                                      const std::string& name, const std::string& data) {
  OpenKey key;
  // The key must already exist; only CreateKey makes one.
  LONG status =
      ::RegOpenKeyExW(RootKey(root), WideFromUtf8(path).c_str(), 0, KEY_SET_VALUE, key.Receive());
  if (status != ERROR_SUCCESS) return HRESULT_FROM_WIN32(status);
  const std::wstring wideData = WideFromUtf8(data);
  const std::wstring wideName = WideFromUtf8(name);
  // A null name addresses the key's default value. The size is in bytes and includes the
  // terminating null: "abc" gives (3 + 1) * 2 = 8.
  status = ::RegSetValueExW(key.Get(), name.empty() ? nullptr : wideName.c_str(), 0, REG_SZ,
                            reinterpret_cast<const BYTE*>(wideData.c_str()),
                            static_cast<DWORD>((wideData.size() + 1) * sizeof(wchar_t)));
  return HRESULT_FROM_WIN32(status);
}

HRESULT Win32Registry::DeleteKeyTree(RegistryRoot root, const std::string& path) {
  const LONG status = DeleteTree(RootKey(root), WideFromUtf8(path));
  if (status == ERROR_FILE_NOT_FOUND) return S_FALSE;
  return HRESULT_FROM_WIN32(status);
}

HRESULT Win32Registry::DeleteValue(RegistryRoot root, const std::string& path,
                                   const std::string& name) {
  OpenKey key;
  LONG status =
      ::RegOpenKeyExW(RootKey(root), WideFromUtf8(path).c_str(), 0, KEY_SET_VALUE, key.Receive());
  if (status == ERROR_SUCCESS)
    status = ::RegDeleteValueW(key.Get(), name.empty() ? nullptr : WideFromUtf8(name).c_str());
  if (status == ERROR_FILE_NOT_FOUND) return S_FALSE;
  return HRESULT_FROM_WIN32(status);
}
