#pragma once
// The size in pixels of a dialog template of a module: its size in dialog units converted with
// the template's own font, as the dialog manager converts it.
#include <windows.h>

bool DialogTemplateSize(HINSTANCE module, UINT dialogId, SIZE* size);
