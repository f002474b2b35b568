/*
 * Colours dialogs by watching window creation on the calling thread. The hook replaces each new
 * dialog's window procedure and keeps the old one in a window property; the replacement answers
 * the colour messages from the shared brush and colours and passes the rest on.
 */
#include "platform/classlib/windows/DialogColors.h"

namespace {

const char kPreviousProcedure[] = "VellorDialogColors";

HHOOK g_hook = nullptr;
HBRUSH g_background = nullptr;
COLORREF g_backgroundColor = RGB(192, 192, 192);
COLORREF g_textColor = RGB(0, 0, 0);

LRESULT CALLBACK ColoredDialogProcedure(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto previous = reinterpret_cast<WNDPROC>(::GetPropA(hWnd, kPreviousProcedure));
  switch (message) {
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORMSGBOX: {
      HDC dc = reinterpret_cast<HDC>(wParam);
      ::SetBkColor(dc, g_backgroundColor);
      ::SetTextColor(dc, g_textColor);
      // The brush fills the background while SetBkColor covers the area behind the letters, so
      // both must have the same colour. The brush stays ours and is reused for later messages.
      return reinterpret_cast<LRESULT>(g_background);
    }
    // The old procedure was read before the property goes, so it can still receive this last
    // message below.
    case WM_NCDESTROY:
      ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
      ::RemovePropA(hWnd, kPreviousProcedure);
      break;
    default:
      break;
  }
  return ::CallWindowProcA(previous, hWnd, message, wParam, lParam);
}

// Every dialog window is taken over as it is created, before its first message.
LRESULT CALLBACK WatchDialogCreation(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND) {
    const HWND hWnd = reinterpret_cast<HWND>(wParam);
    char className[16] = {};
    ::GetClassNameA(hWnd, className, sizeof className);
    // Without the property check a second takeover would store ColoredDialogProcedure as its own
    // predecessor, and it would call itself without end.
    if (lstrcmpA(className, "#32770") == 0 && !::GetPropA(hWnd, kPreviousProcedure)) {
      const LONG_PTR previous = ::SetWindowLongPtrA(
          hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ColoredDialogProcedure));
      ::SetPropA(hWnd, kPreviousProcedure, reinterpret_cast<HANDLE>(previous));
    }
  }
  return ::CallNextHookEx(g_hook, code, wParam, lParam);
}

}  // namespace

void InstallDialogColors(COLORREF background, COLORREF text) {
  g_backgroundColor = background;
  g_textColor = text;
  if (g_background) ::DeleteObject(g_background);
  g_background = ::CreateSolidBrush(background);
  // One hook serves all later calls, which only replace the colours and the brush.
  if (!g_hook)
    g_hook = ::SetWindowsHookExA(WH_CBT, &WatchDialogCreation, nullptr, ::GetCurrentThreadId());
}
