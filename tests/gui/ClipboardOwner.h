#pragma once
// The test's side of the clipboard: its own window that puts and reads formats, and pictures
// offered on the X11 clipboard by another program, as a user's other programs do.
#include <windows.h>

#include <string>
#include <vector>

using ClipboardBytes = std::vector<unsigned char>;

class ClipboardOwner {
 public:
  ClipboardOwner();
  ~ClipboardOwner();
  ClipboardOwner(const ClipboardOwner&) = delete;
  ClipboardOwner& operator=(const ClipboardOwner&) = delete;

  // Empties the clipboard, then puts the bytes on it in `format` (nothing for an empty list).
  bool Put(UINT format, const ClipboardBytes& bytes);
  ClipboardBytes Get(UINT format);
  bool Has(UINT format);

 private:
  HWND m_window;
};

// Where Wine keeps a Windows path on the Unix side.
std::string UnixPath(const std::string& path);

// Starts xclip offering the file as `type` on the X11 clipboard until it has served a few
// requests or another program takes the clipboard (Wine's handle of a Unix process cannot be
// waited for: taking the clipboard is how a test ends it). FALSE when it cannot be started.
bool OfferOnX11Clipboard(const std::string& path, const char* type);
