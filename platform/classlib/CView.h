#pragma once
// A view shows its document and is told of the document's changes through OnUpdate. On screen
// a view is also a window: the window side's CViewWindow is both, with one command target
// (hence the virtual base).
#include "platform/classlib/CCmdTarget.h"

class CDocument;

class CView : public virtual CCmdTarget {
 public:
  CView() = default;
  // Leaves its document's list of views.
  ~CView() override;
  CView(const CView&) = delete;
  CView& operator=(const CView&) = delete;

  CDocument* GetDocument() const { return m_pDocument; }

  // The document changed; `pSender` is the view that caused it (or null), `lHint` and `pHint`
  // say what changed. The default does nothing; a view's window repaints itself whole.
  virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
  // Once the document's contents are in place (after File New or Open). The default is
  // OnUpdate(null, 0, null).
  virtual void OnInitialUpdate();

 private:
  friend class CDocument;
  CDocument* m_pDocument = nullptr;
};
