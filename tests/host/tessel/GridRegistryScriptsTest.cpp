// The grid library's two registrar scripts, as they ship, write exactly the entries of the
// control and of its property page, and unregistration leaves only CLSID.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "FakeRegistry.h"
#include "platform/component/RegistryScriptParser.h"
#include "platform/component/RegistryScriptRunner.h"

namespace {

// The value given to the scripts' MODULE variable. Its path contains a space, so the expected
// entries also show that the path arrives whole and without added quotes.
const char kModule[] = "C:\\Program Files\\Vellor\\tessel.dll";

// Reads a script from the resource directory set by the build and parses it with MODULE filled in.
// Binary mode keeps the line ends as they are in the file.
RegistryScript LoadScript(const char* fileName) {
  std::ifstream file(std::string(TESSEL_RESOURCE_DIR) + "/" + fileName, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  // A file that cannot be opened leaves the text empty, and an empty script parses without error,
  // so this check is what names the missing file. EXPECT is used because ASSERT cannot return from
  // a function with a result.
  EXPECT_FALSE(text.str().empty()) << fileName;
  const RegistryScriptParseResult parsed = ParseRegistryScript(text.str(), {{"MODULE", kModule}});
  EXPECT_TRUE(parsed.ok) << fileName << ":" << parsed.line << ": " << parsed.error;
  return parsed.script;
}

// Full paths as FakeRegistry writes them, with the root's short name in front. Being std::string,
// they can be joined with the subkey literals below.
const std::string kControl = "HKCR\\CLSID\\{6C2E5B10-3D47-4A9E-9F21-0B7D4C8E1A53}";
const std::string kPage = "HKCR\\CLSID\\{9A8B7C6D-1E2F-4031-8243-5A6B7C8D9E0F}";

// The complete tree after registration, compared for equality, so a surplus key or value fails the
// test just as a missing one does. An empty entry is a key that exists without values. CLSID is
// listed too, because creating the class key beneath it creates it as well.
FakeRegistry::Tree ControlEntries() {
  return {
      {"HKCR\\zelctl.zelctl.1", {{"", "zelctl Class"}}},
      {"HKCR\\zelctl.zelctl.1\\CLSID", {{"", "{6C2E5B10-3D47-4A9E-9F21-0B7D4C8E1A53}"}}},
      {"HKCR\\zelctl.zelctl", {{"", "zelctl Class"}}},
      // The version-independent ProgID also names the class, so that it can be resolved.
      {"HKCR\\zelctl.zelctl\\CLSID", {{"", "{6C2E5B10-3D47-4A9E-9F21-0B7D4C8E1A53}"}}},
      {"HKCR\\zelctl.zelctl\\CurVer", {{"", "zelctl.zelctl.1"}}},
      {"HKCR\\CLSID", {}},
      {kControl, {{"", "zelctl Class"}}},
      {kControl + "\\ProgID", {{"", "zelctl.zelctl.1"}}},
      {kControl + "\\VersionIndependentProgID", {{"", "zelctl.zelctl"}}},
      {kControl + "\\Programmable", {}},
      {kControl + "\\InprocServer32", {{"", kModule}, {"ThreadingModel", "Apartment"}}},
      {kControl + "\\Control", {}},
      {kControl + "\\Insertable", {}},
      {kControl + "\\ToolboxBitmap32", {{"", std::string(kModule) + ", 1"}}},
      {kControl + "\\MiscStatus", {{"", "0"}}},
      {kControl + "\\MiscStatus\\1", {{"", "131473"}}},
      {kControl + "\\TypeLib", {{"", "{6C2E5B11-3D47-4A9E-9F21-0B7D4C8E1A53}"}}},
      {kControl + "\\Version", {{"", "1.0"}}},
  };
}

// The page has the same pair of ProgIDs as the control, but its class key holds only Programmable
// and InprocServer32. A key such as Control or TypeLib appearing here would fail the comparison.
FakeRegistry::Tree PageEntries() {
  return {
      {"HKCR\\ZELProp.ZELProp.1", {{"", "ZELProp Class"}}},
      {"HKCR\\ZELProp.ZELProp.1\\CLSID", {{"", "{9A8B7C6D-1E2F-4031-8243-5A6B7C8D9E0F}"}}},
      {"HKCR\\ZELProp.ZELProp", {{"", "ZELProp Class"}}},
      {"HKCR\\ZELProp.ZELProp\\CLSID", {{"", "{9A8B7C6D-1E2F-4031-8243-5A6B7C8D9E0F}"}}},
      {"HKCR\\ZELProp.ZELProp\\CurVer", {{"", "ZELProp.ZELProp.1"}}},
      {"HKCR\\CLSID", {}},
      {kPage, {{"", "ZELProp Class"}}},
      {kPage + "\\Programmable", {}},
      {kPage + "\\InprocServer32", {{"", kModule}, {"ThreadingModel", "Apartment"}}},
  };
}

TEST(GridRegistryScripts, ControlScriptWritesTheControlsEntries) {
  // A fresh registry for each test, so that nothing another script wrote can hide a missing entry.
  FakeRegistry registry;
  ASSERT_EQ(RegisterScript(LoadScript("grid_control.rgs"), registry), S_OK);
  EXPECT_EQ(registry.Keys(), ControlEntries());
}

TEST(GridRegistryScripts, PageScriptWritesThePagesEntries) {
  FakeRegistry registry;
  ASSERT_EQ(RegisterScript(LoadScript("grid_proppage.rgs"), registry), S_OK);
  EXPECT_EQ(registry.Keys(), PageEntries());
}

TEST(GridRegistryScripts, UnregisteringBothLeavesOnlyClsid) {
  const RegistryScript control = LoadScript("grid_control.rgs");
  const RegistryScript page = LoadScript("grid_proppage.rgs");
  FakeRegistry registry;
  // Both scripts go into one registry, as they share the CLSID key. Registration must succeed
  // before removal means anything, hence ASSERT; the removals use EXPECT so that the second still
  // runs if the first fails.
  ASSERT_EQ(RegisterScript(control, registry), S_OK);
  ASSERT_EQ(RegisterScript(page, registry), S_OK);
  EXPECT_EQ(UnregisterScript(control, registry), S_OK);
  EXPECT_EQ(UnregisterScript(page, registry), S_OK);
  EXPECT_EQ(registry.Keys(), (FakeRegistry::Tree{{"HKCR\\CLSID", {}}}));
}

}  // namespace
