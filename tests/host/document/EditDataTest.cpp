// What the Edit Data dialog hands back, taken into the document, and the same edits made
// directly (as vellor-cli makes them), with the copy text.
#include "tests/host/document/DocumentTestSupport.h"
#include "vellor/document/DataCopyText.h"
#include "vellor/document/ViewHints.h"

namespace {

// Under the upright calibration a value (x, y) belongs at pixel (100 + 20x, 300 - 40y); the pixel
// pairs expected below all come from that.
class EditDataTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    // The runner is static and shared by all documents. It is cleared before and after each test,
    // because a runner may hold references to locals of the test that set it.
    CMarqDoc::SetEditDataRunner(nullptr);
    CalibrateUpright(m_doc);
    m_doc.AddView(&m_view);
  }
  void TearDown() override {
    CMarqDoc::SetEditDataRunner(nullptr);
    DocumentTest::TearDown();
  }

  // Points as the dialog writes them back: plot values, pixels (0, 0).
  static void WriteBack(CDataSet& set, std::initializer_list<std::pair<double, double>> values) {
    // Replaces all points. The pixels are left at (0, 0), so any other pixel seen later was
    // computed by the document.
    set.RemoveAll();
    for (const auto& v : values) set.Add(DataPoint{0, 0, v.first, v.second});
  }
  static std::vector<std::pair<int, int>> Pixels(const CDataSet& set) {
    std::vector<std::pair<int, int>> pixels;
    for (int i = 0; i < set.GetSize(); ++i)
      pixels.push_back({set.GetAt(i).m_pixelX, set.GetAt(i).m_pixelY});
    return pixels;
  }

  CMarqDoc m_doc;
  // Declared after the document and so destroyed before it: a view takes itself off its document's
  // list when it goes, and the document must still exist then.
  RecordingView m_view;
};

TEST_F(EditDataTest, OkMakesTheSetShownLastCurrentAndGivesItsPointsThePixelsOfTheirValues) {
  CDataSet* first = m_doc.GetCurrentSet();
  m_doc.OnNewDataSet();
  CDataSet* second = m_doc.GetCurrentSet();
  // Adding the set may have told the view something; clearing here leaves only the updates that
  // TakeEditedData sends.
  m_view.updates.clear();
  m_doc.SetModifiedFlag(TRUE);
  WriteBack(*first, {{1.0, 1.0}, {2.5, 0.5}});
  WriteBack(*second, {{0.0, 5.0}});

  // The result names the button, the set shown last and the sets written back. On OK the set shown
  // last becomes current, whatever its place in the list.
  m_doc.TakeEditedData({IDOK, first, {second, first}});

  EXPECT_EQ(m_doc.GetCurrentSet(), first);
  // (1, 1) gives 100 + 20 and 300 - 40, so (120, 260); (2.5, 0.5) gives (150, 280).
  EXPECT_EQ(Pixels(*first), (std::vector<std::pair<int, int>>{{120, 260}, {150, 280}}));
  // The set left through the Data Set list is drawn where its values are too.
  EXPECT_EQ(Pixels(*second), (std::vector<std::pair<int, int>>{{100, 100}}));
  EXPECT_TRUE(m_doc.IsModified());
  ASSERT_EQ(m_view.updates.size(), 1u);
  EXPECT_EQ(m_view.updates[0].hint, HINT_REDRAW);
  EXPECT_EQ(m_view.updates[0].sender, nullptr);
}

TEST_F(EditDataTest, ChangedValuesMarkTheDocumentModifiedAndNothingClearsTheFlag) {
  // An emptied set no longer clears the flag: other sets, or the file, still hold points.
  const struct {
    bool ok;
    bool changed;
    BOOL modifiedBefore;
    bool modifiedAfter;
  } cases[] = {
      {true, true, FALSE, true},    {true, false, FALSE, false}, {true, false, TRUE, true},
      {false, true, FALSE, true},  // written back by a set switch, kept by Cancel
      {false, false, FALSE, false},
  };
  // The rule behind the table: the flag ends up set if it was set before or values changed, and
  // the button plays no part. The set is empty in each case, so the number of points cannot be
  // what decides.
  for (const auto& c : cases) {
    CDataSet* set = m_doc.GetCurrentSet();
    set->RemoveAll();
    m_doc.SetModifiedFlag(c.modifiedBefore);
    m_doc.TakeEditedData({c.ok ? IDOK : IDCANCEL, set, {set}, c.changed});
    EXPECT_EQ(m_doc.IsModified() != FALSE, c.modifiedAfter)
        << "ok " << c.ok << ", changed " << c.changed << ", modified before " << c.modifiedBefore;
  }
}

TEST_F(EditDataTest, TheCommandMarksTheDocumentOnlyWhenTheDialogChangedValues) {
  CDataSet* set = m_doc.GetCurrentSet();
  WriteBack(*set, {{1.0, 1.0}, {2.0, 2.0}});
  // Both runners return the same kind of result and do not fill in its changed field. The
  // different outcomes therefore depend on OnEditData comparing the values from before and after
  // the dialog.
  CMarqDoc::SetEditDataRunner([](CDataSetList&, CDataSet* current) {
    WriteBack(*current, {{1.0, 1.0}, {2.0, 2.0}});
    return CMarqDoc::EditDataResult{IDOK, current, {current}};
  });
  m_doc.SetModifiedFlag(FALSE);
  m_doc.OnEditData();
  EXPECT_FALSE(m_doc.IsModified()) << "the same values written back";

  CMarqDoc::SetEditDataRunner([](CDataSetList&, CDataSet* current) {
    current->RemoveAll();
    return CMarqDoc::EditDataResult{IDOK, current, {current}};
  });
  m_doc.OnEditData();
  EXPECT_EQ(set->GetSize(), 0);
  EXPECT_TRUE(m_doc.IsModified()) << "Clear All then OK";
}

TEST_F(EditDataTest, CancelAfterASwitchKeepsTheCurrentSetAndTheSetWrittenBack) {
  CDataSet* first = m_doc.GetCurrentSet();
  first->Add(DataPoint{120, 260, 1.0, 1.0});
  m_doc.OnNewDataSet();
  CDataSet* second = m_doc.GetCurrentSet();
  // Pixel (7, 7) is deliberately not where (3, 3) belongs, which is (160, 180). If the document
  // recomputed this set, it would show.
  second->Add(DataPoint{7, 7, 3.0, 3.0});
  m_doc.SetCurrentSet(0);
  m_view.updates.clear();
  WriteBack(*first, {{2.0, 2.0}});

  // The first set was written back when the dialog switched away from it, and Cancel does not take
  // that back. Its pixels must still be brought in line, (2, 2) to (140, 220), but the set shown
  // last does not become current.
  m_doc.TakeEditedData({IDCANCEL, second, {first}});

  EXPECT_EQ(m_doc.GetCurrentSet(), first);
  EXPECT_EQ(Pixels(*first), (std::vector<std::pair<int, int>>{{140, 220}}));
  // The set shown last was not written: it keeps its points and pixels.
  EXPECT_EQ(Pixels(*second), (std::vector<std::pair<int, int>>{{7, 7}}));
  EXPECT_EQ(m_view.updates.size(), 1u);

  m_view.updates.clear();
  // Nothing in the list of written sets and no OK, so there is nothing to repaint.
  m_doc.TakeEditedData({IDCANCEL, first, {}});
  EXPECT_TRUE(m_view.updates.empty()) << "a Cancel that wrote nothing leaves the views alone";
}

TEST_F(EditDataTest, CommandRunsTheDialogOnTheDocumentsSetsAndDoesNothingWithoutOne) {
  m_doc.GetCurrentSet()->Add(DataPoint{0, 0, 1.0, 1.0});
  // The point's pixel (0, 0) does not match its value (1, 1). That it stays so shows the command
  // returned before recomputing anything.
  m_doc.OnEditData();  // no dialog: nothing happens
  EXPECT_EQ(Pixels(*m_doc.GetCurrentSet()), (std::vector<std::pair<int, int>>{{0, 0}}));
  EXPECT_TRUE(m_view.updates.empty());

  CDataSetList* seenSets = nullptr;
  CDataSet* seenCurrent = nullptr;
  // Captures locals by reference, so this runner must not be called after the test body has ended;
  // TearDown removes it.
  CMarqDoc::SetEditDataRunner([&](CDataSetList& sets, CDataSet* current) {
    seenSets = &sets;
    seenCurrent = current;
    return CMarqDoc::EditDataResult{IDOK, current, {current}};
  });
  m_doc.OnEditData();
  EXPECT_EQ(seenSets, &m_doc.m_dataSets);
  EXPECT_EQ(seenCurrent, m_doc.GetCurrentSet());
  EXPECT_EQ(Pixels(*m_doc.GetCurrentSet()), (std::vector<std::pair<int, int>>{{120, 260}}));
}

TEST_F(EditDataTest, DirectEditsChangeTheCurrentSetAndRefuseRowsItDoesNotHave) {
  CDataSet* set = m_doc.GetCurrentSet();
  WriteBack(*set, {{1.0, 1.0}, {2.0, 2.0}, {3.0, 3.0}, {4.0, 4.0}});

  // Row numbers mean the rows as they were before the call, in any order, and a repeated one
  // counts once. Removing 0 and 2 from four rows leaves the old rows 1 and 3.
  EXPECT_TRUE(m_doc.DeleteRows({2, 0, 2}));
  EXPECT_EQ(Values(m_doc)[0], (std::vector<std::pair<double, double>>{{2.0, 2.0}, {4.0, 4.0}}));
  EXPECT_EQ(Pixels(*set), (std::vector<std::pair<int, int>>{{140, 220}, {180, 140}}));

  // The arguments are column, row and value: column 1 is Y, so the first point moves to row 300 -
  // 40 * 0.5 = 280.
  EXPECT_TRUE(m_doc.SetPointValue(1, 0, 0.5));
  // Two points exist, so row 2 is the one just below them. The coordinate not given becomes 0,
  // which puts the new point at (120, 300).
  EXPECT_TRUE(m_doc.SetPointValue(0, 2, 1.0));  // the row below the last adds a point
  EXPECT_EQ(Values(m_doc)[0],
            (std::vector<std::pair<double, double>>{{2.0, 0.5}, {4.0, 4.0}, {1.0, 0.0}}));
  EXPECT_EQ(Pixels(*set), (std::vector<std::pair<int, int>>{{140, 280}, {180, 140}, {120, 300}}));

  const auto before = Values(m_doc);
  // One bad row refuses the whole call: row 0 exists but is not deleted either.
  EXPECT_FALSE(m_doc.DeleteRows({0, 3}));
  EXPECT_FALSE(m_doc.DeleteRows({-1}));
  EXPECT_FALSE(m_doc.DeleteRows({}));
  // With three points, row 3 would add one; row 4 would leave a gap and is refused.
  EXPECT_FALSE(m_doc.SetPointValue(0, 4, 1.0));
  EXPECT_FALSE(m_doc.SetPointValue(2, 0, 1.0));
  EXPECT_FALSE(m_doc.SetPointValue(0, -1, 1.0));
  EXPECT_EQ(Values(m_doc), before);

  m_doc.SetModifiedFlag(FALSE);
  // Empties the set but keeps the object, so the pointer taken at the start is still good.
  m_doc.ClearCurrentSet();
  EXPECT_EQ(set->GetSize(), 0);
  EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(EditDataTest, CopyTextHasOneLinePerRowWithATabAndALineFeed) {
  WriteBack(*m_doc.GetCurrentSet(), {{1.5, 2.0}, {1e6, -3.0}});
  // The exponent has three digits, and a million already switches to it, while 100000 below is
  // still written out in full.
  EXPECT_EQ(std::string(m_doc.GetCopyText()), "1.5\t2\n1e+006\t-3\n");
  WriteBack(*m_doc.GetCurrentSet(), {{0.00001, 100000.0}});
  EXPECT_EQ(std::string(m_doc.GetCopyText()), "1e-005\t100000\n");
  m_doc.ClearCurrentSet();
  EXPECT_EQ(std::string(m_doc.GetCopyText()), "");
  // The dialog builds the same text from the grid's own cell texts.
  EXPECT_EQ(std::string(BuildCopyText(2,
                                      [](int column, int row) {
                                        return CString(column == 0 ? "x" : "y") +
                                               CString(std::to_string(row).c_str());
                                      })),
            "x0\ty0\nx1\ty1\n");
}

}  // namespace
