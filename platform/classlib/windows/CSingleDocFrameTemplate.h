#pragma once
#include <functional>

#include "platform/classlib/CSingleDocTemplate.h"
#include "platform/classlib/windows/CCreateContext.h"

class CFrameWnd;

// The single-document template with its windows: resource `resourceId` gives the document
// string, the frame's menu, accelerators and icon. The first document gets a frame (which
// becomes the main window) with its views; later New and Open reuse them.
class CSingleDocFrameTemplate : public CSingleDocTemplate {
 public:
  // Makes a frame object; its window is created by LoadFrame, and it deletes itself.
  using FrameFactory = std::function<CFrameWnd*()>;

  CSingleDocFrameTemplate(UINT resourceId, DocumentFactory makeDocument, FrameFactory makeFrame,
                          ViewFactory makeView);

 protected:
  BOOL CreateFrameFor(CDocument* document) override;
  void InitialUpdateFrame(CDocument* document, BOOL newlyCreated) override;

 private:
  UINT m_nIDResource;
  FrameFactory m_makeFrame;
  ViewFactory m_makeView;
};
