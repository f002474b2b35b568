// Export Table and the text of Copy Table: the sets as CSV or tab-separated text with a header,
// full precision, and optionally on one common X column.
#include <utility>

#include "platform/classlib/CCmdUI.h"
#include "platform/classlib/CFile.h"
#include "platform/classlib/CFileDialog.h"
#include "platform/classlib/UserInterface.h"
#include "vellor/document/CExportTableDlg.h"
#include "vellor/document/CMarqDoc.h"

namespace {

// Turns the data sets into a table, written to a file or returned as text for copying. Both routes
// gather a TableSource, let CheckTableChoices refuse the options, and only then produce the text.
// Options accepted in the dialog stay in the document and go to the saver, a single static shared
// by all documents.
CMarqDoc::TableOptionsSaver& Saver() {
  static CMarqDoc::TableOptionsSaver saver;
  return saver;
}

// Stops at the first set with a point, so one filled set anywhere in the list is enough to enable
// the command.
bool AnySetHasPoints(const CDataSetList& sets) {
  for (POSITION position = sets.GetHeadPosition(); position;) {
    if (sets.GetNextSet(position)->GetSize() > 0) return true;
  }
  return false;
}

}  // namespace

void CMarqDoc::SetTableOptionsSaver(TableOptionsSaver saver) { Saver() = std::move(saver); }

// The source holds pointers to the document's sets, not copies, so it must be used before any set
// is removed.
TableSource CMarqDoc::GetTableSource() const {
  TableSource source;
  for (POSITION position = m_dataSets.GetHeadPosition(); position;)
    source.sets.push_back(m_dataSets.GetNextSet(position));
  source.logX = m_calibration.m_logX != FALSE;
  source.logY = m_calibration.m_logY != FALSE;
  return source;
}

void CMarqDoc::OnUpdateExportTable(CCmdUI* pCmdUI) { pCmdUI->Enable(AnySetHasPoints(m_dataSets)); }

void CMarqDoc::OnExportTable() {
  const TableSource source = GetTableSource();
  CExportTableDlg dialog(m_tableOptions, source);
  if (dialog.DoModal() != IDOK) return;
  // The options are kept and saved before the file dialog opens, so cancelling that dialog does
  // not lose them.
  m_tableOptions = dialog.m_options;
  if (Saver()) Saver()(m_tableOptions);
  const bool csv = m_tableOptions.fileType == TableOptions::kCsv;
  CFileDialog files(FALSE, csv ? "csv" : "txt", m_tablePath, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                    csv ? "CSV Files (*.csv)|*.csv|All Files (*.*)|*.*||"
                        : "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||");
  if (files.DoModal() != IDOK) return;
  m_tablePath = files.GetPathName();
  ExportTable(m_tablePath, m_tableOptions);
}

BOOL CMarqDoc::ExportTable(const char* path, const TableOptions& options) {
  const TableSource source = GetTableSource();
  // An empty string means the choices can be used; otherwise it is the text shown to the user, and
  // no file is touched.
  const std::string why = CheckTableChoices(source, options);
  if (!why.empty()) {
    AfxMessageBox(why.c_str(), MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
  }
  const CString failed = CString("The table could not be written to ") + path + ".";
  // The callback refers to the local source and the caller's options, so it must run before this
  // method returns.
  return WriteFileBeside(path, failed, [&](CFile& file) {
    WriteTable(source, options,
               [&](const char* text, size_t size) { file.Write(text, static_cast<UINT>(size)); });
  });
}

std::string CMarqDoc::GetTableCopyText() const {
  // Works on a copy, so forcing tab-separated text here leaves a stored CSV choice in place for
  // the next export.
  TableOptions options = m_tableOptions;
  options.fileType = TableOptions::kTsv;
  const TableSource source = GetTableSource();
  const std::string why = CheckTableChoices(source, options);
  if (!why.empty()) {
    AfxMessageBox(why.c_str(), MB_OK | MB_ICONEXCLAMATION);
    // After the message, an empty string tells the caller there is nothing to copy.
    return std::string();
  }
  return TableText(source, options);
}
