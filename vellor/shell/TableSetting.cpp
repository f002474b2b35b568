/*
 * Carries the table choices between the settings store and the document as one line of words, and
 * runs the frame's Copy Table command on the active document.
 */
#include "vellor/shell/TableSetting.h"

#include <sstream>
#include <string>
#include <vector>

#include "platform/classlib/CCmdUI.h"
#include "platform/classlib/windows/CWinApp.h"
#include "vellor/document/CMarqDoc.h"
#include "vellor/resources/resource.h"
#include "vellor/shell/ClipboardText.h"
#include "vellor/shell/MainFrame.h"

void ApplyStoredTableOptions(CWinApp& app, CFrameWnd* frame) {
  // The saver holds `app` by reference, so the application object must outlive it. It is installed
  // before the document check and so is in place even when there is no document.
  CMarqDoc::SetTableOptionsSaver([&app](const TableOptions& options) {
    app.WriteProfileString(kTableSection, kTableEntry, TableOptionText(options).c_str());
  });
  auto* doc = frame ? dynamic_cast<CMarqDoc*>(frame->GetActiveDocument()) : nullptr;
  if (!doc) return;
  std::vector<std::string> words;
  std::istringstream stream(app.GetProfileString(kTableSection, kTableEntry, "").GetString());
  for (std::string word; stream >> word;) words.push_back(word);
  // A value the program did not write is passed over: the defaults stand.
  TableOptions options;
  std::string error;
  if (ParseTableOptionWords(words, options, error)) doc->m_tableOptions = options;
}

void CMainFrame::OnEditCopyTable() {
  auto* doc = dynamic_cast<CMarqDoc*>(GetActiveDocument());
  if (!doc) return;
  // Empty text leaves the clipboard as it was.
  const std::string text = doc->GetTableCopyText();
  if (!text.empty()) PutClipboardText(m_hWnd, text.data(), text.size());
}

void CMainFrame::OnUpdateEditCopyTable(CCmdUI* pCmdUI) {
  auto* doc = dynamic_cast<CMarqDoc*>(GetActiveDocument());
  if (!doc) {
    pCmdUI->Enable(FALSE);
    return;
  }
  // Copy Table follows the same enabling rule as Export Table.
  doc->OnUpdateExportTable(pCmdUI);
}
