// Files dropped on the main window: the first of them counts.
#include <windows.h>
#include <shellapi.h>

#include <cstring>

#include "platform/classlib/windows/CWinApp.h"
#include "vellor/document/CMarqDoc.h"
#include "vellor/shell/MainFrame.h"

namespace {

// The length test keeps the pointer from starting before the path when it is shorter than the four
// characters of the extension. Case does not matter, so "A.VLR" matches too.
bool IsSessionPath(const char* path) {
  const size_t length = std::strlen(path);
  return length >= 4 && lstrcmpiA(path + length - 4, ".vlr") == 0;
}

}  // namespace

void CMainFrame::OnDropFiles(HDROP drop) {
  char path[MAX_PATH] = {};
  const UINT length = DragQueryFileA(drop, 0, path, sizeof path);
  // The path has been copied, so the drop handle can be released before any of the returns below.
  DragFinish(drop);
  if (length == 0 || length >= sizeof path) return;
  SetForegroundWindow(m_hWnd);
  if (IsSessionPath(path)) {
    AfxGetApp()->OpenDocumentFile(path);
    return;
  }
  auto* doc = dynamic_cast<CMarqDoc*>(GetActiveDocument());
  // A picture replaces the one in the current document, so unsaved work is offered for saving
  // first, and a refusal leaves all as it was.
  if (!doc || !doc->SaveModified()) return;
  doc->m_bitmapPath = path;
  doc->OpenBitmap(doc->m_bitmapPath);
}
