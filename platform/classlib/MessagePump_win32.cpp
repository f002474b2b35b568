/*
 * Drains the calling thread's queue and holds a WM_QUIT back until the loop has ended, because one
 * posted inside the loop would be fetched again at once and the loop would never finish.
 */
#include "platform/classlib/MessagePump.h"

#include <windows.h>

void PumpPendingMessages() {
  bool quitRequested = false;
  int exitCode = 0;
  MSG msg;
  while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      quitRequested = true;
      exitCode = static_cast<int>(msg.wParam);
      continue;
    }
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
  if (quitRequested) ::PostQuitMessage(exitCode);
}

uint32_t MessagePumpClock() { return ::GetTickCount(); }
