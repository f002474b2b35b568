// The recent-file list across runs, and a session file named on the command line.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "tests/gui/GuiDriver.h"
#include "tests/support/Screenshot.h"
#include "tests/support/WindowProbe.h"
#include "vellor/resources/resource.h"

namespace {

// Serve both to find the items in the probed menu and, for the first, to post the command that
// reopens its file.
constexpr UINT kRecentFile1 = 57616;
constexpr UINT kRecentFile2 = 57617;
constexpr COLORREF kRed = RGB(255, 0, 0);

// The pane lies two levels down: child 0xE901 of the window that is child 0xE900 of the frame.
HWND MainPane(HWND frame) { return ::GetDlgItem(::GetDlgItem(frame, 0xE900), 0xE901); }

}  // namespace

TEST(RecentFiles, ListIsReadAtStartShownInTheFileMenuAndWrittenAtExit) {
  // Settings left by an earlier run would mix with the two entries seeded below, so they go before
  // the program starts.
  RemoveProgramSettings();
  SetProgramSetting("Recent File List", "File1", "C:\\sessions\\first.vlr");
  SetProgramSetting("Recent File List", "File2", "C:\\sessions\\second.vlr");
  ProgramUnderTest program;
  HWND frame = StartUntitled(program);
  ASSERT_NE(frame, nullptr);
  LetProgramSettle(program);
  WindowReport report;
  std::string error;
  ASSERT_TRUE(ProbeProgramWindows(program.ProcessHandle(), frame, report, error)) << error;
  ASSERT_TRUE(report.Item(kRecentFile1) && report.Item(kRecentFile2));
  EXPECT_EQ(report.Item(kRecentFile1)->text, "&1 C:\\sessions\\first.vlr");
  EXPECT_EQ(report.Item(kRecentFile2)->text, "&2 C:\\sessions\\second.vlr");
  EXPECT_TRUE(report.Item(kRecentFile1)->enabled);
  // The list is written at exit, so the settings are compared only once the program has closed.
  ASSERT_TRUE(CloseProgram(program, frame));
  EXPECT_EQ(ProgramSetting("Recent File List", "File1"), "C:\\sessions\\first.vlr");
  EXPECT_EQ(ProgramSetting("Recent File List", "File2"), "C:\\sessions\\second.vlr");
  EXPECT_EQ(ProgramSetting("Recent File List", "File3"), "");
}

TEST(Sessions, SavedSessionGoesToTheRecentFilesAndOpensFromTheCommandLine) {
  RemoveProgramSettings();
  const std::string picture = WriteTestPicture("vellor-sessions");
  const std::string folder = picture.substr(0, picture.rfind('\\'));
  const std::string session = folder + "\\plot session.vlr";
  {
    // This scope destroys the first program object before the second run is started below.
    ProgramUnderTest program;
    HWND frame = StartUntitled(program);
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(LoadPictureThroughMenu(program, frame, picture));
    ::PostMessageA(frame, WM_COMMAND, MAKEWPARAM(ID_FILE_SAVE_AS, 0), 0);
    // The command was posted, not sent, so this thread is free to wait for the dialog and fill it
    // in.
    HWND dialog = WaitForDialog(program, "Save As", kStartTimeoutMs);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(ChooseFile(dialog, session));
    // The new title shows that the session has taken its file name; closing waits for that.
    ASSERT_NE(program.WaitForTopLevelWindow("plot session.vlr - Vellor", kStartTimeoutMs), nullptr);
    ASSERT_TRUE(CloseProgram(program, frame));
  }
  EXPECT_EQ(::GetFileAttributesA(session.c_str()) != INVALID_FILE_ATTRIBUTES, true);
  EXPECT_EQ(ProgramSetting("Recent File List", "File1"), session);

  ProgramUnderTest program;
  // The file name contains a space, so the quotes keep the path a single argument.
  ASSERT_TRUE(program.Start("\"" + session + "\""));
  HWND frame = program.WaitForTopLevelWindow("plot session.vlr - Vellor", kStartTimeoutMs);
  ASSERT_NE(frame, nullptr);
  LetProgramSettle(program, 500);
  // The session brings its picture along.
  EXPECT_EQ(ScreenPixel(MainPane(frame), POINT{20, 20}), kRed);
  SaveArtifactScreenshot("session-from-command-line");

  // A new session, then the first recent file brings the saved one back.
  ::PostMessageA(frame, WM_COMMAND, MAKEWPARAM(ID_FILE_NEW, 0), 0);
  // Waiting for the untitled window first matters: otherwise the next wait could be met by the old
  // title, before the recent file was opened.
  ASSERT_NE(program.WaitForTopLevelWindow("Untitled - Vellor", kStartTimeoutMs), nullptr);
  ::PostMessageA(frame, WM_COMMAND, MAKEWPARAM(kRecentFile1, 0), 0);
  EXPECT_NE(program.WaitForTopLevelWindow("plot session.vlr - Vellor", kStartTimeoutMs), nullptr);
  EXPECT_TRUE(CloseProgram(program, frame));
}
