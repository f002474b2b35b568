#pragma once
// What portable code needs to reach the user: message boxes, the string table, the wait cursor,
// the message pump of long operations and the windows of dialogs. A program installs the
// implementation that answers at start-up: the system's windows (Win32UserInterface), standard
// error for the command-line program (ConsoleUserInterface), or the scriptable double that the
// host tests drive and inspect.
#include <cstdint>

#include "platform/classlib/CString.h"
#include "platform/common/Win32Base.h"

class CDialog;
class CFileDialog;

// Id of the string that names the application ("Vellor"): the title of its message boxes.
constexpr UINT kAppTitleStringId = 57344;

class UserInterface {
 public:
  virtual ~UserInterface() = default;

  // A message box with `caption` (null: the system's default one), owned by the window the user
  // works in when `owned`; answers the button pressed.
  virtual int ShowMessageBox(const char* text, const char* caption, UINT type, bool owned) = 0;
  // The text of string `id` from the program's string table; FALSE (and empty) when it has none.
  virtual BOOL FindString(UINT id, CString& text) = 0;
  // The wait cursor; the calls nest.
  virtual void BeginWaitCursor() = 0;
  virtual void EndWaitCursor() = 0;
  virtual void RestoreWaitCursor() = 0;
  // Takes every message waiting in this thread's queue and dispatches it. A quit request is not
  // dispatched: once the queue is empty it is posted again with its exit code.
  virtual void PumpPendingMessages() = 0;
  // Milliseconds for spacing those pumps; the count wraps at 2^32, so only differences count.
  // Cheap to read.
  virtual uint32_t PumpClock() = 0;
  // Attaches a window to `dialog`, runs its HandleInitDialog and the dialog until the window
  // ends, detaches it and answers the result.
  virtual int RunModalDialog(CDialog& dialog) = 0;
  // Attaches a window and runs HandleInitDialog; FALSE when no window can be made.
  virtual BOOL CreateModelessDialog(CDialog& dialog) = 0;
  // Shows the file dialog, sets its m_strPathName on OK; IDOK or IDCANCEL.
  virtual int RunFileDialog(CFileDialog& dialog) = 0;
};

// Makes `ui` the one that answers from now on (null: none). The program keeps it alive.
void InstallUserInterface(UserInterface* ui);
// The installed user interface. Without one the program stops with a message saying so: a
// program that reaches the user must install one at start-up.
UserInterface& InstalledUserInterface();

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
