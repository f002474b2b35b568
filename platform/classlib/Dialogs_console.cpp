// The command-line program drives the document's operations directly and never shows a
// dialog: every dialog answers Cancel and no modeless window opens.
#include "platform/classlib/CDialog.h"
#include "platform/classlib/CFileDialog.h"

int RunModalDialog(CDialog& dialog) {
  (void)dialog;
  return IDCANCEL;
}

BOOL CreateModelessDialog(CDialog& dialog) {
  (void)dialog;
  return FALSE;
}

int RunFileDialog(CFileDialog& dialog) {
  (void)dialog;
  return IDCANCEL;
}
