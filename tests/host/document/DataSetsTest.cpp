// Data sets, points, undo and the document's life without files.
#include "platform/classlib/CCmdUI.h"
#include "tests/host/document/DocumentTestSupport.h"
#include "vellor/analysis/TracedList.h"
#include "vellor/document/ViewHints.h"

namespace {

using DataSetsTest = DocumentTest;

// Asks through the command update, as a menu would, rather than reading m_undoCount. DoUpdate must
// report success, or the m_bEnabled read next would prove nothing.
bool UndoEnabled(CMarqDoc& doc) {
  CCmdUI ui(ID_EDIT_UNDO);
  EXPECT_TRUE(ui.DoUpdate(&doc));
  return ui.m_bEnabled != FALSE;
}

CTracedList Trace(std::initializer_list<POINT> points) {
  CTracedList traced;
  for (const POINT& p : points) traced.AddTail(p);
  return traced;
}

// Limits are plot values, not pixels, so what they let through depends on the calibration of the
// document.
void EnableRegion(CMarqDoc& doc, double minX, double maxX, double minY, double maxY) {
  doc.m_roi.m_minX = minX;
  doc.m_roi.m_maxX = maxX;
  doc.m_roi.m_minY = minY;
  doc.m_roi.m_maxY = maxY;
  doc.m_roi.m_enabled = TRUE;
}

TEST_F(DataSetsTest, FreshDocumentHoldsOneEmptyCurrentSetAndNewSetsAreNamedByCount) {
  CMarqDoc doc;
  RecordingView view;
  doc.AddView(&view);
  EXPECT_EQ(SetNames(doc), (std::vector<std::string>{"Data Set 1"}));
  EXPECT_EQ(doc.GetCurrentSetIndex(), 0);
  // Without a picture the width is 1, not 0, so it cannot tell whether there is one.
  EXPECT_EQ(doc.m_bitmapWidth, 1);
  EXPECT_FALSE(doc.HasPicture());

  doc.OnNewDataSet();
  doc.OnNewDataSet();
  EXPECT_EQ(SetNames(doc), (std::vector<std::string>{"Data Set 1", "Data Set 2", "Data Set 3"}));
  EXPECT_EQ(doc.GetCurrentSetIndex(), 2);
  EXPECT_FALSE(doc.IsModified());
  ASSERT_EQ(view.updates.size(), 2u);
  EXPECT_EQ(view.updates[0].hint, HINT_REDRAW);
  EXPECT_EQ(view.updates[0].sender, nullptr);
}

TEST_F(DataSetsTest, DigitizedPointKeepsPixelAndPlotValuesAndUndoTakesItBack) {
  CMarqDoc doc;
  CalibrateUpright(doc);
  POINT used = {};
  EXPECT_TRUE(doc.DigitizePoint(200, 200, FALSE, &used));
  EXPECT_EQ(used.x, 200);
  EXPECT_EQ(used.y, 200);
  ASSERT_EQ(doc.GetCurrentSet()->GetSize(), 1);
  const DataPoint& point = doc.GetCurrentSet()->GetAt(0);
  EXPECT_EQ(point.m_pixelX, 200);
  EXPECT_EQ(point.m_pixelY, 200);
  // The calibration gives one X unit 20 pixels, from pixel 100, and one Y unit 40 pixels, upwards
  // from pixel 300: (200 - 100) / 20 = 5 and (300 - 200) / 40 = 2.5. The pixel literals in the
  // tests below depend on this scale.
  EXPECT_DOUBLE_EQ(point.m_valueX, 5.0);
  EXPECT_DOUBLE_EQ(point.m_valueY, 2.5);
  EXPECT_TRUE(doc.IsModified());
  EXPECT_TRUE(UndoEnabled(doc));

  // Cleared first, so that an Undo which set the flag would show.
  doc.SetModifiedFlag(FALSE);
  doc.OnEditUndo();
  EXPECT_EQ(doc.GetCurrentSet()->GetSize(), 0);
  EXPECT_FALSE(doc.IsModified());  // Undo leaves the flag alone
  EXPECT_FALSE(UndoEnabled(doc));
}

TEST_F(DataSetsTest, PointOutsideTheRegionIsRefusedButMarksTheDocument) {
  CMarqDoc doc;
  CalibrateUpright(doc);
  // Accepted because the region is still off; it leaves the undo count of 1 that the refused click
  // must not reset.
  ASSERT_TRUE(doc.DigitizePoint(200, 200, FALSE));
  EnableRegion(doc, 0.0, 4.0, 0.0, 5.0);
  doc.SetModifiedFlag(FALSE);

  EXPECT_FALSE(doc.DigitizePoint(200, 200, FALSE));  // X = 5 is outside
  EXPECT_EQ(doc.GetCurrentSet()->GetSize(), 1);
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(doc.m_undoCount, 1);  // the earlier point can still be undone
  doc.OnEditUndo();
  EXPECT_EQ(doc.GetCurrentSet()->GetSize(), 0);
}

TEST_F(DataSetsTest, TraceIsRecordedInOrderAndUndoneAsOne) {
  CMarqDoc doc;
  CalibrateUpright(doc);
  ASSERT_TRUE(doc.DigitizePoint(120, 300, FALSE));
  EnableRegion(doc, 0.0, 10.0, 0.0, 5.0);
  doc.SetModifiedFlag(FALSE);

  // (80, 300) lies at X = -1, outside the region.
  doc.AddTracedPoints(Trace({{140, 300}, {80, 300}, {160, 280}, {180, 260}}));
  // Three of the four traced points pass the region, and the count covers these alone, not the
  // click before them.
  EXPECT_EQ(doc.m_undoCount, 3);
  EXPECT_TRUE(doc.IsModified());
  const std::vector<std::pair<double, double>> expected = {{1, 0}, {2, 0}, {3, 0.5}, {4, 1}};
  const auto values = Values(doc)[0];
  ASSERT_EQ(values.size(), expected.size());
  for (size_t i = 0; i < values.size(); ++i) {
    EXPECT_DOUBLE_EQ(values[i].first, expected[i].first);
    EXPECT_NEAR(values[i].second, expected[i].second, 1e-12);
  }

  doc.OnEditUndo();
  EXPECT_EQ(doc.GetCurrentSet()->GetSize(), 1);  // the click before the trace stays
  EXPECT_FALSE(UndoEnabled(doc));
}

TEST_F(DataSetsTest, TraceWhollyOutsideTheRegionLeavesNothingToUndoAndTheFlagAlone) {
  CMarqDoc doc;
  CalibrateUpright(doc);
  EnableRegion(doc, 0.0, 1.0, 0.0, 1.0);
  // The click lies at (0.5, 0.25), inside the region, and can be undone until the trace. The trace
  // starts at (7.5, 3.75) and is refused whole, yet it still drops the count to 0, whereas a
  // refused click keeps the earlier count.
  ASSERT_TRUE(doc.DigitizePoint(110, 290, FALSE));
  doc.SetModifiedFlag(FALSE);
  doc.AddTracedPoints(Trace({{250, 150}, {260, 140}}));
  EXPECT_EQ(doc.m_undoCount, 0);
  EXPECT_FALSE(UndoEnabled(doc));
  EXPECT_FALSE(doc.IsModified());
}

// Undo never reaches points that an earlier operation added, whatever happened to the set
// since the last add.
TEST_F(DataSetsTest, UndoNeverTakesMoreThanTheLastAddAppended) {
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas may capture nothing and reach the data only through
    // doc.
    void (*between)(CMarqDoc& doc);
    std::vector<int> expectedSizes;  // of every set after Undo
  };
  // Every case starts with one click and two traced points. Undo leaves the old set alone while a
  // new one is current, but takes both traced points once the old set is selected again. Either
  // deletion shrinks the set from 3 to 2, and Undo then takes one point instead of two. Only sizes
  // are compared, not which rows stay.
  const Case cases[] = {
      {"a new data set became current", [](CMarqDoc& doc) { doc.OnNewDataSet(); }, {3, 0}},
      {"the set became current again",
       [](CMarqDoc& doc) {
         doc.OnNewDataSet();
         doc.SetCurrentSet(0);
       },
       {1, 0}},
      {"rows of the trace were deleted",
       [](CMarqDoc& doc) { doc.GetCurrentSet()->RemoveAt(2, 1); },
       {1}},
      {"rows before the trace were deleted",
       [](CMarqDoc& doc) { doc.GetCurrentSet()->RemoveAt(0, 1); },
       {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CMarqDoc doc;
    CalibrateUpright(doc);
    ASSERT_TRUE(doc.DigitizePoint(120, 300, FALSE));
    doc.AddTracedPoints(Trace({{140, 300}, {160, 300}}));
    c.between(doc);
    doc.OnEditUndo();
    std::vector<int> sizes;
    for (POSITION position = doc.m_dataSets.GetHeadPosition(); position;)
      sizes.push_back(doc.m_dataSets.GetNextSet(position)->GetSize());
    EXPECT_EQ(sizes, c.expectedSizes);
    EXPECT_EQ(doc.m_undoCount, 0);
  }
}

TEST_F(DataSetsTest, PixelsFollowEditedValuesInTheCurrentSetOnly) {
  CMarqDoc doc;
  CalibrateUpright(doc);
  ASSERT_TRUE(doc.DigitizePoint(200, 200, FALSE));
  doc.OnNewDataSet();
  // The same pixel as in the first set, so a recompute that reached the wrong set would show
  // there.
  ASSERT_TRUE(doc.DigitizePoint(200, 200, FALSE));
  doc.GetCurrentSet()->ElementAt(0).m_valueX = 2.0;
  doc.GetCurrentSet()->ElementAt(0).m_valueY = 1.0;
  // Editing values leaves the stored pixel at 200 until RecomputePixels; the values already give
  // 100 + 2 * 20 = 140, and Y becomes 300 - 1 * 40 = 260.
  EXPECT_EQ(doc.GetPointPixel(0).x, 200);
  EXPECT_EQ(doc.PointPixelFromValues(0).x, 140);
  doc.RecomputePixels();
  EXPECT_EQ(doc.GetPointPixel(0).x, 140);
  EXPECT_EQ(doc.GetPointPixel(0).y, 260);
  doc.SetCurrentSet(0);
  EXPECT_EQ(doc.GetPointPixel(0).x, 200);
  // Two sets exist, so index 2 is one past the end.
  EXPECT_FALSE(doc.SetCurrentSet(2));
}

TEST_F(DataSetsTest, DeleteContentsKeepsRegionAndCalibrationPixelsButNotLogFlagsOrSets) {
  CMarqDoc doc;
  CalibrateUpright(doc);
  // The flags, paths, picture and extra set are put in place first, or the test could not tell
  // cleared from never set.
  doc.m_calibration.m_logX = TRUE;
  doc.m_calibration.m_logY = TRUE;
  ASSERT_TRUE(doc.DigitizePoint(200, 200, FALSE));
  EnableRegion(doc, 1.0, 2.0, 3.0, 4.0);
  TakePicture(doc, MakeDib8(4, 3));
  doc.m_bitmapPath = "x.bmp";
  doc.m_exportPath = "x.txt";
  doc.OnNewDataSet();

  doc.DeleteContents();
  EXPECT_EQ(SetNames(doc), (std::vector<std::string>{"Data Set 1"}));
  EXPECT_EQ(doc.GetCurrentSet()->GetSize(), 0);
  EXPECT_FALSE(doc.m_calibration.m_logX);
  EXPECT_FALSE(doc.m_calibration.m_logY);
  EXPECT_EQ(doc.m_calibration.m_xLimitPixel.x, 300);
  EXPECT_DOUBLE_EQ(doc.m_calibration.m_yLimitValue, 5.0);
  EXPECT_TRUE(doc.m_roi.m_enabled);
  EXPECT_DOUBLE_EQ(doc.m_roi.m_maxY, 4.0);
  EXPECT_EQ(doc.m_undoCount, 0);
  EXPECT_FALSE(doc.HasPicture());
  EXPECT_EQ(doc.m_palette, nullptr);
  EXPECT_TRUE(doc.m_bitmapPath.IsEmpty());
  EXPECT_TRUE(doc.m_exportPath.IsEmpty());
  EXPECT_EQ(doc.m_bitmapWidth, 4);  // the size stays until the next picture
}

TEST_F(DataSetsTest, DestructionFreesThePicture) {
  // A baseline, not zero, because other blocks may be alive; the inner scope ends the document
  // before the last count.
  const size_t before = HostGlobalBlocksAlive();
  {
    CMarqDoc doc;
    TakePicture(doc, MakeDib8(4, 3));
    EXPECT_EQ(HostGlobalBlocksAlive(), before + 1);
  }
  EXPECT_EQ(HostGlobalBlocksAlive(), before);
}

}  // namespace
