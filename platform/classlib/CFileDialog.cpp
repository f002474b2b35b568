/*
 * Fills in the settings of a file dialog and runs it through the installed user interface, keeping
 * a chosen path only when the answer is IDOK.
 */
#include "platform/classlib/CFileDialog.h"

#include "platform/classlib/UserInterface.h"

CFileDialog::CFileDialog(BOOL openFileDialog, const char* defaultExt, const char* fileName,
                         DWORD flags, const char* filter, CCmdTarget* parent)
    : m_bOpenFileDialog(openFileDialog),
      m_strDefExt(defaultExt),
      m_strFileName(fileName),
      m_dwFlags(flags),
      m_strFilter(filter),
      m_pParentWnd(parent) {}

int RunFileDialog(CFileDialog& dialog) { return InstalledUserInterface().RunFileDialog(dialog); }

int CFileDialog::DoModal() {
  m_strPathName.Empty();
  const int result = RunFileDialog(*this);
  // Whatever the interface left here after another answer is dropped.
  if (result != IDOK) m_strPathName.Empty();
  return result;
}
