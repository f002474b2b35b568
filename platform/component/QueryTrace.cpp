/*
 * Looks up a readable name for the identifier in the registry and sends the finished line to the
 * debugger. A missing name is no error, since the formatter has a fallback for it.
 */
#include "platform/component/QueryTrace.h"

#include <optional>
#include <string>

#include "platform/component/GuidText.h"
#include "platform/component/QueryTraceLine.h"

namespace {

std::optional<std::string> DefaultValueOf(const std::string& keyPath) {
  HKEY key = nullptr;
  if (::RegOpenKeyExA(HKEY_CLASSES_ROOT, keyPath.c_str(), 0, KEY_QUERY_VALUE, &key) !=
      ERROR_SUCCESS)
    return std::nullopt;
  char value[256] = {};
  // One byte of the zeroed buffer is held back, so data stored without a terminator still ends in
  // a null. Data longer than 255 bytes fails the query and counts as no name.
  DWORD size = sizeof value - 1;
  DWORD type = 0;
  const LONG status =
      ::RegQueryValueExA(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
  ::RegCloseKey(key);
  if (status != ERROR_SUCCESS || type != REG_SZ) return std::nullopt;
  return std::string(value);
}

}  // namespace

void TraceQueryInterface(const char* objectName, REFIID iid, HRESULT result) {
  const std::string id = FormatGuid(iid);
  QueryTraceNames names;
  names.interfaceName = DefaultValueOf("Interface\\" + id);
  // The class is looked up only when no interface name was found, because the line would not use
  // it otherwise.
  if (!names.interfaceName) names.className = DefaultValueOf("CLSID\\" + id);
  const std::string line = FormatQueryTraceLine(objectName, iid, names, SUCCEEDED(result));
  ::OutputDebugStringA(line.c_str());
}
