/*
 * Moves raw bytes to and from the Windows clipboard, and starts xclip to offer a file on the X11
 * clipboard. Put and Get open the clipboard for the object's own window and close it again before
 * they return, so the program under test can reach it between calls. The bytes travel in global
 * memory blocks, whose ownership passes to the system on a successful Put. OfferOnX11Clipboard
 * needs a Unix path for xclip and gets it from UnixPath.
 */
#include "tests/gui/ClipboardOwner.h"

#include <cstring>

ClipboardOwner::ClipboardOwner() {
  m_window = ::CreateWindowA("STATIC", "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
}

ClipboardOwner::~ClipboardOwner() { ::DestroyWindow(m_window); }

bool ClipboardOwner::Put(UINT format, const ClipboardBytes& bytes) {
  if (!::OpenClipboard(m_window)) return false;
  ::EmptyClipboard();
  bool put = true;
  if (!bytes.empty()) {
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(::GlobalLock(block), bytes.data(), bytes.size());
    ::GlobalUnlock(block);
    // Once this succeeds the system owns the block, so it is not freed here.
    put = ::SetClipboardData(format, block) != nullptr;
  }
  ::CloseClipboard();
  return put;
}

ClipboardBytes ClipboardOwner::Get(UINT format) {
  ClipboardBytes bytes;
  if (!::OpenClipboard(m_window)) return bytes;
  if (HGLOBAL block = ::GetClipboardData(format)) {
    const auto* data = static_cast<const unsigned char*>(::GlobalLock(block));
    // The block belongs to the clipboard, so its bytes are copied before the clipboard closes.
    // GlobalSize can exceed the size asked for at allocation.
    bytes.assign(data, data + ::GlobalSize(block));
    ::GlobalUnlock(block);
  }
  ::CloseClipboard();
  return bytes;
}

bool ClipboardOwner::Has(UINT format) { return ::IsClipboardFormatAvailable(format) != FALSE; }

std::string UnixPath(const std::string& path) {
  using Convert = char*(CDECL*)(const WCHAR*);
  const auto convert = reinterpret_cast<Convert>(reinterpret_cast<void*>(
      ::GetProcAddress(::GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
  // Only Wine's kernel32 exports this function; elsewhere the path comes back unchanged.
  if (!convert) return path;
  std::wstring wide(path.begin(), path.end());
  char* unix = convert(wide.c_str());
  if (!unix) return path;
  std::string result(unix);
  ::HeapFree(::GetProcessHeap(), 0, unix);
  return result;
}

bool OfferOnX11Clipboard(const std::string& path, const char* type) {
  // It writes nothing where the test's output goes.
  const std::string command = std::string("/usr/bin/xclip -selection clipboard -t ") + type +
                              " -quiet -loops 20 -i \"" + UnixPath(path) + "\"";
  // CreateProcess takes a writable buffer; the extra element is the terminating zero.
  std::vector<char> commandLine(command.c_str(), command.c_str() + command.size() + 1);
  SECURITY_ATTRIBUTES inheritable = {sizeof inheritable, nullptr, TRUE};
  HANDLE nothing =
      ::CreateFileA("NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    &inheritable, OPEN_EXISTING, 0, nullptr);
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = startup.hStdOutput = startup.hStdError = nothing;
  PROCESS_INFORMATION xclip = {};
  const BOOL started = ::CreateProcessA("Z:\\usr\\bin\\xclip", commandLine.data(), nullptr, nullptr,
                                        TRUE, 0, nullptr, nullptr, &startup, &xclip);
  ::CloseHandle(nothing);
  if (!started) return false;
  if (xclip.hThread) ::CloseHandle(xclip.hThread);
  if (xclip.hProcess) ::CloseHandle(xclip.hProcess);
  return true;
}
