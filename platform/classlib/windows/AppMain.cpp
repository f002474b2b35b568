// The entry point of a program built on the class library: its global application object
// is constructed before this runs.
#include "platform/classlib/windows/CWinApp.h"
#include "platform/classlib/windows/Win32UserInterface.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int showCommand) {
  // The user is reached through the system's windows from here on.
  static Win32UserInterface userInterface;
  InstallUserInterface(&userInterface);
  CWinApp* app = AfxGetApp();
  if (!app) return 1;
  app->m_hInstance = instance;
  app->m_commandLine = commandLine ? commandLine : "";
  app->m_nCmdShow = showCommand;
  app->InitApplicationNames();
  if (!app->InitInstance()) {
    if (app->m_pMainWnd) app->m_pMainWnd->DestroyWindow();
    return app->ExitInstance();
  }
  return app->Run();
}
