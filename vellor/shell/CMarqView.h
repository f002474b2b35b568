#pragma once
// The picture view: the document's picture magnified by a whole factor, with the mask overlay,
// the calibration marks, the region of interest and the points of the current data set. The
// main pane shows it at 1, the magnified pane at 3.
#include "platform/classlib/windows/CBitmap.h"
#include "platform/classlib/windows/CBrush.h"
#include "platform/classlib/windows/CScrollView.h"
#include "vellor/document/CCalibratingView.h"
#include "vellor/geometry/AxisCalibration.h"

class CCmdUI;
class CMarqDoc;
class CPromptDlg;

enum DigitizeMode { MODE_MANUAL = 0, MODE_CENTROID = 1, MODE_AUTOLINE = 2 };

class CMarqView : public CScrollView, public CCalibratingView {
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

  // --- Calibration by three right clicks, each followed by its value dialog ---

  // Ends a sequence under way, then clears the three flags, Manual mode, the cross cursor and
  // prompt 3.
  void StartCalibration() override;
  void EndCalibration() override;
  // Closes the prompt and starts a new session (the save question first). A user who keeps
  // the document keeps its calibration as it was before the sequence, and can digitize.
  void CancelCalibration();
  // Opens the prompt window with string `id`, closing the one open before.
  void ShowPrompt(UINT id);
  // Each runs its value dialog; TRUE with the values taken, FALSE after a cancelled calibration.
  BOOL AskOriginValues();
  BOOL AskXLimitValue();
  BOOL AskYLimitValue();

  // --- The erase-mask drag ---

  void BeginRubberBand(POINT point);
  void DrawRubberBand();
  // Marks (or clears) the picture pixels under the band and tells the views.
  void EndRubberBand(BOOL mark);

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
  // A calibration sequence is under way, and what the document's calibration was before it.
  BOOL m_calibrating = FALSE;
  AxisCalibration m_calibrationBefore;

 protected:
  BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
  void OnUpdateRestrictCommands(CCmdUI* pCmdUI);
  // Copy Bitmap and Paste Bitmap (CMarqView_Clipboard.cpp).
  void OnEditCopy();
  void OnEditPaste();
  void OnUpdateEditCopy(CCmdUI* pCmdUI);
  void OnUpdateEditPaste(CCmdUI* pCmdUI);

  void OnRButtonDown(UINT nFlags, POINT point);
  void OnMouseMove(UINT nFlags, POINT point);
  void OnLButtonDown(UINT nFlags, POINT point);
  void OnLButtonUp(UINT nFlags, POINT point);
  BOOL OnSetCursor(HWND pWnd, UINT nHitTest, UINT message);

  void OnModeManual();
  void OnModeCentroid();
  void OnModeAutoLine();
  void OnUpdateModeManual(CCmdUI* pCmdUI);
  void OnUpdateModeCentroid(CCmdUI* pCmdUI);
  void OnUpdateModeAutoLine(CCmdUI* pCmdUI);

  DECLARE_MESSAGE_MAP()

 private:
  // The picture's size in pixels from its header; FALSE without a picture.
  BOOL PictureSize(LONG& width, LONG& height) const;
  // The part of the client area beyond the magnified picture gets the window's background.
  void FillBeyondPicture(CDC* pDC, LONG width, LONG height);
  void ApplyMaskHint(const CObject* pHint, BOOL set);
  // A client position as a picture pixel: scrolled, then divided by the factor.
  POINT ClientToPicture(POINT client);
  // The third click: the calibration is reviewed in Plot Axes Settings, then the colour map.
  void TakeCalibrationClick(POINT pixel);
  void ClosePrompt();
  void DrawMarkAtOnce(void (CMarqView::*drawMark)(CDC*));
  void DigitizeAt(POINT pixel);
  // The SHIFT pull onto the Restrict X line.
  void PullOntoRestrictLine(POINT pixel, POINT mouse);
  // Centroid and Auto Line need the colour map; the mode stays when there is none.
  void ChooseAssistedMode(DigitizeMode mode);
  void UpdateModeCommand(CCmdUI* pCmdUI, DigitizeMode mode);
};
