#pragma once
// Data exchange with the windows of a dialog's controls: a window object bound to a control.
#include <windows.h>

#include "platform/classlib/CDataExchange.h"

class CDialog;
class CWnd;

// The dialog's window while it is open, else null.
HWND DialogWindowOf(const CDialog* dialog);

// Binds `control` to the dialog's control `id` (once; later exchanges leave it bound). A
// missing control fails the exchange.
void DDX_Control(CDataExchange* pDX, int id, CWnd& control);