// The program's one job on a real picture: calibrated by three right clicks and typed values,
// then points taken in Manual, Centroid and Auto Line mode on both picture panes, checked in
// the saved session file and the export against the pixels of the plot.
#include <gtest/gtest.h>
#include <windows.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "tests/gui/DigitizingDriver.h"
#include "tests/gui/PlotTest.h"
#include "tests/gui/SessionFile.h"
#include "tests/support/Screenshot.h"
#include "tests/support/WindowProbe.h"
#include "vellor/resources/resource.h"

namespace {

// The plot values of a pixel under the fixture's calibration.
double PlotX(LONG x) { return (x - 20) / 160.0 * 10.0; }
double PlotY(LONG y) { return (130 - y) / 110.0 * 5.0; }

bool NearInk(const std::string& picture, LONG x, LONG y) {
  for (LONG dy = -2; dy <= 2; ++dy)
    for (LONG dx = -2; dx <= 2; ++dx)
      if (IsBlackPixel(picture, POINT{x + dx, y + dy})) return true;
  return false;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

class Digitizing : public PlotTest {
 protected:
  Digitizing() : PlotTest("vellor-digitizing") {}
  void ExpectMode(UINT checked) {
    const WindowReport report = Probe();
    for (UINT id : {ID_MODE_MANUAL, ID_MODE_CENTROID, ID_MODE_AUTOLINE}) {
      const ProbedMenuItem* item = report.Item(id);
      ASSERT_NE(item, nullptr);
      EXPECT_TRUE(item->enabled) << id;
      EXPECT_EQ(item->checked, id == checked) << id;
    }
  }
  // A pixel of the curve in this column, from the picture itself.
  POINT CurvePixel(LONG x) {
    for (LONG y = 30; y < 125; ++y)
      if (IsBlackPixel(m_picture, POINT{x, y})) return POINT{x, y};
    return POINT{-1, -1};
  }
};

}  // namespace

TEST_F(Digitizing, EachModeOnBothPanesEndsInTheSessionAndTheExport) {
  ASSERT_TRUE(CalibrateByClicks(m_program, m_panes.main, kPlotCalibration));
  SaveArtifactScreenshot("digitizing-calibrated");
  ExpectMode(ID_MODE_MANUAL);

  // The status bar follows the mouse in plot values.
  PostMouseMove(m_panes.main, POINT{100, 80}, 0);
  LetProgramSettle(m_program, 100);
  WindowReport report = Probe();
  ASSERT_GE(report.panes.size(), 3u);
  EXPECT_EQ(report.panes[1].text, "x: 5");
  EXPECT_EQ(report.panes[2].text, "y: 2.27");

  // Manual on the main pane, then twice on the magnified pane: client (30, 45) and (32, 47) at
  // factor 3 are both picture pixel (10, 15).
  PostRightClick(m_panes.main, POINT{100, 80});
  PostRightClick(m_panes.magnified, POINT{30, 45});
  PostRightClick(m_panes.magnified, POINT{32, 47});
  LetProgramSettle(m_program);
  // Each mark in the clicked pane, and the other pane repainted with it: the magnified pane's
  // point (10, 15) shows in the main pane too.
  EXPECT_EQ(ScreenPixel(m_panes.main, POINT{95, 80}), RGB(0, 0, 255));
  EXPECT_EQ(ScreenPixel(m_panes.magnified, POINT{10 * 3 + 12, 15 * 3}), RGB(0, 0, 255));
  EXPECT_EQ(ScreenPixel(m_panes.main, POINT{5, 15}), RGB(0, 0, 255));
  // Scrolled one page (a tenth of 600) to the right, client (30, 45) is pixel (30, 15).
  ::PostMessageA(m_panes.magnified, WM_HSCROLL, SB_PAGERIGHT, 0);
  PostRightClick(m_panes.magnified, POINT{30, 45});
  LetProgramSettle(m_program);

  // Centroid snaps a click near the spot to its centre (62, 42).
  PostCommand(m_frame, ID_MODE_CENTROID);
  LetProgramSettle(m_program);
  ExpectMode(ID_MODE_CENTROID);
  PostRightClick(m_panes.main, POINT{65, 39});

  // Auto Line follows the curve from a pixel of it.
  PostCommand(m_frame, ID_MODE_AUTOLINE);
  LetProgramSettle(m_program);
  ExpectMode(ID_MODE_AUTOLINE);
  const POINT start = CurvePixel(115);
  ASSERT_GE(start.x, 0);
  PostRightClick(m_panes.main, start);
  LetProgramSettle(m_program, 500);
  SaveArtifactScreenshot("digitizing-modes");

  ASSERT_TRUE(SaveSessionAs(m_program, m_frame, Beside("curve.vlr")));
  ASSERT_TRUE(ExportDataTo(m_program, m_frame, Beside("curve.txt")));

  SessionFile session;
  ASSERT_TRUE(ReadSessionFile(Beside("curve.vlr"), session));
  EXPECT_EQ(session.originPixel.x, 20);
  EXPECT_EQ(session.originPixel.y, 130);
  EXPECT_EQ(session.xLimitPixel.x, 180);
  EXPECT_EQ(session.yLimitPixel.y, 20);
  EXPECT_EQ(session.xLimitValue, 10.0);
  EXPECT_EQ(session.yLimitValue, 5.0);
  ASSERT_EQ(session.sets.size(), 1u);
  const std::vector<SessionPoint>& points = session.sets[0];
  ASSERT_GT(points.size(), 6u) << "the trace added no more than one point";
  const POINT expected[] = {{100, 80}, {10, 15}, {10, 15}, {30, 15}, {62, 42}};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(points[i].x, expected[i].x) << i;
    EXPECT_EQ(points[i].y, expected[i].y) << i;
  }
  LONG leftmost = 1000;
  LONG rightmost = -1;
  for (size_t i = 0; i < points.size(); ++i) {
    EXPECT_NEAR(points[i].plotX, PlotX(points[i].x), 1e-9) << i;
    EXPECT_NEAR(points[i].plotY, PlotY(points[i].y), 1e-9) << i;
    if (i < 5) continue;
    // Along the curve the trace keeps to its ink; beyond the curve's left end it may run on
    // towards the axes, where the centre of the ink near the corner is not itself ink.
    if (points[i].x >= 40) {
      EXPECT_TRUE(NearInk(m_picture, points[i].x, points[i].y))
          << points[i].x << "," << points[i].y;
    }
    leftmost = points[i].x < leftmost ? points[i].x : leftmost;
    rightmost = points[i].x > rightmost ? points[i].x : rightmost;
  }
  EXPECT_GT(rightmost - leftmost, 60) << "the trace did not follow the curve";

  const std::vector<std::string> lines = Lines(ReadTextFile(Beside("curve.txt")));
  ASSERT_EQ(lines.size(), points.size());
  EXPECT_EQ(lines[0], "5\t2.27273\t\r");
  EXPECT_EQ(lines[1], "-0.625\t5.22727\t\r");
  EXPECT_EQ(lines[2], lines[1]);
  EXPECT_EQ(lines[3], "0.625\t5.22727\t\r");
  EXPECT_EQ(lines[4], "2.625\t4\t\r");
}

TEST_F(Digitizing, ReopenedSessionShowsItsPointsAndDigitizesAtOnce) {
  ASSERT_TRUE(CalibrateByClicks(m_program, m_panes.main, kPlotCalibration));
  PostRightClick(m_panes.main, POINT{100, 80});
  LetProgramSettle(m_program);
  ASSERT_TRUE(SaveSessionAs(m_program, m_frame, Beside("again.vlr")));
  ASSERT_TRUE(CloseProgram(m_program, m_frame));
  m_frame = nullptr;

  ProgramUnderTest reopened;
  ASSERT_TRUE(reopened.Start("\"" + Beside("again.vlr") + "\""));
  m_frame = reopened.WaitForTopLevelWindow("again.vlr - Vellor", kStartTimeoutMs);
  ASSERT_NE(m_frame, nullptr);
  const Panes panes = FindPanes(m_frame);
  LetProgramSettle(reopened);
  EXPECT_EQ(ScreenPixel(panes.main, POINT{95, 80}), RGB(0, 0, 255)) << "the saved point's mark";
  EXPECT_EQ(ScreenPixel(panes.main, POINT{20, 122}), RGB(255, 0, 0)) << "the origin's mark";
  // A new view counts as calibrated: the stored calibration digitizes at once.
  PostRightClick(panes.main, POINT{140, 100});
  LetProgramSettle(reopened);
  SaveArtifactScreenshot("digitizing-reopened");
  ::PostMessageA(m_frame, WM_COMMAND, MAKEWPARAM(ID_FILE_SAVE, 0), 0);
  LetProgramSettle(reopened, 500);
  SessionFile session;
  ASSERT_TRUE(ReadSessionFile(Beside("again.vlr"), session));
  ASSERT_EQ(session.sets.size(), 1u);
  ASSERT_EQ(session.sets[0].size(), 2u);
  EXPECT_EQ(session.sets[0][1].x, 140);
  EXPECT_NEAR(session.sets[0][1].plotX, PlotX(140), 1e-9);
  EXPECT_TRUE(CloseProgram(reopened, m_frame));
  m_frame = nullptr;
}
