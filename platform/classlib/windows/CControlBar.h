#pragma once
#include "platform/classlib/windows/CWnd.h"
#include "platform/classlib/windows/ControlBarStyles.h"

class CFloatingBarWnd;
class CFrameWnd;

// A bar along one side of a frame: the tool bar or the status bar. The frame lays the bars out
// (RecalcLayout) and asks them at idle time to show their commands' states. A bar that may dock
// is dragged from a point that is not one of its items: let go over the frame's client area it
// docks on the nearest side, anywhere else it floats in a small window of its own there.
class CControlBar : public CWnd {
 public:
  DWORD GetBarStyle() const { return m_dwStyle; }
  // The side bits of the style are the frame's to set when it docks the bar.
  void SetBarStyle(DWORD style) {
    m_dwStyle = (m_dwStyle & CBRS_ALIGN_ANY) | (style & ~CBRS_ALIGN_ANY);
  }
  DWORD GetDockSide() const { return m_dwStyle & CBRS_ALIGN_ANY; }
  // The sides the user may drag the bar to; 0 keeps it where it is.
  void EnableDocking(DWORD sides) { m_dockSides = sides & CBRS_ALIGN_ANY; }
  DWORD GetDockingSides() const { return m_dockSides; }
  BOOL IsHorizontal() const { return (m_dwStyle & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0; }

  // Puts the bar on `side` and shapes it for that side.
  virtual void SetDockSide(DWORD side);
  // The bar's thickness across its side (its height on top or bottom, its width on the left or
  // right) and its natural length.
  virtual SIZE CalcFixedLayout() = 0;
  // The bar's size when it floats in a window whose client area is `width` wide (as wide as it
  // likes for LONG_MAX); a bar of the dynamic-size style takes the shape that fits.
  virtual SIZE CalcDynamicLayout(LONG width) {
    (void)width;
    const SIZE fixed = CalcFixedLayout();
    return IsHorizontal() ? SIZE{fixed.cy, fixed.cx} : fixed;
  }
  // The window the bar floats in, null while it is docked; the frame sets it.
  CFloatingBarWnd* GetFloatingWnd() const { return m_pFloatingWnd; }
  void SetFloatingWnd(CFloatingBarWnd* window) { m_pFloatingWnd = window; }
  BOOL IsFloating() const { return m_pFloatingWnd != nullptr; }
  virtual void OnUpdateCmdUI(CFrameWnd* target) = 0;

 protected:
  // The user drags the bar to another side of the frame from a point that is not a button.
  void BeginDrag();
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  // TRUE where a press starts a drag rather than reaching the bar's items.
  virtual BOOL IsDragPoint(POINT client) const {
    (void)client;
    return TRUE;
  }

  DWORD m_dwStyle = 0;
  DWORD m_dockSides = 0;

 private:
  BOOL m_bDragging = FALSE;
  POINT m_dragStart = {0, 0};  // where the press was, in the bar's client area
  CFloatingBarWnd* m_pFloatingWnd = nullptr;
};
