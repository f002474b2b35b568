/*
 * Ties a view to its document's life: destruction leaves the document's list, and the first update
 * runs through OnUpdate.
 */
#include "platform/classlib/CView.h"

#include "platform/classlib/CDocument.h"

CView::~CView() {
  // Null while no document is attached, so such a view has nothing to leave.
  if (m_pDocument) m_pDocument->RemoveView(this);
}

void CView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
  (void)pSender;
  (void)lHint;
  (void)pHint;
}

void CView::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }
