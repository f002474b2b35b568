/*
 * Builds a container with a fresh grid for each test and plays the user on the grid's window.
 * Mouse and scroll messages are sent to the control directly, while keys are posted to whichever
 * window has the focus; each action then pumps the container, so its effects are there when the
 * helper returns. FillTable records the column width that ShowsSelected later needs to find a
 * cell.
 */
#include "GridWindowTest.h"

namespace {

LPARAM Position(int x, int y) { return MAKELPARAM(x, y); }

}  // namespace

void GridWindowTest::SetUp() {
  RegisteredLibraryTest::SetUp();
  if (HasFatalFailure()) return;
  rowHeight = DisplayRowHeight();
  container = std::make_unique<GridContainer>();
  ASSERT_EQ(container->Create(), S_OK);
}

void GridWindowTest::TearDown() {
  // The container lets go of the grid before the base class takes down the library it came from.
  container.reset();
  RegisteredLibraryTest::TearDown();
}

void GridWindowTest::FillTable(LONG columns, LONG rows, short width) {
  Izelctl* grid = container->Grid();
  ASSERT_EQ(grid->put_colcount(columns), S_OK);
  ASSERT_EQ(grid->put_colwidth(width), S_OK);
  columnWidth = width;
  // The last row is filled first, so the table has its full height from the first put. With no
  // rows nothing is put, which leaves columns alone.
  for (LONG r = rows - 1; r >= 0; --r) {
    for (LONG c = 0; c < columns; ++c) ASSERT_EQ(grid->put_Value(c, r, 10.0 * r + c), S_OK);
  }
}

void GridWindowTest::Activate(LONG verb) {
  ASSERT_EQ(container->Activate(verb), S_OK);
  ASSERT_NE(Control(), nullptr);
}

void GridWindowTest::Click(int x, int y, WPARAM keys) {
  ::SendMessageA(Control(), WM_LBUTTONDOWN, MK_LBUTTON | keys, Position(x, y));
  ::SendMessageA(Control(), WM_LBUTTONUP, keys, Position(x, y));
  container->Pump();
}

void GridWindowTest::DoubleClick(int x, int y) {
  // A double click arrives as down, up, double-click, up, so a whole click comes first.
  Click(x, y);
  ::SendMessageA(Control(), WM_LBUTTONDBLCLK, MK_LBUTTON, Position(x, y));
  ::SendMessageA(Control(), WM_LBUTTONUP, 0, Position(x, y));
  container->Pump();
}

void GridWindowTest::Drag(int fromX, int fromY, int toX, int toY) {
  ::SendMessageA(Control(), WM_LBUTTONDOWN, MK_LBUTTON, Position(fromX, fromY));
  const int steps = 4;
  for (int i = 1; i <= steps; ++i) {
    // Multiplying before dividing makes the last step land exactly on the target.
    const int x = fromX + (toX - fromX) * i / steps;
    const int y = fromY + (toY - fromY) * i / steps;
    ::SendMessageA(Control(), WM_MOUSEMOVE, MK_LBUTTON, Position(x, y));
  }
  ::SendMessageA(Control(), WM_LBUTTONUP, 0, Position(toX, toY));
  container->Pump();
}

void GridWindowTest::Scroll(UINT message, WORD code, WORD thumb) {
  ::SendMessageA(Control(), message, MAKEWPARAM(code, thumb), 0);
  container->Pump();
}

void GridWindowTest::Type(const char* text) {
  for (const char* c = text; *c; ++c)
    ::PostMessageA(::GetFocus(), WM_CHAR, static_cast<unsigned char>(*c), 1);
  container->Pump();
}

void GridWindowTest::PressKey(WPARAM key) {
  // Read once, so that both messages go to the same window even if the key moves the focus.
  HWND focus = ::GetFocus();
  ::PostMessageA(focus, WM_KEYDOWN, key, 1);
  ::PostMessageA(focus, WM_KEYUP, key, 0xC0000001);
  container->Pump();
}

double GridWindowTest::Value(LONG column, LONG row) {
  double value = -1;
  EXPECT_EQ(container->Grid()->get_Value(column, row, &value), S_OK);
  return value;
}

bool GridWindowTest::ShowsSelected(const Pixels& pixels, int column, int row) const {
  // Right of the number, above the next line: white in an unselected cell.
  const int x = column * columnWidth + columnWidth - 2;
  const int y = row * rowHeight + rowHeight - 2;
  return pixels.At(x, y) == kBlack;
}
