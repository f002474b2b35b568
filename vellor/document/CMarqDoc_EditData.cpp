// Edit Data: the dialog's result taken into the document, and the same edits made directly.
#include <algorithm>
#include <utility>

#include "vellor/document/CMarqDoc.h"
#include "vellor/document/DataCopyText.h"
#include "vellor/document/ViewHints.h"

namespace {

CMarqDoc::EditDataRunner& EditDataRunnerSlot() {
  static CMarqDoc::EditDataRunner runner;
  return runner;
}

}  // namespace

void CMarqDoc::SetEditDataRunner(EditDataRunner runner) { EditDataRunnerSlot() = std::move(runner); }

void CMarqDoc::OnEditData() {
  const EditDataRunner& runner = EditDataRunnerSlot();
  if (!runner) return;
  TakeEditedData(runner(m_dataSets, m_pCurrentSet));
}

void CMarqDoc::TakeEditedData(const EditDataResult& edited) {
  // The dialog writes its rows back without pixels; a set left with (0, 0) pixels would be
  // drawn, and saved, at the picture's corner.
  for (CDataSet* set : edited.written) {
    if (m_dataSets.IndexOf(set) >= 0) RecomputePixels(*set);
  }
  if (edited.result != IDOK) {
    if (!edited.written.empty()) UpdateAllViews(nullptr, HINT_REDRAW, nullptr);
    return;
  }
  if (m_dataSets.IndexOf(edited.shownLast) >= 0) m_pCurrentSet = edited.shownLast;
  RecomputePixels();
  if (m_pCurrentSet->GetSize() == 0) SetModifiedFlag(FALSE);
  UpdateAllViews(nullptr, HINT_REDRAW, nullptr);
}

BOOL CMarqDoc::DeleteRows(const std::vector<int>& rows) {
  std::vector<int> sorted(rows);
  std::sort(sorted.begin(), sorted.end());
  sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
  if (sorted.empty() || sorted.front() < 0 || sorted.back() >= m_pCurrentSet->GetSize()) return FALSE;
  // From the last row up, so the numbers of the rows still to go stay valid.
  for (auto row = sorted.rbegin(); row != sorted.rend(); ++row) m_pCurrentSet->RemoveAt(*row);
  TakeEditedData({IDOK, m_pCurrentSet, {m_pCurrentSet}});
  return TRUE;
}

void CMarqDoc::ClearCurrentSet() {
  m_pCurrentSet->RemoveAll();
  TakeEditedData({IDOK, m_pCurrentSet, {m_pCurrentSet}});
}

BOOL CMarqDoc::SetPointValue(int column, int row, double value) {
  if (column < 0 || column > 1 || row < 0 || row > m_pCurrentSet->GetSize()) return FALSE;
  if (row == m_pCurrentSet->GetSize()) m_pCurrentSet->Add(DataPoint{});
  DataPoint& point = m_pCurrentSet->ElementAt(row);
  (column == 0 ? point.m_valueX : point.m_valueY) = value;
  TakeEditedData({IDOK, m_pCurrentSet, {m_pCurrentSet}});
  return TRUE;
}

CString CMarqDoc::GetCopyText() const { return CopyTextOf(*m_pCurrentSet); }
