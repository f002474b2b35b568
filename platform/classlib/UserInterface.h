#pragma once
// What portable code needs to reach the user: message boxes, the string table, the wait cursor.
// Which implementation answers is chosen when a program is linked: the system's windows
// (classlib_ui_win32), the scriptable double that host tests drive and inspect
// (classlib_ui_test, TestUserInterface.h), or standard error for the command-line program.
#include "platform/classlib/CString.h"
#include "platform/common/win32_base.h"

// Id of the string that names the application ("Vellor"): the title of its message boxes.
constexpr UINT kAppTitleStringId = 57344;

// A message box titled with the application's name, owned by its main window.
int AfxMessageBox(const char* text, UINT type = MB_OK, UINT helpId = 0);
// The same with the text of string `promptId`.
int AfxMessageBox(UINT promptId, UINT type = MB_OK, UINT helpId = static_cast<UINT>(-1));
// A message box with no owner window; a null caption gives the system's default one.
int OwnerlessMessageBox(const char* text, const char* caption, UINT type);

// The text of string `id` from the program's string table; FALSE (and empty) when it has none.
BOOL AfxLoadString(UINT id, CString& text);
CString AfxGetAppName();

// Shows the wait cursor for its lifetime; nests.
class CWaitCursor {
 public:
  CWaitCursor();
  ~CWaitCursor();
  CWaitCursor(const CWaitCursor&) = delete;
  CWaitCursor& operator=(const CWaitCursor&) = delete;
  // Puts the wait cursor back after something (a message box) changed it.
  void Restore();
};
