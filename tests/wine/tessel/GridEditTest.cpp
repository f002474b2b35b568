// Editing one cell in the box laid over it: a double click opens it, Enter, Tab or a click into
// the grid store what was typed, and the focus leaving it otherwise keeps it open.
#include <gtest/gtest.h>

#include <string>

#include "GridWindowTest.h"

namespace {

class GridEditTest : public GridWindowTest {
 protected:
  void SetUp() override {
    GridWindowTest::SetUp();
    if (HasFatalFailure()) return;
    FillTable(2, 4, 60);
    // A dialog container UI-activates the control it shows.
    Activate(OLEIVERB_UIACTIVATE);
  }
  HWND EditBox() const { return ::FindWindowExA(Control(), nullptr, "Edit", nullptr); }
  void OpenCell(int column, int row) {
    DoubleClick(column * columnWidth + 40, row * rowHeight + rowHeight / 2);
  }
  void ReplaceText(const char* text) {
    ::SendMessageA(::GetFocus(), EM_SETSEL, 0, -1);
    Type(text);
  }
};

TEST_F(GridEditTest, DoubleClickShowsTheBoxOverTheCellWithItsNumberSelected) {
  HWND edit = EditBox();
  ASSERT_NE(edit, nullptr);
  EXPECT_FALSE(::IsWindowVisible(edit));
  OpenCell(1, 2);
  EXPECT_TRUE(::IsWindowVisible(edit));
  EXPECT_EQ(::GetFocus(), edit);
  RECT rect = {};
  ::GetWindowRect(edit, &rect);
  ::MapWindowPoints(nullptr, Control(), reinterpret_cast<POINT*>(&rect), 2);
  // x = c·(w + 1), y = r·h, one cell in size.
  EXPECT_EQ(rect.left, 61);
  EXPECT_EQ(rect.top, 2 * rowHeight);
  EXPECT_EQ(rect.right - rect.left, 60);
  EXPECT_EQ(rect.bottom - rect.top, rowHeight);
  char text[80] = {};
  ::GetWindowTextA(edit, text, sizeof text);
  EXPECT_STREQ(text, "21");
  DWORD start = 99, end = 99;
  ::SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 2u);
}

TEST_F(GridEditTest, EnterOrTabStoresTheTypedNumber) {
  struct Case {
    const char* typed;
    WPARAM key;
    double stored;
  } cases[] = {
      {"1d2", VK_RETURN, 100.0}, {"2.5e3", VK_RETURN, 2500.0}, {"1,5", VK_TAB, 1.0},
      {"abc", VK_RETURN, 0.0},   {"-7.25", VK_TAB, -7.25},
  };
  for (const Case& c : cases) {
    OpenCell(0, 1);
    ReplaceText(c.typed);
    PressKey(c.key);
    EXPECT_EQ(Value(0, 1), c.stored) << c.typed;
    EXPECT_FALSE(::IsWindowVisible(EditBox())) << c.typed;
    EXPECT_EQ(::GetFocus(), Control()) << c.typed;
  }
  // Only the edited cell changed.
  EXPECT_EQ(Value(1, 1), 11.0);
  EXPECT_EQ(Value(0, 2), 20.0);
}

TEST_F(GridEditTest, FocusMovingToAContainerButtonKeepsTheBoxAndStoresNothingUntilLater) {
  OpenCell(1, 3);
  ReplaceText("7");
  ::SendMessageA(container->Button(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  ::SendMessageA(container->Button(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  container->Pump();
  EXPECT_EQ(::GetFocus(), container->Button());
  EXPECT_TRUE(::IsWindowVisible(EditBox()));
  EXPECT_EQ(Value(1, 3), 31.0);
  // Back in the box, Enter stores the text still there.
  ::SetFocus(EditBox());
  PressKey(VK_RETURN);
  EXPECT_EQ(Value(1, 3), 7.0);
}

TEST_F(GridEditTest, AClickIntoTheGridWhileEditingStoresIntoTheEditedCell) {
  OpenCell(0, 0);
  ReplaceText("42");
  Click(100, 2 * rowHeight + 3);
  EXPECT_EQ(Value(0, 0), 42.0);
  EXPECT_FALSE(::IsWindowVisible(EditBox()));
  EXPECT_EQ(Value(1, 2), 21.0);
}

TEST_F(GridEditTest, NoBoxWithoutExactlyOneExistingSelectedCell) {
  Click(40, rowHeight / 2);
  Click(100, rowHeight / 2, MK_CONTROL);
  ::SendMessageA(Control(), WM_LBUTTONDBLCLK, MK_LBUTTON | MK_CONTROL,
                 MAKELPARAM(100, rowHeight / 2));
  EXPECT_FALSE(::IsWindowVisible(EditBox()));
  // A container that deletes the edited row meanwhile: nothing is stored anywhere.
  OpenCell(1, 3);
  ReplaceText("9");
  ASSERT_EQ(container->Grid()->DeleteAllRows(), S_OK);
  ASSERT_EQ(container->Grid()->put_Value(0, 0, 5.0), S_OK);
  PressKey(VK_RETURN);
  LONG rows = 0;
  container->Grid()->get_Rows(&rows);
  EXPECT_EQ(rows, 1);
  EXPECT_EQ(Value(0, 0), 5.0);
  EXPECT_EQ(Value(1, 0), 0.0);
}

}  // namespace
