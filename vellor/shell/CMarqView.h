#pragma once
// The picture view: the document's picture magnified by a whole factor, with the mask overlay,
// the calibration marks, the region of interest and the points of the current data set. The
// main pane shows it at 1, the magnified pane at 3.
#include "platform/classlib/windows/CBitmap.h"
#include "platform/classlib/windows/CBrush.h"
#include "platform/classlib/windows/CScrollView.h"

class CCmdUI;
class CMarqDoc;
class CPromptDlg;

enum DigitizeMode { MODE_MANUAL = 0, MODE_CENTROID = 1, MODE_AUTOLINE = 2 };

class CMarqView : public CScrollView {
 public:
  CMarqView();
  ~CMarqView() override;

  CMarqDoc* GetDocument() const;

  void OnDraw(CDC* pDC) override;
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;

  // Remakes the magnified copy of the picture and its mask overlay.
  void BuildOffscreenBitmap();
  void PaintMaskOverlay(CDC* pDC);
  void PaintMaskCell(CDC* pDC, LONG x, LONG y);

  void DrawCalibrationMark(CDC* pDC, LONG x, LONG y);
  void DrawOriginMark(CDC* pDC);
  void DrawXLimitMark(CDC* pDC);
  void DrawYLimitMark(CDC* pDC);
  void DrawPointMark(CDC* pDC, LONG x, LONG y);
  void DrawDataPoints(CDC* pDC);
  void DrawRegionOfInterest(CDC* pDC);

  void RealizeViewPalette();
  void SetMagnification(unsigned int factor);
  // Calibrated and holding a picture: digitizing and its commands are available.
  BOOL IsDigitizingReady() const;

  BOOL m_originSet = TRUE;
  BOOL m_xLimitSet = TRUE;
  BOOL m_yLimitSet = TRUE;
  CPromptDlg* m_pPrompt = nullptr;
  DigitizeMode m_mode = MODE_MANUAL;
  unsigned int m_factor = 1;
  RECT m_rubberRect = {0, 0, 0, 0};
  CBitmap m_picture;
  CBrush m_maskBrush;
  int m_requestedFactor = 1;
  BOOL m_directDraw = FALSE;
  CBitmap m_maskOverlay;
  POINT m_dragAnchor = {0, 0};

 protected:
  BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
  void OnUpdateRestrictCommands(CCmdUI* pCmdUI);
  // Copy Bitmap and Paste Bitmap (CMarqView_Clipboard.cpp).
  void OnEditCopy();
  void OnEditPaste();
  void OnUpdateEditCopy(CCmdUI* pCmdUI);
  void OnUpdateEditPaste(CCmdUI* pCmdUI);

  // The digitizing modes come with the view's mouse work; until then no class handles them and
  // they stay disabled.
  DECLARE_MESSAGE_MAP()

 private:
  // The picture's size in pixels from its header; FALSE without a picture.
  BOOL PictureSize(LONG& width, LONG& height) const;
  // The part of the client area beyond the magnified picture gets the window's background.
  void FillBeyondPicture(CDC* pDC, LONG width, LONG height);
  void ApplyMaskHint(const CObject* pHint, BOOL set);
};
