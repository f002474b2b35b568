/*
 * Checks the line that traces an interface query: which of the available names it shows, and how
 * it marks a failed query.
 */
#include "platform/component/QueryTraceLine.h"

#include <gtest/gtest.h>

namespace {

// Written out in the braced form expected below, where the first two of the last eight bytes form
// a group of their own.
const GUID kIzelctl = {
    0x6C2E5B12, 0x3D47, 0x4A9E, {0x9F, 0x21, 0x0B, 0x7D, 0x4C, 0x8E, 0x1A, 0x53}};

// An interface name is shown plainly; a class name, or failing both the identifier itself, follows
// a marker. The backslashes in the expected texts keep the marker's question marks and bracket
// from being read as a trigraph.
TEST(QueryTraceLine, NamesTheInterfaceTheClassOrTheIdentifier) {
  const struct {
    QueryTraceNames names;
    bool succeeded;
    const char* line;
  } cases[] = {
      {{std::string("Izelctl"), std::nullopt}, true, "Czelctl - Izelctl\n"},
      {{std::string("IDispatch"), std::nullopt}, false, "Czelctl - IDispatch - failed\n"},
      {{std::nullopt, std::string("zelctl Class")},
       false,
       "Czelctl - (CLSID\?\?\?) zelctl Class - failed\n"},
      {{std::nullopt, std::nullopt},
       false,
       "Czelctl - (CLSID\?\?\?) {6C2E5B12-3D47-4A9E-9F21-0B7D4C8E1A53} - failed\n"},
      {{std::nullopt, std::nullopt},
       true,
       "Czelctl - (CLSID\?\?\?) {6C2E5B12-3D47-4A9E-9F21-0B7D4C8E1A53}\n"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatQueryTraceLine("Czelctl", kIzelctl, c.names, c.succeeded), c.line);
}

}  // namespace
