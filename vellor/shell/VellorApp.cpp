#include "vellor/shell/VellorApp.h"

#include "platform/classlib/FrameworkText.h"
#include "vellor/shell/MainFrame.h"

CVellorApp theApp;

BOOL CVellorApp::InitInstance() {
  auto* frame = new CMainFrame;
  if (!frame->Create(nullptr)) {
    delete frame;
    return FALSE;
  }
  m_pMainWnd = frame;
  frame->UpdateFrameTitle(FrameworkText::kUntitled);
  frame->ShowWindow(SW_SHOWNORMAL);
  frame->UpdateWindow();
  return TRUE;
}
