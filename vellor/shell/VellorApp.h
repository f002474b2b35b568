#pragma once
#include "platform/classlib/windows/CWinApp.h"

// The digitizer's application object: it makes sure the grid component is registered, sets up
// the single-document template of CMarqDoc, CMainFrame and CMarqView, opens the session named
// on the command line and puts the main window where the user left it.
class CVellorApp : public CWinApp {
 public:
  BOOL InitInstance() override;
  // TRUE when the grid component is registered, or could be registered through its library.
  BOOL CheckGridComponent();

  void OnAppAbout();

 protected:
  DECLARE_MESSAGE_MAP()
};
