// Plot Axes Settings, Region of Interest and Restrict X, run against the scripted dialogs.
#include "platform/classlib/CCmdUI.h"
#include "tests/host/document/DocumentTestSupport.h"
#include "vellor/document/CAxisSettingsDlg.h"
#include "vellor/document/CRestrictXDlg.h"
#include "vellor/document/ViewHints.h"

namespace {

using Step = TestDialogStep;
using DocumentDialogsTest = DocumentTest;

// The reference is to the newest run, so call it after the dialog has been shown; with no run
// recorded, back() has nothing to return.
const TestDialogRecord& LastRun() { return TestDialogs::Instance().Runs().back(); }

TEST_F(DocumentDialogsTest, AxisSettingsShowsTheCalibrationAndTakesItBackOnOk) {
  CMarqDoc doc;
  RecordingView view;
  doc.AddView(&view);
  CalibrateUpright(doc);
  // A logarithmic axis needs both its values above zero. Origin 1 and limit 0.1 allow it for X
  // from the start, even though the limit is the smaller, while the origin of 0 rules it out for
  // Y.
  doc.m_calibration.m_originX = 1.0;
  doc.m_calibration.m_xLimitValue = 0.1;
  // The blanks around 50 are part of the check: the integer field accepts them.
  TestDialogs::Instance().QueueRun({Step::Type(IDC_X_LIMIT_VALUE, "100"),
                                    Step::Check(IDC_LOG_X, true),
                                    Step::Type(IDC_ORIGIN_PIXEL_X, " 50 "), Step::Click(IDOK)});
  doc.OnAxisSettings();

  const TestDialogRecord& run = LastRun();
  EXPECT_EQ(run.templateId, static_cast<UINT>(IDD_AXIS_SETTINGS));
  EXPECT_EQ(run.shown.Control(IDC_ORIGIN_PIXEL_X).text, "100");
  EXPECT_EQ(run.shown.Control(IDC_X_LIMIT_VALUE).text, "0.1");
  EXPECT_EQ(run.shown.Control(IDC_ORIGIN_VALUE_X).text, "1");
  EXPECT_TRUE(run.shown.Control(IDC_LOG_X).enabled);
  EXPECT_FALSE(run.shown.Control(IDC_LOG_Y).enabled);  // origin Y is 0
  EXPECT_TRUE(run.endedByScript);
  EXPECT_EQ(run.result, IDOK);

  const AxisCalibration& c = doc.m_calibration;
  EXPECT_EQ(c.m_originPixel.x, 50);
  EXPECT_DOUBLE_EQ(c.m_xLimitValue, 100.0);
  EXPECT_TRUE(c.m_logX);
  EXPECT_FALSE(c.m_logY);
  // The directions follow the new origin: the X axis still runs to the right.
  EXPECT_DOUBLE_EQ(c.m_cosX, 1.0);
  ASSERT_EQ(view.updates.size(), 1u);
  EXPECT_EQ(view.updates[0].hint, HINT_REDRAW);
  // Changed axis settings repaint the views but do not mark the document as modified.
  EXPECT_FALSE(doc.IsModified());
}

TEST_F(DocumentDialogsTest, AxisSettingsCancelKeepsTheValuesButComputesTheDirections) {
  CMarqDoc doc;
  RecordingView view;
  doc.AddView(&view);
  CalibrateUpright(doc);
  // Gives the X axis no length and so no direction. Computing the directions moves the limit 3
  // pixels to the right, from 100 to 103, and this happens although the dialog is cancelled.
  doc.m_calibration.m_xLimitPixel = doc.m_calibration.m_originPixel;  // clicked on the origin
  TestDialogs::Instance().QueueRun({Step::Type(IDC_X_LIMIT_VALUE, "7"), Step::Click(IDCANCEL)});
  doc.OnAxisSettings();
  EXPECT_DOUBLE_EQ(doc.m_calibration.m_xLimitValue, 10.0);
  EXPECT_EQ(doc.m_calibration.m_xLimitPixel.x, 103);
  EXPECT_EQ(doc.m_calibration.m_xLimitPixel.y, 300);
  // Cancel sends no repaint here, unlike the region dialog further down.
  EXPECT_TRUE(view.updates.empty());
}

// The fields are read back in the dialog's own order; the first refused field stops the
// reading, keeps its value and those read after it, and keeps the dialog open.
TEST_F(DocumentDialogsTest, AxisSettingsRefusesFieldsInItsOrder) {
  // Each row makes one field unreadable and says which of the two origin values had been taken by
  // the time the reading stopped there.
  struct Case {
    int field;
    const char* text;
    const char* message;
    bool originYTaken;  // 109 comes first of all
    bool originXTaken;  // 108 comes last of the fields
  };
  const Case cases[] = {
      {IDC_ORIGIN_VALUE_Y, "abc", "Please enter a number.", false, false},
      {IDC_ORIGIN_PIXEL_Y, "1.5", "Please enter an integer.", true, false},
      {IDC_Y_LIMIT_PIXEL_Y, "", "Please enter an integer.", true, false},
      {IDC_ORIGIN_VALUE_X, "2x", "Please enter a number.", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    TestUserInterface::Instance().Reset();
    TestDialogs::Instance().Reset();
    CMarqDoc doc;
    CalibrateUpright(doc);
    // The bad text is typed last, so in the first and last rows it replaces the valid 3 or 4 typed
    // just before.
    TestDialogs::Instance().QueueRun({Step::Type(IDC_ORIGIN_VALUE_Y, "3"),
                                      Step::Type(IDC_ORIGIN_VALUE_X, "4"),
                                      Step::Type(c.field, c.text), Step::Click(IDOK)});
    // The dialog is filled and run without OnAxisSettings, so that its own members can be looked
    // at after the refusal.
    CAxisSettingsDlg dialog;
    doc.FillAxisSettings(dialog);
    // The script runs out while the dialog is still open. The run then counts as cancelled, and
    // endedByScript is false.
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    const TestDialogRecord& run = LastRun();
    EXPECT_FALSE(run.endedByScript);
    EXPECT_EQ(run.steps.back().focus, c.field);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{c.message}));
    // A value that was not read keeps what FillAxisSettings put there, the 0 of CalibrateUpright.
    EXPECT_EQ(dialog.m_originY, c.originYTaken ? 3.0 : 0.0);
    EXPECT_EQ(dialog.m_originX, c.originXTaken ? 4.0 : 0.0);
  }
}

TEST_F(DocumentDialogsTest, LogBoxesFollowTheValuesAsTheyAreTyped) {
  CMarqDoc doc;
  CalibrateUpright(doc);
  // The origin Y is 0, so the dialog shows this box cleared and disabled, and OK returns m_logY as
  // 0.
  doc.m_calibration.m_logY = TRUE;  // a flag that the values no longer allow
  TestDialogs::Instance().QueueRun({
      Step::Check(IDC_LOG_X, true),            // 0: disabled, ignored
      Step::Type(IDC_ORIGIN_VALUE_X, "1"),     // 1: X limit is 10: enabled
      Step::Check(IDC_LOG_X, true),            // 2
      Step::Type(IDC_ORIGIN_VALUE_X, "2e"),    // 3: not a number yet: nothing changes
      Step::Type(IDC_ORIGIN_VALUE_X, "2e1 "),  // 4: trailing blank: nothing changes
      Step::Type(IDC_ORIGIN_VALUE_X, "-2"),    // 5: disabled and cleared
      Step::Click(IDOK),
  });
  CAxisSettingsDlg dialog;
  doc.FillAxisSettings(dialog);
  ASSERT_EQ(dialog.DoModal(), IDOK);
  const TestDialogRecord& run = LastRun();
  EXPECT_FALSE(run.shown.Control(IDC_LOG_X).enabled);
  EXPECT_FALSE(run.shown.Control(IDC_LOG_Y).enabled);
  EXPECT_EQ(run.shown.Control(IDC_LOG_Y).check, 0u);
  // Only step 0 is ignored. The same click in step 2 works because step 1 made both X values
  // positive, 1 and 10.
  EXPECT_EQ(run.ignoredSteps, 1);
  EXPECT_TRUE(run.steps[1].Control(IDC_LOG_X).enabled);
  EXPECT_EQ(run.steps[2].Control(IDC_LOG_X).check, 1u);
  // Half-typed text must not clear the box, or the user would lose the choice while still typing a
  // number.
  EXPECT_EQ(run.steps[3].Control(IDC_LOG_X).check, 1u);
  EXPECT_TRUE(run.steps[4].Control(IDC_LOG_X).enabled);
  EXPECT_FALSE(run.steps[5].Control(IDC_LOG_X).enabled);
  EXPECT_EQ(run.steps[5].Control(IDC_LOG_X).check, 0u);
  // Disabling the box in step 5 also cleared it, so OK reads back 0 although it had been checked
  // in step 2.
  EXPECT_EQ(dialog.m_logX, 0);
  EXPECT_EQ(dialog.m_logY, 0);
}

TEST_F(DocumentDialogsTest, AxisSettingsIsEnabledWithAPictureOnly) {
  CMarqDoc doc;
  CCmdUI ui(ID_AXIS_SETTINGS);
  ASSERT_TRUE(ui.DoUpdate(&doc));
  EXPECT_FALSE(ui.m_bEnabled);
  // The same CCmdUI is asked again; only the picture has changed in between, and it turns the
  // command on.
  TakePicture(doc, MakeDib8(2, 2));
  ASSERT_TRUE(ui.DoUpdate(&doc));
  EXPECT_TRUE(ui.m_bEnabled);
}

TEST_F(DocumentDialogsTest, RegionDialogEnablesItsFieldsWithTheBoxAndCancelStillRepaints) {
  CMarqDoc doc;
  RecordingView view;
  doc.AddView(&view);
  doc.m_roi.m_maxX = 10.0;
  // The fields accept typing only while the restriction box is checked. The 20 is typed before
  // that and dropped; the 30 comes after it and is the value that OK takes.
  TestDialogs::Instance().QueueRun(
      {Step::Type(IDC_REGION_MAX_X, "20"), Step::Check(IDC_RESTRICT_DIGITIZING, true),
       Step::Type(IDC_REGION_MAX_X, "30"), Step::Type(IDC_REGION_MIN_Y, "-1"), Step::Click(IDOK)});
  doc.OnRegionOfInterest();
  const TestDialogRecord& run = LastRun();
  EXPECT_EQ(run.templateId, static_cast<UINT>(IDD_REGION_OF_INTEREST));
  EXPECT_EQ(run.shown.Control(IDC_REGION_MAX_X).text, "10");
  for (int id : {IDC_REGION_MIN_X, IDC_REGION_MAX_X, IDC_REGION_MIN_Y, IDC_REGION_MAX_Y})
    EXPECT_FALSE(run.shown.Control(id).enabled) << id;
  EXPECT_EQ(run.ignoredSteps, 1);  // the first typing went nowhere
  EXPECT_TRUE(run.steps[1].Control(IDC_REGION_MAX_X).enabled);
  EXPECT_TRUE(doc.m_roi.m_enabled);
  EXPECT_DOUBLE_EQ(doc.m_roi.m_maxX, 30.0);
  EXPECT_DOUBLE_EQ(doc.m_roi.m_minY, -1.0);

  // Unchecking disables the fields inside the dialog at once, but after Cancel the document still
  // has its region enabled.
  TestDialogs::Instance().QueueRun(
      {Step::Check(IDC_RESTRICT_DIGITIZING, false), Step::Click(IDCANCEL)});
  doc.OnRegionOfInterest();
  EXPECT_TRUE(LastRun().steps[0].Control(IDC_REGION_MAX_X).enabled == false);
  EXPECT_TRUE(doc.m_roi.m_enabled);
  // One repaint came from the OK and one from the Cancel.
  ASSERT_EQ(view.updates.size(), 2u);
  EXPECT_EQ(view.updates[1].hint, HINT_REDRAW);
  EXPECT_FALSE(doc.IsModified());
}

TEST_F(DocumentDialogsTest, RegionDialogReadsMaximaFirst) {
  CMarqDoc doc;
  // With the region already on, the fields accept typing from the first step and no box has to be
  // checked.
  doc.m_roi.m_enabled = TRUE;
  TestDialogs::Instance().QueueRun({Step::Type(IDC_REGION_MAX_Y, "5"),
                                    Step::Type(IDC_REGION_MIN_X, "x"),
                                    Step::Type(IDC_REGION_MAX_X, "9"), Step::Click(IDOK)});
  // Copied before the run to show that the 9 typed for the maximum never reaches the document: the
  // refused minimum keeps the dialog open until the script ends, which counts as Cancel.
  CRegionOfInterest before = doc.m_roi;
  doc.OnRegionOfInterest();
  EXPECT_FALSE(LastRun().endedByScript);
  EXPECT_EQ(LastRun().steps.back().focus, IDC_REGION_MIN_X);
  EXPECT_DOUBLE_EQ(doc.m_roi.m_maxX, before.m_maxX);  // cancelled in the end
}

TEST_F(DocumentDialogsTest, RestrictXTogglesItsWindowAndStartsAtTheOriginValue) {
  CMarqDoc doc;
  RecordingView view;
  doc.AddView(&view);
  TakePicture(doc, MakeDib8(4, 4));
  CalibrateUpright(doc);
  doc.m_calibration.m_originX = 2.5;
  EXPECT_FALSE(doc.IsRestrictXActive());

  doc.OnRestrictX();
  ASSERT_TRUE(doc.IsRestrictXActive());
  EXPECT_TRUE(doc.HasColorMap());
  // Good only until the next OnRestrictX, which closes this window. After each reopening the
  // pointer is read from the document again.
  CRestrictXDlg* dialog = doc.m_pRestrictXDlg;
  EXPECT_EQ(dialog->GetParentTarget(), &view);
  const TestDialogRecord& shown = TestDialogs::Instance().Runs().back();
  EXPECT_FALSE(shown.modal);
  EXPECT_EQ(shown.shown.Control(IDC_RESTRICT_X_VALUE).text, "2.5");
  EXPECT_EQ(shown.shown.Control(IDC_RESTRICT_INCREMENT).text, "0");

  ASSERT_TRUE(TestDialogs::Apply(*dialog, Step::Type(IDC_RESTRICT_X_VALUE, "5")));
  ASSERT_TRUE(TestDialogs::Apply(*dialog, Step::Type(IDC_RESTRICT_INCREMENT, "0.5")));
  // Next adds the increment to the X value, 5 + 0.5 = 5.5, and writes the sum back into the field
  // as well as the member.
  ASSERT_TRUE(TestDialogs::Apply(*dialog, Step::Click(IDC_RESTRICT_NEXT)));
  EXPECT_DOUBLE_EQ(dialog->m_xValue, 5.5);
  EXPECT_EQ(TestDialogs::Snapshot(*dialog).Control(IDC_RESTRICT_X_VALUE).text, "5.5");

  doc.OnRestrictX();  // closes it
  EXPECT_FALSE(doc.IsRestrictXActive());
  doc.OnRestrictX();
  ASSERT_TRUE(doc.IsRestrictXActive());
  // A reopened window does not remember the 5.5; it starts from the origin value again.
  EXPECT_DOUBLE_EQ(doc.m_pRestrictXDlg->m_xValue, 2.5);
  // Close, as the window's own button.
  ASSERT_TRUE(TestDialogs::Apply(*doc.m_pRestrictXDlg, Step::Click(IDCANCEL)));
  EXPECT_FALSE(doc.IsRestrictXActive());

  doc.OnRestrictX();
  doc.DeleteContents();  // File New leaves the window open
  EXPECT_TRUE(doc.IsRestrictXActive());
}

TEST_F(DocumentDialogsTest, RestrictToXProjectsOntoTheLineOfTheXValue) {
  CMarqDoc doc;
  TakePicture(doc, MakeDib8(4, 4));
  CalibrateUpright(doc);
  POINT untouched = {7, 8};
  // Without the window there is no line to project onto, so the point passes through unchanged.
  doc.RestrictToX(untouched);  // window closed
  EXPECT_EQ(untouched.x, 7);

  doc.OnRestrictX();
  ASSERT_TRUE(TestDialogs::Apply(*doc.m_pRestrictXDlg, Step::Type(IDC_RESTRICT_X_VALUE, "5")));
  // X = 5 lies at column 100 + 5 * 20 = 200. The line is vertical, so each point keeps its row,
  // even (-40, 1000), which is far beyond the ends of the axes.
  for (const POINT& start : std::vector<POINT>{{0, 0}, {350, 250}, {-40, 1000}}) {
    POINT p = start;
    doc.RestrictToX(p);
    EXPECT_EQ(p.x, 200);
    EXPECT_EQ(p.y, start.y);
  }

  // A value that is not a number: the message, and the last good value still holds.
  ASSERT_TRUE(TestDialogs::Apply(*doc.m_pRestrictXDlg, Step::Type(IDC_RESTRICT_X_VALUE, "five")));
  POINT p = {10, 20};
  doc.RestrictToX(p);
  EXPECT_EQ(p.x, 200);
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Please enter a number."}));
}

TEST_F(DocumentDialogsTest, RestrictToXWithoutALineOrFarOutsideStaysDefined) {
  CMarqDoc doc;
  TakePicture(doc, MakeDib8(4, 4));
  CalibrateUpright(doc);
  doc.OnRestrictX();
  // Equal Y values: both ends are the same pixel, and MulDiv's answer to a zero divisor moves
  // the cursor to P0 - (1, 1).
  doc.m_calibration.m_yLimitValue = 0.0;
  ASSERT_TRUE(TestDialogs::Apply(*doc.m_pRestrictXDlg, Step::Type(IDC_RESTRICT_X_VALUE, "5")));
  POINT p = {3, 4};
  doc.RestrictToX(p);
  // One end of the collapsed line. MulDiv returns -1 for a zero divisor, and that -1 is added to
  // both coordinates.
  const POINT p0 = doc.m_calibration.PlotToPixel(5.0, 0.0);
  EXPECT_EQ(p.x, p0.x - 1);
  EXPECT_EQ(p.y, p0.y - 1);

  // A line 2^20 pixels long: its squared length does not fit in 32 bits.
  doc.m_calibration.m_yLimitValue = 1e9;
  // At 20 pixels per unit 1e9 would lie 2e10 pixels away, more than a 32-bit coordinate can hold.
  // The offset from the origin is therefore held at kMaxPixelOffset, and the row of the point
  // still stays as it was.
  ASSERT_TRUE(TestDialogs::Apply(*doc.m_pRestrictXDlg, Step::Type(IDC_RESTRICT_X_VALUE, "1e9")));
  POINT far = {100, 150};
  doc.RestrictToX(far);
  EXPECT_EQ(far.x, doc.m_calibration.m_originPixel.x + kMaxPixelOffset);
  EXPECT_EQ(far.y, 150);
}

TEST_F(DocumentDialogsTest, AutoFindsTheCurveOnTheLineAndOutOfRangeSaysSo) {
  CMarqDoc doc;
  std::vector<POINT> ink;
  // A level line of ink across row 20, so that every column has exactly one black pixel to find.
  for (int x = 0; x < 40; ++x) ink.push_back({x, 20});
  TakePicture(doc, MakeDib8(40, 40, ink));
  AxisCalibration& c = doc.m_calibration;
  // One unit per pixel with Y upwards: typing 12 means column 12, where the ink is at (12, 20).
  c.m_originPixel = {0, 39};
  c.m_xLimitPixel = {39, 39};
  c.m_yLimitPixel = {0, 0};
  c.m_xLimitValue = 39.0;
  c.m_yLimitValue = 39.0;
  c.ComputeAxisDirections();
  doc.OnRestrictX();
  CRestrictXDlg* dialog = doc.m_pRestrictXDlg;
  ASSERT_TRUE(TestDialogs::Apply(*dialog, Step::Type(IDC_RESTRICT_X_VALUE, "12")));
  ASSERT_TRUE(TestDialogs::Apply(*dialog, Step::Click(IDC_RESTRICT_AUTO)));
  ASSERT_EQ(doc.GetCurrentSet()->GetSize(), 1);
  EXPECT_EQ(doc.GetPointPixel(0).x, 12);
  EXPECT_EQ(doc.GetPointPixel(0).y, 20);
  // The point found by Auto can be undone as one step.
  EXPECT_EQ(doc.m_undoCount, 1);

  // X = 100 falls outside the 40 columns. Auto then shows the message and adds no point.
  ASSERT_TRUE(TestDialogs::Apply(*dialog, Step::Type(IDC_RESTRICT_X_VALUE, "100")));
  ASSERT_TRUE(TestDialogs::Apply(*dialog, Step::Click(IDC_RESTRICT_AUTO)));
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Value is out of range!"}));
  EXPECT_EQ(doc.GetCurrentSet()->GetSize(), 1);
}

}  // namespace
