/*
 * Builds the line from names already looked up, without touching the registry itself.
 */
#include "platform/component/QueryTraceLine.h"

#include "platform/component/GuidText.h"

std::string FormatQueryTraceLine(const char* objectName, const GUID& iid,
                                 const QueryTraceNames& names, bool succeeded) {
  std::string line = objectName;
  line += " - ";
  if (names.interfaceName) {
    line += *names.interfaceName;
  } else {
    line += "(CLSID\?\?\?) ";
    line += names.className ? *names.className : FormatGuid(iid);
  }
  if (!succeeded) line += " - failed";
  line += "\n";
  return line;
}
