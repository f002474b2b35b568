// The manual's figures: a new user's first plot (a gnuplot plot of two coloured curves) taken
// through the manual's chapters in the real program, each figure saved at its step as the
// manual names it. The steps are checked as they go and in the saved session at the end.
#include <gtest/gtest.h>
#include <windows.h>

#include <cmath>
#include <string>

#include "tests/gui/DigitizingDriver.h"
#include "tests/gui/SessionFile.h"
#include "tests/gui/SinePlot.h"  // crossing.png: the sine blue, the cosine red
#include "tests/support/Screenshot.h"
#include "vellor/resources/resource.h"

namespace {

HWND OpenDialog(ProgramUnderTest& program, HWND frame, UINT command, const char* caption) {
  PostCommand(frame, command);
  return WaitForDialog(program, caption, kStartTimeoutMs);
}

}  // namespace

TEST(ManualFigures, AFirstPlotThroughTheManualsChapters) {
  RemoveProgramSettings();
  const std::string folder = FreshFolder("vellor-manual-figures");
  const std::string picture = CopyPictureFixture(folder, "crossing.png");
  ASSERT_FALSE(picture.empty());
  ProgramUnderTest program;
  HWND frame = StartUntitled(program);
  ASSERT_NE(frame, nullptr);
  // Large enough for the whole 640 x 400 plot in the main pane, small enough for a page.
  ::MoveWindow(frame, 20, 20, 900, 620, TRUE);
  LetProgramSettle(program);
  const Panes panes = FindPanes(frame);
  ASSERT_TRUE(LoadPictureThroughMenu(program, frame, picture));

  // Calibrating: the prompt, the three value dialogs, Plot Axes Settings.
  HWND prompt = WaitForPrompt(program, kStartTimeoutMs);
  ASSERT_NE(prompt, nullptr);
  LetProgramSettle(program);
  SaveArtifactWindowShot("calibration-prompt-origin", frame, prompt);
  const struct {
    POINT pixel;
    const char* caption;
    int field;
    const char* value;
    int secondField;
    const char* secondValue;
  } steps[] = {{{80, 339}, "Origin X and Y", 102, "0", 103, "-1.25"},
               {{559, 339}, "X Axis Limit", 104, "6.283185307179586", 0, nullptr},
               {{80, 40}, "Y Axis Limit", 105, "1.25", 0, nullptr}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.caption);
    PostRightClick(panes.main, step.pixel);
    HWND dialog = WaitForDialog(program, step.caption, kStartTimeoutMs);
    ASSERT_NE(dialog, nullptr);
    TypeInto(dialog, step.field, step.value);
    if (step.secondField) TypeInto(dialog, step.secondField, step.secondValue);
    PressButton(dialog, IDOK);
    ASSERT_TRUE(WaitUntilGone(dialog));
  }
  HWND review = WaitForDialog(program, "Plot Axes Settings", kStartTimeoutMs);
  ASSERT_NE(review, nullptr);
  EXPECT_EQ(ItemText(review, 102), "80");
  EXPECT_EQ(ItemText(review, 114), "40");
  LetProgramSettle(program);
  SaveArtifactWindowShot("axis-settings", frame, review);
  PressButton(review, IDOK);
  ASSERT_TRUE(WaitUntilGone(review));
  LetProgramSettle(program);

  // The main window calibrated, the magnified pane scrolled onto the curves near their first
  // crossing and the cursor on the sine, so that the status bar shows its plot values.
  for (int page = 0; page < 2; ++page)
    ::PostMessageA(panes.magnified, WM_HSCROLL, MAKEWPARAM(SB_PAGERIGHT, 0), 0);
  ::PostMessageA(panes.magnified, WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), 0);
  PostMouseMove(panes.main, SineCurvePixel(2.0), 0);
  LetProgramSettle(program);
  SaveArtifactWindowShot("main-window-with-picture", frame);

  // The three modes on the blue sine, following its colour past the grid and the red cosine.
  PostCommand(frame, ID_MODE_CURVE_COLOUR);
  PostCommand(frame, ID_MODE_MANUAL);
  PostRightClick(panes.main, SineCurvePixel(5.5));
  LetProgramSettle(program);
  PostCommand(frame, ID_MODE_CENTROID);
  PostRightClick(panes.main, SineCurvePixel(2.5, 2));
  LetProgramSettle(program);
  PostCommand(frame, ID_MODE_AUTOLINE);
  PostRightClick(panes.main, SineCurvePixel(1.0, 3));
  LetProgramSettle(program, 800);
  SaveArtifactWindowShot("digitizing-each-mode", frame);

  // The mask over the second crossing of the curves, near x = 5 pi / 4.
  const POINT crossing = SineCurvePixel(5 * kTwoPi / 8);
  PostDrag(panes.main, POINT{crossing.x - 14, crossing.y - 14},
           POINT{crossing.x + 14, crossing.y + 14});
  LetProgramSettle(program);
  EXPECT_EQ(ScreenPixel(panes.main, crossing), RGB(255, 0, 255)) << "the mask is magenta";
  SaveArtifactWindowShot("mask-marked", frame);

  // Restrict X and Auto: the sine where X = 2.8, where it is the steepest ink on the line.
  HWND restrict = OpenDialog(program, frame, ID_RESTRICT_X, "Restrict X Value");
  ASSERT_NE(restrict, nullptr);
  TypeInto(restrict, 112, "2.8");
  PressButton(restrict, 128);
  LetProgramSettle(program);
  SaveArtifactWindowShot("restrict-x", frame, restrict);
  PressButton(restrict, IDCANCEL);
  ASSERT_TRUE(WaitUntilGone(restrict));

  // The region of interest: the plot's frame.
  HWND region = OpenDialog(program, frame, ID_REGION_OF_INTEREST, "Region of Interest");
  ASSERT_NE(region, nullptr);
  ::SendMessageA(::GetDlgItem(region, 133), BM_CLICK, 0, 0);
  TypeInto(region, 129, "0");
  TypeInto(region, 130, "6.28");
  TypeInto(region, 131, "-1.2");
  TypeInto(region, 132, "1.2");
  LetProgramSettle(program);
  SaveArtifactWindowShot("region-of-interest", frame, region);
  PressButton(region, IDOK);
  ASSERT_TRUE(WaitUntilGone(region));

  // Edit Data with the traced curve.
  HWND editData = OpenDialog(program, frame, ID_EDIT_DATA, "Edit Data");
  ASSERT_NE(editData, nullptr);
  LetProgramSettle(program, 500);
  SaveArtifactWindowShot("edit-data", frame, editData);
  PressButton(editData, IDCANCEL);
  ASSERT_TRUE(WaitUntilGone(editData));

  const std::string session = folder + "\\crossing.vlr";
  ASSERT_TRUE(SaveSessionAs(program, frame, session));
  ASSERT_TRUE(CloseProgram(program, frame));
  SessionFile saved;
  ASSERT_TRUE(ReadSessionFile(session, saved));
  EXPECT_EQ(saved.originPixel.x, 80);
  EXPECT_EQ(saved.yLimitPixel.y, 40);
  EXPECT_EQ(saved.regionEnabled, 1);
  EXPECT_GE(saved.mask.size(), 28u * 28u);
  ASSERT_EQ(saved.sets.size(), 1u);
  // Manual, Centroid, a trace of many points and the Auto point, all on the blue sine.
  ASSERT_GT(saved.sets[0].size(), 10u);
  for (const SessionPoint& p : saved.sets[0])
    EXPECT_NEAR(p.plotY, std::sin(p.plotX), 0.05) << p.plotX;
}
