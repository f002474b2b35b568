// Settings as strings in the registry, a key per section below the company and the program.
#include <gtest/gtest.h>

#include <string>

#include "tests/wine/shell/TestApplication.h"

namespace {

// Reads a value with the registry functions alone, so that a test can see where and as what type
// the application stored it. The texts in angle brackets tell a missing key, a missing value and a
// wrong type apart in a failure message.
std::string ReadRegistryString(const std::string& key, const char* value) {
  char buffer[256] = {};
  // In and out: the call reads the room in the buffer from it and writes back the number of bytes
  // stored.
  DWORD size = sizeof buffer;
  DWORD type = 0;
  HKEY handle = nullptr;
  if (::RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS)
    return "<no key>";
  const LONG status =
      ::RegQueryValueExA(handle, value, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
  ::RegCloseKey(handle);
  // The status is looked at only after the key is closed, so the handle is released on both paths.
  if (status != ERROR_SUCCESS) return "<no value>";
  return type == REG_SZ ? std::string(buffer) : "<not a string>";
}

}  // namespace

TEST(SettingsStore, StringsRoundTripUnderCompanyProgramAndSection) {
  TestApplication app;
  // The constructor of TestApplication has emptied the store, so the default given here comes
  // back.
  EXPECT_EQ(std::string(app.GetProfileString("Settings", "WinPos", "none")), "none");
  ASSERT_TRUE(app.WriteProfileString("Settings", "WinPos", "0,1,-1,-1,-1,-1,100,80,740,560"));
  EXPECT_EQ(std::string(app.GetProfileString("Settings", "WinPos")),
            "0,1,-1,-1,-1,-1,100,80,740,560");
  EXPECT_EQ(ReadRegistryString(std::string(TestApplication::SettingsPath()) + "\\Settings",
                               "WinPos"),
            "0,1,-1,-1,-1,-1,100,80,740,560");
  // An empty string is a value of its own.
  ASSERT_TRUE(app.WriteProfileString("Settings", "Empty", ""));
  // The default stands in for a missing entry only, not for one that is present and empty.
  EXPECT_EQ(std::string(app.GetProfileString("Settings", "Empty", "default")), "");
}

TEST(SettingsStore, NullValueRemovesTheEntryAndNullEntryTheSection) {
  TestApplication app;
  app.WriteProfileString("Recent File List", "File1", "a");
  app.WriteProfileString("Recent File List", "File2", "b");
  // A null value removes this one entry; its neighbour File2 must survive.
  app.WriteProfileString("Recent File List", "File1", nullptr);
  EXPECT_EQ(std::string(app.GetProfileString("Recent File List", "File1", "gone")), "gone");
  EXPECT_EQ(std::string(app.GetProfileString("Recent File List", "File2")), "b");
  // File2 is still stored at this point. Removing the section takes the key itself with its
  // entries, which is why the answer below is "<no key>" and not "<no value>".
  app.WriteProfileString("Recent File List", nullptr, nullptr);
  EXPECT_EQ(ReadRegistryString(std::string(TestApplication::SettingsPath()) + "\\Recent File List",
                               "File2"),
            "<no key>");
}

TEST(SettingsStore, WithoutACompanyKeyNothingIsStored) {
  // A plain CWinApp does not clear the store as TestApplication does, so it is done by hand.
  TestApplication::RemoveSettings();
  CWinApp app;
  // The profile name is set, which leaves the company key as the one thing lacking. The write then
  // reports failure and the read falls back to the default.
  app.m_profileName = kTestProfile;
  EXPECT_FALSE(app.WriteProfileString("Settings", "WinPos", "1"));
  EXPECT_EQ(std::string(app.GetProfileString("Settings", "WinPos", "default")), "default");
}

TEST(ApplicationNames, HelpFileIsTheExecutablesPathWithTheExtensionHlp) {
  TestApplication app;
  // This fills in the help path but must leave a profile name that is already set as it is, which
  // the last check confirms.
  app.InitApplicationNames();
  char path[MAX_PATH] = {};
  ::GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string expected(path);
  // Cuts at the last dot, so a path such as C:\bin\shell.exe becomes C:\bin\shell.HLP, with the
  // new extension in capitals.
  expected = expected.substr(0, expected.rfind('.')) + ".HLP";
  EXPECT_EQ(std::string(app.m_helpFilePath), expected);
  EXPECT_EQ(std::string(app.m_profileName), kTestProfile);
}
