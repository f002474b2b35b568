// Every way into and out of the calibration sequence leaves the views and the document agreeing:
// a Cancel or Escape at each prompt and value dialog, closing the prompt, File New, File Open,
// Load Bitmap, Paste and a dropped file while a prompt is open, and a cancel whose save question
// keeps the session. Each path ends on a calibrated picture, where a right click must record a
// point with the plot values of the calibration in force.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "tests/gui/DigitizingDriver.h"
#include "tests/gui/SessionFile.h"
#include "tests/support/Screenshot.h"
#include "tests/support/WindowProbe.h"
#include "vellor/resources/resource.h"

namespace {

constexpr int kPromptText = 101;
const char kPromptOrigin[] = "Click with the RIGHT mouse button on the origin of your plot.";

// How the sequence is left, or interrupted, once `answered` value dialogs were answered.
enum class Way {
  kPromptCancel,
  kPromptEscape,
  kPromptClose,
  kDialogCancel,
  kDialogEscape,
  kFileNew,
  kFileOpen,
  kLoadBitmap,
  kPaste,
  kDropSession,
  kDropPicture,
};

// What the program holds afterwards, and so what the test does before its digitizing click.
enum class Then {
  kEmptySession,    // File Open of the calibrated session
  kCalibrated,      // nothing: the click digitizes at once
  kNewCalibration,  // prompt 3 again: the three clicks of the plot's calibration
};

struct Path {
  const char* name;
  int answered;
  Way way;
  // The session was modified, and its save question is cancelled: the user keeps it.
  bool keep;
  Then then;
};

const Path kPaths[] = {
    {"Cancel at prompt 3", 0, Way::kPromptCancel, false, Then::kEmptySession},
    {"Escape at prompt 3", 0, Way::kPromptEscape, false, Then::kEmptySession},
    {"prompt 3 closed", 0, Way::kPromptClose, false, Then::kEmptySession},
    {"Cancel in Origin X and Y", 0, Way::kDialogCancel, false, Then::kEmptySession},
    {"Escape in Origin X and Y", 0, Way::kDialogEscape, false, Then::kEmptySession},
    {"Cancel at prompt 4", 1, Way::kPromptCancel, false, Then::kEmptySession},
    {"Cancel in X Axis Limit", 1, Way::kDialogCancel, false, Then::kEmptySession},
    {"Escape in X Axis Limit", 1, Way::kDialogEscape, false, Then::kEmptySession},
    {"prompt 5 closed", 2, Way::kPromptClose, false, Then::kEmptySession},
    {"Cancel in Y Axis Limit", 2, Way::kDialogCancel, false, Then::kEmptySession},
    {"Escape in Y Axis Limit", 2, Way::kDialogEscape, false, Then::kEmptySession},
    {"File New at prompt 3", 0, Way::kFileNew, false, Then::kEmptySession},
    {"File New at prompt 5", 2, Way::kFileNew, false, Then::kEmptySession},
    {"File Open at prompt 3", 0, Way::kFileOpen, false, Then::kCalibrated},
    {"File Open at prompt 4", 1, Way::kFileOpen, false, Then::kCalibrated},
    {"Load Bitmap at prompt 4", 1, Way::kLoadBitmap, false, Then::kNewCalibration},
    {"Paste at prompt 5", 2, Way::kPaste, false, Then::kNewCalibration},
    {"session dropped at prompt 4", 1, Way::kDropSession, false, Then::kCalibrated},
    {"picture dropped at prompt 5", 2, Way::kDropPicture, false, Then::kNewCalibration},
    {"Cancel at prompt 3, session kept", 0, Way::kPromptCancel, true, Then::kCalibrated},
    {"Cancel in Origin X and Y, session kept", 0, Way::kDialogCancel, true, Then::kCalibrated},
    {"Escape in Y Axis Limit, session kept", 2, Way::kDialogEscape, true, Then::kCalibrated},
};

const char* const kCaptions[] = {"Origin X and Y", "X Axis Limit", "Y Axis Limit"};
const int kFields[] = {102, 104, 105};
// Clicks of the interrupted sequence, away from the plot's true reference points, so that a
// calibration they leave behind would give other plot values.
const POINT kStrayClicks[] = {{100, 80}, {150, 60}, {40, 30}};
// The click after the path: (5, 2.5) by the plot's calibration.
const POINT kProbeClick = {100, 75};
// The kept session's own point, before the path.
const POINT kKeptClick = {60, 100};

class CalibrationPaths : public ::testing::Test {
 protected:
  void SetUp() override {
    RemoveProgramSettings();
    m_picture = CopyFixturePlot("vellor-calibration-paths");
    ASSERT_FALSE(m_picture.empty());
    m_session = m_picture.substr(0, m_picture.rfind('\\')) + "\\calibrated.vlr";
    ProgramUnderTest program;
    HWND frame = StartUntitled(program);
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(LoadPictureThroughMenu(program, frame, m_picture));
    ASSERT_TRUE(CalibrateByClicks(program, FindPanes(frame).main, kPlotCalibration));
    ASSERT_TRUE(SaveCopyAs(program, frame, m_session));
    ASSERT_TRUE(CloseProgram(program, frame));
  }

  static bool SaveCopyAs(ProgramUnderTest& program, HWND frame, const std::string& path) {
    PostCommand(frame, ID_FILE_SAVE_AS);
    HWND dialog = WaitForDialog(program, "Save As", kStartTimeoutMs);
    if (!dialog || !ChooseFile(dialog, path)) return false;
    const bool closed = WaitUntilGone(dialog);
    LetProgramSettle(program);
    return closed && ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
  }

  // The save question, when one comes: No discards, Cancel keeps the session.
  static void AnswerSaveQuestion(ProgramUnderTest& program, int answer, DWORD timeoutMs = 700) {
    if (HWND question = WaitForMessageBox(program, timeoutMs)) PressButton(question, answer);
    LetProgramSettle(program);
  }

  static bool OpenThroughMenu(ProgramUnderTest& program, HWND frame, const std::string& path) {
    PostCommand(frame, ID_FILE_OPEN);
    AnswerSaveQuestion(program, IDNO, 500);
    HWND dialog = WaitForDialog(program, "Open", kStartTimeoutMs);
    if (!dialog || !ChooseFile(dialog, path)) return false;
    const bool closed = WaitUntilGone(dialog);
    LetProgramSettle(program);
    return closed;
  }

  // The program at prompt 3 of the plot: a fresh session, or the calibrated one with a point
  // of its own and so modified.
  HWND Begin(ProgramUnderTest& program, bool keep) {
    HWND frame = nullptr;
    if (keep) {
      if (!program.Start("\"" + m_session + "\"")) return nullptr;
      frame = program.WaitForTopLevelWindow("calibrated.vlr - Vellor", kStartTimeoutMs);
      if (!frame) return nullptr;
      LetProgramSettle(program, 500);
      PostRightClick(FindPanes(frame).main, kKeptClick);
      LetProgramSettle(program);
    } else {
      frame = StartUntitled(program);
    }
    if (!frame || !LoadPictureThroughMenu(program, frame, m_picture)) return nullptr;
    return frame;
  }

  // The value dialog of step `step` after its click.
  static HWND ClickForDialog(ProgramUnderTest& program, HWND pane, int step) {
    if (!WaitForPrompt(program, kStartTimeoutMs)) return nullptr;
    PostRightClick(pane, kStrayClicks[step]);
    return WaitForDialog(program, kCaptions[step], kStartTimeoutMs);
  }

  void TakeWay(ProgramUnderTest& program, HWND frame, const Path& path) {
    const Panes panes = FindPanes(frame);
    for (int i = 0; i < path.answered; ++i) {
      HWND dialog = ClickForDialog(program, panes.main, i);
      ASSERT_NE(dialog, nullptr);
      TypeInto(dialog, kFields[i], "7");
      PressButton(dialog, IDOK);
      ASSERT_TRUE(WaitUntilGone(dialog));
    }
    HWND prompt = WaitForPrompt(program, kStartTimeoutMs);
    ASSERT_NE(prompt, nullptr);
    std::string error;
    switch (path.way) {
      case Way::kPromptCancel:
        PressButton(prompt, IDCANCEL);
        break;
      case Way::kPromptEscape:
        ::PostMessageA(::GetDlgItem(prompt, IDCANCEL), WM_KEYDOWN, VK_ESCAPE, 1);
        break;
      case Way::kPromptClose:
        ::PostMessageA(prompt, WM_SYSCOMMAND, SC_CLOSE, 0);
        break;
      case Way::kDialogCancel:
      case Way::kDialogEscape: {
        HWND dialog = ClickForDialog(program, panes.main, path.answered);
        ASSERT_NE(dialog, nullptr);
        if (path.way == Way::kDialogCancel)
          PressButton(dialog, IDCANCEL);
        else
          ::PostMessageA(::GetDlgItem(dialog, kFields[path.answered]), WM_KEYDOWN, VK_ESCAPE, 1);
        ASSERT_TRUE(WaitUntilGone(dialog));
        break;
      }
      case Way::kFileNew:
        PostCommand(frame, ID_FILE_NEW);
        break;
      case Way::kFileOpen:
        ASSERT_TRUE(OpenThroughMenu(program, frame, m_session));
        break;
      case Way::kLoadBitmap:
        ASSERT_TRUE(LoadPictureThroughMenu(program, frame, m_picture));
        break;
      case Way::kPaste:
        PostCommand(frame, ID_EDIT_COPY);
        LetProgramSettle(program);
        PostCommand(frame, ID_EDIT_PASTE);
        break;
      case Way::kDropSession:
        ASSERT_TRUE(DropFileOnProgram(program.ProcessHandle(), frame, m_session, error)) << error;
        break;
      case Way::kDropPicture:
        ASSERT_TRUE(DropFileOnProgram(program.ProcessHandle(), frame, m_picture, error)) << error;
        break;
    }
    AnswerSaveQuestion(program, path.keep ? IDCANCEL : IDNO);
  }

  void ReachCalibratedPicture(ProgramUnderTest& program, HWND frame, const Path& path) {
    switch (path.then) {
      case Then::kEmptySession:
        EXPECT_EQ(CountPrompts(program), 0);
        ASSERT_TRUE(OpenThroughMenu(program, frame, m_session));
        break;
      case Then::kCalibrated:
        break;
      case Then::kNewCalibration: {
        HWND prompt = WaitForPrompt(program, kStartTimeoutMs);
        ASSERT_NE(prompt, nullptr);
        EXPECT_EQ(ItemText(prompt, kPromptText), kPromptOrigin);
        EXPECT_EQ(CountPrompts(program), 1);
        ASSERT_TRUE(CalibrateByClicks(program, FindPanes(frame).main, kPlotCalibration));
        break;
      }
    }
    EXPECT_EQ(CountPrompts(program), 0);
  }

  // One path in a program of its own; a failed step ends only this path.
  void RunPath(const Path& path, int index) {
    ProgramUnderTest program;
    HWND frame = Begin(program, path.keep);
    ASSERT_NE(frame, nullptr);
    TakeWay(program, frame, path);
    ReachCalibratedPicture(program, frame, path);
    EXPECT_TRUE(ManualEnabled(program, frame)) << "digitizing stays disabled";

    PostRightClick(FindPanes(frame).main, kProbeClick);
    LetProgramSettle(program);
    const std::string saved =
        m_picture.substr(0, m_picture.rfind('\\')) + "\\path" + std::to_string(index) + ".vlr";
    ASSERT_TRUE(SaveCopyAs(program, frame, saved));
    SessionFile session;
    ASSERT_TRUE(ReadSessionFile(saved, session));
    ASSERT_EQ(session.sets.size(), 1u);
    // The kept session's own point stays in front of the new one.
    ASSERT_EQ(session.sets[0].size(), path.keep ? 2u : 1u) << "the click recorded no point";
    const SessionPoint& point = session.sets[0].back();
    EXPECT_EQ(point.x, kProbeClick.x);
    EXPECT_EQ(point.y, kProbeClick.y);
    // The calibration in force is the plot's, whatever the interrupted clicks touched.
    EXPECT_NEAR(point.plotX, 5.0, 1e-9);
    EXPECT_NEAR(point.plotY, 2.5, 1e-9);
    EXPECT_EQ(session.originPixel.x, 20);
    EXPECT_EQ(session.originPixel.y, 130);
    if (path.keep) SaveArtifactScreenshot("calibration-path-kept");
    EXPECT_TRUE(CloseProgram(program, frame));
  }

  static bool ManualEnabled(ProgramUnderTest& program, HWND frame) {
    WindowReport report;
    std::string error;
    EXPECT_TRUE(ProbeProgramWindows(program.ProcessHandle(), frame, report, error)) << error;
    return report.Item(ID_MODE_MANUAL) && report.Item(ID_MODE_MANUAL)->enabled;
  }

  std::string m_picture;
  std::string m_session;
};

}  // namespace

TEST_F(CalibrationPaths, EveryWayOutLeavesAPictureThatDigitizes) {
  int index = 0;
  for (const Path& path : kPaths) {
    SCOPED_TRACE(path.name);
    RunPath(path, index++);
  }
}
