/*
 * Connects a document template to a frame window built from the same resource id. CreateFrameFor
 * passes the document and the view factory in a context to LoadFrame, where the frame makes its
 * panes. InitialUpdateFrame runs the base class's update first, then refreshes the main frame's
 * title.
 */
#include "platform/classlib/windows/CSingleDocFrameTemplate.h"

#include <utility>

#include "platform/classlib/CDocument.h"
#include "platform/classlib/UserInterface.h"
#include "platform/classlib/windows/CFrameWnd.h"
#include "platform/classlib/windows/CWinApp.h"

namespace {

CString DocumentString(UINT resourceId) {
  CString text;
  AfxLoadString(resourceId, text);
  return text;
}

}  // namespace

CSingleDocFrameTemplate::CSingleDocFrameTemplate(UINT resourceId, DocumentFactory makeDocument,
                                                 FrameFactory makeFrame, ViewFactory makeView)
    : CSingleDocTemplate(DocumentString(resourceId), std::move(makeDocument)),
      m_nIDResource(resourceId),
      m_makeFrame(std::move(makeFrame)),
      m_makeView(std::move(makeView)) {}

BOOL CSingleDocFrameTemplate::CreateFrameFor(CDocument* document) {
  // A missing factory and a factory that returns null both end in FALSE.
  CFrameWnd* frame = m_makeFrame ? m_makeFrame() : nullptr;
  if (!frame) return FALSE;
  // The context lives on the stack, so its address is good only until this call returns.
  CCreateContext context;
  context.m_pDocument = document;
  context.m_makeView = m_makeView;
  context.m_pTemplate = this;
  // A frame that cannot be made has deleted itself.
  if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW, nullptr, &context)) return FALSE;
  CWinApp* app = AfxGetApp();
  // The first frame becomes the main window; an existing main window is not replaced.
  if (app && !app->m_pMainWnd) app->m_pMainWnd = frame;
  return TRUE;
}

void CSingleDocFrameTemplate::InitialUpdateFrame(CDocument* document, BOOL newlyCreated) {
  CSingleDocTemplate::InitialUpdateFrame(document, newlyCreated);
  // The application shows a new frame where it was left; here it only gets its title.
  if (auto* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd())) frame->OnUpdateFrameTitle();
}
