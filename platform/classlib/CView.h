#pragma once
// A view shows its document and is told of the document's changes through OnUpdate. In the
// Windows build it is a window; the host build has no windows, so there it is a command target.
#ifdef _WIN32
#include "platform/classlib/windows/CViewWindow.h"
#else
#include "platform/classlib/CCmdTarget.h"
#endif

class CDocument;

#ifdef _WIN32
using CViewBase = CViewWindow;
#else
using CViewBase = CCmdTarget;
#endif

class CView : public CViewBase {
 public:
  CView() = default;
  // Leaves its document's list of views.
  ~CView() override;
  CView(const CView&) = delete;
  CView& operator=(const CView&) = delete;

  CDocument* GetDocument() const { return m_pDocument; }

  // The document changed; `pSender` is the view that caused it (or null), `lHint` and `pHint`
  // say what changed. The default repaints the whole view.
  virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
  // Once the document's contents are in place (after File New or Open). The default is
  // OnUpdate(null, 0, null).
  virtual void OnInitialUpdate();

 private:
  friend class CDocument;
  CDocument* m_pDocument = nullptr;
};
