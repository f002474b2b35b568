/*
 * Builds the main window and keeps its layout. OnCreate makes the two bars and OnCreateClient
 * nests one splitter in the other; a step that fails there is reported as a failed creation.
 * RestoreWindowPlacement runs on the finished window: it reads the settings entry that OnClose
 * wrote at an earlier close, shows the window and sets the final pane sizes. The reader and the
 * writer of that entry share one ten-number format and must change together. The palette handlers
 * reach the picture through the active view's document.
 */
#include "vellor/shell/MainFrame.h"

#include <cstdio>

#include "platform/classlib/CCmdUI.h"
#include "platform/classlib/windows/CDC.h"
#include "platform/classlib/windows/CWinApp.h"
#include "platform/classlib/windows/WindowMessages.h"
#include "platform/common/NumberText.h"
#include "vellor/document/CMarqDoc.h"
#include "vellor/resources/resource.h"
#include "vellor/shell/CMarqView.h"
#include "vellor/shell/PicturePalette.h"
#include "vellor/shell/ZOutView.h"

namespace {

const UINT kIndicators[] = {
    0,  // prompts and the idle message
    ID_INDICATOR_X,
    ID_INDICATOR_Y,
    ID_INDICATOR_CAPS,
    ID_INDICATOR_NUM,
    ID_INDICATOR_SCRL,
};

const char kSettingsSection[] = "Settings";
const char kPlacementEntry[] = "WinPos";

int DisplayPixelsPerInch() {
  CDC display;
  if (!display.CreateIC("DISPLAY")) return 96;
  return display.GetDeviceCaps(LOGPIXELSX);
}

}  // namespace

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
  ON_WM_CREATE()
  ON_WM_PALETTECHANGED()
  ON_WM_QUERYNEWPALETTE()
  ON_WM_CLOSE()
  ON_WM_DROPFILES()
  ON_UPDATE_COMMAND_UI(ID_INDICATOR_X, OnUpdateIndicator)
  ON_UPDATE_COMMAND_UI(ID_INDICATOR_Y, OnUpdateIndicator)
  ON_COMMAND(ID_MODE_CURVE_COLOUR, OnFollowCurveColour)
  ON_UPDATE_COMMAND_UI(ID_MODE_CURVE_COLOUR, OnUpdateFollowCurveColour)
  ON_COMMAND(ID_MODE_PRECISE_TRACE, OnPreciseTracing)
  ON_UPDATE_COMMAND_UI(ID_MODE_PRECISE_TRACE, OnUpdatePreciseTracing)
  ON_COMMAND(ID_ERASE_GRID_LINES, OnEraseGridLines)
  ON_UPDATE_COMMAND_UI(ID_ERASE_GRID_LINES, OnUpdateEraseGridLines)
  ON_COMMAND(ID_EDIT_COPY_TABLE, OnEditCopyTable)
  ON_UPDATE_COMMAND_UI(ID_EDIT_COPY_TABLE, OnUpdateEditCopyTable)
END_MESSAGE_MAP()

BOOL CMainFrame::PreCreateWindow(CREATESTRUCTA& cs) { return CFrameWnd::PreCreateWindow(cs); }

int CMainFrame::OnCreate(LPCREATESTRUCT lpcs) {
  if (CFrameWnd::OnCreate(lpcs) == -1) return -1;
  // LoadToolBar fills a window that must already exist, so the order of the two calls matters.
  // Returning -1 cancels the creation of the frame.
  if (!m_wndToolBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP, IDW_TOOL_BAR) ||
      !m_wndToolBar.LoadToolBar(IDR_MAINFRAME))
    return -1;
  if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, IDW_STATUS_BAR) ||
      !m_wndStatusBar.SetIndicators(kIndicators, sizeof kIndicators / sizeof kIndicators[0]))
    return -1;
  m_wndToolBar.SetBarStyle(m_wndToolBar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY |
                           CBRS_SIZE_DYNAMIC);
  // Makes Windows send WM_DROPFILES, which the message map hands to OnDropFiles.
  DragAcceptFiles(m_hWnd, TRUE);
  m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
  EnableDocking(CBRS_ALIGN_ANY);
  DockControlBar(&m_wndToolBar);
  return 0;
}

BOOL CMainFrame::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) {
  if (!pContext || !m_wndSplitter.CreateStatic(this, 1, 2, WS_CHILD | WS_VISIBLE, IDW_FIRST_PANE))
    return FALSE;
  const int d = DisplayPixelsPerInch();
  // The views start at rough sizes that SetPaneSizes later replaces. At 96 pixels per inch and 800
  // by 600 in `lpcs`, the right pane asks for 704 by 600 and each left one for 96 by 300.
  if (!m_wndSplitter.CreateView(0, 1, pContext->m_makeView, SIZE{lpcs->cx - d, lpcs->cy}, pContext))
    return FALSE;
  // The inner splitter takes the child ID of the outer one's left cell, and so the outer splitter
  // lays it out as that pane.
  if (!m_wndLeftSplitter.CreateStatic(&m_wndSplitter, 2, 1, WS_CHILD | WS_VISIBLE | WS_BORDER,
                                      static_cast<UINT>(m_wndSplitter.IdFromRowCol(0, 0))))
    return FALSE;
  const SIZE leftPane = {d, lpcs->cy / 2};
  if (!m_wndLeftSplitter.CreateView(
          0, 0, [] { return new ZOutView; }, leftPane, pContext) ||
      !m_wndLeftSplitter.CreateView(
          1, 0, [] { return new CMarqView; }, leftPane, pContext))
    return FALSE;
  static_cast<CMarqView*>(m_wndLeftSplitter.GetPane(1, 0))->SetMagnification(3);
  m_wndSplitter.SetActivePane(0, 1);
  return TRUE;
}

void CMainFrame::SetPaneSizes() {
  // Multiplies first, so the integer division drops at most half a pixel: 96 gives 288 / 2 = 144.
  const int s = (3 * DisplayPixelsPerInch()) / 2;
  // New sizes take effect only at RecalcLayout. The outer splitter goes first because it sets the
  // space that the inner one divides.
  m_wndSplitter.SetColumnInfo(0, s, 2);
  m_wndSplitter.RecalcLayout();
  m_wndLeftSplitter.SetRowInfo(0, s, 2);
  m_wndLeftSplitter.RecalcLayout();
}

// Three significant digits: 0.012345 shows as 0.0123 and 1234.5 as 1.23e+03.
void CMainFrame::ShowCoordinates(double x, double y) {
  m_wndStatusBar.SetPaneText(m_wndStatusBar.CommandToIndex(ID_INDICATOR_X),
                             FormatText("x: %.3g", x).c_str(), TRUE);
  m_wndStatusBar.SetPaneText(m_wndStatusBar.CommandToIndex(ID_INDICATOR_Y),
                             FormatText("y: %.3g", y).c_str(), TRUE);
}

void CMainFrame::OnUpdateIndicator(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }

BOOL CMainFrame::ReadWindowPlacement(WINDOWPLACEMENT* placement) {
  CWinApp* app = AfxGetApp();
  if (!app) return FALSE;
  const CString text = app->GetProfileString(kSettingsSection, kPlacementEntry);
  if (text.IsEmpty()) return FALSE;
  UINT flags = 0;
  UINT showCommand = 0;
  int fields[8] = {};
  const int read = std::sscanf(text, "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d", &flags, &showCommand,
                               &fields[0], &fields[1], &fields[2], &fields[3], &fields[4],
                               &fields[5], &fields[6], &fields[7]);
  // Only a full set of ten numbers counts; a shorter entry leaves the caller's structure
  // untouched.
  if (read != 10) return FALSE;
  placement->flags = flags;
  placement->showCmd = showCommand;
  placement->ptMinPosition = POINT{fields[0], fields[1]};
  placement->ptMaxPosition = POINT{fields[2], fields[3]};
  placement->rcNormalPosition = RECT{fields[4], fields[5], fields[6], fields[7]};
  // SetWindowPlacement needs the length filled in, and the stored text does not hold it.
  placement->length = sizeof *placement;
  return TRUE;
}

void CMainFrame::WriteWindowPlacement(const WINDOWPLACEMENT* placement) {
  CString text;
  text.Format("%u,%u,%d,%d,%d,%d,%d,%d,%d,%d", placement->flags, placement->showCmd,
              static_cast<int>(placement->ptMinPosition.x),
              static_cast<int>(placement->ptMinPosition.y),
              static_cast<int>(placement->ptMaxPosition.x),
              static_cast<int>(placement->ptMaxPosition.y),
              static_cast<int>(placement->rcNormalPosition.left),
              static_cast<int>(placement->rcNormalPosition.top),
              static_cast<int>(placement->rcNormalPosition.right),
              static_cast<int>(placement->rcNormalPosition.bottom));
  if (CWinApp* app = AfxGetApp()) app->WriteProfileString(kSettingsSection, kPlacementEntry, text);
}

void CMainFrame::RestoreWindowPlacement(int nCmdShow) {
  WINDOWPLACEMENT placement = {};
  if (ReadWindowPlacement(&placement)) {
    // With SW_SHOWNORMAL a saved 3, SW_SHOWMAXIMIZED, stands and the window opens maximized.
    if (nCmdShow != SW_SHOWNORMAL) placement.showCmd = static_cast<UINT>(nCmdShow);
    ::SetWindowPlacement(m_hWnd, &placement);
    ShowWindow(static_cast<int>(placement.showCmd));
  } else {
    ShowWindow(nCmdShow);
  }
  // Comes last on both branches, because the panes are to be laid out in the window's restored
  // size.
  SetPaneSizes();
}

void CMainFrame::OnClose() {
  WINDOWPLACEMENT placement = {};
  placement.length = sizeof placement;
  // The placement is read before the base class handles the close, since that can destroy the
  // window behind m_hWnd. If the call fails, the earlier entry stays.
  if (::GetWindowPlacement(m_hWnd, &placement)) {
    placement.flags = 0;
    if (::IsZoomed(m_hWnd)) placement.flags |= WPF_RESTORETOMAXIMIZED;
    WriteWindowPlacement(&placement);
  }
  CFrameWnd::OnClose();
}

void CMainFrame::OnPaletteChanged(HWND pFocusWnd) {
  CFrameWnd::OnPaletteChanged(pFocusWnd);
  // A view without a document passes null on, and RealizePicturePalette then returns at once.
  if (CView* view = GetActiveView())
    RealizePicturePalette(static_cast<CMarqDoc*>(view->GetDocument()), this);
}

BOOL CMainFrame::OnQueryNewPalette() {
  CView* view = GetActiveView();
  if (!view) return FALSE;
  RealizePicturePalette(static_cast<CMarqDoc*>(view->GetDocument()), this);
  return TRUE;
}
