#pragma once
// Text on the clipboard as CF_TEXT, for a spreadsheet or an editor.
#include <windows.h>

#include <cstddef>

// A zero-terminated copy of the `length` bytes goes to the clipboard, which `owner` opens;
// FALSE, with the clipboard as it was, when memory or the clipboard cannot be had.
BOOL PutClipboardText(HWND owner, const char* text, size_t length);
