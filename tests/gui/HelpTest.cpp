// F1 in each of the program's dialogs opens that dialog's topic of VELLOR.HLP, and Shift+F1 on
// the Auto Line button a topic that leads on to the chapter on the modes.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "tests/gui/PlotTest.h"
#include "tests/support/HelpViewer.h"
#include "tests/support/Screenshot.h"
#include "vellor/resources/resource.h"

namespace {

// F1 typed into the dialog, as the user's key reaches it.
void PressF1In(HWND dialog) {
  ::SetForegroundWindow(dialog);
  INPUT input[2] = {};
  input[0].type = input[1].type = INPUT_KEYBOARD;
  input[0].ki.wVk = input[1].ki.wVk = VK_F1;
  input[1].ki.dwFlags = KEYEVENTF_KEYUP;
  ::SendInput(2, input, sizeof(INPUT));
}

class Help : public PlotTest {
 protected:
  Help() : PlotTest("vellor-help") {}
  void TearDown() override {
    if (HWND help = ::FindWindowA("MS_WINHELP", nullptr)) ::PostMessageA(help, WM_CLOSE, 0, 0);
    PlotTest::TearDown();
  }

  // F1 in `dialog`; the help window must show `expected` and no error.
  void ExpectTopicOnF1(HWND dialog, const char* expected) {
    ASSERT_NE(dialog, nullptr);
    PressF1In(dialog);
    HWND help = WaitForHelpWindow(kStartTimeoutMs);
    ASSERT_NE(help, nullptr) << "F1 opened no help window";
    std::string shown;
    EXPECT_TRUE(WaitForHelpText(help, expected, kStartTimeoutMs, shown))
        << "no \"" << expected << "\" in the help window, which shows:\n"
        << shown;
    EXPECT_EQ(HelpViewerMessageBox(help), nullptr) << "the help viewer shows a message box";
    ::SetForegroundWindow(dialog);
  }
};

}  // namespace

TEST_F(Help, F1InEachDialogOpensItsTopic) {
  const char* const kCalibrationTopic = "which pixels of the picture belong to which plot values";
  const char* const kValuesTopic = "After each of the three right-clicks a small dialog asks";
  HWND prompt = WaitForPrompt(m_program, kStartTimeoutMs);
  {
    SCOPED_TRACE("calibration prompt");
    ExpectTopicOnF1(prompt, kCalibrationTopic);
  }
  // The three value dialogs of the calibration, each answered after its F1.
  const struct {
    POINT pixel;
    const char* caption;
    int field;
    const char* value;
  } values[] = {{kPlotCalibration.origin, "Origin X and Y", 102, "0"},
                {kPlotCalibration.xLimit, "X Axis Limit", 104, "10"},
                {kPlotCalibration.yLimit, "Y Axis Limit", 105, "5"}};
  for (const auto& step : values) {
    SCOPED_TRACE(step.caption);
    PostRightClick(m_panes.main, step.pixel);
    HWND dialog = WaitForDialog(m_program, step.caption, kStartTimeoutMs);
    ExpectTopicOnF1(dialog, kValuesTopic);
    TypeInto(dialog, step.field, step.value);
    if (step.field == 102) TypeInto(dialog, 103, "0");
    PressButton(dialog, IDOK);
    ASSERT_TRUE(WaitUntilGone(dialog));
  }
  HWND review = WaitForDialog(m_program, "Plot Axes Settings", kStartTimeoutMs);
  {
    SCOPED_TRACE("Plot Axes Settings after the clicks");
    ExpectTopicOnF1(review, "dialog shows the whole calibration");
  }
  PressButton(review, IDOK);
  ASSERT_TRUE(WaitUntilGone(review));
  LetProgramSettle(m_program);

  // The dialogs of the menu commands, each closed by the button named.
  const struct {
    UINT command;
    const char* caption;
    const char* expected;
    int close;
  } commands[] = {
      {ID_AXIS_SETTINGS, "Plot Axes Settings", "dialog shows the whole calibration", IDCANCEL},
      {ID_RESTRICT_X, "Restrict X Value", "opens a small window", IDCANCEL},
      {ID_REGION_OF_INTEREST, "Region of Interest", "limits digitizing to a rectangle", IDCANCEL},
      {ID_EDIT_DATA, "Edit Data", "shows the current set in a grid", IDCANCEL},
  };
  for (const auto& c : commands) {
    SCOPED_TRACE(c.caption);
    PostCommand(m_frame, c.command);
    HWND dialog = WaitForDialog(m_program, c.caption, kStartTimeoutMs);
    ExpectTopicOnF1(dialog, c.expected);
    PressButton(dialog, c.close);
    EXPECT_TRUE(WaitUntilGone(dialog));
    LetProgramSettle(m_program);
  }
}

TEST_F(Help, ShiftF1OnTheAutoLineButtonLeadsToTheModes) {
  RECT button = {};
  ASSERT_TRUE(ToolBarButtonRect(m_program, m_frame, ID_MODE_AUTOLINE, button));
  ASSERT_NE(WaitForPrompt(m_program, kStartTimeoutMs), nullptr);
  PostCommand(m_frame, ID_CONTEXT_HELP);
  LetProgramSettle(m_program);
  // In help mode the frame holds the mouse: the click on the (greyed) button reaches it.
  POINT middle = {(button.left + button.right) / 2, (button.top + button.bottom) / 2};
  ::MapWindowPoints(::GetDlgItem(m_frame, 0xE800), m_frame, &middle, 1);
  ::PostMessageA(m_frame, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(middle.x, middle.y));
  ::PostMessageA(m_frame, WM_LBUTTONUP, 0, MAKELPARAM(middle.x, middle.y));
  HWND help = WaitForHelpWindow(kStartTimeoutMs);
  ASSERT_NE(help, nullptr);
  std::string shown;
  EXPECT_TRUE(WaitForHelpText(help, "A right-click traces the whole curve", kStartTimeoutMs, shown))
      << shown;
  // The link to the modes chapter, as the viewer writes a cross-reference.
  EXPECT_NE(shown.find("See chapter 4 for when to use it"), std::string::npos) << shown;
  SaveArtifactScreenshot("help-auto-line");
}
