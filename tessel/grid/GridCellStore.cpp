/*
 * Keeps the grid's numbers as one vector of doubles per column, with the first column's length
 * standing for the row count. Growth is checked against the grid limits first and taken back if
 * memory runs out. The setters and deletes end by telling the refresh target, while
 * StoreExistingCell leaves that to its caller.
 */
#include "tessel/grid/GridCellStore.h"

#include <algorithm>
#include <new>
#include <optional>

#include "tessel/grid/CellText.h"
#include "tessel/grid/GridLimits.h"

GridCellStore::GridCellStore(GridRefreshTarget* refresh) : m_refresh(refresh) {}

HRESULT GridCellStore::get_colcount(int32_t* count) const {
  if (!count) return E_POINTER;
  *count = m_columnCount;
  return S_OK;
}

HRESULT GridCellStore::put_colcount(int32_t count) {
  if (count == m_columnCount) return S_OK;
  if (count < 0) return E_INVALIDARG;
  const int32_t rows = RowCount();
  // The product is formed in 64 bits because two 32-bit counts can overflow 32.
  if (count > kMaxGridColumns || int64_t{count} * rows > kMaxGridCells) return E_OUTOFMEMORY;
  if (count < m_columnCount) {
    // Going down to 0 columns loses the rows too: 3 columns of 5 rows, set to 0 and back to 3,
    // have no rows.
    m_columns.resize(static_cast<size_t>(count));
  } else {
    const size_t oldCount = m_columns.size();
    try {
      m_columns.reserve(static_cast<size_t>(count));
      while (m_columns.size() < static_cast<size_t>(count))
        m_columns.emplace_back(static_cast<size_t>(rows), 0.0);
    } catch (const std::bad_alloc&) {
      // The columns added so far are dropped, and m_columnCount has not been changed yet.
      m_columns.resize(oldCount);
      return E_OUTOFMEMORY;
    }
  }
  m_columnCount = count;
  Refresh();
  return S_OK;
}

HRESULT GridCellStore::get_colwidth(int16_t* width) const {
  if (!width) return E_POINTER;
  *width = m_columnWidth;
  return S_OK;
}

HRESULT GridCellStore::put_colwidth(int16_t width) {
  m_columnWidth = width;
  Refresh();
  return S_OK;
}

HRESULT GridCellStore::get_Value(int32_t column, int32_t row, double* value) {
  if (!value) return E_POINTER;
  EnsureColumnCount();
  if (!IsValidCell(column, row)) {
    *value = 0.0;
    return E_INVALIDARG;
  }
  *value = m_columns[static_cast<size_t>(column)][static_cast<size_t>(row)];
  return S_OK;
}

HRESULT GridCellStore::put_Value(int32_t column, int32_t row, double value) {
  EnsureColumnCount();
  if (column < 0 || column >= m_columnCount || row < 0) return E_INVALIDARG;
  const int32_t rows = RowCount();
  if (row >= rows) {
    // A write below the last row lengthens every column with zeros: with 2 columns of 3 rows, row
    // 5 gives 6 rows, so 12 cells are held against the limit.
    const int64_t newRows = int64_t{row} + 1;
    if (newRows * m_columnCount > kMaxGridCells) return E_OUTOFMEMORY;
    try {
      for (std::vector<double>& cells : m_columns) cells.resize(static_cast<size_t>(newRows), 0.0);
    } catch (const std::bad_alloc&) {
      // Some columns may already be longer; cutting them back keeps all at the old row count.
      for (std::vector<double>& cells : m_columns) cells.resize(static_cast<size_t>(rows));
      return E_OUTOFMEMORY;
    }
  }
  m_columns[static_cast<size_t>(column)][static_cast<size_t>(row)] = value;
  Refresh();
  return S_OK;
}

HRESULT GridCellStore::DeleteSelectedRows() {
  // Worked from the last cell in reading order backwards, so the rows go in descending order
  // and the row numbers still to be removed stay valid.
  m_selection.sort();
  std::optional<int32_t> handledRow;
  const int32_t rows = RowCount();
  for (auto cell = m_selection.rbegin(); cell != m_selection.rend(); ++cell) {
    // Selected cells in rows 1, 3 and 3 erase row 3 once, then row 1.
    if (handledRow == cell->row) continue;
    handledRow = cell->row;
    if (cell->row < 0 || cell->row >= rows) continue;
    for (std::vector<double>& cells : m_columns) cells.erase(cells.begin() + cell->row);
  }
  m_selection.clear();
  Refresh();
  return S_OK;
}

HRESULT GridCellStore::get_Rows(int32_t* rows) const {
  if (!rows) return E_POINTER;
  *rows = RowCount();
  return S_OK;
}

HRESULT GridCellStore::DeleteAllRows() {
  m_selection.clear();
  for (std::vector<double>& cells : m_columns) {
    cells.clear();
    // Clearing alone would keep the capacity; the columns themselves stay.
    cells.shrink_to_fit();
  }
  Refresh();
  return S_OK;
}

HRESULT GridCellStore::get_Text(int32_t column, int32_t row, std::string* text) {
  if (!text) return E_POINTER;
  double value = 0.0;
  // Outside the grid get_Value leaves 0.0, so the text is that of zero and the call still
  // succeeds.
  get_Value(column, row, &value);
  *text = FormatCellText(value);
  return S_OK;
}

void GridCellStore::EnsureColumnCount() {
  const size_t wanted = static_cast<size_t>(m_columnCount);
  if (m_columns.size() != wanted) m_columns.resize(wanted);
}

int32_t GridCellStore::RowCount() const {
  return m_columns.empty() ? 0 : static_cast<int32_t>(m_columns.front().size());
}

// Unlike put_Value this adds no rows, so a cell that has been deleted meanwhile is refused.
bool GridCellStore::StoreExistingCell(CellRef cell, double value) {
  EnsureColumnCount();
  if (!IsValidCell(cell.column, cell.row)) return false;
  m_columns[static_cast<size_t>(cell.column)][static_cast<size_t>(cell.row)] = value;
  return true;
}

bool GridCellStore::IsValidCell(int32_t column, int32_t row) const {
  return column >= 0 && column < m_columnCount && row >= 0 && row < RowCount();
}

void GridCellStore::Refresh() {
  if (!m_refresh) return;
  // The scroll bars go first: in Czelctl that step may already invalidate the window, and Repaint
  // then finds a paint pending.
  m_refresh->UpdateScrollBars();
  m_refresh->Repaint();
}
