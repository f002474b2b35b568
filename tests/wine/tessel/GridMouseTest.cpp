// Selecting cells with the mouse in the grid's window: clicks with and without SHIFT and
// CONTROL and dragging, shown at once by inversion and kept in the table's selection.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "GridWindowTest.h"

namespace {

using Shown = std::set<std::pair<int, int>>;

class GridMouseTest : public GridWindowTest {
 protected:
  void SetUp() override {
    GridWindowTest::SetUp();
    if (HasFatalFailure()) return;
    FillTable(2, 6, 60);
    Activate();
  }
  // Inside cell (c, r), away from its number.
  int X(int column) const { return column * columnWidth + 50; }
  int Y(int row) const { return row * rowHeight + rowHeight / 2; }
  void ClickCell(int column, int row, WPARAM keys = 0) { Click(X(column), Y(row), keys); }
  // The cells the window shows inverted: only a paint that is due happens first, so what
  // the clicks drew directly is what is read.
  Shown ShownSelected() {
    ::UpdateWindow(Control());
    const Pixels pixels = CopyClient(Control());
    Shown shown;
    for (int r = 0; r < 6; ++r) {
      for (int c = 0; c < 2; ++c) {
        if (ShowsSelected(pixels, c, r)) shown.insert({c, r});
      }
    }
    return shown;
  }
};

TEST_F(GridMouseTest, APlainClickSelectsOneCellAndAClickBesideTheTableChangesNothing) {
  ClickCell(1, 2);
  EXPECT_EQ(ShownSelected(), (Shown{{1, 2}}));
  ClickCell(0, 4);
  EXPECT_EQ(ShownSelected(), (Shown{{0, 4}}));
  Click(X(0), 6 * rowHeight + 2);  // below the last row
  Click(125, Y(1));                // right of the last column
  Click(0, Y(3), MK_CONTROL);      // x = 0 is column 0
  EXPECT_EQ(ShownSelected(), (Shown{{0, 4}, {0, 3}}));
}

TEST_F(GridMouseTest, ShiftClicksSelectRangesInReadingOrder) {
  ClickCell(1, 2);
  ClickCell(0, 4, MK_SHIFT);
  EXPECT_EQ(ShownSelected(), (Shown{{1, 2}, {0, 3}, {1, 3}, {0, 4}}));
  // Above the range: from the clicked cell down to the first cell of the old range.
  ClickCell(1, 0, MK_SHIFT);
  EXPECT_EQ(ShownSelected(), (Shown{{1, 0}, {0, 1}, {1, 1}, {0, 2}, {1, 2}}));
}

TEST_F(GridMouseTest, ControlClicksAddAndRemoveSingleCells) {
  ClickCell(0, 0);
  ClickCell(1, 3, MK_CONTROL);
  EXPECT_EQ(ShownSelected(), (Shown{{0, 0}, {1, 3}}));
  ClickCell(0, 0, MK_CONTROL);
  EXPECT_EQ(ShownSelected(), (Shown{{1, 3}}));
  Click(X(0), 7 * rowHeight, MK_CONTROL);
  EXPECT_EQ(ShownSelected(), (Shown{{1, 3}}));
}

TEST_F(GridMouseTest, DraggingSelectsTheRangeAndTheTableKnowsIt) {
  Drag(X(1), Y(1), X(0), Y(3));
  EXPECT_EQ(ShownSelected(), (Shown{{1, 1}, {0, 2}, {1, 2}, {0, 3}}));
  // The selection is the table's: deleting it removes rows 1 to 3.
  ASSERT_EQ(container->Grid()->DeleteSelectedRows(), S_OK);
  LONG rows = 0;
  container->Grid()->get_Rows(&rows);
  EXPECT_EQ(rows, 3);
  EXPECT_EQ(Value(0, 0), 0.0);
  EXPECT_EQ(Value(0, 1), 40.0);
  EXPECT_EQ(Value(1, 2), 51.0);
  EXPECT_EQ(ShownSelected(), Shown{});
}

TEST_F(GridMouseTest, APositionLeftOfTheWindowWhileCapturedHitsNothing) {
  ClickCell(0, 1);
  ::SendMessageA(Control(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(X(0), Y(1)));
  EXPECT_EQ(::GetCapture(), Control());
  ::SendMessageA(Control(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(-5, Y(2)));
  ::SendMessageA(Control(), WM_LBUTTONUP, 0, MAKELPARAM(-5, Y(2)));
  EXPECT_EQ(::GetCapture(), nullptr);
  EXPECT_EQ(ShownSelected(), (Shown{{0, 1}}));
}

}  // namespace
