/*
 * Fills a global memory block with the text before opening the clipboard, so that a failure up to
 * then leaves the old contents alone.
 */
#include "vellor/shell/ClipboardText.h"

#include <cstring>

BOOL PutClipboardText(HWND owner, const char* text, size_t length) {
  // The extra zeroed byte ends the text: 5 bytes take a block of 6.
  HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<SIZE_T>(length) + 1);
  if (!block) return FALSE;
  void* bytes = ::GlobalLock(block);
  if (!bytes) {
    ::GlobalFree(block);
    return FALSE;
  }
  std::memcpy(bytes, text, length);
  ::GlobalUnlock(block);
  if (!::OpenClipboard(owner)) {
    ::GlobalFree(block);
    return FALSE;
  }
  ::EmptyClipboard();
  const BOOL taken = ::SetClipboardData(CF_TEXT, block) != nullptr;
  // After success the system owns the block; only a refused one is freed here.
  if (!taken) ::GlobalFree(block);
  ::CloseClipboard();
  return taken;
}
