#pragma once
#include "platform/classlib/CString.h"
#include "platform/classlib/CCmdTarget.h"

// A window of ours: the object lives as long as its HWND and receives its messages through the
// message map; what no map handles goes to the default window procedure.
class CWnd : public CCmdTarget {
 public:
  CWnd() = default;
  ~CWnd() override;
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  HWND GetSafeHwnd() const { return m_hWnd; }
  static CWnd* FromHandlePermanent(HWND hWnd);

  BOOL CreateEx(DWORD exStyle, const char* title, DWORD style, int x, int y, int width,
                int height, HWND parent, HMENU menu);
  BOOL DestroyWindow();
  BOOL ShowWindow(int showCommand) { return ::ShowWindow(m_hWnd, showCommand); }
  void UpdateWindow() { ::UpdateWindow(m_hWnd); }
  void SetWindowText(const char* text) { ::SetWindowTextA(m_hWnd, text); }
  CString GetWindowText() const;

  HWND m_hWnd = nullptr;

 protected:
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // After the last message of the window; frames delete themselves here.
  virtual void PostNcDestroy() {}

  // The class name every window of ours is registered under, one per class style.
  static const char* RegisteredClassName();

 private:
  static LRESULT CALLBACK StaticWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
};
