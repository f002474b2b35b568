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
#include "tests/support/Screenshot.h"
#include "tests/support/WindowProbe.h"

namespace {

constexpr UINT kModeAutoLine = 32772;
constexpr UINT kFollowCurveColour = 32786;
constexpr UINT kPreciseTracing = 32790;
constexpr double kTwoPi = 6.283185307179586;

// The plot area of the fixture runs from pixel (80, 339) at (0, -1.25) to (559, 40) at
// (2 pi, 1.25).
const ClickCalibration kSineCalibration = {{80, 339},           "0",      "-1.25", {559, 339},
                                           "6.283185307179586", {80, 40}, "1.25"};

double PixelX(double x) { return 80 + x / kTwoPi * 479; }
double PixelY(double y) { return 339 - (y + 1.25) / 2.5 * 299; }

double DistanceFromSine(double px, double py) {
  double best = 1e9;
  for (double x = 0; x <= kTwoPi; x += kTwoPi / 20000)
    best = std::min(best, std::hypot(PixelX(x) - px, PixelY(std::sin(x)) - py));
  return best;
}

std::string CopyFixture(const std::string& folder, const char* name) {
  std::string source = std::string("Z:") + VELLOR_PICTURE_FIXTURES + "/" + name;
  std::replace(source.begin(), source.end(), '/', '\\');
  const std::string target = folder + "\\" + name;
  return ::CopyFileA(source.c_str(), target.c_str(), FALSE) ? target : std::string();
}

bool Checked(ProgramUnderTest& program, HWND frame) {
  WindowReport report;
  std::string error;
  EXPECT_TRUE(ProbeProgramWindows(program.ProcessHandle(), frame, report, error)) << error;
  const ProbedMenuItem* item = report.Item(kPreciseTracing);
  EXPECT_NE(item, nullptr);
  return item && item->checked;
}

}  // namespace

TEST(PreciseTracing, OneClickExportsTheWholeSineAndTheToggleIsKept) {
  RemoveProgramSettings();
  const std::string folder = FreshFolder("vellor-precise-tracing");
  const std::string picture = CopyFixture(folder, "sine.png");
  ASSERT_FALSE(picture.empty());
  const std::string exported = folder + "\\sine.txt";
  {
    ProgramUnderTest program;
    HWND frame = StartUntitled(program);
    ASSERT_NE(frame, nullptr);
    ::ShowWindow(frame, SW_MAXIMIZE);
    LetProgramSettle(program);
    EXPECT_FALSE(Checked(program, frame));
    PostCommand(frame, kPreciseTracing);
    LetProgramSettle(program);
    EXPECT_TRUE(Checked(program, frame));
    EXPECT_EQ(ProgramSetting("Settings", "PreciseTracing"), "1");

    const Panes panes = FindPanes(frame);
    ASSERT_TRUE(LoadPictureThroughMenu(program, frame, picture));
    ASSERT_TRUE(CalibrateByClicks(program, panes.main, kSineCalibration));
    PostCommand(frame, kFollowCurveColour);
    PostCommand(frame, kModeAutoLine);
    LetProgramSettle(program);
    // Where the sine falls, which the classic trace covers only to the right of the click.
    PostRightClick(panes.main, POINT{std::lround(PixelX(2.5)), std::lround(PixelY(std::sin(2.5)))});
    LetProgramSettle(program, 500);
    SaveArtifactScreenshot("precise-tracing");
    ASSERT_TRUE(ExportDataTo(program, frame, exported));
    ::PostMessageA(frame, WM_CLOSE, 0, 0);
    if (HWND question = WaitForMessageBox(program, 1500)) PressButton(question, IDNO);
    DWORD code = 0;
    EXPECT_TRUE(program.WaitForExit(kStartTimeoutMs, code));
  }
  std::vector<double> xs;
  double mean = 0;
  int on = 0, count = 0;
  std::istringstream in(ReadTextFile(exported));
  std::string line;
  while (std::getline(in, line)) {
    double x = 0, y = 0;
    if (std::sscanf(line.c_str(), "%lf\t%lf", &x, &y) != 2) continue;
    const double d = DistanceFromSine(PixelX(x), PixelY(y));
    ++count;
    if (d <= 3) {
      ++on;
      mean += d;
    }
    xs.push_back(x);
  }
  ASSERT_GT(count, 20);
  mean /= std::max(on, 1);
  std::printf(
      "precise trace in the program: %d points, %d within 3 px, mean %.2f px, X %.3f to %.3f\n",
      count, on, mean, xs.front(), xs.back());
  EXPECT_GE(on, count * 98 / 100);
  EXPECT_LE(mean, 0.25);
  // From the origin's end, once along the curve.
  EXPECT_TRUE(std::is_sorted(xs.begin(), xs.end()));
  EXPECT_GE(xs.back() - xs.front(), 0.98 * kTwoPi * 0.98);

  ProgramUnderTest program;
  HWND frame = StartUntitled(program);
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(Checked(program, frame));
  PostCommand(frame, kPreciseTracing);
  LetProgramSettle(program);
  EXPECT_FALSE(Checked(program, frame));
  EXPECT_EQ(ProgramSetting("Settings", "PreciseTracing"), "0");
  EXPECT_TRUE(CloseProgram(program, frame));
}
