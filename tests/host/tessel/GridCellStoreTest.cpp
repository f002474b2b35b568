/*
 * Drives the grid's cell store through its property-style calls and checks the result codes, the
 * table's shape and the refreshes it asks for. The store reports to a counting refresh target
 * owned by the fixture, so a test can tell a changed table from a refused call. Tests that need
 * data begin with Fill, which builds a table of known values and then zeroes the counts. Later
 * checks read the table back through the store's own getters, where column 0 tells which original
 * row has ended up in each place.
 */
#include "tessel/grid/GridCellStore.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "tessel/grid/GridLimits.h"

namespace {

// Counts the store's two kinds of refresh request separately, since a write inside the table, for
// one, must leave the scroll bars alone.
class CountingRefresh : public GridRefreshTarget {
 public:
  void UpdateScrollBars() override { ++scrollBarUpdates; }
  void Repaint() override { ++repaints; }
  int scrollBarUpdates = 0;
  int repaints = 0;
};

class GridCellStoreTest : public ::testing::Test {
 protected:
  // A table of the given shape whose cell (c, r) holds 100 * r + c.
  void Fill(int32_t columns, int32_t rows) {
    // The columns come first, because a write to a column the table lacks is refused. The writes
    // below then add the rows one by one, as each row's first cell lies just below the table.
    ASSERT_EQ(store.put_colcount(columns), S_OK);
    for (int32_t r = 0; r < rows; ++r)
      for (int32_t c = 0; c < columns; ++c) ASSERT_EQ(store.put_Value(c, r, 100.0 * r + c), S_OK);
    // Building the table asks for refreshes too, so the counts restart here and a test sees only
    // its own. Assigning keeps the object at the address the store already holds.
    refresh = CountingRefresh();
  }

  double Cell(int32_t column, int32_t row) {
    // A refused read records a failure but does not end the test; the caller then gets whatever
    // the store left in value.
    double value = -1;
    EXPECT_EQ(store.get_Value(column, row, &value), S_OK) << column << "," << row;
    return value;
  }

  // Column 0 of every row, which names the original row in a filled table.
  std::vector<double> FirstColumn() {
    std::vector<double> values;
    for (int32_t r = 0; r < store.RowCount(); ++r) values.push_back(Cell(0, r));
    return values;
  }

  void ExpectShape(int32_t columns, int32_t rows) {
    int32_t value = -1;
    EXPECT_EQ(store.get_colcount(&value), S_OK);
    EXPECT_EQ(value, columns);
    EXPECT_EQ(store.get_Rows(&value), S_OK);
    EXPECT_EQ(value, rows);
  }

  // Declared before the store, which takes its address: members are built in this order and
  // destroyed in reverse, so the target outlives the store.
  CountingRefresh refresh;
  GridCellStore store{&refresh};
};

TEST_F(GridCellStoreTest, NewControlIsEmptyAndOutsideCellsReadAsZero) {
  ExpectShape(0, 0);
  int16_t width = 0;
  EXPECT_EQ(store.get_colwidth(&width), S_OK);
  EXPECT_EQ(width, 30);
  double value = 7;
  // Value and text differ outside the table: get_Value refuses the cell yet still overwrites the
  // caller's 7 with zero, while get_Text succeeds with "0".
  EXPECT_EQ(store.get_Value(0, 0, &value), E_INVALIDARG);
  EXPECT_EQ(value, 0.0);
  std::string text;
  EXPECT_EQ(store.get_Text(0, 0, &text), S_OK);
  EXPECT_EQ(text, "0");
}

TEST_F(GridCellStoreTest, WritingBelowTheTableGrowsEveryColumnWithZeros) {
  ASSERT_EQ(store.put_colcount(2), S_OK);
  refresh = CountingRefresh();
  // Row 4 of a table without rows makes five rows, 0 to 4, in both columns. The four rows skipped
  // over are filled with zeros, and the whole growth costs one refresh of each kind, not one per
  // row.
  EXPECT_EQ(store.put_Value(1, 4, 2.5), S_OK);
  ExpectShape(2, 5);
  for (int32_t r = 0; r < 4; ++r) {
    EXPECT_EQ(Cell(0, r), 0.0);
    EXPECT_EQ(Cell(1, r), 0.0);
  }
  EXPECT_EQ(Cell(0, 4), 0.0);
  EXPECT_EQ(Cell(1, 4), 2.5);
  EXPECT_EQ(refresh.scrollBarUpdates, 1);
  EXPECT_EQ(refresh.repaints, 1);

  // Inside the table only the cell changes.
  EXPECT_EQ(store.put_Value(0, 2, -1.25), S_OK);
  ExpectShape(2, 5);
  EXPECT_EQ(Cell(0, 2), -1.25);
  std::string text;
  EXPECT_EQ(store.get_Text(0, 2, &text), S_OK);
  EXPECT_EQ(text, "-1.25");
}

TEST_F(GridCellStoreTest, InvalidCellsAreRefusedWithoutChangeOrRefresh) {
  Fill(2, 3);
  const struct {
    int32_t column;
    int32_t row;
  } cells[] = {{2, 0},
               {-1, 0},
               {0, -1},
               {std::numeric_limits<int32_t>::min(), 1},
               {1, std::numeric_limits<int32_t>::min()},
               {std::numeric_limits<int32_t>::max(), 0}};
  for (const auto& cell : cells) {
    EXPECT_EQ(store.put_Value(cell.column, cell.row, 9.0), E_INVALIDARG)
        << cell.column << "," << cell.row;
    double value = 5;
    EXPECT_EQ(store.get_Value(cell.column, cell.row, &value), E_INVALIDARG);
    EXPECT_EQ(value, 0.0);
  }
  double value = 5;
  // Reading and writing differ here: a put to row 3 of this three-row table would grow it, but a
  // get never does.
  EXPECT_EQ(store.get_Value(0, 3, &value), E_INVALIDARG) << "the row below the table";
  ExpectShape(2, 3);
  EXPECT_EQ(FirstColumn(), (std::vector<double>{0, 100, 200}));
  EXPECT_EQ(refresh.repaints, 0);
  EXPECT_EQ(refresh.scrollBarUpdates, 0);
}

TEST_F(GridCellStoreTest, ColumnCountAddsZeroColumnsAndDropsTrailingOnes) {
  Fill(2, 4);
  EXPECT_EQ(store.put_colcount(3), S_OK);
  ExpectShape(3, 4);
  for (int32_t r = 0; r < 4; ++r) {
    EXPECT_EQ(Cell(2, r), 0.0);
    EXPECT_EQ(Cell(1, r), 100.0 * r + 1);
  }
  EXPECT_EQ(store.put_colcount(1), S_OK);
  ExpectShape(1, 4);
  EXPECT_EQ(FirstColumn(), (std::vector<double>{0, 100, 200, 300}));
  EXPECT_EQ(store.put_colcount(2), S_OK);
  for (int32_t r = 0; r < 4; ++r) EXPECT_EQ(Cell(1, r), 0.0) << "the old values are gone";
  // One repaint for each of the three changes since Fill: to 3, to 1 and to 2 columns.
  EXPECT_EQ(refresh.repaints, 3);

  // Dropping every column leaves no rows; adding columns back starts an empty table.
  EXPECT_EQ(store.put_colcount(0), S_OK);
  // The four rows do not survive the loss of the last column, so the two columns added next start
  // with no rows instead of four rows of zeros.
  ExpectShape(0, 0);
  EXPECT_EQ(store.put_colcount(2), S_OK);
  ExpectShape(2, 0);
}

TEST_F(GridCellStoreTest, SettingTheCurrentColumnCountDoesNothing) {
  Fill(2, 2);
  EXPECT_EQ(store.put_colcount(2), S_OK);
  // Fill has left two columns already, so the call must return before it asks for any refresh.
  EXPECT_EQ(refresh.repaints, 0);
  EXPECT_EQ(refresh.scrollBarUpdates, 0);
}

TEST_F(GridCellStoreTest, DeleteSelectedRowsRemovesEachSelectedRowOnce) {
  Fill(2, 8);
  // Added out of reading order; the row of (0, 2) and (1, 2) goes once.
  store.Selection() = {{0, 5}, {1, 2}, {0, 2}};
  // Rows 2 and 5 go, leaving the original rows 0, 1, 3, 4, 6 and 7. The numbers refer to the table
  // before the call: were row 2 removed first and 5 then used unadjusted, 600 would vanish in
  // place of 500.
  EXPECT_EQ(store.DeleteSelectedRows(), S_OK);
  ExpectShape(2, 6);
  EXPECT_EQ(FirstColumn(), (std::vector<double>{0, 100, 300, 400, 600, 700}));
  // Original row 3 has moved up to row 2 in column 1 as well, so the columns stay aligned.
  EXPECT_EQ(Cell(1, 2), 301.0);
  EXPECT_TRUE(store.Selection().empty());
  EXPECT_EQ(refresh.repaints, 1);
}

TEST_F(GridCellStoreTest, DeleteSelectedRowsSkipsRowsNoLongerInTheTable) {
  Fill(1, 4);
  store.Selection() = {{0, 3}, {0, 9}, {0, -2}, {0, 0}};
  // Of the four selected rows only 3 and 0 exist in a four-row table; 9 and -2 are passed over
  // without an error, and original rows 1 and 2 remain.
  EXPECT_EQ(store.DeleteSelectedRows(), S_OK);
  EXPECT_EQ(FirstColumn(), (std::vector<double>{100, 200}));

  // With nothing selected only the refresh happens.
  refresh = CountingRefresh();
  EXPECT_EQ(store.DeleteSelectedRows(), S_OK);
  ExpectShape(1, 2);
  EXPECT_EQ(refresh.repaints, 1);
  EXPECT_EQ(refresh.scrollBarUpdates, 1);
}

TEST_F(GridCellStoreTest, DeleteAllRowsKeepsTheColumns) {
  Fill(3, 5);
  store.Selection() = {{1, 1}};
  EXPECT_EQ(store.DeleteAllRows(), S_OK);
  ExpectShape(3, 0);
  EXPECT_TRUE(store.Selection().empty());
  EXPECT_EQ(refresh.repaints, 1);
  // The three columns are still there, so a write to the last one is accepted and starts the table
  // again with a single row.
  EXPECT_EQ(store.put_Value(2, 0, 4.0), S_OK);
  ExpectShape(3, 1);
}

TEST_F(GridCellStoreTest, ColumnWidthKeepsAnyValueButDrawsAtLeastOnePixel) {
  const int16_t widths[] = {60, 1, 0, -5, std::numeric_limits<int16_t>::min()};
  for (int16_t w : widths) {
    EXPECT_EQ(store.put_colwidth(w), S_OK);
    int16_t read = 0;
    // The property hands back exactly what was put, even -32768; the lower bound of 1 applies to
    // DisplayColumnWidth alone.
    EXPECT_EQ(store.get_colwidth(&read), S_OK);
    EXPECT_EQ(read, w);
    EXPECT_EQ(store.DisplayColumnWidth(), w < 1 ? 1 : w);
  }
  EXPECT_EQ(refresh.repaints, 5);
}

TEST_F(GridCellStoreTest, HostileShapesAreRefusedWithoutChange) {
  Fill(2, 3);
  // A negative count is an invalid argument, whereas one that is merely too large is reported as
  // lack of memory.
  EXPECT_EQ(store.put_colcount(-1), E_INVALIDARG);
  EXPECT_EQ(store.put_colcount(std::numeric_limits<int32_t>::min()), E_INVALIDARG);
  EXPECT_EQ(store.put_colcount(std::numeric_limits<int32_t>::max()), E_OUTOFMEMORY);
  EXPECT_EQ(store.put_colcount(kMaxGridColumns + 1), E_OUTOFMEMORY);
  EXPECT_EQ(store.put_Value(0, std::numeric_limits<int32_t>::max(), 1.0), E_OUTOFMEMORY);
  // Row kMaxGridCells / 2 would need one row more than that number, and with two columns this
  // comes to two cells above the limit. The row before it, written further down, fills the
  // capacity exactly.
  EXPECT_EQ(store.put_Value(1, static_cast<int32_t>(kMaxGridCells / 2), 1.0), E_OUTOFMEMORY);
  ExpectShape(2, 3);
  EXPECT_EQ(FirstColumn(), (std::vector<double>{0, 100, 200}));
  EXPECT_EQ(refresh.repaints, 0);

  // Right at the capacity the table still grows.
  EXPECT_EQ(store.put_Value(1, static_cast<int32_t>(kMaxGridCells / 2) - 1, 1.0), S_OK);
  ExpectShape(2, static_cast<int32_t>(kMaxGridCells / 2));
  EXPECT_EQ(store.put_colcount(3), E_OUTOFMEMORY) << "a third column would pass the capacity";
  EXPECT_EQ(store.DeleteAllRows(), S_OK);
  // The limit on cells counts columns times rows, so with no rows even the largest column count
  // uses none of it.
  EXPECT_EQ(store.put_colcount(kMaxGridColumns), S_OK) << "empty columns are cheap";
}

// The edit box stores into the cell it edits; the table's shape stays and nothing refreshes
// but the repaint its caller asks for.
TEST_F(GridCellStoreTest, StoringAnEditedCellNeverGrowsTheTable) {
  Fill(2, 3);
  EXPECT_TRUE(store.StoreExistingCell({1, 2}, 7.5));
  EXPECT_EQ(Cell(1, 2), 7.5);
  // One cell past each edge of the 2 by 3 table. {0, 3} is the telling one: put_Value would add a
  // row for it, StoreExistingCell must return false.
  const CellRef outside[] = {{2, 0}, {0, 3}, {-1, 0}, {0, -1}};
  for (const CellRef& cell : outside)
    EXPECT_FALSE(store.StoreExistingCell(cell, 9.0)) << cell.column << "," << cell.row;
  ExpectShape(2, 3);
  EXPECT_EQ(refresh.scrollBarUpdates, 0);
  EXPECT_EQ(refresh.repaints, 0);
}

TEST(CellRef, OrdersByRowThenColumn) {
  // The row decides first, so column 5 of row 0 comes before column 0 of row 1; the column only
  // breaks ties within a row.
  EXPECT_LT((CellRef{5, 0}), (CellRef{0, 1}));
  EXPECT_LT((CellRef{0, 1}), (CellRef{1, 1}));
  EXPECT_FALSE((CellRef{1, 1}) < (CellRef{1, 1}));
  EXPECT_EQ((CellRef{1, 2}), (CellRef{1, 2}));
  EXPECT_NE((CellRef{1, 2}), (CellRef{2, 1}));
}

}  // namespace
