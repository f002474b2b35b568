#include "platform/classlib/windows/CWnd.h"

#include <vector>

namespace {
const char kWindowClassName[] = "VellorWindow";
}

CWnd::~CWnd() {
  if (m_hWnd) {
    ::SetWindowLongPtrA(m_hWnd, GWLP_USERDATA, 0);
    ::DestroyWindow(m_hWnd);
  }
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd) {
  if (!hWnd) return nullptr;
  return reinterpret_cast<CWnd*>(::GetWindowLongPtrA(hWnd, GWLP_USERDATA));
}

const char* CWnd::RegisteredClassName() {
  static ATOM atom = 0;
  if (!atom) {
    WNDCLASSA wc = {};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &CWnd::StaticWindowProc;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = kWindowClassName;
    atom = ::RegisterClassA(&wc);
  }
  return kWindowClassName;
}

BOOL CWnd::CreateEx(DWORD exStyle, const char* title, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU menu) {
  HWND created = ::CreateWindowExA(exStyle, RegisteredClassName(), title, style, x, y, width,
                                   height, parent, menu, ::GetModuleHandleA(nullptr), this);
  return created != nullptr;
}

BOOL CWnd::DestroyWindow() { return m_hWnd ? ::DestroyWindow(m_hWnd) : FALSE; }

CString CWnd::GetWindowText() const {
  const int length = ::GetWindowTextLengthA(m_hWnd);
  std::vector<char> buffer(static_cast<size_t>(length) + 1);
  ::GetWindowTextA(m_hWnd, buffer.data(), length + 1);
  return CString(buffer.data());
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  const UINT commandId = message == WM_COMMAND ? LOWORD(wParam) : 0;
  if (DispatchMessageMap(message, commandId, wParam, lParam, result)) return result;
  return DefWindowProc(message, wParam, lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

LRESULT CALLBACK CWnd::StaticWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* wnd = FromHandlePermanent(hWnd);
  if (!wnd && message == WM_NCCREATE) {
    wnd = static_cast<CWnd*>(reinterpret_cast<LPCREATESTRUCTA>(lParam)->lpCreateParams);
    wnd->m_hWnd = hWnd;
    ::SetWindowLongPtrA(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(wnd));
  }
  // Messages that come before WM_NCCREATE (WM_GETMINMAXINFO) have no object yet.
  if (!wnd) return ::DefWindowProcA(hWnd, message, wParam, lParam);

  const LRESULT result = wnd->WindowProc(message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    ::SetWindowLongPtrA(hWnd, GWLP_USERDATA, 0);
    wnd->m_hWnd = nullptr;
    wnd->PostNcDestroy();
  }
  return result;
}
