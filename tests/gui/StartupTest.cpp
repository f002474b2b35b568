// The grid component's registration at start-up: left alone when registered, registered from
// the library beside the program when not, and message 12 without a main window when the
// library is not where the program looks for it.
#include <gtest/gtest.h>
#include <windows.h>
#include <tlhelp32.h>

#include <string>

#include "tests/gui/GuiDriver.h"
#include "tests/support/ModulePaths.h"

namespace {

bool ProcessHasModule(DWORD processId, const char* name) {
  HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, processId);
  if (snapshot == INVALID_HANDLE_VALUE) return false;
  MODULEENTRY32 module = {};
  module.dwSize = sizeof module;
  bool found = false;
  for (BOOL more = ::Module32First(snapshot, &module); more && !found;
       more = ::Module32Next(snapshot, &module))
    found = lstrcmpiA(module.szModule, name) == 0;
  ::CloseHandle(snapshot);
  return found;
}

class StartUp : public ::testing::Test {
 protected:
  // The other tests start from a registered component.
  void TearDown() override { RegisterGridLibraryBesideTest(); }
};

}  // namespace

TEST_F(StartUp, RegisteredComponentLeavesTheLibraryAlone) {
  CreateBareGridClassKey();
  ProgramUnderTest program;
  HWND frame = StartUntitled(program);
  ASSERT_NE(frame, nullptr);
  EXPECT_FALSE(ProcessHasModule(program.ProcessId(), "tessel.dll"));
  EXPECT_FALSE(GridClassKeyHasServer()) << "the library was registered although its key was there";
  EXPECT_TRUE(CloseProgram(program, frame));
}

TEST_F(StartUp, UnregisteredComponentIsRegisteredFromTheLibraryBesideTheProgram) {
  RemoveGridRegistration();
  {
    ProgramUnderTest program;
    HWND frame = StartUntitled(program);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(ProcessHasModule(program.ProcessId(), "tessel.dll"));
    EXPECT_TRUE(GridClassKeyHasServer());
    EXPECT_TRUE(CloseProgram(program, frame));
  }
  // The next start finds the key: it needs no library beside it any more.
  ProgramUnderTest again;
  ProgramUnderTest::Options options;
  options.program = LonelyProgramCopy("vellor-registered");
  ASSERT_TRUE(again.Start(options));
  HWND frame = again.WaitForTopLevelWindow("Untitled - Vellor", kStartTimeoutMs);
  ASSERT_NE(frame, nullptr);
  EXPECT_FALSE(ProcessHasModule(again.ProcessId(), "tessel.dll"));
  EXPECT_TRUE(CloseProgram(again, frame));
}

TEST_F(StartUp, WithoutTheLibraryMessageTwelveEndsTheProgramAndAPlantedLibraryIsNotRun) {
  RemoveGridRegistration();
  // A library in the working folder and on the PATH is not the program's.
  const std::string planted = FreshFolder("vellor-planted");
  ASSERT_TRUE(::CopyFileA(BesideExecutable("tessel.dll").c_str(),
                          (planted + "\\tessel.dll").c_str(), FALSE));
  ProgramUnderTest program;
  ProgramUnderTest::Options options;
  options.program = LonelyProgramCopy("vellor-alone");
  options.folder = planted;
  options.pathPrefix = planted;
  ASSERT_TRUE(program.Start(options));

  HWND box = WaitForMessageBox(program, kStartTimeoutMs);
  ASSERT_NE(box, nullptr);
  char caption[64] = {};
  ::GetWindowTextA(box, caption, sizeof caption);
  EXPECT_STREQ(caption, "Vellor");
  EXPECT_EQ(MessageBoxText(box), "Could not find Tessel.dll file.");
  EXPECT_FALSE(HasWindowTitled(program, "Untitled - Vellor"));
  EXPECT_FALSE(ProcessHasModule(program.ProcessId(), "tessel.dll"));
  EXPECT_FALSE(GridClassKeyExists());

  ::PostMessageA(box, WM_COMMAND, IDOK, 0);
  DWORD exitCode = 0;
  EXPECT_TRUE(program.WaitForExit(kStartTimeoutMs, exitCode));
}
