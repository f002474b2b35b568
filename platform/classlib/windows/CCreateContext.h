#pragma once
// What a frame needs to make its panes: the document they show and the view class to create.
#include <functional>

class CDocTemplate;
class CDocument;
class CViewWindow;

// Makes a new view object; the window is created afterwards, and the view deletes itself when
// its window goes.
using ViewFactory = std::function<CViewWindow*()>;

struct CCreateContext {
  CDocument* m_pDocument = nullptr;
  ViewFactory m_makeView;
  CDocTemplate* m_pTemplate = nullptr;
};
