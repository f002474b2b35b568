// Data, Erase Grid Lines.
#include <vector>

#include "platform/classlib/CCmdUI.h"
#include "platform/classlib/UserInterface.h"
#include "vellor/document/CMarqDoc.h"
#include "vellor/document/ViewHints.h"
#include "vellor/shell/CPixelList.h"
#include "vellor/shell/MainFrame.h"

void CMainFrame::OnEraseGridLines() {
  auto* doc = dynamic_cast<CMarqDoc*>(GetActiveDocument());
  if (!doc) return;
  CPixelList list;
  {
    CWaitCursor wait;
    if (!doc->EraseGridLines(&list.m_pixels) || list.m_pixels.empty()) return;
  }
  doc->UpdateAllViews(nullptr, HINT_MASK_SET, &list);
}

void CMainFrame::OnUpdateEraseGridLines(CCmdUI* pCmdUI) {
  // The colour map is built when it is missing, as Centroid mode builds it.
  auto* doc = dynamic_cast<CMarqDoc*>(GetActiveDocument());
  pCmdUI->Enable(doc && doc->HasPicture());
}
