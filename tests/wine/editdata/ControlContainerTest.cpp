// The control container under Wine with the real grid library: a control named in a dialog
// template is created, loaded from the template's record, placed at its rectangle in the tab
// order, and released when the dialog closes; a control that cannot be made keeps the dialog
// from opening.
#include <gtest/gtest.h>
#include <windows.h>

#include "tests/wine/editdata/HostingTest.h"
#include "platform/classlib/CDialog.h"
#include "platform/classlib/windows/CControlContainer.h"
#include "platform/classlib/windows/DispatchCall.h"
#include "tests/wine/editdata/container_test_resources.h"
#include "tests/wine/shell/ModalScript.h"
#include "vellor/shell/Czelctl.h"

namespace {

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
  void SetUp() override {
    HostingTest::SetUp();
  }
};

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
    script.Add([](HWND hDlg) {
      ::EndDialog(hDlg, IDOK);
      return true;
    });
    EXPECT_EQ(dialog.DoModal(), -1) << c.what;
    EXPECT_EQ(dialog.m_initialised, 0) << c.what;
    EXPECT_FALSE(script.Finished()) << c.what << ": a dialog window appeared";
    EXPECT_FALSE(dialog.HasWindow());
  }
  EXPECT_EQ(library.CanUnloadNow(), S_OK) << "nothing of the grid is left behind";
}

}  // namespace
