#pragma once
#include "platform/classlib/windows/CFrameWnd.h"

// The program's main window.
class CMainFrame : public CFrameWnd {};
