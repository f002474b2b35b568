#pragma once
// Modal dialogs whose template names control objects: the objects are made and loaded before
// the dialog window, activated inside it before the dialog's OnInitDialog, given the keys typed
// into them before the dialog manager sees them, and closed before the window goes. When an
// object cannot be made, the dialog does not open and the answer is -1.
#include "platform/classlib/CDialog.h"

int RunControlHostingDialog(CDialog& dialog);
