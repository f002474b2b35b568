/*
 * Checks the parser that turns registrar script text into a tree of roots, keys and values, or
 * into an error with its line. Parse supplies one known variable, so that both its replacement and
 * the refusal of unknown names can be tested. Accepted scripts are compared node by node, and
 * refused ones must leave no roots behind, so that a caller has nothing half-read to run.
 */
#include "platform/component/RegistryScriptParser.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::map<std::string, std::string> kVariables = {{"MODULE", "C:\\lib\\tessel.dll"}};

RegistryScriptParseResult Parse(const std::string& text) {
  return ParseRegistryScript(text, kVariables);
}

// One script covers the forms side by side: short and long root names, bare and quoted key names,
// blocks over several lines or on one. A brace followed by a blank opens a block, while the braces
// around the class identifier belong to the name.
TEST(RegistryScriptParser, ReadsKeysValuesFlagsAndNesting) {
  const RegistryScriptParseResult parsed = Parse(
      "HKCR\n"
      "{\n"
      "  NoRemove CLSID\n"
      "  {\n"
      "    ForceRemove {6C2E5B10-3D47-4A9E-9F21-0B7D4C8E1A53} = s 'zelctl Class'\n"
      "    {\n"
      "      InprocServer32 = s '%MODULE%'\n"
      "      {\n"
      "        val ThreadingModel = s 'Apartment'\n"
      "      }\n"
      "      ForceRemove 'Programmable'\n"
      "      'ToolboxBitmap32' = s '%MODULE%, 1'\n"
      "    }\n"
      "  }\n"
      "}\n"
      "HKEY_CURRENT_USER { Software { 'It''s' = s '100%% sure' } }\n");
  ASSERT_TRUE(parsed.ok) << parsed.line << ": " << parsed.error;
  // The sizes are asserted before each level is indexed, as a missing node would otherwise be read
  // out of bounds.
  ASSERT_EQ(parsed.script.roots.size(), 2u);
  const RegistryScriptRoot& classes = parsed.script.roots[0];
  EXPECT_EQ(classes.root, RegistryRoot::ClassesRoot);
  ASSERT_EQ(classes.keys.size(), 1u);
  const RegistryScriptKey& clsid = classes.keys[0];
  EXPECT_EQ(clsid.name, "CLSID");
  EXPECT_EQ(clsid.removal, KeyRemoval::NoRemove);
  // No default value is distinct from an empty one: CLSID has no "=" part, so the optional stays
  // unset.
  EXPECT_FALSE(clsid.defaultValue);
  ASSERT_EQ(clsid.subkeys.size(), 1u);
  const RegistryScriptKey& control = clsid.subkeys[0];
  EXPECT_EQ(control.name, "{6C2E5B10-3D47-4A9E-9F21-0B7D4C8E1A53}");
  EXPECT_EQ(control.removal, KeyRemoval::ForceRemove);
  EXPECT_EQ(control.defaultValue, std::string("zelctl Class"));
  // Subkeys keep the order of the script, which the indexes below depend on.
  ASSERT_EQ(control.subkeys.size(), 3u);
  EXPECT_EQ(control.subkeys[0].name, "InprocServer32");
  EXPECT_EQ(control.subkeys[0].defaultValue, std::string("C:\\lib\\tessel.dll"));
  // An entry introduced by val goes to the key's named values and not to its subkeys, although it
  // stands in the same block.
  ASSERT_EQ(control.subkeys[0].values.size(), 1u);
  EXPECT_EQ(control.subkeys[0].values[0].name, "ThreadingModel");
  EXPECT_EQ(control.subkeys[0].values[0].data, "Apartment");
  EXPECT_EQ(control.subkeys[1].name, "Programmable");
  EXPECT_EQ(control.subkeys[1].removal, KeyRemoval::ForceRemove);
  EXPECT_FALSE(control.subkeys[1].defaultValue);
  EXPECT_EQ(control.subkeys[2].removal, KeyRemoval::Normal);
  EXPECT_EQ(control.subkeys[2].defaultValue, std::string("C:\\lib\\tessel.dll, 1"));

  const RegistryScriptRoot& user = parsed.script.roots[1];
  EXPECT_EQ(user.root, RegistryRoot::CurrentUser);
  ASSERT_EQ(user.keys.size(), 1u);
  ASSERT_EQ(user.keys[0].subkeys.size(), 1u);
  // Inside quotes a doubled quote gives one quote, and a doubled percent sign gives one percent
  // sign instead of starting a variable.
  EXPECT_EQ(user.keys[0].subkeys[0].name, "It's");
  EXPECT_EQ(user.keys[0].subkeys[0].defaultValue, std::string("100% sure"));
}

TEST(RegistryScriptParser, EmptyScriptHasNoRoots) {
  // Spaces, tabs and both line end characters count as blanks, and a script of nothing else is
  // valid.
  const RegistryScriptParseResult parsed = Parse(" \r\n\t");
  EXPECT_TRUE(parsed.ok);
  EXPECT_TRUE(parsed.script.roots.empty());
}

TEST(RegistryScriptParser, RefusesMalformedScriptsWithTheirLine) {
  const struct {
    const char* text;
    int line;
  } cases[] = {
      {"HKCR\n{\n  a = s 'x'\n", 4},          // the block never closes
      {"HKXX { a }", 1},                      // no such root
      {"HKCR {\n a = s 'open }", 2},          // unterminated quoted text
      {"HKCR {\n\n a = s '%NOWHERE%' }", 3},  // unknown variable
      {"HKCR { a = d '1' }", 1},              // only string values
      {"HKCR { a = 'x' }", 1},                // the value type is missing
      {"HKCR { a = s x }", 1},                // values are quoted
      {"HKCR { '' }", 1},                     // an empty name
      {"HKCR { 'a\\b' }", 1},                 // a name is one key, not a path
      {"HKCR { a { val = s 'x' } }", 1},      // val without a name
      {"HKCR { a } }", 1},                    // a stray brace
      {"HKCR a", 1},                          // the root's block is missing
      {"HKCR { NoRemove }", 1},               // a flag without a name
      {"HKCR { a = s '%MODULE }", 1},         // an unterminated variable
  };
  for (const auto& c : cases) {
    const RegistryScriptParseResult parsed = Parse(c.text);
    EXPECT_FALSE(parsed.ok) << c.text;
    EXPECT_EQ(parsed.line, c.line) << c.text;
    EXPECT_FALSE(parsed.error.empty());
    // This holds for the scripts whose first key was read without trouble as well, such as the one
    // with a stray brace at the end.
    EXPECT_TRUE(parsed.script.roots.empty()) << "a refused script yields nothing to run";
  }
}

TEST(RegistryScriptParser, NestingIsLimited) {
  // Builds depth keys inside one another within the root's block; a depth of 1 gives "HKCR { k { }
  // }".
  auto nested = [](int depth) {
    std::string text = "HKCR {";
    for (int i = 0; i < depth; ++i) text += " k {";
    for (int i = 0; i < depth; ++i) text += " }";
    return text + " }";
  };
  // The limit counts keys and not the root's own block: 32 levels are accepted and the 33rd is
  // refused.
  EXPECT_TRUE(Parse(nested(32)).ok);
  EXPECT_FALSE(Parse(nested(33)).ok);
  EXPECT_FALSE(Parse(nested(100000)).ok) << "a hostile depth must not exhaust the stack";
}

}  // namespace
