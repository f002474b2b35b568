/*
 * Answers message boxes from their button set while counting them, and serves strings from the
 * table filled through RegisterString.
 */
#include "platform/classlib/ConsoleUserInterface.h"

#include <cstdio>

int ConsoleUserInterface::ShowMessageBox(const char* text, const char* caption, UINT type,
                                         bool owned) {
  (void)caption;
  (void)owned;
  ++m_messageCount;
  std::fputs(text ? text : "", stderr);
  std::fputc('\n', stderr);
  std::fflush(stderr);
  // Masking drops icon and default-button flags, so MB_YESNO | MB_ICONQUESTION still answers IDNO.
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
    case MB_RETRYCANCEL:
    case MB_YESNOCANCEL:
      return IDCANCEL;
    case MB_YESNO:
      return IDNO;
    case MB_ABORTRETRYIGNORE:
      return IDABORT;
    default:
      return IDOK;
  }
}

BOOL ConsoleUserInterface::FindString(UINT id, CString& text) {
  auto it = m_strings.find(id);
  if (it == m_strings.end()) {
    text.Empty();
    return FALSE;
  }
  // Copying through c_str() ends the text at its first '\0'.
  text = it->second.c_str();
  return TRUE;
}
