// Digitizing today's pictures in the program: the anti-aliased sine plot loaded by Load Bitmap
// as PNG and as JPEG, calibrated by three right clicks and typed values, a point taken in
// Manual and in Centroid mode and a trace in Auto Line mode with Follow Curve Colour on, then
// saved, reopened and exported; every point is checked against the true curve.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "tests/gui/DigitizingDriver.h"
#include "tests/gui/SessionFile.h"
#include "tests/gui/SinePlot.h"
#include "tests/support/Screenshot.h"
#include "vellor/resources/resource.h"

namespace {

// The frame touches the curve's ends and is erased as a user would: 3 pixels around each line.
void MaskFrame(HWND pane) {
  PostDrag(pane, POINT{77, 37}, POINT{84, 343});
  PostDrag(pane, POINT{556, 37}, POINT{563, 343});
  PostDrag(pane, POINT{77, 37}, POINT{563, 44});
  PostDrag(pane, POINT{77, 336}, POINT{563, 343});
}

}  // namespace

TEST(PictureDigitizing, PngAndJpegSinePointsLieOnTheCurveAfterSaveAndReopen) {
  struct Case {
    const char* picture;
    const char* shot;
  };
  for (const Case& c :
       {Case{"sine.png", "picture-digitizing-png"}, Case{"sine.jpg", "picture-digitizing-jpeg"}}) {
    SCOPED_TRACE(c.picture);
    RemoveProgramSettings();
    const std::string folder = FreshFolder("vellor-picture-digitizing");
    const std::string picture = CopyPictureFixture(folder, c.picture);
    ASSERT_FALSE(picture.empty());
    const std::string session = folder + "\\sine.vlr";
    const std::string exported = folder + "\\sine.txt";

    ProgramUnderTest program;
    HWND frame = StartUntitled(program);
    ASSERT_NE(frame, nullptr);
    // The whole plot must be in the main pane, which shows the picture from its corner.
    ::ShowWindow(frame, SW_MAXIMIZE);
    LetProgramSettle(program);
    const Panes panes = FindPanes(frame);
    RECT client{};
    ::GetClientRect(panes.main, &client);
    ASSERT_GE(client.right, 640);
    ASSERT_GE(client.bottom, 400);
    ASSERT_TRUE(LoadPictureThroughMenu(program, frame, picture));
    ASSERT_TRUE(CalibrateByClicks(program, panes.main, kSineCalibration));
    MaskFrame(panes.main);
    PostCommand(frame, ID_MODE_CURVE_COLOUR);
    LetProgramSettle(program);

    const POINT manual = SineCurvePixel(3.0);
    PostRightClick(panes.main, manual);
    LetProgramSettle(program);
    PostCommand(frame, ID_MODE_CENTROID);
    LetProgramSettle(program);
    // Off the curve, between grid lines: the centroid of the curve's ink nearby.
    PostRightClick(panes.main, SineCurvePixel(2.5, 2));
    LetProgramSettle(program);
    PostCommand(frame, ID_MODE_AUTOLINE);
    LetProgramSettle(program);
    // Above the curve where it rises, so the trace runs both ways; the document tests' click.
    PostRightClick(panes.main, POINT{static_cast<LONG>(SinePixelX(1.0)),
                                     static_cast<LONG>(SinePixelY(std::sin(1.0))) - 3});
    LetProgramSettle(program, 500);
    SaveArtifactScreenshot(c.shot);
    ASSERT_TRUE(SaveSessionAs(program, frame, session));
    // Saved, the session closes without asking.
    ASSERT_TRUE(CloseProgram(program, frame));

    SessionFile saved;
    ASSERT_TRUE(ReadSessionFile(session, saved));
    EXPECT_EQ(saved.originPixel.x, 80);
    EXPECT_EQ(saved.originPixel.y, 339);
    EXPECT_EQ(saved.xLimitPixel.x, 559);
    EXPECT_EQ(saved.yLimitPixel.y, 40);
    EXPECT_EQ(saved.originY, -1.25);
    // The typed 2 pi, to the last digit or two the parse may lose.
    EXPECT_NEAR(saved.xLimitValue, kTwoPi, 1e-12);
    EXPECT_EQ(saved.yLimitValue, 1.25);
    ASSERT_EQ(saved.sets.size(), 1u);
    const std::vector<SessionPoint>& points = saved.sets[0];
    ASSERT_GT(points.size(), 10u) << "the trace did not run along the curve";
    EXPECT_EQ(points[0].x, manual.x);
    EXPECT_EQ(points[0].y, manual.y);
    const double centroidError = DistanceFromSine(points[1].x, points[1].y);
    EXPECT_LE(centroidError, 1.0) << points[1].x << "," << points[1].y;
    for (const SessionPoint& p : points) {
      EXPECT_NEAR(p.plotX, (p.x - 80) / 479.0 * kTwoPi, 1e-9) << p.x << "," << p.y;
      EXPECT_NEAR(p.plotY, -1.25 + (339 - p.y) / 299.0 * 2.5, 1e-9) << p.x << "," << p.y;
    }
    LONG left = 1 << 20, right = -(1 << 20);
    double mean = 0, worst = 0;
    const size_t traced = points.size() - 2;
    for (size_t i = 2; i < points.size(); ++i) {
      const double error = DistanceFromSine(points[i].x, points[i].y);
      mean += error / traced;
      worst = std::max(worst, error);
      left = std::min(left, static_cast<LONG>(points[i].x));
      right = std::max(right, static_cast<LONG>(points[i].x));
    }
    const double coverage = (right - left) / 479.0;
    std::printf(
        "%s: centroid %.2f px off the curve; trace of %u points covers %.3f, mean %.2f px,"
        " max %.2f px\n",
        c.picture, centroidError, static_cast<unsigned>(traced), coverage, mean, worst);
    EXPECT_GE(coverage, 0.95);
    EXPECT_LE(mean, 1.0);
    EXPECT_LE(worst, 2.5);

    // Reopened, the session decodes its picture again and exports the same points.
    ProgramUnderTest reopened;
    ASSERT_TRUE(reopened.Start("\"" + session + "\""));
    frame = reopened.WaitForTopLevelWindow("sine.vlr - Vellor", kStartTimeoutMs);
    ASSERT_NE(frame, nullptr);
    LetProgramSettle(reopened);
    ASSERT_TRUE(ExportDataTo(reopened, frame, exported));
    EXPECT_TRUE(CloseProgram(reopened, frame));
    const std::vector<ExportedPoint> values = ReadExportedPoints(exported);
    ASSERT_EQ(values.size(), points.size());
    for (size_t i = 0; i < values.size(); ++i) {
      EXPECT_NEAR(values[i].x, points[i].plotX, 1e-5) << i;
      EXPECT_NEAR(values[i].y, points[i].plotY, 1e-5) << i;
      EXPECT_LE(DistanceFromSine(SinePixelX(values[i].x), SinePixelY(values[i].y)), 2.5) << i;
    }
  }
}
