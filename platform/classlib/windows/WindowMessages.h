#pragma once
// Message-map entries for window messages, with the handler signatures of the class library.
#include "platform/classlib/MessageMap.h"

#define ON_WM_CREATE() \
  {WM_CREATE, 0, 0, VELLOR_HANDLER(return self->OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam));)},
#define ON_WM_CLOSE() {WM_CLOSE, 0, 0, VELLOR_HANDLER(self->OnClose(); return 0;)},
#define ON_WM_DESTROY() {WM_DESTROY, 0, 0, VELLOR_HANDLER(self->OnDestroy(); return 0;)},
#define ON_WM_PAINT() {WM_PAINT, 0, 0, VELLOR_HANDLER(self->OnPaint(); return 0;)},
#define ON_WM_SIZE() \
  {WM_SIZE, 0, 0, VELLOR_HANDLER(self->OnSize(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)); return 0;)},
