/*
 * Joins a view to its window: the view registers with its document while the window is created,
 * paints through OnPrepareDC and OnDraw, and becomes the frame's active view on a click or a pane
 * command. On destruction it first withdraws as active view and is deleted, if it owns itself, at
 * the very end.
 */
#include "platform/classlib/windows/CViewWindow.h"

#include "platform/classlib/CCmdUI.h"
#include "platform/classlib/CDocument.h"
#include "platform/classlib/CView.h"
#include "platform/classlib/windows/CCreateContext.h"
#include "platform/classlib/windows/CFrameWnd.h"
#include "platform/classlib/windows/CPaintDC.h"
#include "platform/classlib/windows/FrameworkIds.h"
#include "platform/classlib/windows/WindowMessages.h"

BEGIN_MESSAGE_MAP(CViewWindow, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_PAINT()
  ON_WM_MOUSEACTIVATE()
  ON_COMMAND_RANGE(ID_NEXT_PANE, ID_PREV_PANE, OnNextPane)
  ON_UPDATE_COMMAND_UI(ID_NEXT_PANE, OnUpdateNextPane)
  ON_UPDATE_COMMAND_UI(ID_PREV_PANE, OnUpdateNextPane)
END_MESSAGE_MAP()

BOOL CViewWindow::PreCreateWindow(CREATESTRUCTA& cs) {
  if (!cs.lpszClass) {
    // Used when the creator names no class, as the splitter does. A class brush may be a system
    // colour index plus one.
    cs.lpszClass = RegisterOwnWindowClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW),
                                          reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
  }
  cs.style |= WS_CHILD;
  return cs.lpszClass != nullptr;
}

// Gives null for a null view too, since the cast then yields null.
HWND ViewHwnd(const CView* view) {
  const auto* window = dynamic_cast<const CViewWindow*>(view);
  return window ? window->m_hWnd : nullptr;
}

// Ignores the hint and erases the background as well; before the window exists there is nothing to
// repaint.
void CViewWindow::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
  (void)pSender;
  (void)lHint;
  (void)pHint;
  if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

int CViewWindow::OnCreate(LPCREATESTRUCT cs) {
  // The document learns of its view as the window comes.
  auto* context = static_cast<CCreateContext*>(cs->lpCreateParams);
  if (context && context->m_pDocument) context->m_pDocument->AddView(this);
  return 0;
}

void CViewWindow::OnDestroy() {
  CFrameWnd* frame = GetParentFrame();
  // The frame would otherwise keep a pointer to a view that PostNcDestroy is about to delete.
  if (frame && frame->GetActiveView() == this) frame->SetActiveView(nullptr, FALSE);
}

void CViewWindow::OnPaint() {
  CPaintDC dc(this);
  OnPrepareDC(&dc);
  OnDraw(&dc);
}

int CViewWindow::OnMouseActivate(HWND topLevel, UINT hitTest, UINT message) {
  // The default handling asks the parent windows first; if they refuse activation, the active view
  // stays.
  const int result = static_cast<int>(DefWindowProc(
      WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(topLevel), MAKELPARAM(hitTest, message)));
  if (result == MA_NOACTIVATE || result == MA_NOACTIVATEANDEAT) return result;
  if (CFrameWnd* frame = GetParentFrame()) frame->SetActiveView(this);
  return result;
}

namespace {

// The panes of one document in the order they were made.
CView* NeighbourPane(CView* view, bool next) {
  CDocument* document = view ? view->GetDocument() : nullptr;
  if (!document) return nullptr;
  CView* previous = nullptr;
  CView* first = nullptr;
  CView* last = nullptr;
  CView* found = nullptr;
  bool afterView = false;
  POSITION position = document->GetFirstViewPosition();
  while (position) {
    CView* each = document->GetNextView(position);
    if (!first) first = each;
    if (afterView && !found && next) found = each;
    if (each == view) {
      afterView = true;
      if (!next) found = previous;
    }
    previous = each;
    last = each;
  }
  if (!found) found = next ? first : last;
  return found == view ? nullptr : found;
}

}  // namespace

// Serves both commands of the range; the id tells the direction.
void CViewWindow::OnNextPane(UINT id) {
  CView* target = NeighbourPane(this, id == ID_NEXT_PANE);
  CFrameWnd* frame = GetParentFrame();
  if (target && frame) frame->SetActiveView(target);
}

// Serves both commands too: in a ring, a view with a next neighbour also has a previous one.
void CViewWindow::OnUpdateNextPane(CCmdUI* state) {
  state->Enable(NeighbourPane(this, true) != nullptr);
}

void CViewWindow::PostNcDestroy() {
  // The object is gone after this, so no member may be used afterwards.
  if (m_deleteWithWindow) delete this;
}
