// The two aids of digitizing on a calibrated picture: the modeless Restrict X window (SHIFT
// pulls the cursor onto its line, Next, Auto, Close) beside the clicks, and the modal Region of
// Interest that makes the view refuse a click outside it.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "tests/gui/DigitizingDriver.h"
#include "tests/gui/PlotTest.h"
#include "tests/gui/SessionFile.h"
#include "tests/support/Screenshot.h"
#include "vellor/resources/resource.h"

namespace {

class Restrict : public PlotTest {
 protected:
  Restrict() : PlotTest("vellor-restrict") {}
  void SetUp() override {
    PlotTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(CalibrateByClicks(m_program, m_panes.main, kPlotCalibration));
  }
  POINT CursorInMainPane() {
    POINT cursor = {};
    ::GetCursorPos(&cursor);
    ::ScreenToClient(m_panes.main, &cursor);
    return cursor;
  }
  std::vector<SessionPoint> SavedPoints(const char* name) {
    const std::string path = Beside(name);
    SessionFile session;
    EXPECT_TRUE(SaveSessionAs(m_program, m_frame, path));
    EXPECT_TRUE(ReadSessionFile(path, session));
    return session.sets.empty() ? std::vector<SessionPoint>() : session.sets[0];
  }
};

}  // namespace

TEST_F(Restrict, RestrictXPullsTheCursorStepsAndFindsTheCurve) {
  PostCommand(m_frame, ID_RESTRICT_X);
  HWND window = WaitForDialog(m_program, "Restrict X Value", kStartTimeoutMs);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(::IsWindowEnabled(m_frame)) << "the window is modeless";
  RECT placed = {};
  ::GetWindowRect(window, &placed);
  POINT corner = {100, 80};
  ::ClientToScreen(m_panes.main, &corner);
  EXPECT_FALSE(::PtInRect(&placed, corner)) << "the window hides the picture";
  EXPECT_EQ(LOWORD(::SendMessageA(window, DM_GETDEFID, 0, 0)), 128) << "Auto is the default button";
  EXPECT_EQ(ItemText(window, 128), "&Auto");
  EXPECT_EQ(ItemText(window, 135), "&Next");
  EXPECT_EQ(ItemText(window, IDCANCEL), "&Close");
  for (const char* label : {"&X Value:", "&Increment:", "Hold down SHIFT key to restrict"})
    EXPECT_TRUE(HasStaticText(window, label)) << label;
  EXPECT_EQ(ItemText(window, 112), "0") << "starts at the origin's X value";
  TypeInto(window, 112, "5");

  // SHIFT over the picture pulls the cursor onto the line of X = 5, column 100; without SHIFT
  // the cursor moves freely.
  POINT away = {60, 70};
  ::ClientToScreen(m_panes.main, &away);
  ::SetCursorPos(away.x, away.y);
  PostMouseMove(m_panes.main, POINT{60, 70}, 0);
  LetProgramSettle(m_program, 200);
  EXPECT_EQ(CursorInMainPane().x, 60);
  PostMouseMove(m_panes.main, POINT{60, 70}, MK_SHIFT);
  LetProgramSettle(m_program, 200);
  const POINT pulled = CursorInMainPane();
  EXPECT_EQ(pulled.x, 100);
  EXPECT_EQ(pulled.y, 70);

  // Clicks keep digitizing while the window is open.
  PostRightClick(m_panes.main, POINT{100, 70});
  // Next: 5 + 0.5.
  TypeInto(window, 134, "0.5");
  PressButton(window, 135);
  LetProgramSettle(m_program, 200);
  EXPECT_EQ(ItemText(window, 112), "5.5");
  // Auto: the curve's crossing of X = 5.5, column 108.
  PressButton(window, 128);
  LetProgramSettle(m_program);
  SaveArtifactScreenshot("restrict-x-auto");
  PressButton(window, IDCANCEL);
  ASSERT_TRUE(WaitUntilGone(window));
  // Closed, it pulls no more.
  ::SetCursorPos(away.x, away.y);
  PostMouseMove(m_panes.main, POINT{60, 70}, MK_SHIFT);
  LetProgramSettle(m_program, 200);
  EXPECT_EQ(CursorInMainPane().x, 60);

  const std::vector<SessionPoint> points = SavedPoints("restrict.vlr");
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[0].x, 100);
  EXPECT_EQ(points[0].y, 70);
  EXPECT_EQ(points[1].x, 108);
  bool onCurve = false;
  for (LONG dy = -1; dy <= 1; ++dy)
    onCurve = onCurve || IsBlackPixel(m_picture, POINT{108, points[1].y + dy});
  EXPECT_TRUE(onCurve) << points[1].y;
}

TEST_F(Restrict, RegionOfInterestRefusesAClickOutsideIt) {
  PostCommand(m_frame, ID_REGION_OF_INTEREST);
  HWND dialog = WaitForDialog(m_program, "Region of Interest", kStartTimeoutMs);
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(WaitUntilDisabled(m_frame)) << "the dialog is modal";
  for (const char* label : {"Minimum X:", "Maximum X:", "Minimum Y:", "Maximum Y:"})
    EXPECT_TRUE(HasStaticText(dialog, label)) << label;
  EXPECT_EQ(ItemText(dialog, 133), "Restrict Digitizing");
  // The range edits follow Restrict Digitizing.
  const int edits[] = {129, 130, 131, 132};
  for (int id : edits) EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(dialog, id))) << id;
  ::SendMessageA(::GetDlgItem(dialog, 133), BM_CLICK, 0, 0);
  for (int id : edits) EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(dialog, id))) << id;
  TypeInto(dialog, 129, "0");
  TypeInto(dialog, 130, "3");
  TypeInto(dialog, 131, "0");
  TypeInto(dialog, 132, "5");
  SaveArtifactScreenshot("region-of-interest-set");
  PressButton(dialog, IDOK);
  ASSERT_TRUE(WaitUntilGone(dialog));
  LetProgramSettle(m_program);
  // Its outline in green: X = 3 is column 68.
  EXPECT_EQ(ScreenPixel(m_panes.main, POINT{68, 100}), RGB(0, 255, 0));

  PostRightClick(m_panes.main, POINT{100, 80});  // X = 5: outside
  PostRightClick(m_panes.main, POINT{50, 80});   // X = 1.875: inside
  LetProgramSettle(m_program);
  EXPECT_NE(ScreenPixel(m_panes.main, POINT{95, 80}), RGB(0, 0, 255))
      << "no mark for the refused point";
  SaveArtifactScreenshot("region-of-interest-clicks");
  const std::vector<SessionPoint> points = SavedPoints("region.vlr");
  ASSERT_EQ(points.size(), 1u);
  EXPECT_EQ(points[0].x, 50);
}
