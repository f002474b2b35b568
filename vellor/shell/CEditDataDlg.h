#pragma once
// Edit Data: the points of one data set in the grid control, to be changed, deleted and copied,
// and written back into the set when the user confirms or switches to another set.
#include <vector>

#include "platform/classlib/CDialog.h"
#include "platform/classlib/windows/CComboBox.h"
#include "vellor/document/CMarqDoc.h"
#include "vellor/shell/Czelctl.h"

class CEditDataDlg : public CDialog {
 public:
  CEditDataDlg(CDataSetList* dataSets, CDataSet* set, CCmdTarget* parent = nullptr);

  CDataSetList* m_pDataSets;
  CDataSet* m_pSet;  // the set shown in the grid
  CComboBox m_dataSetCombo;
  Czelctl m_grid;
  int m_nDataSet = -1;
  // Every set written back from the grid, in the order it happened.
  std::vector<CDataSet*> m_written;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnDeleteRows();
  void OnClearAll();
  void OnCopy();
  void OnSelChangeDataSet();

  DECLARE_MESSAGE_MAP()

 private:
  // The points of m_pSet into the grid's rows, X in column 0 and Y in column 1.
  void FillGrid();
  // The grid's rows back into m_pSet, with pixels (0, 0).
  void SaveGrid();
  // Runs a handler's grid calls; a call that fails is reported instead of escaping the window.
  template <typename Calls>
  bool GridCalls(Calls calls);
};

// The grid's column width for a grid window `clientWidth` pixels wide: its two columns leave
// about a tenth of the width free.
int EditDataColumnWidth(int clientWidth);

// The document's way of running the dialog.
CMarqDoc::EditDataResult RunEditDataDialog(CDataSetList& sets, CDataSet* current);
