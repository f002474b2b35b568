#pragma once
// The diagnostic line written for every interface query:
//   "<class> - <interface name> - failed\n"
// where the interface name is the registered interface name, else "(CLSID???) " followed by
// the registered class name of the identifier or, failing that, the identifier itself.
#include <optional>
#include <string>

#include "platform/component/ComTypes.h"

struct QueryTraceNames {
  std::optional<std::string> interfaceName;  // default value of Interface\{iid}
  std::optional<std::string> className;      // default value of CLSID\{iid}
};

std::string FormatQueryTraceLine(const char* objectName, const GUID& iid,
                                 const QueryTraceNames& names, bool succeeded);
