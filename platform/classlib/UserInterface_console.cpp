/*
 * Answers message boxes on standard error without waiting for anyone: Show prints the text, counts
 * it and picks a button from the box type. Strings come from a map, so ConsoleRegisterString has
 * to run before AfxLoadString can find one.
 */
#include <cstdio>
#include <map>
#include <string>

#include "platform/classlib/ConsoleUserInterface.h"
#include "platform/classlib/UserInterface.h"

namespace {

// Built on first use, so that static initialisers in other files can already register strings.
std::map<UINT, std::string>& Strings() {
  static std::map<UINT, std::string> strings;
  return strings;
}

int g_messageCount = 0;

int Show(const char* text, UINT type) {
  ++g_messageCount;
  std::fputs(text ? text : "", stderr);
  std::fputc('\n', stderr);
  std::fflush(stderr);
  // The mask drops the icon and default-button bits: MB_YESNO | MB_ICONQUESTION is 0x24, becomes 4
  // and answers IDNO.
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
    case MB_RETRYCANCEL:
    case MB_YESNOCANCEL: return IDCANCEL;
    case MB_YESNO: return IDNO;
    case MB_ABORTRETRYIGNORE: return IDABORT;
    default: return IDOK;
  }
}

}  // namespace

void ConsoleRegisterString(UINT id, const char* text) { Strings()[id] = text ? text : ""; }

int ConsoleMessageCount() { return g_messageCount; }

int AfxMessageBox(const char* text, UINT type, UINT) { return Show(text, type); }

int OwnerlessMessageBox(const char* text, const char* caption, UINT type) {
  (void)caption;
  return Show(text, type);
}

BOOL AfxLoadString(UINT id, CString& text) {
  auto it = Strings().find(id);
  if (it == Strings().end()) {
    text.Empty();
    return FALSE;
  }
  text = it->second.c_str();
  return TRUE;
}

CWaitCursor::CWaitCursor() {}
CWaitCursor::~CWaitCursor() {}
void CWaitCursor::Restore() {}
