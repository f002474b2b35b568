// The Edit Data dialog in process on the real grid control, run by the document's command and
// driven from a timer inside its modal loop as the user would drive it.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/PixelCapture.h"
#include "platform/classlib/windows/COleControlSite.h"
#include "platform/classlib/windows/DispatchCall.h"
#include "tests/wine/editdata/HostingTest.h"
#include "tests/wine/shell/ModalScript.h"
#include "vellor/document/CMarqDoc.h"
#include "vellor/resources/resource.h"
#include "vellor/shell/CEditDataDlg.h"

namespace {

using Values = std::vector<std::pair<double, double>>;
using Pixels2 = std::vector<std::pair<int, int>>;

// Each test queues its steps on a ModalScript before calling OnEditData, because that call comes
// back only once the dialog has closed. Whatever has to be seen in the dialog is copied into
// locals by a step and checked afterwards, when the windows are gone.
class EditDataDialogTest : public HostingTest {
 protected:
  void SetUp() override {
    HostingTest::SetUp();
    // The runner is set on the class, not on m_doc, so it outlives the test's document; TearDown
    // sets it back to null.
    CMarqDoc::SetEditDataRunner(RunEditDataDialog);
    // O = (100, 300), X limit (300, 300) = 10, Y limit (100, 100) = 5: 20 pixels per X unit,
    // 40 per Y unit.
    AxisCalibration& c = m_doc.m_calibration;
    // Pixel Y grows downwards while the value grows upwards: (2.5, 0.5) lands on x = 100 + 2.5 *
    // 20 = 150 and y = 300 - 0.5 * 40 = 280.
    c.m_originPixel = {100, 300};
    c.m_xLimitPixel = {300, 300};
    c.m_yLimitPixel = {100, 100};
    c.m_xLimitValue = 10.0;
    c.m_yLimitValue = 5.0;
    // Comes after the pixels and limit values above, so that the directions are computed for this
    // calibration.
    c.ComputeAxisDirections();
    m_rowHeight = DisplayRowHeight();
  }
  void TearDown() override { CMarqDoc::SetEditDataRunner(nullptr); }

  // Points with pixels that no calibration gives, so a recomputation shows.
  static void Fill(CDataSet& set, const Values& values) {
    for (const auto& v : values) set.Add(DataPoint{-1, -1, v.first, v.second});
  }
  // The pairs are compared with exact equality and in the set's order, so a reordered set fails as
  // well as a changed value.
  static Values ValuesOf(const CDataSet& set) {
    Values values;
    for (int i = 0; i < set.GetSize(); ++i)
      values.push_back({set.GetAt(i).m_valueX, set.GetAt(i).m_valueY});
    return values;
  }
  static Pixels2 PixelsOf(const CDataSet& set) {
    Pixels2 pixels;
    for (int i = 0; i < set.GetSize(); ++i)
      pixels.push_back({set.GetAt(i).m_pixelX, set.GetAt(i).m_pixelY});
    return pixels;
  }

  static HWND Grid(HWND dialog) { return ::GetDlgItem(dialog, IDC_GRID); }
  // Gives null when the window has no control site. The callers here do not release the pointer.
  static IDispatch* GridDispatch(HWND dialog) {
    COleControlSite* site = CControlContainer::SiteOfWindow(Grid(dialog));
    return site ? site->GetDispatch() : nullptr;
  }
  // The caller reads the VARIANT field that matches `type`: lVal for VT_I4, dblVal for VT_R8, iVal
  // for VT_I2.
  static VARIANT GridGet(HWND dialog, DISPID member, std::initializer_list<VARIANT> arguments,
                         VARTYPE type) {
    VARIANT result;
    InvokeDispatch(GridDispatch(dialog), member, DISPATCH_PROPERTYGET, arguments, &result, type);
    return result;
  }
  static LONG Rows(HWND dialog) { return GridGet(dialog, 5, {}, VT_I4).lVal; }
  // The column comes before the row, both here and in the arguments of member 3.
  static double Cell(HWND dialog, LONG column, LONG row) {
    return GridGet(dialog, 3, {VariantOfInt32(column), VariantOfInt32(row)}, VT_R8).dblVal;
  }
  static short ColumnWidth(HWND dialog) { return GridGet(dialog, 2, {}, VT_I2).iVal; }
  // A click into the middle of cell (column, row), with `keys` held.
  void ClickCell(HWND dialog, int column, int row, WPARAM keys = 0) {
    // The width is asked of the grid at each click. With a width of 96, column 1 is hit at x = 96
    // + 48 = 144. No header or scroll offset is added, so row 0 has to be at the top of the client
    // area.
    const int width = ColumnWidth(dialog);
    const LPARAM at = MAKELPARAM(column * width + width / 2, row * m_rowHeight + m_rowHeight / 2);
    ::SendMessageA(Grid(dialog), WM_LBUTTONDOWN, MK_LBUTTON | keys, at);
    ::SendMessageA(Grid(dialog), WM_LBUTTONUP, keys, at);
  }
  // Follows the order in which Windows reports a double click: down, up, double click, up. The
  // plain click therefore reaches the cell first.
  void DoubleClickCell(HWND dialog, int column, int row) {
    ClickCell(dialog, column, row);
    const int width = ColumnWidth(dialog);
    const LPARAM at = MAKELPARAM(column * width + width / 2, row * m_rowHeight + m_rowHeight / 2);
    ::SendMessageA(Grid(dialog), WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    ::SendMessageA(Grid(dialog), WM_LBUTTONUP, 0, at);
  }
  // Typed into the window with the focus, through the dialog's own message loop.
  static void Type(const char* text) {
    // The whole text is selected first, so the typed characters replace the cell's old value. They
    // are posted, not sent, and arrive only after the running step has returned to the message
    // loop; their effect has to be read in a later step.
    const HWND focus = ::GetFocus();
    ::SendMessageA(focus, EM_SETSEL, 0, -1);
    // The cast keeps a character above 127 from being sign-extended in wParam.
    for (const char* c = text; *c; ++c)
      ::PostMessageA(focus, WM_CHAR, static_cast<unsigned char>(*c), 1);
  }
  // Posted so that the key passes through the dialog's message loop, where Enter and Tab would get
  // their dialog meaning. A sent message would go straight to the window and bypass that.
  static void PressKey(WPARAM key) {
    const HWND focus = ::GetFocus();
    ::PostMessageA(focus, WM_KEYDOWN, key, 1);
    ::PostMessageA(focus, WM_KEYUP, key, 0xC0000001);
  }
  // BM_CLICK is sent, so the button's handler has finished on return and a step may read the
  // result in its next statement.
  static void Press(HWND dialog, int id) {
    ::SendMessageA(::GetDlgItem(dialog, id), BM_CLICK, 0, 0);
  }
  // CB_SETCURSEL does not notify the parent, so the CBN_SELCHANGE that a user's choice would cause
  // is sent by hand.
  static void ChooseDataSet(HWND dialog, int index) {
    const HWND list = ::GetDlgItem(dialog, IDC_DATA_SET);
    ::SendMessageA(list, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_DATA_SET, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(list));
  }
  // Returns the text up to and including its first zero byte. An empty string on the clipboard
  // gives one zero byte, while an empty vector means that the clipboard could not be opened or
  // held no text.
  static std::vector<char> ClipboardText() {
    std::vector<char> bytes;
    if (!::OpenClipboard(nullptr)) return bytes;
    // The handle belongs to the clipboard: it is unlocked but not freed, and the bytes are copied
    // out before the clipboard is closed.
    if (HANDLE data = ::GetClipboardData(CF_TEXT)) {
      const char* text = static_cast<const char*>(::GlobalLock(data));
      if (text) bytes.assign(text, text + std::strlen(text) + 1);
      ::GlobalUnlock(data);
    }
    ::CloseClipboard();
    return bytes;
  }

  CMarqDoc m_doc;
  int m_rowHeight = 0;
};

TEST_F(EditDataDialogTest, SetOpensAsItsRowsAndOkKeepsThemWithPixelsRecomputed) {
  Fill(*m_doc.GetCurrentSet(), {{1.0, 1.0}, {2.5, 0.5}, {0.0, 5.0}});
  ModalScript script;
  LONG rows = 0;
  Values shown;
  std::string listed;
  int selected = -1;
  short width = 0;
  RECT client = {};
  script.Add([&](HWND dialog) {
    rows = Rows(dialog);
    for (LONG r = 0; r < rows; ++r) shown.push_back({Cell(dialog, 0, r), Cell(dialog, 1, r)});
    char text[64] = {};
    ::GetDlgItemTextA(dialog, IDC_DATA_SET, text, sizeof text);
    listed = text;
    selected = static_cast<int>(::SendDlgItemMessageA(dialog, IDC_DATA_SET, CB_GETCURSEL, 0, 0));
    width = ColumnWidth(dialog);
    ::GetClientRect(Grid(dialog), &client);
    Press(dialog, IDOK);
    return true;
  });
  m_doc.OnEditData();
  ASSERT_TRUE(script.Finished()) << "the dialog did not open";
  EXPECT_EQ(rows, 3);
  EXPECT_EQ(shown, (Values{{1.0, 1.0}, {2.5, 0.5}, {0.0, 5.0}}));
  EXPECT_EQ(listed, "Data Set 1");
  EXPECT_EQ(selected, 0);
  // The expected width is computed from the client width measured in the open dialog, so the check
  // does not depend on the font or screen that sized the grid.
  EXPECT_EQ(width, EditDataColumnWidth(client.right));
  EXPECT_EQ(ValuesOf(*m_doc.GetCurrentSet()), (Values{{1.0, 1.0}, {2.5, 0.5}, {0.0, 5.0}}));
  // Fill gave each point the pixel (-1, -1), so these values can only come from the calibration.
  EXPECT_EQ(PixelsOf(*m_doc.GetCurrentSet()), (Pixels2{{120, 260}, {150, 280}, {100, 100}}));
}

// Two columns share the width: 212 gives 2 * 96 = 192 and leaves 20, 235 gives 212 and leaves 23.
// Widths 19 and 20 both give 9, and an empty client area gives 0.
TEST_F(EditDataDialogTest, ColumnWidthLeavesATenthOfTheGridFree) {
  const struct {
    int clientWidth;
    int columnWidth;
  } cases[] = {{212, 96}, {0, 0}, {19, 9}, {20, 9}, {235, 106}};
  for (const auto& c : cases)
    EXPECT_EQ(EditDataColumnWidth(c.clientWidth), c.columnWidth) << c.clientWidth;
}

TEST_F(EditDataDialogTest, EnterAndTabInTheGridsEditBoxCommitTheCellNotTheDialog) {
  Fill(*m_doc.GetCurrentSet(), {{1.0, 1.0}, {2.0, 2.0}});
  ModalScript script;
  bool openAfterEnter = false, openAfterTab = false;
  double afterEnter = 0.0, afterTab = 0.0;
  // Three steps are needed because the keys are posted: each step reads what the keys of the step
  // before did, then types the next value.
  script.Add([&](HWND dialog) {
    DoubleClickCell(dialog, 1, 0);
    Type("7");
    PressKey(VK_RETURN);
    return true;
  });
  script.Add([&](HWND dialog) {
    // A dialog that had taken Enter as its OK button would no longer be visible here.
    openAfterEnter = ::IsWindowVisible(dialog) != FALSE;
    afterEnter = Cell(dialog, 1, 0);
    DoubleClickCell(dialog, 0, 1);
    Type("4.5");
    PressKey(VK_TAB);
    return true;
  });
  script.Add([&](HWND dialog) {
    openAfterTab = ::IsWindowVisible(dialog) != FALSE;
    afterTab = Cell(dialog, 0, 1);
    Press(dialog, IDOK);
    return true;
  });
  m_doc.OnEditData();
  ASSERT_TRUE(script.Finished());
  EXPECT_TRUE(openAfterEnter) << "Enter pressed the default button";
  EXPECT_EQ(afterEnter, 7.0);
  EXPECT_TRUE(openAfterTab) << "Tab left the grid";
  EXPECT_EQ(afterTab, 4.5);
  EXPECT_EQ(ValuesOf(*m_doc.GetCurrentSet()), (Values{{1.0, 7.0}, {4.5, 2.0}}));
  // The first point's pixel follows its new Y.
  EXPECT_EQ(PixelsOf(*m_doc.GetCurrentSet()), (Pixels2{{120, 20}, {190, 220}}));
}

TEST_F(EditDataDialogTest, ClearAllThenOkEmptiesTheSetAndMarksTheDocumentModified) {
  Fill(*m_doc.GetCurrentSet(), {{1.0, 1.0}, {2.0, 2.0}});
  // Cleared after filling, so a flag found set at the end comes from the dialog.
  m_doc.SetModifiedFlag(FALSE);
  ModalScript script;
  LONG rowsAfterClear = -1;
  script.Add([&](HWND dialog) {
    Press(dialog, IDC_CLEAR_ALL);
    rowsAfterClear = Rows(dialog);
    Press(dialog, IDOK);
    return true;
  });
  m_doc.OnEditData();
  ASSERT_TRUE(script.Finished());
  EXPECT_EQ(rowsAfterClear, 0);
  EXPECT_EQ(m_doc.GetCurrentSet()->GetSize(), 0);
  EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(EditDataDialogTest, DeleteRowsTakesEveryRowWithASelectedCell) {
  Fill(*m_doc.GetCurrentSet(), {{0.0, 0.0}, {1.0, 1.0}, {2.0, 2.0}, {3.0, 3.0}});
  ModalScript script;
  script.Add([&](HWND dialog) {
    ClickCell(dialog, 0, 0);
    // Control adds to the selection instead of replacing it. The two cells lie in different
    // columns, of rows 0 and 2, and one cell is enough to take its row; rows 1 and 3 remain.
    ClickCell(dialog, 1, 2, MK_CONTROL);
    Press(dialog, IDC_DELETE_ROWS);
    Press(dialog, IDOK);
    return true;
  });
  m_doc.OnEditData();
  ASSERT_TRUE(script.Finished());
  EXPECT_EQ(ValuesOf(*m_doc.GetCurrentSet()), (Values{{1.0, 1.0}, {3.0, 3.0}}));
}

TEST_F(EditDataDialogTest, CopyPutsTheRowsOnTheClipboardAsTabbedTextWithOneZeroByte) {
  Fill(*m_doc.GetCurrentSet(), {{1.5, 2.0}, {1e6, -3.0}});
  ModalScript script;
  std::vector<char> twoRows, empty;
  script.Add([&](HWND dialog) {
    Press(dialog, IDC_COPY);
    twoRows = ClipboardText();
    Press(dialog, IDC_CLEAR_ALL);
    // Copying an empty table has to replace the earlier text, otherwise the two rows would be read
    // again.
    Press(dialog, IDC_COPY);
    empty = ClipboardText();
    Press(dialog, IDCANCEL);
    return true;
  });
  m_doc.OnEditData();
  ASSERT_TRUE(script.Finished());
  const char expected[] = "1.5\t2\n1e+006\t-3\n";
  // sizeof counts the literal's terminator, which matches the zero byte that ClipboardText keeps.
  EXPECT_EQ(twoRows, std::vector<char>(expected, expected + sizeof expected));
  EXPECT_EQ(empty, std::vector<char>{'\0'});
  EXPECT_EQ(m_doc.GetCurrentSet()->GetSize(), 2) << "Cancel kept the set";
}

TEST_F(EditDataDialogTest, SwitchingSetsWritesTheFirstBackAndCancelKeepsThatAndTheCurrentSet) {
  CDataSet* first = m_doc.GetCurrentSet();
  Fill(*first, {{1.0, 1.0}, {2.0, 2.0}});
  m_doc.OnNewDataSet();
  CDataSet* second = m_doc.GetCurrentSet();
  Fill(*second, {{5.0, 4.0}});
  // The new set had become the current one; the dialog has to open on the first.
  m_doc.SetCurrentSet(0);
  ModalScript script;
  LONG rowsOfSecond = 0;
  double shownOfSecond = 0.0;
  script.Add([&](HWND dialog) {
    ClickCell(dialog, 1, 0);
    Press(dialog, IDC_DELETE_ROWS);
    // Leaving the first set writes its remaining row back at once, before the dialog is closed by
    // any button.
    ChooseDataSet(dialog, 1);
    rowsOfSecond = Rows(dialog);
    shownOfSecond = Cell(dialog, 0, 0);
    ClickCell(dialog, 0, 0);
    Press(dialog, IDC_DELETE_ROWS);  // dropped by Cancel
    Press(dialog, IDCANCEL);
    return true;
  });
  m_doc.OnEditData();
  ASSERT_TRUE(script.Finished());
  EXPECT_EQ(rowsOfSecond, 1);
  EXPECT_EQ(shownOfSecond, 5.0);
  EXPECT_EQ(m_doc.GetCurrentSet(), first);
  EXPECT_EQ(ValuesOf(*first), (Values{{2.0, 2.0}}));
  // (2, 2) gives 100 + 40 = 140 and 300 - 80 = 220.
  EXPECT_EQ(PixelsOf(*first), (Pixels2{{140, 220}}))
      << "a set written back is drawn where its values are";
  EXPECT_EQ(ValuesOf(*second), (Values{{5.0, 4.0}}));
  EXPECT_EQ(PixelsOf(*second), (Pixels2{{-1, -1}})) << "the set shown last was not written";
}

TEST_F(EditDataDialogTest, WithTheLibraryUnregisteredTheDialogDoesNotOpenAndNothingChanges) {
  Fill(*m_doc.GetCurrentSet(), {{1.0, 2.0}, {3.0, 4.0}});
  m_doc.SetModifiedFlag(TRUE);
  ASSERT_EQ(library.Unregister(), S_OK);
  ModalScript script;
  // Closes the dialog should one appear after all, so that a failure ends the test instead of
  // leaving it in the modal loop. An unfinished script is the expected outcome.
  script.Add([](HWND dialog) {
    ::EndDialog(dialog, IDOK);
    return true;
  });
  m_doc.OnEditData();
  EXPECT_FALSE(script.Finished()) << "a dialog window appeared";
  EXPECT_EQ(ValuesOf(*m_doc.GetCurrentSet()), (Values{{1.0, 2.0}, {3.0, 4.0}}));
  EXPECT_EQ(PixelsOf(*m_doc.GetCurrentSet()), (Pixels2{{-1, -1}, {-1, -1}}));
  EXPECT_TRUE(m_doc.IsModified());
}

}  // namespace
