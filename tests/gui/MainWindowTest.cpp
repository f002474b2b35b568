// Starting and closing the program as a user does.
#include <gtest/gtest.h>
#include <windows.h>

#include "tests/support/ProgramUnderTest.h"
#include "tests/support/Screenshot.h"

// Runs one program from start to exit: the window found by title receives the close command, and
// the process must then end with code 0.
TEST(MainWindow, OpensUntitledAndClosesFromItsCloseBox) {
  ProgramUnderTest program;
  ASSERT_TRUE(program.Start()) << "error " << ::GetLastError();

  HWND frame = program.WaitForTopLevelWindow("Untitled - Vellor", 20000);
  ASSERT_NE(frame, nullptr) << "no main window titled \"Untitled - Vellor\"";
  EXPECT_EQ(::GetParent(frame), nullptr);
  EXPECT_TRUE(::GetWindowLongA(frame, GWL_STYLE) & WS_SYSMENU) << "no close box";
  SaveArtifactScreenshot("main-window");

  // The close box sends SC_CLOSE.
  ::PostMessageA(frame, WM_SYSCOMMAND, SC_CLOSE, 0);
  // Starts nonzero, so the check for 0 passes only if the wait stored a real exit code.
  DWORD exitCode = 1234;
  ASSERT_TRUE(program.WaitForExit(20000, exitCode)) << "the program did not end";
  EXPECT_EQ(exitCode, 0u);
  EXPECT_FALSE(::IsWindow(frame));
}
