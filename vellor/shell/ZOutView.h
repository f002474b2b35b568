#pragma once
// The overview: the whole picture fitted into the pane, proportions kept, in black and white.
#include "platform/classlib/windows/CViewWindow.h"
#include "platform/classlib/windows/CBitmap.h"

class CMarqDoc;

class ZOutView : public CViewWindow {
 public:
  CMarqDoc* GetDocument() const;

  void OnDraw(CDC* pDC) override;
  // New pictures rebuild the overview and redraw hints repaint it; mask hints change nothing.
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
  void RebuildOverview();

  CBitmap m_overview;

 protected:
  void OnSize(UINT type, int cx, int cy);

  DECLARE_MESSAGE_MAP()
};
