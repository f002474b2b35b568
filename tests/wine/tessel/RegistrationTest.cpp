// Registration as installers and the digitizer do it: DllRegisterServer directly and through
// Wine's own regsvr32, read back from the real registry.
#include <gtest/gtest.h>
#include <windows.h>

#include "RegistrySnapshot.h"
#include "TesselLibrary.h"
#include "platform/component/GuidText.h"
#include "tessel/client/GridLibrary.h"
#include "tessel/resources/tessel_h.h"

namespace {

// Paths are relative to HKEY_CLASSES_ROOT. ScriptEntries leaves out the type library and interface
// keys, because those stay behind when the library is unregistered.
const std::string kControl = "CLSID\\{6C2E5B10-3D47-4A9E-9F21-0B7D4C8E1A53}";
const std::string kPage = "CLSID\\{9A8B7C6D-1E2F-4031-8243-5A6B7C8D9E0F}";
const std::string kTypeLib = "TypeLib\\{6C2E5B11-3D47-4A9E-9F21-0B7D4C8E1A53}";
const std::string kInterface = "Interface\\{6C2E5B12-3D47-4A9E-9F21-0B7D4C8E1A53}";
const char* const kScriptKeys[] = {"zelctl.zelctl.1", "zelctl.zelctl", "ZELProp.ZELProp.1",
                                   "ZELProp.ZELProp"};

// Every key that the two registrar scripts write.
RegistrySubtree ScriptEntries() {
  // Missing keys add nothing, so an empty map means that none of the six top keys exists.
  RegistrySubtree all;
  for (const char* key : kScriptKeys) {
    const RegistrySubtree part = ReadClassesSubtree(key);
    all.insert(part.begin(), part.end());
  }
  for (const std::string& key : {kControl, kPage}) {
    const RegistrySubtree part = ReadClassesSubtree(key);
    all.insert(part.begin(), part.end());
  }
  return all;
}

RegistrySubtree ExpectedScriptEntries(const std::string& module) {
  // A key with an empty value map must exist but hold no values. Since the whole maps are
  // compared, an extra key or value fails a test just as a missing one does.
  return {
      {"zelctl.zelctl.1", {{"", "zelctl Class"}}},
      {"zelctl.zelctl.1\\CLSID", {{"", "{6C2E5B10-3D47-4A9E-9F21-0B7D4C8E1A53}"}}},
      {"zelctl.zelctl", {{"", "zelctl Class"}}},
      {"zelctl.zelctl\\CLSID", {{"", "{6C2E5B10-3D47-4A9E-9F21-0B7D4C8E1A53}"}}},
      {"zelctl.zelctl\\CurVer", {{"", "zelctl.zelctl.1"}}},
      {kControl, {{"", "zelctl Class"}}},
      {kControl + "\\ProgID", {{"", "zelctl.zelctl.1"}}},
      {kControl + "\\VersionIndependentProgID", {{"", "zelctl.zelctl"}}},
      {kControl + "\\Programmable", {}},
      {kControl + "\\InprocServer32", {{"", module}, {"ThreadingModel", "Apartment"}}},
      {kControl + "\\Control", {}},
      {kControl + "\\Insertable", {}},
      {kControl + "\\ToolboxBitmap32", {{"", module + ", 1"}}},
      {kControl + "\\MiscStatus", {{"", "0"}}},
      {kControl + "\\MiscStatus\\1", {{"", "131473"}}},
      {kControl + "\\TypeLib", {{"", "{6C2E5B11-3D47-4A9E-9F21-0B7D4C8E1A53}"}}},
      {kControl + "\\Version", {{"", "1.0"}}},
      {"ZELProp.ZELProp.1", {{"", "ZELProp Class"}}},
      {"ZELProp.ZELProp.1\\CLSID", {{"", "{9A8B7C6D-1E2F-4031-8243-5A6B7C8D9E0F}"}}},
      {"ZELProp.ZELProp", {{"", "ZELProp Class"}}},
      {"ZELProp.ZELProp\\CLSID", {{"", "{9A8B7C6D-1E2F-4031-8243-5A6B7C8D9E0F}"}}},
      {"ZELProp.ZELProp\\CurVer", {{"", "ZELProp.ZELProp.1"}}},
      {kPage, {{"", "ZELProp Class"}}},
      {kPage + "\\Programmable", {}},
      {kPage + "\\InprocServer32", {{"", module}, {"ThreadingModel", "Apartment"}}},
  };
}

// The command line is taken by value because CreateProcess wants a buffer it may write to. Returns
// -1 when the process cannot be started.
DWORD RunAndWait(std::string commandLine) {
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  if (!::CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
    return static_cast<DWORD>(-1);
  ::WaitForSingleObject(process.hProcess, 60000);
  // If the 60-second wait runs out, the exit code read is STILL_ACTIVE (259), so a hung process
  // does not pass for the 0 of success.
  DWORD exitCode = static_cast<DWORD>(-1);
  ::GetExitCodeProcess(process.hProcess, &exitCode);
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
  return exitCode;
}

// Each test starts unregistered and leaves the library registered for the tests after it.
class RegistrationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(library.Loaded());
    // The result does not matter here: this only clears what an earlier test left registered.
    library.Unregister();
  }
  void TearDown() override {
    // TearDown runs even after SetUp has failed, so the library may not be loaded here.
    if (library.Loaded()) {
      EXPECT_EQ(library.Register(), S_OK);
    }
  }

  TesselLibrary library;
};

TEST_F(RegistrationTest, RegisterWritesEveryEntryOfBothClassesAndTheTypeLibrary) {
  ASSERT_EQ(library.Register(), S_OK);
  EXPECT_EQ(ScriptEntries(), ExpectedScriptEntries(library.Path()));

  // The type library and its interface are read separately, as ScriptEntries does not cover them.
  const RegistrySubtree typeLib = ReadClassesSubtree(kTypeLib + "\\1.0");
  // at() throws on a missing key, so an absent subtree is reported here first.
  ASSERT_FALSE(typeLib.empty());
  EXPECT_EQ(typeLib.at(kTypeLib + "\\1.0").at(""), "Tessel 1.0 Type Library");
  EXPECT_EQ(typeLib.at(kTypeLib + "\\1.0\\0\\win32").at(""), library.Path());
  EXPECT_EQ(typeLib.at(kTypeLib + "\\1.0\\HELPDIR").at(""), library.Folder());
  const RegistrySubtree dual = ReadClassesSubtree(kInterface);
  ASSERT_FALSE(dual.empty());
  EXPECT_EQ(dual.at(kInterface).at(""), "Izelctl");
}

// The program finds the grid by the key its clients share: the class the library registers.
TEST_F(RegistrationTest, ClientsLookForTheRegisteredClass) {
  EXPECT_EQ(kGridClassKey, "CLSID\\" + FormatGuid(CLSID_zelctl));
  ASSERT_EQ(library.Register(), S_OK);
  EXPECT_FALSE(ReadClassesSubtree(kGridClassKey).empty());
  // Loading the same path again only adds a reference to the module already loaded; FreeLibrary at
  // the end gives it back.
  HMODULE again = ::LoadLibraryA(library.Path().c_str());
  ASSERT_NE(again, nullptr);
  // Removes the class key, so that finding it again below proves RegisterGridLibrary wrote it.
  library.Unregister();
  HRESULT result = E_FAIL;
  EXPECT_TRUE(RegisterGridLibrary(again, &result));
  EXPECT_EQ(result, S_OK);
  EXPECT_FALSE(ReadClassesSubtree(kGridClassKey).empty());
  // The test program itself stands for a module that is no grid library; the result pointer may be
  // left out.
  EXPECT_FALSE(RegisterGridLibrary(::GetModuleHandleA(nullptr)));
  ::FreeLibrary(again);
}

TEST_F(RegistrationTest, RegisteringTwiceLeavesOneRegistration) {
  ASSERT_EQ(library.Register(), S_OK);
  const RegistrySubtree once = ScriptEntries();
  // A leftover below the class key goes: that key is rewritten from scratch.
  HKEY stale = nullptr;
  // A surviving Stale key would show up in ScriptEntries as one more path and make it differ from
  // `once`.
  ASSERT_EQ(::RegCreateKeyA(HKEY_CLASSES_ROOT, (kControl + "\\Stale").c_str(), &stale),
            ERROR_SUCCESS);
  ::RegCloseKey(stale);
  ASSERT_EQ(library.Register(), S_OK);
  EXPECT_EQ(ScriptEntries(), once);
}

TEST_F(RegistrationTest, UnregisterLeavesClsidAndTheTypeLibrary) {
  ASSERT_EQ(library.Register(), S_OK);
  EXPECT_EQ(library.Unregister(), S_OK);
  EXPECT_TRUE(ScriptEntries().empty());
  // The shared CLSID parent holds the classes of every other component, so removing it would break
  // them all.
  EXPECT_TRUE(ClassesKeyExists("CLSID"));
  EXPECT_TRUE(ClassesKeyExists(kTypeLib + "\\1.0"));
  EXPECT_TRUE(ClassesKeyExists(kInterface));
  EXPECT_EQ(library.Unregister(), S_OK) << "unregistering what is not there still succeeds";
}

TEST_F(RegistrationTest, WinesRegsvr32RegistersAndUnregisters) {
  // Quotes keep a path with spaces together as one argument.
  const std::string quoted = "\"" + library.Path() + "\"";
  // Registration happens in another process, so the entries compared next come from the registry
  // itself and not from any state of the module loaded here. /s suppresses the message boxes,
  // which would otherwise hold up the wait.
  EXPECT_EQ(RunAndWait("regsvr32.exe /s " + quoted), 0u);
  EXPECT_EQ(ScriptEntries(), ExpectedScriptEntries(library.Path()));
  EXPECT_EQ(RunAndWait("regsvr32.exe /s /u " + quoted), 0u);
  EXPECT_TRUE(ScriptEntries().empty());
}

}  // namespace
