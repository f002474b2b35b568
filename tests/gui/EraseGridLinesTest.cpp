// Data, Erase Grid Lines on a loaded PNG plot: black curves on a black frame with a grey grid.
// The lines turn magenta on the screen, the curves stay, and the saved session holds the mask.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include "tests/gui/DigitizingDriver.h"
#include "tests/gui/SessionFile.h"
#include "tests/support/Screenshot.h"
#include "vellor/resources/resource.h"

namespace {

constexpr COLORREF kMagenta = RGB(255, 0, 255);

// The plot area runs from pixel (80, 339) at (0, -1.25) to (559, 40) at (2 pi, 1.25).
const ClickCalibration kCalibration = {{80, 339},           "0",      "-1.25", {559, 339},
                                       "6.283185307179586", {80, 40}, "1.25"};
const POINT kFrameTop = {300, 40};
const POINT kGridLineZero = {300, 190};
const POINT kSineCurve = {171, 78};

}  // namespace

TEST(EraseGridLines, ShowsTheLinesInMagentaAndTheSessionKeepsThem) {
  RemoveProgramSettings();
  const std::string folder = FreshFolder("vellor-erase-grid");
  std::string source = std::string("Z:") + VELLOR_GRIDLINE_FIXTURES + "/gp-solid.png";
  std::replace(source.begin(), source.end(), '/', '\\');
  const std::string picture = folder + "\\gp-solid.png";
  ASSERT_TRUE(::CopyFileA(source.c_str(), picture.c_str(), FALSE));

  ProgramUnderTest program;
  HWND frame = StartUntitled(program);
  ASSERT_NE(frame, nullptr);
  ::ShowWindow(frame, SW_MAXIMIZE);
  LetProgramSettle(program);
  const Panes panes = FindPanes(frame);
  ASSERT_TRUE(LoadPictureThroughMenu(program, frame, picture));
  ASSERT_TRUE(CalibrateByClicks(program, panes.main, kCalibration));
  EXPECT_NE(ScreenPixel(panes.main, kFrameTop), kMagenta);
  PostCommand(frame, ID_ERASE_GRID_LINES);
  LetProgramSettle(program, 800);
  EXPECT_EQ(WaitForMessageBox(program, 300), nullptr);
  EXPECT_EQ(ScreenPixel(panes.main, kFrameTop), kMagenta);
  EXPECT_EQ(ScreenPixel(panes.main, kGridLineZero), kMagenta);
  EXPECT_NE(ScreenPixel(panes.main, kSineCurve), kMagenta);
  SaveArtifactScreenshot("erase-grid-lines");

  const std::string session = folder + "\\grid.vlr";
  ASSERT_TRUE(SaveSessionAs(program, frame, session));
  EXPECT_TRUE(CloseProgram(program, frame));
  SessionFile saved;
  ASSERT_TRUE(ReadSessionFile(session, saved));
  std::set<std::pair<LONG, LONG>> mask;
  for (const POINT& p : saved.mask) mask.insert({p.x, p.y});
  EXPECT_GT(mask.size(), 2000u);
  EXPECT_EQ(mask.count({kFrameTop.x, kFrameTop.y}), 1u);
  EXPECT_EQ(mask.count({kGridLineZero.x, kGridLineZero.y}), 1u);
  EXPECT_EQ(mask.count({kSineCurve.x, kSineCurve.y}), 0u);
}
