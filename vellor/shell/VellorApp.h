#pragma once
#include "platform/classlib/windows/CWinApp.h"

// The digitizer's application object.
class CVellorApp : public CWinApp {
 public:
  BOOL InitInstance() override;
};
