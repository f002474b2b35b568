#include "tessel/grid/GridSelection.h"

#include <gtest/gtest.h>

#include <list>
#include <vector>

namespace {

using Cells = std::vector<CellRef>;

// Two columns of width 60, eight rows of height 20.
constexpr GridGeometry kGrid = {60, 20, 2, 8};

Cells AsVector(const std::list<CellRef>& selection) {
  return Cells(selection.begin(), selection.end());
}

// The logical point inside cell (c, r).
void ClickCell(std::list<CellRef>& selection, int32_t column, int32_t row, uint32_t flags = 0) {
  SelectAt(selection, column * 60 + 30, row * 20 + 10, flags, kGrid);
}

TEST(GridHitTest, ColumnsStartAfterTheirLeftLineAndPointZeroIsColumnZero) {
  struct Case {
    int64_t x, y;
    bool hit;
    CellRef cell;
  } cases[] = {
      {0, 0, true, {0, 0}},   {1, 0, true, {0, 0}},      {60, 19, true, {0, 0}},
      {61, 20, true, {1, 1}}, {120, 159, true, {1, 7}},  {121, 0, false, {}},
      {5, 160, false, {}},    {65535, 65535, false, {}},
  };
  for (const Case& c : cases) {
    CellRef cell{-1, -1};
    EXPECT_EQ(HitTestCell(c.x, c.y, kGrid, &cell), c.hit) << c.x << "," << c.y;
    if (c.hit) {
      EXPECT_EQ(cell, c.cell) << c.x << "," << c.y;
    }
  }
}

TEST(GridSelection, PlainClickSelectsOnlyTheCellAndAMissChangesNothing) {
  std::list<CellRef> selection;
  ClickCell(selection, 1, 2);
  ClickCell(selection, 0, 3);
  EXPECT_EQ(AsVector(selection), (Cells{{0, 3}}));
  SelectAt(selection, 30, 8 * 20, 0, kGrid);  // below the last row
  SelectAt(selection, 130, 10, 0, kGrid);     // right of the last column
  SelectAt(selection, 130, 10, kMouseShift, kGrid);
  SelectAt(selection, 30, 400, kMouseControl, kGrid);
  EXPECT_EQ(AsVector(selection), (Cells{{0, 3}}));
}

TEST(GridSelection, ControlTogglesOneCellAndWinsOverShift) {
  std::list<CellRef> selection;
  ClickCell(selection, 0, 0);
  ClickCell(selection, 1, 1, kMouseControl);
  ClickCell(selection, 0, 5, kMouseControl | kMouseShift);
  EXPECT_EQ(AsVector(selection), (Cells{{0, 0}, {1, 1}, {0, 5}}));
  ClickCell(selection, 0, 0, kMouseControl);
  EXPECT_EQ(AsVector(selection), (Cells{{1, 1}, {0, 5}}));
}

TEST(GridSelection, ShiftTakesTheRangeInReadingOrderFromTheFirstSelectedCell) {
  struct Case {
    Cells before;
    CellRef clicked;
    Cells after;
  } cases[] = {
      // Down from the only selected cell, across the row ends.
      {{{1, 2}}, {0, 4}, {{1, 2}, {0, 3}, {1, 3}, {0, 4}}},
      // Above the old cell: from the clicked cell down to the old one.
      {{{1, 3}}, {0, 2}, {{0, 2}, {1, 2}, {0, 3}, {1, 3}}},
      // Nothing selected: just the cell.
      {{}, {1, 6}, {{1, 6}}},
      // The anchor is the first cell in reading order, not the first added.
      {{{1, 5}, {0, 1}}, {1, 1}, {{0, 1}, {1, 1}}},
      // The same cell.
      {{{0, 4}}, {0, 4}, {{0, 4}}},
  };
  for (const Case& c : cases) {
    std::list<CellRef> selection(c.before.begin(), c.before.end());
    ClickCell(selection, c.clicked.column, c.clicked.row, kMouseShift);
    EXPECT_EQ(AsVector(selection), c.after) << c.clicked.column << "," << c.clicked.row;
  }
}

TEST(GridSelection, RangeFromAStaleAnchorBeyondTheColumnsEnds) {
  // The table lost columns since the anchor was selected.
  std::list<CellRef> selection{{5, 1}};
  ClickCell(selection, 1, 2, kMouseShift);
  EXPECT_EQ(AsVector(selection), (Cells{{5, 1}, {0, 2}, {1, 2}}));
}

}  // namespace
