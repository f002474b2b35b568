// Mode, Precise Tracing in the program: checked and kept between runs, and one right click in
// Auto Line mode on the anti-aliased sine plot exports the whole curve, once, on the curve.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "tests/gui/DigitizingDriver.h"
#include "tests/gui/SinePlot.h"
#include "tests/support/Screenshot.h"
#include "tests/support/WindowProbe.h"
#include "vellor/resources/resource.h"

namespace {

// A missing menu item is reported as a failure and then counts as unchecked, so the caller can go
// on without a null pointer.
bool Checked(ProgramUnderTest& program, HWND frame) {
  WindowReport report;
  std::string error;
  EXPECT_TRUE(ProbeProgramWindows(program.ProcessHandle(), frame, report, error)) << error;
  const ProbedMenuItem* item = report.Item(ID_MODE_PRECISE_TRACE);
  EXPECT_NE(item, nullptr);
  return item && item->checked;
}

}  // namespace

TEST(PreciseTracing, OneClickExportsTheWholeSineAndTheToggleIsKept) {
  RemoveProgramSettings();
  const std::string folder = FreshFolder("vellor-precise-tracing");
  const std::string picture = CopyPictureFixture(folder, "sine.png");
  ASSERT_FALSE(picture.empty());
  const std::string exported = folder + "\\sine.txt";
  {
    ProgramUnderTest program;
    HWND frame = StartUntitled(program);
    ASSERT_NE(frame, nullptr);
    ::ShowWindow(frame, SW_MAXIMIZE);
    LetProgramSettle(program);
    EXPECT_FALSE(Checked(program, frame));
    PostCommand(frame, ID_MODE_PRECISE_TRACE);
    LetProgramSettle(program);
    EXPECT_TRUE(Checked(program, frame));
    // The setting is read while the program still runs, so the toggle has to be stored at once and
    // not at exit.
    EXPECT_EQ(ProgramSetting("Settings", "PreciseTracing"), "1");

    const Panes panes = FindPanes(frame);
    ASSERT_TRUE(LoadPictureThroughMenu(program, frame, picture));
    ASSERT_TRUE(CalibrateByClicks(program, panes.main, kSineCalibration));
    PostCommand(frame, ID_MODE_CURVE_COLOUR);
    PostCommand(frame, ID_MODE_AUTOLINE);
    LetProgramSettle(program);
    // Where the sine falls, which the classic trace covers only to the right of the click.
    PostRightClick(panes.main,
                   POINT{std::lround(SinePixelX(2.5)), std::lround(SinePixelY(std::sin(2.5)))});
    LetProgramSettle(program, 500);
    SaveArtifactScreenshot("precise-tracing");
    ASSERT_TRUE(ExportDataTo(program, frame, exported));
    ::PostMessageA(frame, WM_CLOSE, 0, 0);
    // The session has unsaved points, so closing may bring up a question; No discards them. The
    // program must be gone before the second run starts.
    if (HWND question = WaitForMessageBox(program, 1500)) PressButton(question, IDNO);
    DWORD code = 0;
    EXPECT_TRUE(program.WaitForExit(kStartTimeoutMs, code));
  }
  std::vector<double> xs;
  double mean = 0;
  int on = 0, count = 0;
  for (const ExportedPoint& p : ReadExportedPoints(exported)) {
    // Exported values are turned back into picture pixels, which makes the tolerance independent
    // of the axis scales.
    const double d = DistanceFromSine(SinePixelX(p.x), SinePixelY(p.y));
    ++count;
    // Points further than 3 pixels away are left out of the mean. They still lower the share of
    // good points checked below.
    if (d <= 3) {
      ++on;
      mean += d;
    }
    xs.push_back(p.x);
  }
  // This must stop the test on an empty export, because front() and back() below need at least one
  // element.
  ASSERT_GT(count, 20);
  // With no point near the curve the divisor becomes 1 and the mean stays 0; the share check then
  // reports the failure.
  mean /= std::max(on, 1);
  std::printf(
      "precise trace in the program: %d points, %d within 3 px, mean %.2f px, X %.3f to %.3f\n",
      count, on, mean, xs.front(), xs.back());
  // Integer arithmetic: of 150 points at least 150 * 98 / 100 = 147 must lie near the curve.
  EXPECT_GE(on, count * 98 / 100);
  EXPECT_LE(mean, 0.25);
  // From the origin's end, once along the curve.
  EXPECT_TRUE(std::is_sorted(xs.begin(), xs.end()));
  // The two factors allow for a little loss at the ends: 0.98 * 0.98 of 6.283 requires a span of
  // about 6.03. Together with the sorted X values this rules out a partial trace and a second
  // pass.
  EXPECT_GE(xs.back() - xs.front(), 0.98 * kTwoPi * 0.98);

  ProgramUnderTest program;
  HWND frame = StartUntitled(program);
  ASSERT_NE(frame, nullptr);
  // A new process with the settings left in place, so the check mark can come only from the stored
  // value.
  EXPECT_TRUE(Checked(program, frame));
  PostCommand(frame, ID_MODE_PRECISE_TRACE);
  LetProgramSettle(program);
  EXPECT_FALSE(Checked(program, frame));
  EXPECT_EQ(ProgramSetting("Settings", "PreciseTracing"), "0");
  EXPECT_TRUE(CloseProgram(program, frame));
}
