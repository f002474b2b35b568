// Export Data: the plot values of every set as tab-separated text.
#include <string>
#include <vector>

#include "platform/classlib/CCmdUI.h"
#include "platform/classlib/CFile.h"
#include "platform/classlib/CFileDialog.h"
#include "platform/classlib/FrameworkText.h"
#include "platform/classlib/UserInterface.h"
#include "platform/common/NumberText.h"
#include "vellor/document/CMarqDoc.h"

namespace {

// Text is handed to the file in pieces of about this size.
constexpr size_t kWritePiece = 64 * 1024;

}  // namespace

// The chosen path is stored before writing, so the next dialog proposes it even if the file could
// not be opened.
void CMarqDoc::OnExportData() {
  CFileDialog dialog(FALSE, nullptr, m_exportPath, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, nullptr);
  if (dialog.DoModal() != IDOK) return;
  m_exportPath = dialog.GetPathName();
  ExportData(m_exportPath);
}

void CMarqDoc::OnUpdateExportData(CCmdUI* pCmdUI) { pCmdUI->Enable(m_pCurrentSet->GetSize() > 0); }

// Writes the sets side by side, two columns each, in list order. With sets of 3 and 1 points there
// are 3 lines, and in the second and third the shorter set contributes only two tabs, which keeps
// later sets in their columns. Every line ends with a tab before the newline. If no set has
// points, the file is created empty.
BOOL CMarqDoc::ExportData(const char* path) {
  CFile file;
  if (!file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::typeText)) {
    AfxMessageBox(FrameworkText::kFailedToSave, MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
  }
  std::vector<const CDataSet*> sets;
  int rows = 0;
  for (POSITION position = m_dataSets.GetHeadPosition(); position;) {
    const CDataSet* set = m_dataSets.GetNextSet(position);
    sets.push_back(set);
    // The longest set decides the number of lines.
    if (set->GetSize() > rows) rows = set->GetSize();
  }
  // Write errors after the file was opened go unnoticed, as they always have.
  try {
    std::string text;
    // The size is checked only after a whole row, so the text can pass the piece size; the extra
    // 256 bytes usually spare a reallocation.
    text.reserve(kWritePiece + 256);
    for (int row = 0; row < rows; ++row) {
      for (const CDataSet* set : sets) {
        if (row < set->GetSize()) {
          const DataPoint& point = set->GetAt(row);
          AppendNumberText(text, point.m_valueX);
          text += '\t';
          AppendNumberText(text, point.m_valueY);
          text += '\t';
        } else {
          text += "\t\t";
        }
      }
      text += '\n';
      if (text.size() >= kWritePiece) {
        file.Write(text.data(), static_cast<UINT>(text.size()));
        text.clear();
      }
    }
    // Writes what is left below a full piece.
    if (!text.empty()) file.Write(text.data(), static_cast<UINT>(text.size()));
    file.Close();
  } catch (const CFileException&) {
    file.Abort();
  }
  return TRUE;
}
