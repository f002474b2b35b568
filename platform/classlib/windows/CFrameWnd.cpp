#include "platform/classlib/windows/CFrameWnd.h"

#include "platform/classlib/UserInterface.h"
#include "platform/classlib/windows/CWinApp.h"
#include "platform/classlib/windows/WindowMessages.h"

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
  ON_WM_CLOSE()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

BOOL CFrameWnd::Create(const char* title, DWORD style) {
  return CreateEx(0, title, style, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                  nullptr, nullptr);
}

void CFrameWnd::UpdateFrameTitle(const char* documentName) {
  CString title(documentName);
  title += " - ";
  title += AfxGetAppName();
  SetWindowText(title);
}

void CFrameWnd::OnClose() { DestroyWindow(); }

void CFrameWnd::OnDestroy() {
  CWinApp* app = AfxGetApp();
  if (app && app->m_pMainWnd == this) ::PostQuitMessage(0);
}

void CFrameWnd::PostNcDestroy() {
  CWinApp* app = AfxGetApp();
  if (app && app->m_pMainWnd == this) app->m_pMainWnd = nullptr;
  delete this;
}
