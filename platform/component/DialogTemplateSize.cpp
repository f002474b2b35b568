/*
 * Works out a dialog's size in pixels from its template resource, without creating the dialog. The
 * header reader takes the size in dialog units and the font from the packed words; the font is
 * then measured on the screen's device context to scale those units.
 */
#include "platform/component/DialogTemplateSize.h"

#include <cstddef>
#include <cwchar>
#include <string>

namespace {

// A template read from the resource, which is ours: menu, class and title are skipped and the
// font's size and face name taken.
struct TemplateHeader {
  DWORD style = 0;
  short cx = 0;
  short cy = 0;
  WORD pointSize = 0;
  std::wstring face;
};

// A field is either 0xFFFF and one ordinal word, or zero-terminated text; an empty field is a
// single zero word. The result points just past it.
const WORD* SkipNameOrOrdinal(const WORD* p) {
  if (*p == 0xFFFF) return p + 2;
  while (*p) ++p;
  return p + 1;
}

bool ReadHeader(const WORD* p, size_t words, TemplateHeader* header) {
  if (words < 13) return false;
  // An extended template opens with version 1 and the signature 0xFFFF, and has a help id before
  // its styles, hence the different offsets.
  const bool extended = p[0] == 1 && p[1] == 0xFFFF;
  if (extended) {
    header->style = static_cast<DWORD>(p[6]) | static_cast<DWORD>(p[7]) << 16;
    header->cx = static_cast<short>(p[11]);
    header->cy = static_cast<short>(p[12]);
    p += 13;
  } else {
    header->style = static_cast<DWORD>(p[0]) | static_cast<DWORD>(p[1]) << 16;
    header->cx = static_cast<short>(p[7]);
    header->cy = static_cast<short>(p[8]);
    p += 9;
  }
  p = SkipNameOrOrdinal(p);  // menu
  p = SkipNameOrOrdinal(p);  // class
  p = SkipNameOrOrdinal(p);  // title
  // Without this style the template has no font fields; the point size stays 0 and the system font
  // is measured.
  if (header->style & DS_SETFONT) {
    header->pointSize = *p++;
    if (extended) p += 2;  // weight, italic and character set
    header->face = reinterpret_cast<const wchar_t*>(p);
  }
  return true;
}

}  // namespace

bool DialogTemplateSize(HINSTANCE module, UINT dialogId, SIZE* size) {
  HRSRC resource =
      ::FindResourceW(module, MAKEINTRESOURCEW(dialogId), reinterpret_cast<LPCWSTR>(RT_DIALOG));
  HGLOBAL loaded = resource ? ::LoadResource(module, resource) : nullptr;
  const WORD* words = loaded ? static_cast<const WORD*>(::LockResource(loaded)) : nullptr;
  TemplateHeader header;
  if (!words || !ReadHeader(words, ::SizeofResource(module, resource) / sizeof(WORD), &header))
    return false;

  HDC dc = ::GetDC(nullptr);
  HFONT font = nullptr;
  if (header.pointSize) {
    LOGFONTW logFont = {};
    // A negative height asks for character height without internal leading: 9 points at 96 dpi
    // give -12.
    logFont.lfHeight = -::MulDiv(header.pointSize, ::GetDeviceCaps(dc, LOGPIXELSY), 72);
    logFont.lfWeight = FW_NORMAL;
    logFont.lfCharSet = DEFAULT_CHARSET;
    // The structure was zeroed, so copying at most 31 characters leaves the name terminated.
    std::wcsncpy(logFont.lfFaceName, header.face.c_str(), LF_FACESIZE - 1);
    font = ::CreateFontIndirectW(&logFont);
  }
  HGDIOBJ previous =
      ::SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : ::GetStockObject(SYSTEM_FONT));
  // The dialog manager's base units: the average width of the letters and the font's height.
  static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  SIZE letters = {};
  ::GetTextExtentPoint32A(dc, kLetters, 52, &letters);
  TEXTMETRICA metrics = {};
  ::GetTextMetricsA(dc, &metrics);
  ::SelectObject(dc, previous);
  if (font) ::DeleteObject(font);
  ::ReleaseDC(nullptr, dc);

  // Rounds the average of the 52 letters: a width of 312 gives (12 + 1) / 2 = 6.
  const int baseX = (letters.cx / 26 + 1) / 2;
  const int baseY = metrics.tmHeight;
  // A unit is a quarter of the base width and an eighth of the base height: with bases 6 and 13,
  // 200 by 100 units become 300 by 163 pixels.
  size->cx = ::MulDiv(header.cx, baseX, 4);
  size->cy = ::MulDiv(header.cy, baseY, 8);
  return true;
}
