// The Edit Data dialog in process on the real grid control, driven from a timer inside its
// modal loop, and the document's command around it.
#include <gtest/gtest.h>
#include <windows.h>

#include "tests/wine/editdata/HostingTest.h"
#include "platform/classlib/windows/CControlContainer.h"
#include "tests/wine/shell/ModalScript.h"
#include "vellor/document/CMarqDoc.h"
#include "vellor/shell/CEditDataDlg.h"

namespace {

class EditDataDialogTest : public HostingTest {
 protected:
  void SetUp() override {
    HostingTest::SetUp();
    CMarqDoc::SetEditDataRunner(RunEditDataDialog);
    // O = (100, 300), X limit (300, 300) = 10, Y limit (100, 100) = 5.
    AxisCalibration& c = m_doc.m_calibration;
    c.m_originPixel = {100, 300};
    c.m_xLimitPixel = {300, 300};
    c.m_yLimitPixel = {100, 100};
    c.m_xLimitValue = 10.0;
    c.m_yLimitValue = 5.0;
    c.ComputeAxisDirections();
  }
  void TearDown() override {
    CMarqDoc::SetEditDataRunner(nullptr);
  }

  void AddPoints(CDataSet& set, std::initializer_list<DataPoint> points) {
    for (const DataPoint& p : points) set.Add(p);
  }

  CMarqDoc m_doc;
};

TEST_F(EditDataDialogTest, WithTheLibraryUnregisteredTheDialogDoesNotOpenAndNothingChanges) {
  AddPoints(*m_doc.GetCurrentSet(), {{7, 8, 1.0, 2.0}, {9, 10, 3.0, 4.0}});
  m_doc.SetModifiedFlag(TRUE);
  ASSERT_EQ(library.Unregister(), S_OK);

  ModalScript script;
  script.Add([](HWND hDlg) {
    ::EndDialog(hDlg, IDOK);
    return true;
  });
  m_doc.OnEditData();

  EXPECT_FALSE(script.Finished()) << "a dialog window appeared";
  const CDataSet& set = *m_doc.GetCurrentSet();
  ASSERT_EQ(set.GetSize(), 2);
  EXPECT_EQ(set.GetAt(0).m_pixelX, 7);
  EXPECT_EQ(set.GetAt(1).m_valueY, 4.0);
  EXPECT_TRUE(m_doc.IsModified());
}

}  // namespace
