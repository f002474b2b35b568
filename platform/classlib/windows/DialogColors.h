#pragma once
#include <windows.h>

// From now on every dialog box of this thread, message boxes and the system's common dialogs
// included, paints its background and its static texts in these colours (edit fields keep
// their own). Calling it again changes the colours.
void InstallDialogColors(COLORREF background, COLORREF text);
