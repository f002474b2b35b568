#pragma once
#include "platform/classlib/CView.h"
#include "platform/classlib/windows/CWnd.h"

class CDC;

// A view that is a window (the base of every view on screen): painting through OnDraw,
// activation by a click, the frame's next and previous pane commands. A view lives as long as
// its window and deletes itself when the window goes.
class CViewWindow : public CWnd, public CView {
 public:
  // Repaints the whole view.
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;

  // Draws the view; painting, printing or a test's memory context.
  virtual void OnDraw(CDC* pDC) { (void)pDC; }
  // Sets up a context for drawing: scrolling views move the origin.
  virtual void OnPrepareDC(CDC* pDC) { (void)pDC; }

  // FALSE keeps the object when its window goes (views that are not made with new).
  BOOL m_deleteWithWindow = TRUE;

 protected:
  BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
  int OnCreate(LPCREATESTRUCT cs);
  void OnDestroy();
  void OnPaint();
  int OnMouseActivate(HWND topLevel, UINT hitTest, UINT message);
  void OnNextPane(UINT id);
  void OnUpdateNextPane(class CCmdUI* state);
  void PostNcDestroy() override;

  DECLARE_MESSAGE_MAP()
};

// The window of `view` when it is a view on screen, else null.
HWND ViewHwnd(const CView* view);
