// The picture view's digitizing modes and the cursor that shows each.
#include "platform/classlib/CCmdUI.h"
#include "vellor/document/CMarqDoc.h"
#include "vellor/resources/resource.h"
#include "vellor/shell/CMarqView.h"

BOOL CMarqView::OnSetCursor(HWND pWnd, UINT nHitTest, UINT message) {
  // Outside the client area the default procedure chooses the cursor, such as the sizing arrows on
  // a border.
  if (nHitTest != HTCLIENT)
    return static_cast<BOOL>(
        DefWindowProc(WM_SETCURSOR, reinterpret_cast<WPARAM>(pWnd), MAKELPARAM(nHitTest, message)));
  // A mode without a case keeps the null handle, and SetCursor with null removes the cursor from
  // the screen.
  HCURSOR cursor = nullptr;
  switch (m_mode) {
    case MODE_CENTROID:
      cursor = ::LoadCursorA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDC_CENTROID));
      break;
    case MODE_AUTOLINE:
      cursor = ::LoadCursorA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDC_AUTOLINE));
      break;
    case MODE_MANUAL:
      cursor = ::LoadCursor(nullptr, IDC_CROSS);
      break;
  }
  ::SetCursor(cursor);
  // TRUE ends the handling of the message, so the window class's cursor does not replace this one.
  return TRUE;
}

void CMarqView::OnModeManual() { m_mode = MODE_MANUAL; }

// The assisted modes work on the colour map. It is built here only when missing, and if that fails
// the pane stays in its former mode.
void CMarqView::ChooseAssistedMode(DigitizeMode mode) {
  if (m_mode == mode) return;
  CMarqDoc* document = GetDocument();
  if (document->HasColorMap() || document->EnsureAnalysisMaps()) m_mode = mode;
}

void CMarqView::OnModeCentroid() { ChooseAssistedMode(MODE_CENTROID); }

void CMarqView::OnModeAutoLine() { ChooseAssistedMode(MODE_AUTOLINE); }

// Shared by the three update handlers. Since each view has its own m_mode, the check can differ
// between panes.
void CMarqView::UpdateModeCommand(CCmdUI* pCmdUI, DigitizeMode mode) {
  pCmdUI->Enable(IsDigitizingReady());
  // The check shows the pane's mode even while the command is disabled.
  pCmdUI->SetCheck(m_mode == mode ? 1 : 0);
}

void CMarqView::OnUpdateModeManual(CCmdUI* pCmdUI) { UpdateModeCommand(pCmdUI, MODE_MANUAL); }

void CMarqView::OnUpdateModeCentroid(CCmdUI* pCmdUI) { UpdateModeCommand(pCmdUI, MODE_CENTROID); }

void CMarqView::OnUpdateModeAutoLine(CCmdUI* pCmdUI) { UpdateModeCommand(pCmdUI, MODE_AUTOLINE); }
