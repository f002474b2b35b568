// The calibration as the user meets it: the prompt window and the value dialogs with their
// captions, labels and tab order, refused input, the Log Axis boxes while typing, Cancel at
// every step, a second picture while a prompt is open, and a picture that cannot be clicked
// while a value dialog is open.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "tests/gui/DigitizingDriver.h"
#include "tests/gui/PlotTest.h"
#include "tests/gui/SessionFile.h"
#include "tests/support/Screenshot.h"
#include "tests/support/WindowProbe.h"

namespace {

const char kPromptOrigin[] = "Click with the RIGHT mouse button on the origin of your plot.";
const char kPromptXLimit[] =
    "Click with the right mouse button on the last labelled point on the X axis of your plot";
const char kPromptYLimit[] =
    "Click with the right mouse button on the last labelled point on the Y Axis of your plot";

// The control ids in the order the Tab key visits them, from the first.
std::vector<int> TabOrder(HWND dialog, size_t count) {
  std::vector<int> ids;
  HWND item = ::GetNextDlgTabItem(dialog, nullptr, FALSE);
  for (size_t i = 0; item && i < count; ++i) {
    ids.push_back(::GetDlgCtrlID(item));
    item = ::GetNextDlgTabItem(dialog, item, FALSE);
  }
  return ids;
}

HWND FocusOf(HWND window) {
  GUITHREADINFO info = {};
  info.cbSize = sizeof info;
  ::GetGUIThreadInfo(::GetWindowThreadProcessId(window, nullptr), &info);
  return info.hwndFocus;
}

// A right click of the real mouse, as the system routes it, at a client position of a pane.
void RealRightClick(HWND pane, POINT client) {
  ::ClientToScreen(pane, &client);
  ::SetCursorPos(client.x, client.y);
  ::mouse_event(MOUSEEVENTF_RIGHTDOWN, 0, 0, 0, 0);
  ::mouse_event(MOUSEEVENTF_RIGHTUP, 0, 0, 0, 0);
}

// Whether the window lies over a client position of another.
bool Covers(HWND window, HWND below, POINT client) {
  RECT rect = {};
  ::GetWindowRect(window, &rect);
  ::ClientToScreen(below, &client);
  return ::PtInRect(&rect, client) != FALSE;
}

bool WindowCentredOver(HWND window, HWND over) {
  RECT inner = {};
  RECT outer = {};
  ::GetWindowRect(window, &inner);
  ::GetWindowRect(over, &outer);
  const LONG dx = (inner.left + inner.right) - (outer.left + outer.right);
  const LONG dy = (inner.top + inner.bottom) - (outer.top + outer.bottom);
  return dx >= -3 && dx <= 3 && dy >= -3 && dy <= 3;
}

class Calibration : public PlotTest {
 protected:
  Calibration() : PlotTest("vellor-calibration") {}
  // In the overview, under the 200 x 150 picture fitted into the pane's width.
  POINT BelowOverviewPicture() {
    RECT client = {};
    ::GetClientRect(m_panes.overview, &client);
    return POINT{client.right / 2, (client.right * 150 / 200 + client.bottom) / 2};
  }
  HWND ClickFor(POINT pixel, const char* caption) {
    if (!WaitForPrompt(m_program, kStartTimeoutMs)) return nullptr;
    PostRightClick(m_panes.main, pixel);
    return WaitForDialog(m_program, caption, kStartTimeoutMs);
  }
  bool Answer(HWND dialog, int field, const char* value) {
    TypeInto(dialog, field, value);
    PressButton(dialog, IDOK);
    return WaitUntilGone(dialog);
  }
};

}  // namespace

TEST_F(Calibration, PromptsAndValueDialogsAsTheUserMeetsThem) {
  HWND prompt = WaitForPrompt(m_program, kStartTimeoutMs);
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(ItemText(prompt, 101), kPromptOrigin);
  EXPECT_EQ(ItemText(prompt, IDCANCEL), "Cancel");
  EXPECT_TRUE(::IsWindowEnabled(m_frame)) << "the prompt is modeless";
  EXPECT_FALSE(Covers(prompt, m_panes.main, POINT{20, 20}))
      << "the prompt hides the picture's corner";
  SaveArtifactScreenshot("calibration-prompt");
  // Until the calibration is complete the Mode commands and the restrictions are disabled.
  EXPECT_FALSE(Enabled(32773));
  EXPECT_FALSE(Enabled(32775));

  PostRightClick(m_panes.main, POINT{20, 130});
  HWND origin = WaitForDialog(m_program, "Origin X and Y", kStartTimeoutMs);
  ASSERT_NE(origin, nullptr);
  EXPECT_FALSE(::IsWindow(prompt) && ::IsWindowVisible(prompt));
  EXPECT_TRUE(HasStaticText(origin, "Enter the coordinates for the origin of your plot:"));
  EXPECT_TRUE(HasStaticText(origin, "X:"));
  EXPECT_TRUE(HasStaticText(origin, "Y:"));
  EXPECT_EQ(ItemText(origin, 102), "0");
  EXPECT_EQ(ItemText(origin, 103), "0");
  EXPECT_EQ(TabOrder(origin, 4), (std::vector<int>{102, 103, IDOK, IDCANCEL}));
  // Modal to the main window, and opened over it rather than at its corner.
  EXPECT_EQ(::GetWindow(origin, GW_OWNER), m_frame);
  EXPECT_TRUE(WaitUntilDisabled(m_frame));
  EXPECT_TRUE(WindowCentredOver(origin, m_frame));
  SaveArtifactScreenshot("calibration-origin-dialog");

  // The magnified pane counts as calibrated and would take a point from a click: with the
  // dialog open the click does not reach it.
  RealRightClick(m_panes.magnified, POINT{60, 60});
  LetProgramSettle(m_program);
  EXPECT_EQ(WaitForDialog(m_program, "Origin X and Y", 0), origin);

  // "12a" is refused: the message, then the dialog still open with the focus on the field.
  TypeInto(origin, 102, "12a");
  PressButton(origin, IDOK);
  HWND refusal = WaitForMessageBox(m_program, kStartTimeoutMs);
  ASSERT_NE(refusal, nullptr);
  EXPECT_EQ(MessageBoxText(refusal), "Please enter a number.");
  SaveArtifactScreenshot("calibration-refused-input");
  PressButton(refusal, IDOK);
  ASSERT_TRUE(WaitUntilGone(refusal));
  LetProgramSettle(m_program, 100);
  EXPECT_TRUE(::IsWindowVisible(origin));
  EXPECT_EQ(FocusOf(origin), ::GetDlgItem(origin, 102));
  TypeInto(origin, 102, "0");
  ASSERT_TRUE(Answer(origin, 103, "0"));

  prompt = WaitForPrompt(m_program, kStartTimeoutMs);
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(ItemText(prompt, 101), kPromptXLimit);
  HWND xLimit = ClickFor(POINT{180, 130}, "X Axis Limit");
  ASSERT_NE(xLimit, nullptr);
  EXPECT_TRUE(HasStaticText(xLimit, "Enter the coordinate of the limit of the X Axis:"));
  EXPECT_EQ(TabOrder(xLimit, 3), (std::vector<int>{104, IDOK, IDCANCEL}));
  ASSERT_TRUE(Answer(xLimit, 104, "10"));

  prompt = WaitForPrompt(m_program, kStartTimeoutMs);
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(ItemText(prompt, 101), kPromptYLimit);
  HWND yLimit = ClickFor(POINT{20, 20}, "Y Axis Limit");
  ASSERT_NE(yLimit, nullptr);
  EXPECT_TRUE(HasStaticText(yLimit, "Enter the coordinate of the limit of the Y Axis:"));
  ASSERT_TRUE(Answer(yLimit, 105, "5"));

  // Plot Axes Settings for review: the Log Axis boxes follow the values while they are typed.
  HWND review = WaitForDialog(m_program, "Plot Axes Settings", kStartTimeoutMs);
  ASSERT_NE(review, nullptr);
  EXPECT_EQ(ItemText(review, 102), "20");
  EXPECT_EQ(ItemText(review, 103), "130");
  EXPECT_EQ(ItemText(review, 112), "10");
  EXPECT_TRUE(
      HasStaticText(review,
                    "Change these settings if necessary.  Then right click on the points in "
                    "your graph that you wish to digitize.  You may access the data with the "
                    "Edit|Data command, and save it  to a file with the File|Save command."));
  for (const char* label :
       {"Origin Position (pixels):", "Origin Coordinates:", "X Axis Limit Position:",
        "X Axis Limit Value:", "Y Axis Limit Position:", "Y Axis Limit Value:"})
    EXPECT_TRUE(HasStaticText(review, label)) << label;
  // Row by row; the disabled Log Axis boxes are passed over.
  EXPECT_EQ(TabOrder(review, 12),
            (std::vector<int>{102, 103, 108, 109, 110, 111, 112, 113, 114, 115, IDOK, IDCANCEL}));
  HWND logX = ::GetDlgItem(review, 116);
  HWND logY = ::GetDlgItem(review, 117);
  EXPECT_FALSE(::IsWindowEnabled(logX)) << "origin X is 0";
  EXPECT_FALSE(::IsWindowEnabled(logY)) << "origin Y is 0";
  TypeInto(review, 108, "1");
  EXPECT_TRUE(::IsWindowEnabled(logX));
  TypeInto(review, 108, "1a");
  EXPECT_TRUE(::IsWindowEnabled(logX)) << "not a number yet: the boxes stay";
  TypeInto(review, 108, "-1");
  EXPECT_FALSE(::IsWindowEnabled(logX));
  TypeInto(review, 109, "2");
  EXPECT_TRUE(::IsWindowEnabled(logY));
  EXPECT_FALSE(::IsWindowEnabled(logX));
  SaveArtifactScreenshot("calibration-axis-settings");
  // Cancel keeps the values typed in the small dialogs.
  PressButton(review, IDCANCEL);
  ASSERT_TRUE(WaitUntilGone(review));
  LetProgramSettle(m_program);
  EXPECT_TRUE(Enabled(32773));
  EXPECT_TRUE(Enabled(32775));

  // Now a real click reaches the picture and takes a point.
  RealRightClick(m_panes.main, POINT{100, 80});
  LetProgramSettle(m_program);
  const std::string session = Beside("calibrated.vlr");
  ASSERT_TRUE(SaveSessionAs(m_program, m_frame, session));
  SessionFile saved;
  ASSERT_TRUE(ReadSessionFile(session, saved));
  EXPECT_EQ(saved.originX, 0.0);
  EXPECT_EQ(saved.xLimitValue, 10.0);
  EXPECT_EQ(saved.yLimitValue, 5.0);
  ASSERT_EQ(saved.sets.size(), 1u);
  ASSERT_EQ(saved.sets[0].size(), 1u) << "only the click after the dialogs counts";
  EXPECT_EQ(saved.sets[0][0].x, 100);
  EXPECT_EQ(saved.sets[0][0].y, 80);
}

TEST_F(Calibration, CancelAtEachStepLeavesAnEmptyNewSession) {
  struct Step {
    const char* name;
    int answered;   // value dialogs answered before the cancel
    bool inPrompt;  // Cancel in the prompt window rather than in the value dialog
  };
  const Step steps[] = {{"prompt", 0, true},
                        {"origin", 0, false},
                        {"X limit", 1, false},
                        {"Y limit", 2, false},
                        {"prompt 5", 2, true}};
  const POINT pixels[] = {{20, 130}, {180, 130}, {20, 20}};
  const char* const captions[] = {"Origin X and Y", "X Axis Limit", "Y Axis Limit"};
  const int fields[] = {102, 104, 105};
  ASSERT_EQ(ScreenPixel(m_panes.overview, BelowOverviewPicture()), RGB(0, 0, 0));
  bool first = true;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    if (!first) {
      ASSERT_TRUE(LoadPictureThroughMenu(m_program, m_frame, m_picture));
    }
    first = false;
    for (int i = 0; i < step.answered; ++i) {
      HWND dialog = ClickFor(pixels[i], captions[i]);
      ASSERT_NE(dialog, nullptr);
      ASSERT_TRUE(Answer(dialog, fields[i], "1"));
    }
    HWND prompt = WaitForPrompt(m_program, kStartTimeoutMs);
    ASSERT_NE(prompt, nullptr);
    if (step.inPrompt) {
      PressButton(prompt, IDCANCEL);
    } else {
      HWND dialog = ClickFor(pixels[step.answered], captions[step.answered]);
      ASSERT_NE(dialog, nullptr);
      PressButton(dialog, IDCANCEL);
    }
    // A new, empty session: no prompt, no review, no picture, and nothing to digitize.
    if (HWND question = WaitForMessageBox(m_program, 500)) PressButton(question, IDNO);
    LetProgramSettle(m_program);
    EXPECT_EQ(CountPrompts(m_program), 0);
    EXPECT_EQ(WaitForDialog(m_program, "Plot Axes Settings", 300), nullptr);
    EXPECT_TRUE(HasWindowTitled(m_program, "Untitled - Vellor"));
    EXPECT_FALSE(Enabled(32768)) << "Axis Settings needs a picture";
    EXPECT_FALSE(Enabled(32773));
    EXPECT_FALSE(Enabled(32771));
    EXPECT_FALSE(Enabled(32775));
    PostRightClick(m_panes.main, POINT{20, 130});
    EXPECT_EQ(WaitForDialog(m_program, "Origin X and Y", 300), nullptr);
    // The overview lost the picture too: below the fitted picture it showed black.
    EXPECT_NE(ScreenPixel(m_panes.overview, BelowOverviewPicture()), RGB(0, 0, 0));
  }
  SaveArtifactScreenshot("calibration-cancelled");
}

TEST_F(Calibration, SecondPictureWhilePromptFourIsOpenStartsAgain) {
  HWND origin = ClickFor(POINT{20, 130}, "Origin X and Y");
  ASSERT_NE(origin, nullptr);
  ASSERT_TRUE(Answer(origin, 102, "0"));
  HWND prompt = WaitForPrompt(m_program, kStartTimeoutMs);
  ASSERT_NE(prompt, nullptr);
  ASSERT_EQ(ItemText(prompt, 101), kPromptXLimit);

  ASSERT_TRUE(LoadPictureThroughMenu(m_program, m_frame, m_picture));
  EXPECT_EQ(CountPrompts(m_program), 1);
  prompt = WaitForPrompt(m_program, kStartTimeoutMs);
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(ItemText(prompt, 101), kPromptOrigin);
  // The next click is an origin click again.
  PostRightClick(m_panes.main, POINT{20, 130});
  origin = WaitForDialog(m_program, "Origin X and Y", kStartTimeoutMs);
  ASSERT_NE(origin, nullptr);
  PressButton(origin, IDCANCEL);
  ASSERT_TRUE(WaitUntilGone(origin));
}
