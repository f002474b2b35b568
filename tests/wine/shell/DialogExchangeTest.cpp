// Dialogs on real templates: data exchange with the edit fields, refused input, modeless
// windows and the dialog colours.
#include <gtest/gtest.h>

#include "platform/classlib/CDataExchange.h"
#include "platform/classlib/CDialog.h"
#include "platform/classlib/windows/CDialogBoxWindow.h"
#include "platform/classlib/windows/CWnd.h"
#include "platform/classlib/windows/DialogColors.h"
#include "tests/wine/shell/ModalScript.h"
#include "tests/wine/shell/ShellTestResources.h"

namespace {

// Mirrors three template controls in m_number, m_count and m_flag. The counters record edit
// notifications and the two teardown calls, so a test can tell that each came exactly once and not
// merely that it came.
class ExchangeDialog : public CDialog {
 public:
  ExchangeDialog() : CDialog(IDD_EXCHANGE_TEST) {}
  double m_number = 0.1;
  int m_count = 7;
  int m_flag = 1;
  int m_changes = 0;
  int m_destroyed = 0;
  int m_gone = 0;

 protected:
  // The same routine serves both directions: it fills the controls when the dialog opens and reads
  // them back on OK. The order matters, because a refused field ends the pass: what stands above
  // it is already stored, what stands below is not reached.
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Text(pDX, IDC_TEST_NUMBER, m_number);
    DDX_Text(pDX, IDC_TEST_COUNT, m_count);
    DDX_Check(pDX, IDC_TEST_FLAG, m_flag);
  }
  void OnNumberChanged() { ++m_changes; }
  void OnDestroy() override { ++m_destroyed; }
  void PostNcDestroy() override { ++m_gone; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ExchangeDialog, CDialog)
  ON_EN_CHANGE(IDC_TEST_NUMBER, OnNumberChanged)
END_MESSAGE_MAP()

}  // namespace

TEST(DialogExchange, FieldsShowTheMembersAndOkReadsThemBack) {
  ExchangeDialog dialog;
  ModalScript script;
  std::string shownNumber, shownCount;
  bool shownChecked = false;
  // The step runs from a timer inside DoModal's own loop, so it has to be added before DoModal is
  // called. What it sees is copied into locals because the window is gone by the time the
  // expectations run.
  script.Add([&](HWND hDlg) {
    shownNumber = ItemText(hDlg, IDC_TEST_NUMBER);
    shownCount = ItemText(hDlg, IDC_TEST_COUNT);
    shownChecked = ::IsDlgButtonChecked(hDlg, IDC_TEST_FLAG) == BST_CHECKED;
    // The blanks and the exponent are part of the check: " 2.5e3 " has to come back as 2500.0.
    TypeInto(hDlg, IDC_TEST_NUMBER, " 2.5e3 ");
    TypeInto(hDlg, IDC_TEST_COUNT, "-12");
    ::CheckDlgButton(hDlg, IDC_TEST_FLAG, BST_UNCHECKED);
    Click(hDlg, IDOK);
    return true;
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  // 0.1 has no exact binary form, so this also checks that the field shows a short decimal and not
  // the digits of the rounding error.
  EXPECT_EQ(shownNumber, "0.1");
  EXPECT_EQ(shownCount, "7");
  EXPECT_TRUE(shownChecked);
  EXPECT_EQ(dialog.m_number, 2500.0);
  EXPECT_EQ(dialog.m_count, -12);
  EXPECT_EQ(dialog.m_flag, 0);
  // Filling the fields is no change of the user's; the one typing into the field is.
  EXPECT_EQ(dialog.m_changes, 1);
  EXPECT_TRUE(script.MessageBoxTexts().empty());
}

TEST(DialogExchange, RefusedFieldKeepsTheDialogOpenWithTheFocusOnIt) {
  ExchangeDialog dialog;
  ModalScript script;
  bool openAfterRefusal = false;
  HWND focusAfterRefusal = nullptr;
  HWND refusedField = nullptr;
  script.Add([&](HWND hDlg) {
    TypeInto(hDlg, IDC_TEST_NUMBER, "4");
    TypeInto(hDlg, IDC_TEST_COUNT, "3.5");  // not an integer
    ::CheckDlgButton(hDlg, IDC_TEST_FLAG, BST_UNCHECKED);
    // Click sends the command and waits. The refusal's message box therefore runs its loop inside
    // this step, a nested timer tick answers it, and only then does Click return, so the lines
    // below see the dialog after the refusal.
    Click(hDlg, IDOK);
    openAfterRefusal = ::IsWindow(hDlg) && ::IsWindowVisible(hDlg);
    focusAfterRefusal = ::GetFocus();
    refusedField = ::GetDlgItem(hDlg, IDC_TEST_COUNT);
    return true;
  });
  // Without this second step the dialog would stay open and DoModal would not return. Leaving by
  // Cancel also means that the members checked below were last touched by the refused OK.
  script.Add([&](HWND hDlg) {
    Click(hDlg, IDCANCEL);
    return true;
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  ASSERT_EQ(script.MessageBoxTexts().size(), 1u);
  EXPECT_EQ(script.MessageBoxTexts()[0], "Please enter an integer.");
  EXPECT_TRUE(openAfterRefusal);
  EXPECT_EQ(focusAfterRefusal, refusedField);
  // The fields before the refused one are taken; it and those after it are not.
  EXPECT_EQ(dialog.m_number, 4.0);
  EXPECT_EQ(dialog.m_count, 7);
  // The box was unchecked on screen, yet the flag is still 1, since the exchange stopped at the
  // count before reaching it.
  EXPECT_EQ(dialog.m_flag, 1);
}

TEST(DialogExchange, ModelessDialogGoesWithItsWindowOrWithItsOwner) {
  HWND owner = ::CreateWindowExA(0, "STATIC", "owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                 ::GetModuleHandleA(nullptr), nullptr);
  ExchangeDialog closedByProgram;
  ASSERT_TRUE(CreateModelessDialog(closedByProgram));
  // The raw handle is kept because the dialog object no longer has a window after DestroyWindow,
  // while IsWindow still needs a handle to ask about.
  HWND first = DialogHwnd(closedByProgram);
  ASSERT_TRUE(::IsWindow(first));
  EXPECT_EQ(ItemText(first, IDC_TEST_COUNT), "7");
  EXPECT_TRUE(closedByProgram.DestroyWindow());
  EXPECT_FALSE(::IsWindow(first));
  EXPECT_EQ(closedByProgram.m_destroyed, 1);
  EXPECT_EQ(closedByProgram.m_gone, 1);
  EXPECT_FALSE(closedByProgram.HasWindow());

  // The system takes an owned dialog away with its owner: the dialog closes as if asked.
  struct OwnedDialog : ExchangeDialog {
    // The wrapper only borrows the handle, which the test destroys itself. The destructor body
    // runs before m_owner is destroyed, so Detach ends the loan in time.
    explicit OwnedDialog(HWND ownerWindow) { m_owner.Attach(ownerWindow); }
    ~OwnedDialog() override { m_owner.Detach(); }
    CWnd m_owner;
  } owned(owner);
  ASSERT_TRUE(owned.Create(IDD_EXCHANGE_TEST, &owned.m_owner));
  HWND second = DialogHwnd(owned);
  ::DestroyWindow(owner);
  EXPECT_FALSE(::IsWindow(second));
  EXPECT_EQ(owned.m_destroyed, 1);
  EXPECT_EQ(owned.m_gone, 1);
  EXPECT_FALSE(owned.HasWindow());
}

TEST(DialogColours, DialogsAndMessageBoxesPaintGreyWithBlackText) {
  InstallDialogColors(RGB(192, 192, 192), RGB(0, 0, 0));
  ExchangeDialog dialog;
  ASSERT_TRUE(CreateModelessDialog(dialog));
  HWND hDlg = DialogHwnd(dialog);
  HDC dc = ::GetDC(hDlg);
  // A control of 0 stands for the dialog itself, which WM_CTLCOLORDLG passes as its own window.
  struct Case {
    UINT message;
    int control;
  } cases[] = {{WM_CTLCOLORDLG, 0}, {WM_CTLCOLORSTATIC, IDC_TEST_FLAG}, {WM_CTLCOLORBTN, IDOK}};
  for (const Case& c : cases) {
    ::SetTextColor(dc, RGB(1, 2, 3));
    HWND control = c.control ? ::GetDlgItem(hDlg, c.control) : hDlg;
    auto brush = reinterpret_cast<HBRUSH>(::SendMessageA(
        hDlg, c.message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control)));
    LOGBRUSH info = {};
    ASSERT_TRUE(brush && ::GetObjectA(brush, sizeof info, &info)) << c.message;
    EXPECT_EQ(info.lbColor, RGB(192, 192, 192)) << c.message;
    // Black is also a new context's default text colour. Each pass therefore sets RGB(1, 2, 3)
    // first, so that black here can only come from the message's handler.
    EXPECT_EQ(::GetTextColor(dc), RGB(0, 0, 0)) << c.message;
  }
  // Edit fields keep the system's colours.
  auto editBrush = ::SendMessageA(hDlg, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                                  reinterpret_cast<LPARAM>(::GetDlgItem(hDlg, IDC_TEST_NUMBER)));
  // If no brush comes back, lbColor stays 0, which also differs from the grey.
  LOGBRUSH editInfo = {};
  if (editBrush) ::GetObjectA(reinterpret_cast<HBRUSH>(editBrush), sizeof editInfo, &editInfo);
  EXPECT_NE(editInfo.lbColor, RGB(192, 192, 192));
  ::ReleaseDC(hDlg, dc);
  dialog.DestroyWindow();

  // A message box is a dialog too.
  COLORREF boxColour = CLR_INVALID;
  ModalScript script;
  // MessageBoxA blocks, so the box is examined from the script's timer, before OK is posted to it.
  // If no brush is returned, boxColour keeps CLR_INVALID and the last expectation fails.
  script.OnMessageBox([&](HWND box) {
    HDC boxDc = ::GetDC(box);
    auto brush = reinterpret_cast<HBRUSH>(::SendMessageA(
        box, WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(boxDc), reinterpret_cast<LPARAM>(box)));
    LOGBRUSH info = {};
    if (brush && ::GetObjectA(brush, sizeof info, &info)) boxColour = info.lbColor;
    ::ReleaseDC(box, boxDc);
  });
  ::MessageBoxA(nullptr, "colours", "Vellor", MB_OK);
  ASSERT_EQ(script.MessageBoxTexts().size(), 1u);
  EXPECT_EQ(boxColour, RGB(192, 192, 192));
}
