#include "platform/classlib/windows/Win32UserInterface.h"

#include <vector>

int Win32UserInterface::ShowMessageBox(const char* text, const char* caption, UINT type,
                                       bool owned) {
  // Owned by whatever our thread has active (the frame or an open dialog), so it is modal to it.
  return ::MessageBoxA(owned ? ::GetActiveWindow() : nullptr, text, caption, type);
}

BOOL Win32UserInterface::FindString(UINT id, CString& text) {
  std::vector<char> buffer(256);
  for (;;) {
    const int length = ::LoadStringA(::GetModuleHandleA(nullptr), id, buffer.data(),
                                     static_cast<int>(buffer.size()));
    if (length <= 0) {
      text.Empty();
      return FALSE;
    }
    // A string that fills the buffer may have been cut: try again with more room.
    if (length < static_cast<int>(buffer.size()) - 1) {
      text = CString(buffer.data(), length);
      return TRUE;
    }
    buffer.resize(buffer.size() * 4);
  }
}

void Win32UserInterface::BeginWaitCursor() {
  if (m_waitDepth++ == 0)
    m_cursorBeforeWait = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
  else
    RestoreWaitCursor();
}

void Win32UserInterface::EndWaitCursor() {
  if (--m_waitDepth == 0) ::SetCursor(m_cursorBeforeWait);
}

void Win32UserInterface::RestoreWaitCursor() { ::SetCursor(::LoadCursor(nullptr, IDC_WAIT)); }

uint32_t Win32UserInterface::PumpClock() { return ::GetTickCount(); }

void Win32UserInterface::PumpPendingMessages() {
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
