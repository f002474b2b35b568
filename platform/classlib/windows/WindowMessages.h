/*
 * Each macro builds one message-map entry: the message, an id range (0, 0 for the plain window
 * messages) and a handler that unpacks wParam and lParam into the arguments of a fixed-name member
 * of the window class. Handlers whose answer matters to the system return the member's result; the
 * others return 0. Each entry ends with its own comma, so entries are listed without separators.
 */
#pragma once
// Message-map entries for window messages, with the handler signatures of the class library.
#include <windowsx.h>

#include "platform/classlib/MessageMap.h"

class CWnd;

// The coordinates are sign-extended, as they can be negative while the mouse is captured: a low
// word of 0xFFFB gives -5, where LOWORD would give 65531.
#define VELLOR_MOUSE_POINT \
  POINT { GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam) }

// The result goes back to the system, where -1 makes the window's creation fail.
#define ON_WM_CREATE() \
  { \
    WM_CREATE, 0, 0, \
        VELLOR_HANDLER(return self->OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam));) \
  } \
  ,
#define ON_WM_CLOSE() \
  { WM_CLOSE, 0, 0, VELLOR_HANDLER(self->OnClose(); return 0;) } \
  ,
#define ON_WM_DESTROY() \
  { WM_DESTROY, 0, 0, VELLOR_HANDLER(self->OnDestroy(); return 0;) } \
  ,
// OnPaint must validate the window, as BeginPaint does, or WM_PAINT keeps coming.
#define ON_WM_PAINT() \
  { WM_PAINT, 0, 0, VELLOR_HANDLER(self->OnPaint(); return 0;) } \
  ,
// wParam tells the kind of sizing; the words of lParam are the client area's new width and height.
#define ON_WM_SIZE() \
  { \
    WM_SIZE, 0, 0, \
        VELLOR_HANDLER(self->OnSize(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)); \
                       return 0;) \
  } \
  ,
// Passes the scroll code and the 16-bit thumb position, which has meaning only for the thumb
// codes. The scroll bar's handle in lParam is not passed on.
#define ON_WM_HSCROLL() \
  { WM_HSCROLL, 0, 0, VELLOR_HANDLER(self->OnHScroll(LOWORD(wParam), HIWORD(wParam)); return 0;) } \
  ,
#define ON_WM_VSCROLL() \
  { WM_VSCROLL, 0, 0, VELLOR_HANDLER(self->OnVScroll(LOWORD(wParam), HIWORD(wParam)); return 0;) } \
  ,
// The result decides whether the window is activated and whether the click is discarded.
#define ON_WM_MOUSEACTIVATE() \
  { \
    WM_MOUSEACTIVATE, 0, 0, \
        VELLOR_HANDLER(return self->OnMouseActivate(reinterpret_cast<HWND>(wParam), \
                                                    LOWORD(lParam), HIWORD(lParam));) \
  } \
  ,
// A nonzero result ends the processing of the cursor; the words of lParam are the hit-test code
// and the mouse message.
#define ON_WM_SETCURSOR() \
  { \
    WM_SETCURSOR, 0, 0, \
        VELLOR_HANDLER(return self->OnSetCursor(reinterpret_cast<HWND>(wParam), LOWORD(lParam), \
                                                HIWORD(lParam));) \
  } \
  ,
#define ON_WM_LBUTTONDOWN() \
  { \
    WM_LBUTTONDOWN, 0, 0, \
        VELLOR_HANDLER(self->OnLButtonDown(static_cast<UINT>(wParam), VELLOR_MOUSE_POINT); \
                       return 0;) \
  } \
  ,
#define ON_WM_LBUTTONUP() \
  { \
    WM_LBUTTONUP, 0, 0, \
        VELLOR_HANDLER(self->OnLButtonUp(static_cast<UINT>(wParam), VELLOR_MOUSE_POINT); \
                       return 0;) \
  } \
  ,
#define ON_WM_RBUTTONDOWN() \
  { \
    WM_RBUTTONDOWN, 0, 0, \
        VELLOR_HANDLER(self->OnRButtonDown(static_cast<UINT>(wParam), VELLOR_MOUSE_POINT); \
                       return 0;) \
  } \
  ,
#define ON_WM_MOUSEMOVE() \
  { \
    WM_MOUSEMOVE, 0, 0, \
        VELLOR_HANDLER(self->OnMouseMove(static_cast<UINT>(wParam), VELLOR_MOUSE_POINT); \
                       return 0;) \
  } \
  ,
// lParam is the window gaining the capture, not the one losing it.
#define ON_WM_CAPTURECHANGED() \
  { \
    WM_CAPTURECHANGED, 0, 0, \
        VELLOR_HANDLER(self->OnCaptureChanged(reinterpret_cast<HWND>(lParam)); return 0;) \
  } \
  ,
// wParam is the window that changed the palette. A handler that realizes its own palette must
// first check that this is not its own window, or it would answer itself endlessly.
#define ON_WM_PALETTECHANGED() \
  { \
    WM_PALETTECHANGED, 0, 0, \
        VELLOR_HANDLER(self->OnPaletteChanged(reinterpret_cast<HWND>(wParam)); return 0;) \
  } \
  ,
// The handler has to release the drop handle with DragFinish.
#define ON_WM_DROPFILES() \
  { \
    WM_DROPFILES, 0, 0, \
        VELLOR_HANDLER(self->OnDropFiles(reinterpret_cast<HDROP>(wParam)); return 0;) \
  } \
  ,
#define ON_WM_QUERYNEWPALETTE() \
  { WM_QUERYNEWPALETTE, 0, 0, VELLOR_HANDLER(return self->OnQueryNewPalette();) } \
  ,
// The low word is the submenu's position in its parent, the high word whether it is the window
// menu.
#define ON_WM_INITMENUPOPUP() \
  { \
    WM_INITMENUPOPUP, 0, 0, \
        VELLOR_HANDLER(self->OnInitMenuPopup(reinterpret_cast<HMENU>(wParam), LOWORD(lParam), \
                                             HIWORD(lParam)); \
                       return 0;) \
  } \
  ,
// Flags of 0xFFFF with a null menu mean that the menu has closed.
#define ON_WM_MENUSELECT() \
  { \
    WM_MENUSELECT, 0, 0, \
        VELLOR_HANDLER( \
            self->OnMenuSelect(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HMENU>(lParam)); \
            return 0;) \
  } \
  ,
#define ON_WM_EXITMENULOOP() \
  { WM_EXITMENULOOP, 0, 0, VELLOR_HANDLER(self->OnExitMenuLoop(); return 0;) } \
  ,

// A command handler for a range of ids; the handler receives the id.
#define ON_COMMAND_RANGE(idFirst, idLast, memberFn) \
  { \
    WM_COMMAND, (idFirst), (idLast), \
        VELLOR_HANDLER(self->memberFn(static_cast<UINT>(wParam)); return 0;) \
  } \
  ,
