// The control container under Wine with the real grid library: a control named in a dialog
// template is created, loaded from the template's record, placed at its rectangle in the tab
// order, and released when the dialog closes; a control that cannot be made keeps the dialog
// from opening.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>

#include "tests/wine/editdata/HostingTest.h"
#include "platform/classlib/CDialog.h"
#include "platform/classlib/windows/CControlContainer.h"
#include "platform/classlib/windows/COleControlSite.h"
#include "platform/classlib/windows/DispatchCall.h"
#include "tests/wine/editdata/RecordingControl.h"
#include "tests/wine/editdata/ContainerTestResources.h"
#include "tests/wine/shell/ModalScript.h"
#include "vellor/shell/Czelctl.h"

namespace {

// Counts the calls of OnInitDialog, so a test can tell a dialog that was never initialised from
// one that opened and closed.
class CountingDialog : public CDialog {
 public:
  explicit CountingDialog(UINT id) : CDialog(id) {}
  int m_initialised = 0;

 protected:
  BOOL OnInitDialog() override {
    ++m_initialised;
    return CDialog::OnInitDialog();
  }
};

class ControlContainerTest : public HostingTest {
 protected:
  void SetUp() override { HostingTest::SetUp(); }
};

// Both ways a control can fail, at creation and at loading its record, must end alike: no dialog
// window, no initialisation and no grid object left.
TEST_F(ControlContainerTest, ADialogWhoseControlCannotBeMadeDoesNotOpen) {
  const struct {
    const char* what;
    UINT id;
  } cases[] = {
      {"a class nobody registered", IDD_UNKNOWN_CONTROL},
      {"a record whose key runs past its end", IDD_BAD_RECORD},
  };
  for (const auto& c : cases) {
    CountingDialog dialog(c.id);
    ModalScript script;
    // This step is not expected to run. If the dialog opened after all, it would close it, so that
    // DoModal returns and the checks below report the failure.
    script.Add([](HWND hDlg) {
      ::EndDialog(hDlg, IDOK);
      return true;
    });
    // The dialog could not be created; a dialog closed by the step would answer IDOK.
    EXPECT_EQ(dialog.DoModal(), -1) << c.what;
    EXPECT_EQ(dialog.m_initialised, 0) << c.what;
    EXPECT_FALSE(script.Finished()) << c.what << ": a dialog window appeared";
    EXPECT_FALSE(dialog.HasWindow());
  }
  EXPECT_EQ(library.CanUnloadNow(), S_OK) << "nothing of the grid is left behind";
}

TEST_F(ControlContainerTest, GridNamedInATemplateIsLoadedFromItsRecordPlacedAndReleased) {
  CountingDialog dialog(IDD_GRID_ALONE);
  ModalScript script;
  LONG columns = 0;
  short width = 0;
  RECT expected = {}, placed = {};
  int before = 0, after = 0;
  // The window and its control exist only while DoModal runs, so the step copies what it finds
  // into the locals above and the checks follow after the dialog has closed.
  script.Add([&](HWND hDlg) {
    const HWND grid = ::GetDlgItem(hDlg, IDC_TEST_GRID);
    COleControlSite* site = CControlContainer::SiteOfWindow(grid);
    if (!site) return true;
    VARIANT result;
    // Reads the grid's properties by dispatch id, 1 as a long and 2 as a short. The type asked for
    // decides which member of the VARIANT is read.
    InvokeDispatch(site->GetDispatch(), 1, DISPATCH_PROPERTYGET, {}, &result, VT_I4);
    columns = result.lVal;
    InvokeDispatch(site->GetDispatch(), 2, DISPATCH_PROPERTYGET, {}, &result, VT_I2);
    width = result.iVal;
    // The rectangle is in dialog units, which depend on the dialog's font. MapDialogRect turns it
    // into pixels, and the grid's screen rectangle is brought into the dialog's client
    // coordinates, so that the two can be compared.
    expected = {10, 25, 130, 125};
    ::MapDialogRect(hDlg, &expected);
    ::GetWindowRect(grid, &placed);
    ::MapWindowPoints(nullptr, hDlg, reinterpret_cast<POINT*>(&placed), 2);
    // Tab order follows the order of sibling windows, so the neighbours show whether the grid took
    // its place between the two buttons.
    before = ::GetDlgCtrlID(::GetWindow(grid, GW_HWNDPREV));
    after = ::GetDlgCtrlID(::GetWindow(grid, GW_HWNDNEXT));
    ::SendMessageA(hDlg, WM_COMMAND, IDCANCEL, 0);
    return true;
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  ASSERT_TRUE(script.Finished());
  EXPECT_EQ(columns, 3);
  EXPECT_EQ(width, 45);
  EXPECT_EQ(placed.left, expected.left);
  EXPECT_EQ(placed.top, expected.top);
  EXPECT_EQ(placed.right, expected.right);
  EXPECT_EQ(placed.bottom, expected.bottom);
  EXPECT_EQ(before, IDC_FIRST_BUTTON);
  EXPECT_EQ(after, IDC_LAST_BUTTON);
  // Asked after the dialog has closed: the library agrees to unload only when no object of its own
  // is still held.
  EXPECT_EQ(library.CanUnloadNow(), S_OK) << "a reference to the grid was kept";
}

// Here no dialog template is involved: the wrapper creates the control itself, in a plain window.
TEST_F(ControlContainerTest, WrapperMakesItsOwnGridInAWindow) {
  HWND parent = ::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr,
                                  nullptr, nullptr);
  ASSERT_NE(parent, nullptr);
  CWnd parentWnd;
  parentWnd.Attach(parent);
  {
    // The inner scope ends the wrapper's life before the parent is destroyed and the library is
    // asked whether it can unload.
    Czelctl grid;
    // These are pixels in the parent's client area, not dialog units: the grid is 100 wide and 80
    // high, and its bottom edge is expected at 86 unchanged.
    ASSERT_TRUE(grid.Create("grid", WS_CHILD | WS_VISIBLE | WS_TABSTOP, RECT{5, 6, 105, 86},
                            &parentWnd, 77));
    EXPECT_EQ(::GetParent(grid.m_hWnd), parent);
    EXPECT_EQ(::GetDlgCtrlID(grid.m_hWnd), 77);
    RECT placed = {};
    ::GetWindowRect(grid.m_hWnd, &placed);
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&placed), 2);
    EXPECT_EQ(placed.left, 5);
    EXPECT_EQ(placed.bottom, 86);
    // A new grid has no columns: a value put is refused, as the grid refuses it.
    EXPECT_THROW(grid.SetValue(0, 0, 1.0), COleDispatchException);
    // The refused value must not have added a row.
    EXPECT_EQ(grid.GetRows(), 0);
  }
  // Gives the handle back before the window is destroyed, so parentWnd is not left holding a dead
  // one.
  parentWnd.Detach();
  ::DestroyWindow(parent);
  EXPECT_EQ(library.CanUnloadNow(), S_OK);
}

}  // namespace

namespace {

// Uses a control class made by the tests in place of the grid library. The control writes what the
// container does to it into ControlLog(), which the tests read during and after the dialog.
class RecordingContainerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // This fixture does not derive from HostingTest, so it turns on control hosting itself, before
    // a test opens a dialog.
    AfxEnableControlContainer();
    m_class = std::make_unique<RecordingControlClass>();
    ASSERT_TRUE(m_class->Registered());
  }

  std::unique_ptr<RecordingControlClass> m_class;
};

// Works on its own copy of the rectangle, so a literal can be passed in.
RECT DialogUnitsToPixels(HWND dialog, RECT rect) {
  ::MapDialogRect(dialog, &rect);
  return rect;
}

// Follows one control through its whole life. The first step measures it and types Enter and Tab,
// the second looks at the result and types Escape, and the checks after DoModal cover loading,
// placing, keys and release.
TEST_F(RecordingContainerTest, ControlIsLoadedPlacedInTheTabOrderGivenItsKeysAndReleased) {
  CountingDialog dialog(IDD_RECORDING);
  ModalScript script;
  RECT expected = {}, placed = {};
  HWND focusAfterKeys = nullptr;
  int before = 0, after = 0;  // ids of the windows next to the control in the tab order
  LONG style = 0;
  int id = 0;
  bool stillOpen = false;
  script.Add([&](HWND hDlg) {
    const RecordingControlLog& log = ControlLog();
    expected = DialogUnitsToPixels(hDlg, RECT{10, 25, 130, 125});
    ::GetWindowRect(log.window, &placed);
    ::MapWindowPoints(nullptr, hDlg, reinterpret_cast<POINT*>(&placed), 2);
    before = ::GetDlgCtrlID(::GetWindow(log.window, GW_HWNDPREV));
    after = ::GetDlgCtrlID(::GetWindow(log.window, GW_HWNDNEXT));
    style = ::GetWindowLongA(log.window, GWL_STYLE);
    id = ::GetDlgCtrlID(log.window);
    // Enter and Tab typed into the control's edit box are the control's, not the dialog's.
    ::SetFocus(log.edit);
    ::PostMessageA(log.edit, WM_KEYDOWN, VK_RETURN, 0);
    ::PostMessageA(log.edit, WM_KEYDOWN, VK_TAB, 0);
    // The keys are only posted, so the dialog's message loop handles them after this step returns;
    // their effect is read in the next step.
    return true;
  });
  script.Add([&](HWND hDlg) {
    stillOpen = ::IsWindowVisible(hDlg) != FALSE;
    // Must still be the control's edit box: had the dialog handled Tab, the focus would have moved
    // to another control.
    focusAfterKeys = ::GetFocus();
    ::PostMessageA(ControlLog().edit, WM_KEYDOWN, VK_ESCAPE, 0);
    return true;
  });

  // Escape is not among the keys the control takes, so it reaches the dialog and cancels it.
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(dialog.m_initialised, 1);
  const RecordingControlLog& log = ControlLog();
  EXPECT_EQ(log.loaded, (std::vector<uint8_t>{1, 2, 3})) << "the key bytes are passed over";
  EXPECT_FALSE(log.initialisedNew);
  EXPECT_TRUE(log.clientSiteSet);
  EXPECT_FALSE(log.siteFirstBeforeLoad) << "the control did not ask for its site first";
  EXPECT_EQ(placed.left, expected.left);
  EXPECT_EQ(placed.top, expected.top);
  EXPECT_EQ(placed.right, expected.right);
  EXPECT_EQ(placed.bottom, expected.bottom);
  // The rectangle passed at activation must agree with where the window ended up, so both are
  // compared with the template's.
  EXPECT_EQ(log.activatedAt.left, expected.left);
  EXPECT_EQ(log.activatedAt.bottom, expected.bottom);
  EXPECT_EQ(id, IDC_TEST_GRID);
  EXPECT_TRUE(style & WS_TABSTOP);
  EXPECT_EQ(before, IDOK);
  EXPECT_EQ(after, IDC_LAST_BUTTON);
  EXPECT_TRUE(stillOpen) << "Enter reached the default button";
  // Exactly these two keys, in the order typed; Escape must not appear.
  EXPECT_EQ(log.keysTaken, (std::vector<UINT>{VK_RETURN, VK_TAB}));
  EXPECT_EQ(focusAfterKeys, log.edit) << "Tab moved the focus out of the control";
  EXPECT_TRUE(log.deactivated);
  EXPECT_TRUE(log.closed);
  EXPECT_TRUE(log.clientSiteCleared);
  // Counts the control objects still alive. Closing the control is not enough: each reference must
  // be released too.
  EXPECT_EQ(log.live, 0) << "the container kept a reference";
  EXPECT_FALSE(dialog.HasWindow());
}

// The counterpart of the test above: without a record the control is told to start as new and is
// given no bytes to load.
TEST_F(RecordingContainerTest, ControlWithoutARecordStartsAsNew) {
  CountingDialog dialog(IDD_RECORDING_NEW);
  ModalScript script;
  script.Add([](HWND hDlg) {
    ::SendMessageA(hDlg, WM_COMMAND, IDCANCEL, 0);
    return true;
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_TRUE(ControlLog().initialisedNew);
  EXPECT_TRUE(ControlLog().loaded.empty());
  EXPECT_EQ(ControlLog().live, 0);
}

TEST_F(RecordingContainerTest, ControlThatCannotBeActivatedKeepsTheDialogFromOpening) {
  // Set before DoModal, because the control is activated while the dialog is still being created.
  ControlLog().failActivation = true;
  CountingDialog dialog(IDD_RECORDING);
  ModalScript script;
  script.Add([](HWND hDlg) {
    ::EndDialog(hDlg, IDOK);
    return true;
  });
  EXPECT_EQ(dialog.DoModal(), -1);
  // Activation comes before OnInitDialog, so a failed one means that the dialog's own set-up never
  // runs.
  EXPECT_EQ(dialog.m_initialised, 0);
  EXPECT_FALSE(script.Finished());
  // The control had already been created when activation failed, and it must be released on this
  // path as well.
  EXPECT_EQ(ControlLog().live, 0);
}

}  // namespace
