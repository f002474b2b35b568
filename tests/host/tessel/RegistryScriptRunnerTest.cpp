/*
 * Checks what registering and unregistering one parsed script leaves in a FakeRegistry. The tests
 * parse kScript, run it and compare the resulting key tree, or the number of operations, with what
 * is expected. Keys placed by hand before or between runs show which foreign content survives.
 * Registration gives up at the first error, while unregistration tries the remaining removals and
 * still returns the error.
 */
#include "platform/component/RegistryScriptRunner.h"

#include <gtest/gtest.h>

#include "FakeRegistry.h"
#include "platform/component/RegistryScriptParser.h"

namespace {

// A parse error marks the test failed without stopping it, because gtest's ASSERT macros need a
// function returning void. The caller goes on with whatever script the parser returned.
RegistryScript ParseOrFail(const char* text) {
  const RegistryScriptParseResult parsed = ParseRegistryScript(text, {});
  EXPECT_TRUE(parsed.ok) << parsed.line << ": " << parsed.error;
  return parsed.script;
}

// Mixes an unmarked key, NoRemove keys and a ForceRemove key, so one script covers the different
// removal rules.
const char kScript[] =
    "HKCR {\n"
    "  app.doc = s 'Doc' { CurVer = s 'app.doc.1' }\n"
    "  NoRemove CLSID {\n"
    "    ForceRemove {11111111-2222-3333-4444-555555555555} = s 'Doc' {\n"
    "      Server = s 'x.dll' { val ThreadingModel = s 'Apartment' }\n"
    "    }\n"
    "  }\n"
    "  NoRemove Shared { val Marker = s 'ours' }\n"
    "}\n";

const char kClassKey[] = "HKCR\\CLSID\\{11111111-2222-3333-4444-555555555555}";

TEST(RegistryScriptRunner, RegistersEveryKeyAndValue) {
  FakeRegistry registry;
  ASSERT_EQ(RegisterScript(ParseOrFail(kScript), registry), S_OK);
  // An empty value name stands for the key's default value; CLSID is expected although the script
  // gives it no value.
  const FakeRegistry::Tree expected = {
      {"HKCR\\app.doc", {{"", "Doc"}}},
      {"HKCR\\app.doc\\CurVer", {{"", "app.doc.1"}}},
      {"HKCR\\CLSID", {}},
      {kClassKey, {{"", "Doc"}}},
      {std::string(kClassKey) + "\\Server", {{"", "x.dll"}, {"ThreadingModel", "Apartment"}}},
      {"HKCR\\Shared", {{"Marker", "ours"}}},
  };
  EXPECT_EQ(registry.Keys(), expected);
}

TEST(RegistryScriptRunner, ForceRemoveKeysAreRewrittenAndOthersKeepWhatIsThere) {
  const RegistryScript script = ParseOrFail(kScript);
  FakeRegistry registry;
  ASSERT_EQ(RegisterScript(script, registry), S_OK);
  const FakeRegistry::Tree once = registry.Keys();
  ASSERT_EQ(registry.CreateKey(RegistryRoot::ClassesRoot,
                               "CLSID\\{11111111-2222-3333-4444-555555555555}\\Stale"),
            S_OK);
  ASSERT_EQ(registry.CreateKey(RegistryRoot::ClassesRoot, "app.doc\\Extra"), S_OK);
  ASSERT_EQ(RegisterScript(script, registry), S_OK);
  EXPECT_FALSE(registry.HasKey(std::string(kClassKey) + "\\Stale"));
  EXPECT_TRUE(registry.HasKey("HKCR\\app.doc\\Extra"));
  // Extra survived the second run, so it has to go before the tree can equal the snapshot.
  ASSERT_EQ(registry.DeleteKeyTree(RegistryRoot::ClassesRoot, "app.doc\\Extra"), S_OK);
  EXPECT_EQ(registry.Keys(), once) << "registering twice leaves one registration";
}

TEST(RegistryScriptRunner, UnregisterKeepsNoRemoveKeysAndWhatOthersPutThere) {
  const RegistryScript script = ParseOrFail(kScript);
  FakeRegistry registry;
  // CLSID and Shared exist before the script runs; unregistering must take Marker out of Shared
  // and leave Theirs.
  ASSERT_EQ(registry.CreateKey(RegistryRoot::ClassesRoot,
                               "CLSID\\{99999999-2222-3333-4444-555555555555}"),
            S_OK);
  ASSERT_EQ(registry.CreateKey(RegistryRoot::ClassesRoot, "Shared"), S_OK);
  ASSERT_EQ(registry.SetStringValue(RegistryRoot::ClassesRoot, "Shared", "Theirs", "keep"), S_OK);
  ASSERT_EQ(RegisterScript(script, registry), S_OK);
  EXPECT_EQ(UnregisterScript(script, registry), S_OK);
  const FakeRegistry::Tree expected = {
      {"HKCR\\CLSID", {}},
      {"HKCR\\CLSID\\{99999999-2222-3333-4444-555555555555}", {}},
      {"HKCR\\Shared", {{"Theirs", "keep"}}},
  };
  EXPECT_EQ(registry.Keys(), expected);
  // A second unregistration finds nothing to remove and is content.
  EXPECT_EQ(UnregisterScript(script, registry), S_OK);
  EXPECT_EQ(registry.Keys(), expected);
}

TEST(RegistryScriptRunner, RegistrationStopsAtTheFirstFailure) {
  const RegistryScript script = ParseOrFail(kScript);
  FakeRegistry counting;
  ASSERT_EQ(RegisterScript(script, counting), S_OK);
  const int operations = counting.Operations();
  // The clean run supplies the number of operations, so each position takes its turn as the
  // failing one. With failAt 0 the first operation fails and the count ends at 1.
  for (int failAt = 0; failAt < operations; ++failAt) {
    FakeRegistry registry;
    registry.FailFrom(failAt);
    EXPECT_EQ(RegisterScript(script, registry), kFakeRegistryFailure) << failAt;
    EXPECT_EQ(registry.Operations(), failAt + 1) << "nothing is tried after the failure";
  }
}

TEST(RegistryScriptRunner, UnregistrationCarriesOnPastFailures) {
  const RegistryScript script = ParseOrFail(kScript);
  FakeRegistry registry;
  ASSERT_EQ(RegisterScript(script, registry), S_OK);
  const int before = registry.Operations();
  // The count carries on from registration, so failing from `before` makes the first removal fail.
  registry.FailFrom(before);
  EXPECT_EQ(UnregisterScript(script, registry), kFakeRegistryFailure);
  // app.doc, the class key and Shared's value: every removal was still tried.
  EXPECT_EQ(registry.Operations() - before, 3);
}

}  // namespace
