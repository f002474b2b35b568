// The stock control's window: its class, its procedure that hands messages to the control, and
// the stock paint and focus handling.
#include <cstdio>

#include "platform/component/ComModule.h"
#include "platform/component/StockControl.h"

namespace {

// The class is registered while at least one control window exists, so that no class is left
// behind pointing into an unloaded library.
LONG g_liveWindows = 0;

const char* StockClassName() {
  static char name[64] = {};
  if (!name[0]) {
    std::snprintf(name, sizeof name, "StockControl:%p",
                  static_cast<void*>(ComModule::Instance().Handle()));
  }
  return name;
}

}  // namespace

HWND StockControl::CreateControlWindow(HWND parent, const RECT& position) {
  return CreateStockWindow(parent, position, WS_CHILD | WS_VISIBLE, 0);
}

HWND StockControl::CreateStockWindow(HWND parent, const RECT& position, DWORD style,
                                     DWORD extendedStyle) {
  const HINSTANCE module = ComModule::Instance().Handle();
  if (g_liveWindows == 0) {
    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
    windowClass.lpfnWndProc = &StockControl::StockWindowProc;
    windowClass.hInstance = module;
    windowClass.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = StockClassName();
    if (!::RegisterClassExA(&windowClass) && ::GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
      return nullptr;
  }
  ++g_liveWindows;
  HWND window = ::CreateWindowExA(extendedStyle, StockClassName(), "", style, position.left,
                                  position.top, position.right - position.left,
                                  position.bottom - position.top, parent, nullptr, module, this);
  // On success the window's last message takes the count down again.
  if (!window && --g_liveWindows == 0) ::UnregisterClassA(StockClassName(), module);
  return window;
}

void StockControl::DestroyControlWindow() {
  if (m_hWnd) ::DestroyWindow(m_hWnd);
  m_hWnd = nullptr;
}

LRESULT CALLBACK StockControl::StockWindowProc(HWND window, UINT message, WPARAM wParam,
                                               LPARAM lParam) {
  StockControl* control =
      reinterpret_cast<StockControl*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
  if (message == WM_NCCREATE) {
    control = static_cast<StockControl*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
    ::SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(control));
    control->m_hWnd = window;
  }
  if (message == WM_NCDESTROY) {
    ::SetWindowLongPtrA(window, GWLP_USERDATA, 0);
    if (control && control->m_hWnd == window) control->m_hWnd = nullptr;
    const LRESULT result = ::DefWindowProcA(window, message, wParam, lParam);
    if (--g_liveWindows == 0) ::UnregisterClassA(StockClassName(), ComModule::Instance().Handle());
    return result;
  }
  // A click into the control makes it the container's active object, as taking the focus does.
  if (message == WM_MOUSEACTIVATE && control && control->m_inPlaceActive && !control->m_uiActive) {
    control->UIActivate();
  }
  LRESULT result = 0;
  if (control && control->ProcessWindowMessage(message, wParam, lParam, result)) return result;
  return ::DefWindowProcA(window, message, wParam, lParam);
}

bool StockControl::ProcessWindowMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                        LRESULT& result) {
  switch (message) {
    case WM_PAINT:
      result = OnPaint(wParam, lParam);
      return true;
    case WM_SETFOCUS:
      result = OnSetFocus(wParam, lParam);
      return true;
    case WM_KILLFOCUS:
      result = OnKillFocus(wParam, lParam);
      return true;
    default:
      return false;
  }
}

// The control draws its client rectangle on a context in plain pixels with origin 0.
LRESULT StockControl::OnPaint(WPARAM, LPARAM) {
  PAINTSTRUCT paint = {};
  HDC dc = ::BeginPaint(m_hWnd, &paint);
  if (!dc) return 0;
  DrawInfo info = {dc, {}};
  ::GetClientRect(m_hWnd, &info.bounds);
  const int saved = ::SaveDC(dc);
  ::SetMapMode(dc, MM_TEXT);
  ::SetWindowOrgEx(dc, 0, 0, nullptr);
  ::SetViewportOrgEx(dc, 0, 0, nullptr);
  OnDraw(info);
  ::RestoreDC(dc, saved);
  ::EndPaint(m_hWnd, &paint);
  return 0;
}

LRESULT StockControl::OnSetFocus(WPARAM, LPARAM) {
  if (!m_inPlaceActive || !m_clientSite) return 0;
  IOleControlSite* site = nullptr;
  if (SUCCEEDED(
          m_clientSite->QueryInterface(IID_IOleControlSite, reinterpret_cast<void**>(&site)))) {
    site->OnFocus(TRUE);
    site->Release();
  }
  // Taking the focus makes the control the container's active object.
  if (!m_uiActive) UIActivate();
  return 0;
}

LRESULT StockControl::OnKillFocus(WPARAM, LPARAM) {
  if (!m_inPlaceActive || !m_clientSite) return 0;
  IOleControlSite* site = nullptr;
  if (SUCCEEDED(
          m_clientSite->QueryInterface(IID_IOleControlSite, reinterpret_cast<void**>(&site)))) {
    site->OnFocus(FALSE);
    site->Release();
  }
  return 0;
}

void StockControl::FireViewChange() {
  if (m_inPlaceActive && m_hWnd) {
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    return;
  }
  if (!m_viewSink) return;
  m_viewSink->OnViewChange(DVASPECT_CONTENT, -1);
  if (m_viewFlags & ADVF_ONLYONCE) SetAdvise(0, 0, nullptr);
}
