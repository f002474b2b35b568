/*
 * Copies a data set's points into the grid's rows and rebuilds the set from those rows on OK or
 * when another set is chosen. m_pSet names the set the grid stands for, so its rows are saved
 * before it changes and the grid is refilled after. Grid calls can throw, so the handlers run them
 * through GridCalls, which shows the message and tells the caller whether to go on.
 */
#include "vellor/shell/CEditDataDlg.h"

#include "platform/classlib/CDataExchange.h"
#include "platform/classlib/UserInterface.h"
#include "platform/classlib/windows/DialogControls.h"
#include "platform/classlib/windows/DispatchCall.h"
#include "vellor/document/DataCopyText.h"
#include "vellor/resources/resource.h"
#include "vellor/shell/ClipboardText.h"

BEGIN_MESSAGE_MAP(CEditDataDlg, CDialog)
  ON_BN_CLICKED(IDC_DELETE_ROWS, OnDeleteRows)
  ON_BN_CLICKED(IDC_CLEAR_ALL, OnClearAll)
  ON_BN_CLICKED(IDC_COPY, OnCopy)
  ON_CBN_SELCHANGE(IDC_DATA_SET, OnSelChangeDataSet)
END_MESSAGE_MAP()

CEditDataDlg::CEditDataDlg(CDataSetList* dataSets, CDataSet* set, CCmdTarget* parent)
    : CDialog(IDD_EDIT_DATA, parent), m_pDataSets(dataSets), m_pSet(set) {}

// Stops at the first call that throws; what the earlier calls did stays done. Exceptions of other
// types pass through.
template <typename Calls>
bool CEditDataDlg::GridCalls(Calls calls) {
  try {
    calls();
    return true;
  } catch (const COleDispatchException& failure) {
    AfxMessageBox(failure.GetErrorMessage(), MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
}

void CEditDataDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_DATA_SET, m_dataSetCombo);
  DDX_Control(pDX, IDC_GRID, m_grid);
  DDX_CBIndex(pDX, IDC_DATA_SET, m_nDataSet);
}

BOOL CEditDataDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  for (POSITION position = m_pDataSets->GetHeadPosition(); position;) {
    CDataSet* set = m_pDataSets->GetNextSet(position);
    const int entry = m_dataSetCombo.AddString(set->m_name);
    // The set travels with its entry, so a later selection leads straight to it without counting
    // through the list.
    m_dataSetCombo.SetItemDataPtr(entry, set);
    if (set == m_pSet) m_nDataSet = entry;
  }
  GridCalls([this] {
    FillGrid();
    RECT client = {};
    ::GetClientRect(m_grid.m_hWnd, &client);
    m_grid.SetColwidth(static_cast<short>(EditDataColumnWidth(client.right - client.left)));
  });
  // Carries m_nDataSet, found in the loop above, into the combo box as its selection.
  UpdateData(FALSE);
  return TRUE;
}

void CEditDataDlg::FillGrid() {
  for (int j = 0; j < m_pSet->GetSize(); ++j) {
    const DataPoint& point = m_pSet->GetAt(j);
    m_grid.SetValue(0, j, point.m_valueX);
    m_grid.SetValue(1, j, point.m_valueY);
  }
}

void CEditDataDlg::SaveGrid() {
  m_pSet->RemoveAll();
  const LONG rows = m_grid.GetRows();
  for (LONG i = 0; i < rows; ++i) {
    const double y = m_grid.GetValue(1, i);
    const double x = m_grid.GetValue(0, i);
    m_pSet->Add(DataPoint{0, 0, x, y});
  }
  // Reached once all rows have been read. A set saved twice is listed twice.
  m_written.push_back(m_pSet);
}

void CEditDataDlg::OnOK() {
  // A grid that cannot be read keeps the dialog open rather than emptying the set.
  if (!GridCalls([this] { SaveGrid(); })) return;
  CDialog::OnOK();
}

// Changes the grid alone; the set follows at the next SaveGrid.
void CEditDataDlg::OnDeleteRows() {
  GridCalls([this] { m_grid.DeleteSelectedRows(); });
}

void CEditDataDlg::OnClearAll() {
  GridCalls([this] { m_grid.DeleteAllRows(); });
}

void CEditDataDlg::OnCopy() {
  CString text;
  // The text is built from the grid, unsaved edits included, before the clipboard is touched, so a
  // failed read leaves the clipboard as it was.
  if (!GridCalls([&] {
        text = BuildCopyText(m_grid.GetRows(),
                             [this](int column, int row) { return m_grid.GetText(column, row); });
      }))
    return;
  PutClipboardText(DialogWindowOf(this), text.GetString(), static_cast<size_t>(text.GetLength()));
}

void CEditDataDlg::OnSelChangeDataSet() {
  const int selected = m_dataSetCombo.GetCurSel();
  if (selected == CB_ERR) return;
  GridCalls([&] {
    // The old rows must be saved while m_pSet still names their set; after the switch they would
    // overwrite the new set's points.
    SaveGrid();
    m_grid.DeleteAllRows();
    m_pSet = static_cast<CDataSet*>(m_dataSetCombo.GetItemDataPtr(selected));
    FillGrid();
  });
}

// For 400 pixels this gives 200 - 20 = 180 a column, so two columns take 360 and leave 40.
int EditDataColumnWidth(int clientWidth) { return clientWidth / 2 - clientWidth / 20; }

CMarqDoc::EditDataResult RunEditDataDialog(CDataSetList& sets, CDataSet* current) {
  CEditDataDlg dialog(&sets, current);
  const int result = dialog.DoModal();
  // The list of written sets is returned whatever the result, because a switch of sets writes
  // before the dialog is closed, even if it is then cancelled.
  return {result, dialog.m_pSet, dialog.m_written};
}
