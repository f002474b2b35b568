// Edit Data: the dialog's result taken into the document, and the same edits made directly.
#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "vellor/document/CMarqDoc.h"
#include "vellor/document/DataCopyText.h"
#include "vellor/document/ViewHints.h"

namespace {

CMarqDoc::EditDataRunner& EditDataRunnerSlot() {
  static CMarqDoc::EditDataRunner runner;
  return runner;
}

using PlotValues = std::vector<std::pair<double, double>>;

PlotValues ValuesOf(const CDataSet& set) {
  PlotValues values;
  values.reserve(set.GetSize());
  for (int i = 0; i < set.GetSize(); ++i)
    values.emplace_back(set.GetAt(i).m_valueX, set.GetAt(i).m_valueY);
  return values;
}

}  // namespace

void CMarqDoc::SetEditDataRunner(EditDataRunner runner) {
  EditDataRunnerSlot() = std::move(runner);
}

void CMarqDoc::OnEditData() {
  const EditDataRunner& runner = EditDataRunnerSlot();
  if (!runner) return;
  std::map<const CDataSet*, PlotValues> before;
  for (POSITION position = m_dataSets.GetHeadPosition(); position;) {
    const CDataSet* set = m_dataSets.GetNextSet(position);
    before[set] = ValuesOf(*set);
  }
  EditDataResult edited = runner(m_dataSets, m_pCurrentSet);
  for (const CDataSet* set : edited.written) {
    const auto old = before.find(set);
    if (old == before.end() || old->second != ValuesOf(*set)) edited.changed = true;
  }
  TakeEditedData(edited);
}

void CMarqDoc::TakeEditedData(const EditDataResult& edited) {
  // The dialog writes its rows back without pixels; a set left with (0, 0) pixels would be
  // drawn, and saved, at the picture's corner.
  for (CDataSet* set : edited.written) {
    if (m_dataSets.IndexOf(set) >= 0) RecomputePixels(*set);
  }
  // Sets written back before a Cancel keep their edits, so they count as well.
  if (edited.changed) SetModifiedFlag(TRUE);
  if (edited.result != IDOK) {
    if (!edited.written.empty()) UpdateAllViews(nullptr, HINT_REDRAW, nullptr);
    return;
  }
  if (m_dataSets.IndexOf(edited.shownLast) >= 0) m_pCurrentSet = edited.shownLast;
  RecomputePixels();
  UpdateAllViews(nullptr, HINT_REDRAW, nullptr);
}

BOOL CMarqDoc::DeleteRows(const std::vector<int>& rows) {
  std::vector<int> sorted(rows);
  std::sort(sorted.begin(), sorted.end());
  sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
  if (sorted.empty() || sorted.front() < 0 || sorted.back() >= m_pCurrentSet->GetSize())
    return FALSE;
  // From the last row up, so the numbers of the rows still to go stay valid.
  for (auto row = sorted.rbegin(); row != sorted.rend(); ++row) m_pCurrentSet->RemoveAt(*row);
  TakeEditedData({IDOK, m_pCurrentSet, {m_pCurrentSet}, true});
  return TRUE;
}

void CMarqDoc::ClearCurrentSet() {
  const bool hadPoints = m_pCurrentSet->GetSize() > 0;
  m_pCurrentSet->RemoveAll();
  TakeEditedData({IDOK, m_pCurrentSet, {m_pCurrentSet}, hadPoints});
}

BOOL CMarqDoc::SetPointValue(int column, int row, double value) {
  if (column < 0 || column > 1 || row < 0 || row > m_pCurrentSet->GetSize()) return FALSE;
  const PlotValues before = ValuesOf(*m_pCurrentSet);
  if (row == m_pCurrentSet->GetSize()) m_pCurrentSet->Add(DataPoint{});
  DataPoint& point = m_pCurrentSet->ElementAt(row);
  (column == 0 ? point.m_valueX : point.m_valueY) = value;
  TakeEditedData({IDOK, m_pCurrentSet, {m_pCurrentSet}, before != ValuesOf(*m_pCurrentSet)});
  return TRUE;
}

CString CMarqDoc::GetCopyText() const { return CopyTextOf(*m_pCurrentSet); }
