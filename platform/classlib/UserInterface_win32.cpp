#include <vector>

#include "platform/classlib/UserInterface.h"

namespace {
int g_waitDepth = 0;
HCURSOR g_cursorBeforeWait = nullptr;
}  // namespace

int AfxMessageBox(const char* text, UINT type, UINT) {
  // Owned by whatever our thread has active (the frame or an open dialog), so it is modal to it.
  return ::MessageBoxA(::GetActiveWindow(), text, AfxGetAppName(), type);
}

int OwnerlessMessageBox(const char* text, const char* caption, UINT type) {
  return ::MessageBoxA(nullptr, text, caption, type);
}

BOOL AfxLoadString(UINT id, CString& text) {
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

CWaitCursor::CWaitCursor() {
  if (g_waitDepth++ == 0) g_cursorBeforeWait = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
  else Restore();
}

CWaitCursor::~CWaitCursor() {
  if (--g_waitDepth == 0) ::SetCursor(g_cursorBeforeWait);
}

void CWaitCursor::Restore() { ::SetCursor(::LoadCursor(nullptr, IDC_WAIT)); }
