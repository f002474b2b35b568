#pragma once
// The program's main window: the tool bar, the status bar with the plot coordinates under the
// cursor, and three panes in two static splitters: the main pane, the overview and the
// magnified pane. It keeps its placement between runs and passes palette messages on.
#include <windows.h>
#include <shellapi.h>

#include "platform/classlib/windows/CFrameWnd.h"
#include "platform/classlib/windows/CSplitterWnd.h"
#include "platform/classlib/windows/CStatusBar.h"
#include "platform/classlib/windows/CToolBar.h"

class CMainFrame : public CFrameWnd {
 public:
  // The status panes' texts "x: %.3g" and "y: %.3g", each redrawn at once.
  void ShowCoordinates(double x, double y);
  // The saved placement and show state when there is one (a show command other than
  // SW_SHOWNORMAL wins over the saved one), then the pane sizes.
  void RestoreWindowPlacement(int nCmdShow);
  // "WinPos" of section "Settings": ten numbers "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d".
  BOOL ReadWindowPlacement(WINDOWPLACEMENT* placement);
  void WriteWindowPlacement(const WINDOWPLACEMENT* placement);
  // The left column and the overview 1.5 inches of the display.
  void SetPaneSizes();

  CStatusBar m_wndStatusBar;
  CToolBar m_wndToolBar;
  CSplitterWnd m_wndLeftSplitter;
  CSplitterWnd m_wndSplitter;

 protected:
  BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
  int OnCreate(LPCREATESTRUCT lpcs) override;
  BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
  void OnPaletteChanged(HWND pFocusWnd);
  BOOL OnQueryNewPalette();
  void OnClose();
  void OnUpdateIndicator(CCmdUI* pCmdUI);
  // Mode, Follow Curve Colour: the ink rule of the assisted modes, kept in the settings store.
  void OnFollowCurveColour();
  void OnUpdateFollowCurveColour(CCmdUI* pCmdUI);
  // Mode, Precise Tracing: the second tracer and sub-pixel snaps, kept beside the ink rule.
  void OnPreciseTracing();
  void OnUpdatePreciseTracing(CCmdUI* pCmdUI);
  // Data, Erase Grid Lines: the plot's straight lines into the erase mask, shown at once.
  void OnEraseGridLines();
  void OnUpdateEraseGridLines(CCmdUI* pCmdUI);
  // Edit, Copy Table: the table of Export Table's kept choices, tab-separated, as CF_TEXT.
  void OnEditCopyTable();
  void OnUpdateEditCopyTable(CCmdUI* pCmdUI);
  // A session file dropped on the window opens as File Open does; a picture loads as Load
  // Bitmap does, after the save question.
  void OnDropFiles(HDROP drop);

  DECLARE_MESSAGE_MAP()
};
