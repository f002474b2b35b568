// The Mode commands and the colour map: Abort at the progress window leaves no map and the
// mode as it was; Centroid chosen twice builds the map once.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "tests/gui/DigitizingDriver.h"
#include "tests/gui/PlotTest.h"
#include "tests/support/WindowProbe.h"
#include "vellor/resources/resource.h"

namespace {

class Modes : public PlotTest {
 protected:
  Modes() : PlotTest("vellor-modes") {}
  void SetUp() override {
    PlotTest::SetUp();
    if (HasFatalFailure()) return;
    // The calibration's own build is aborted: the picture has no colour map afterwards.
    Watch(true);
    ASSERT_TRUE(CalibrateByClicks(m_program, m_panes.main, kPlotCalibration));
    ASSERT_EQ(ProgressWindowsSeen(m_program.ProcessHandle()), 1);
  }
  void Watch(bool abort) {
    std::string error;
    ASSERT_TRUE(WatchProgressWindows(m_program.ProcessHandle(), m_frame, abort, error)) << error;
  }
  // The Mode command that is checked; 0 when none is, or when they are not all enabled.
  UINT CheckedMode() {
    const WindowReport report = Probe();
    UINT checked = 0;
    for (UINT id : {ID_MODE_MANUAL, ID_MODE_CENTROID, ID_MODE_AUTOLINE}) {
      const ProbedMenuItem* item = report.Item(id);
      if (!item || !item->enabled) return 0;
      if (item->checked) checked = id;
    }
    return checked;
  }
  void Choose(UINT mode) {
    PostCommand(m_frame, mode);
    LetProgramSettle(m_program);
  }

  // The cursor the program shows with the real mouse over the main pane.
  int CursorOverPicture() {
    POINT over = {150, 100};
    ::ClientToScreen(m_panes.main, &over);
    ::SetCursorPos(over.x, over.y);
    ::mouse_event(MOUSEEVENTF_MOVE, 1, 0, 0, 0);
    LetProgramSettle(m_program, 200);
    return CurrentProgramCursor(m_program.ProcessHandle());
  }
};

}  // namespace

TEST_F(Modes, AbortAtTheProgressWindowKeepsTheModeAndLeavesNoMap) {
  for (UINT mode : {ID_MODE_CENTROID, ID_MODE_AUTOLINE}) {
    Choose(mode);
    EXPECT_EQ(CheckedMode(), ID_MODE_MANUAL) << mode;
  }
  // Each try built anew: there was no map to keep.
  EXPECT_EQ(ProgressWindowsSeen(m_program.ProcessHandle()), 3);
  // A right click in Manual mode still takes its point without a map.
  PostRightClick(m_panes.main, POINT{100, 80});
  LetProgramSettle(m_program);
  EXPECT_EQ(ScreenPixel(m_panes.main, POINT{95, 80}), RGB(0, 0, 255));
}

TEST_F(Modes, CentroidChosenTwiceBuildsTheMapOnce) {
  Watch(false);
  Choose(ID_MODE_CENTROID);
  EXPECT_EQ(CheckedMode(), ID_MODE_CENTROID);
  Choose(ID_MODE_CENTROID);
  EXPECT_EQ(CheckedMode(), ID_MODE_CENTROID);
  Choose(ID_MODE_MANUAL);
  EXPECT_EQ(CheckedMode(), ID_MODE_MANUAL);
  Choose(ID_MODE_AUTOLINE);
  EXPECT_EQ(CheckedMode(), ID_MODE_AUTOLINE);
  Choose(ID_MODE_CENTROID);
  EXPECT_EQ(CheckedMode(), ID_MODE_CENTROID);
  EXPECT_EQ(ProgressWindowsSeen(m_program.ProcessHandle()), 1);
}

TEST_F(Modes, EachModeShowsItsCursor) {
  Watch(false);
  EXPECT_EQ(CursorOverPicture(), 1) << "the cross in Manual mode";
  Choose(ID_MODE_CENTROID);
  EXPECT_EQ(CursorOverPicture(), 112);
  Choose(ID_MODE_AUTOLINE);
  EXPECT_EQ(CursorOverPicture(), 114);
  Choose(ID_MODE_MANUAL);
  EXPECT_EQ(CursorOverPicture(), 1);
}
