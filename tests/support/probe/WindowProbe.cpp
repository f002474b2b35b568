// Loaded into the program under test: reports its main window's menus (with their enabled and
// checked states as the program sets them when a popup opens), tool bar and status bar, which
// another process cannot read itself. The report is a text file, one line per item:
//   popup|<index>|<text>
//   item|<popup>|<index>|<id>|<enabled>|<checked>|<text>      (id 0: separator)
//   button|<index>|<id>|<enabled>|<checked>|<tool tip>         (id 0: separator)
//   pane|<index>|<right edge>|<text>
// A tab in a text is written as \t.
// DropFile drops one file on the main window as the shell does: a WM_DROPFILES whose handle
// belongs to the program.
#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "tests/support/WindowProbeRequest.h"

namespace {

std::string Escaped(const char* text) {
  std::string out;
  for (const char* c = text; *c; ++c) {
    if (*c == '\t')
      out += "\\t";
    else
      out += *c;
  }
  return out;
}

void ReportMenus(FILE* out, HWND frame) {
  HMENU bar = ::GetMenu(frame);
  const int popups = bar ? ::GetMenuItemCount(bar) : 0;
  for (int i = 0; i < popups; ++i) {
    char text[256] = {};
    ::GetMenuStringA(bar, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
    std::fprintf(out, "popup|%d|%s\n", i, Escaped(text).c_str());
    HMENU popup = ::GetSubMenu(bar, i);
    if (!popup) continue;
    // What the program does when the user opens the popup.
    ::SendMessageA(frame, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), MAKELPARAM(i, FALSE));
    const int items = ::GetMenuItemCount(popup);
    for (int j = 0; j < items; ++j) {
      char itemText[256] = {};
      MENUITEMINFOA info = {};
      info.cbSize = sizeof info;
      info.fMask = MIIM_ID | MIIM_STATE | MIIM_FTYPE | MIIM_STRING;
      info.dwTypeData = itemText;
      info.cch = sizeof itemText;
      ::GetMenuItemInfoA(popup, static_cast<UINT>(j), TRUE, &info);
      const bool separator = (info.fType & MFT_SEPARATOR) != 0;
      std::fprintf(out, "item|%d|%d|%u|%d|%d|%s\n", i, j, separator ? 0u : info.wID,
                   (info.fState & MFS_GRAYED) ? 0 : 1, (info.fState & MFS_CHECKED) ? 1 : 0,
                   Escaped(itemText).c_str());
    }
  }
}

void ReportToolBar(FILE* out, HWND frame) {
  HWND toolBar = ::GetDlgItem(frame, 0xE800);
  if (!toolBar) return;
  HWND tips = reinterpret_cast<HWND>(::SendMessageA(toolBar, TB_GETTOOLTIPS, 0, 0));
  const int count = static_cast<int>(::SendMessageA(toolBar, TB_BUTTONCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    TBBUTTON button = {};
    ::SendMessageA(toolBar, TB_GETBUTTON, static_cast<WPARAM>(i),
                   reinterpret_cast<LPARAM>(&button));
    const bool separator = (button.fsStyle & TBSTYLE_SEP) != 0;
    std::string tip;
    if (!separator) {
      NMTTDISPINFOA request = {};
      request.hdr.hwndFrom = tips;
      request.hdr.idFrom = static_cast<UINT_PTR>(button.idCommand);
      request.hdr.code = TTN_GETDISPINFOA;
      ::SendMessageA(frame, WM_NOTIFY, static_cast<WPARAM>(button.idCommand),
                     reinterpret_cast<LPARAM>(&request));
      if (request.lpszText && !IS_INTRESOURCE(request.lpszText)) tip = request.lpszText;
    }
    std::fprintf(out, "button|%d|%d|%d|%d|%s\n", i, separator ? 0 : button.idCommand,
                 (button.fsState & TBSTATE_ENABLED) ? 1 : 0,
                 (button.fsState & TBSTATE_CHECKED) ? 1 : 0, Escaped(tip.c_str()).c_str());
  }
}

void ReportStatusBar(FILE* out, HWND frame) {
  HWND status = ::GetDlgItem(frame, 0xE801);
  if (!status) return;
  int edges[32] = {};
  const int parts =
      static_cast<int>(::SendMessageA(status, SB_GETPARTS, 32, reinterpret_cast<LPARAM>(edges)));
  for (int i = 0; i < parts; ++i) {
    char text[256] = {};
    ::SendMessageA(status, SB_GETTEXTA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    std::fprintf(out, "pane|%d|%d|%s\n", i, edges[i], Escaped(text).c_str());
  }
}

}  // namespace

extern "C" __declspec(dllexport) DWORD WINAPI ProbeWindows(void* parameter) {
  const auto* request = static_cast<const WindowProbeRequest*>(parameter);
  FILE* out = std::fopen(request->reportPath, "w");
  if (!out) return 1;
  const HWND frame = reinterpret_cast<HWND>(static_cast<UINT_PTR>(request->frame));
  ReportMenus(out, frame);
  ReportToolBar(out, frame);
  ReportStatusBar(out, frame);
  std::fclose(out);
  return 0;
}

// The colour map's progress windows the program opens, counted, and with `abort` each one's
// Abort button pressed as soon as it is there: the build's first message check then sees it.
namespace {

constexpr int kProgressAbortButton = 123;
HHOOK g_progressHook = nullptr;
LONG g_progressWindows = 0;
bool g_abortProgress = false;

LRESULT CALLBACK AfterWindowProcedure(int code, WPARAM wParam, LPARAM lParam) {
  const auto* message = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
  if (code == HC_ACTION && message->message == WM_INITDIALOG) {
    HWND abort = ::GetDlgItem(message->hwnd, kProgressAbortButton);
    if (abort) {
      ::InterlockedIncrement(&g_progressWindows);
      if (g_abortProgress)
        ::PostMessageA(message->hwnd, WM_COMMAND, MAKEWPARAM(kProgressAbortButton, BN_CLICKED),
                       reinterpret_cast<LPARAM>(abort));
    }
  }
  return ::CallNextHookEx(g_progressHook, code, wParam, lParam);
}

}  // namespace

extern "C" __declspec(dllexport) DWORD WINAPI WatchProgressWindows(void* parameter) {
  const auto* request = static_cast<const ProgressWatchRequest*>(parameter);
  const HWND frame = reinterpret_cast<HWND>(static_cast<UINT_PTR>(request->frame));
  if (g_progressHook) ::UnhookWindowsHookEx(g_progressHook);
  g_progressWindows = 0;
  g_abortProgress = request->abort != 0;
  HMODULE self = nullptr;
  ::GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                           GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&AfterWindowProcedure), &self);
  g_progressHook = ::SetWindowsHookExA(WH_CALLWNDPROCRET, &AfterWindowProcedure, self,
                                       ::GetWindowThreadProcessId(frame, nullptr));
  return g_progressHook ? 0 : 1;
}

extern "C" __declspec(dllexport) DWORD WINAPI ProgressWindowsSeen(void*) {
  return static_cast<DWORD>(g_progressWindows);
}

// Which cursor the program shows now: 1 for the system's cross, the resource id for one of the
// program's own cursors (112, 114), 0 for any other.
extern "C" __declspec(dllexport) DWORD WINAPI CurrentCursor(void*) {
  CURSORINFO info = {};
  info.cbSize = sizeof info;
  if (!::GetCursorInfo(&info) || !info.hCursor) return 0;
  if (info.hCursor == ::LoadCursor(nullptr, IDC_CROSS)) return 1;
  for (WORD id : {112, 114})
    if (info.hCursor == ::LoadCursorA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id))) return id;
  return 0;
}

extern "C" __declspec(dllexport) DWORD WINAPI DropFile(void* parameter) {
  const auto* request = static_cast<const WindowProbeRequest*>(parameter);
  const size_t length = std::strlen(request->dropPath);
  HGLOBAL drop = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DROPFILES) + length + 2);
  auto* files = drop ? static_cast<DROPFILES*>(::GlobalLock(drop)) : nullptr;
  if (!files) return 1;
  files->pFiles = sizeof(DROPFILES);
  std::memcpy(reinterpret_cast<char*>(files) + sizeof(DROPFILES), request->dropPath, length);
  ::GlobalUnlock(drop);
  const HWND frame = reinterpret_cast<HWND>(static_cast<UINT_PTR>(request->frame));
  return ::PostMessageA(frame, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0) ? 0 : 1;
}
