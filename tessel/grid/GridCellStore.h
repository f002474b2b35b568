#pragma once
// The grid control's table: columns of doubles, all of one length, the column width and the
// selected cells. Its members are the automation members of the control, with their exact
// results; the control's automation layer only converts types.
//
// Where callers may pass what the table cannot hold:
// - colcount below 0 answers E_INVALIDARG and changes nothing;
// - a column count above kMaxGridColumns, or a table beyond kMaxGridCells cells (from colcount
//   or from a Value put far below the table), answers E_OUTOFMEMORY and changes nothing, as does
//   a failed allocation;
// - colwidth keeps whatever it is given (a property page may apply 0); the layout draws with
//   DisplayColumnWidth, which is at least 1.
#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "platform/component/ComTypes.h"
#include "tessel/grid/CellRef.h"
#include "tessel/grid/GridRefreshTarget.h"

class GridCellStore {
 public:
  static constexpr int16_t kDefaultColumnWidth = 30;

  // refresh may be null (nothing to repaint yet); it must outlive the store.
  explicit GridCellStore(GridRefreshTarget* refresh = nullptr);

  HRESULT get_colcount(int32_t* count) const;
  HRESULT put_colcount(int32_t count);
  HRESULT get_colwidth(int16_t* width) const;
  HRESULT put_colwidth(int16_t width);
  HRESULT get_Value(int32_t column, int32_t row, double* value);
  HRESULT put_Value(int32_t column, int32_t row, double value);
  HRESULT DeleteSelectedRows();
  HRESULT get_Rows(int32_t* rows) const;
  HRESULT DeleteAllRows();
  HRESULT get_Text(int32_t column, int32_t row, std::string* text);

  // Makes m_columns hold exactly m_columnCount columns: appends empty ones or drops the last.
  void EnsureColumnCount();

  int32_t RowCount() const;
  // A cell of the table as it is (column and row must be valid), for drawing.
  double CellAt(int32_t column, int32_t row) const {
    return m_columns[static_cast<size_t>(column)][static_cast<size_t>(row)];
  }
  // Stores into a cell that exists, without a refresh; false when there is no such cell.
  bool StoreExistingCell(CellRef cell, double value);
  int32_t ColumnCount() const { return m_columnCount; }
  int16_t ColumnWidth() const { return m_columnWidth; }
  int32_t DisplayColumnWidth() const { return m_columnWidth < 1 ? 1 : m_columnWidth; }

  // The selected cells in the order they were added; kept by the grid's mouse handling.
  std::list<CellRef>& Selection() { return m_selection; }
  const std::list<CellRef>& Selection() const { return m_selection; }

 private:
  bool IsValidCell(int32_t column, int32_t row) const;
  void Refresh();

  GridRefreshTarget* m_refresh;
  int16_t m_columnWidth = kDefaultColumnWidth;
  int32_t m_columnCount = 0;
  std::vector<std::vector<double>> m_columns;
  std::list<CellRef> m_selection;
};
