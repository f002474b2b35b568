#pragma once
// A hidden frame holding views of one document, for drawing the views into memory.
#include <windows.h>

#include <vector>

#include "platform/classlib/windows/CFrameWnd.h"
#include "vellor/document/CMarqDoc.h"

// A 24-bit white picture of the size given, as a packed DIB; `ink` pixels are black.
HGLOBAL MakePicture(LONG width, LONG height, const std::vector<POINT>& ink = {});
// The same with one bit per pixel.
HGLOBAL MakeMonochromePicture(LONG width, LONG height);

class ViewHost {
 public:
  ViewHost();
  ~ViewHost();
  ViewHost(const ViewHost&) = delete;
  ViewHost& operator=(const ViewHost&) = delete;

  // A view of the document, `width` × `height` pixels of client area.
  template <class View>
  View* AddView(int width, int height) {
    CCreateContext context;
    context.m_pDocument = &m_document;
    auto* view = new View;
    const RECT rect = {0, 0, width, height};
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, rect, m_frame, m_nextId++, &context))
      return nullptr;
    return view;
  }
  // Gives the document a new picture and tells the views.
  void SetPicture(HGLOBAL dib);

  CMarqDoc m_document;

 private:
  CFrameWnd* m_frame = nullptr;
  UINT m_nextId = 1;
};
