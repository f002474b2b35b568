#pragma once
// The grid's in-place edit box: a child window of the system class "Edit" whose procedure is
// replaced by ours. Tab and Enter post WM_COMMIT_EDIT to the grid's window and are consumed;
// every other message goes to the edit box's own procedure.
#include <windows.h>

// The grid's private message: store the edit box's text into the edited cell.
constexpr UINT WM_COMMIT_EDIT = WM_USER + 1;

class CCellEdit {
 public:
  CCellEdit() = default;
  ~CCellEdit();
  CCellEdit(const CCellEdit&) = delete;
  CCellEdit& operator=(const CCellEdit&) = delete;

  // Takes over the edit window's messages until the window is destroyed.
  bool SubclassWindow(HWND window);
  HWND Window() const { return m_hWnd; }

 private:
  static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void UnsubclassWindow();

  HWND m_hWnd = nullptr;
  WNDPROC m_previousProc = nullptr;
};
