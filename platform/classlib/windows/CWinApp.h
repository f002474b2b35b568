#pragma once
#include "platform/classlib/windows/CWnd.h"

// The program's one application object: start-up hook, message loop, exit hook.
class CWinApp : public CCmdTarget {
 public:
  CWinApp();
  ~CWinApp() override;

  virtual BOOL InitInstance() { return TRUE; }
  virtual int Run();
  virtual int ExitInstance() { return m_exitCode; }

  HINSTANCE m_hInstance = nullptr;
  CString m_commandLine;
  int m_nCmdShow = SW_SHOWNORMAL;
  CWnd* m_pMainWnd = nullptr;

 protected:
  int m_exitCode = 0;
};

CWinApp* AfxGetApp();
