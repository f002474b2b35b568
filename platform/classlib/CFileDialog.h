#pragma once
// The system's Open and Save As file dialogs. The filter is "description|pattern|...|" with a
// second '|' at the end. The installed user interface answers: the system's dialogs, the
// command-line program's (which never asks), or the double of the host tests.
#include "platform/classlib/CString.h"
#include "platform/common/Win32Base.h"
#ifdef _WIN32
#include <commdlg.h>
#endif

class CCmdTarget;

class CFileDialog {
 public:
  CFileDialog(BOOL openFileDialog, const char* defaultExt = nullptr, const char* fileName = nullptr,
              DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, const char* filter = nullptr,
              CCmdTarget* parent = nullptr);
  virtual ~CFileDialog() = default;

  // IDOK when the user chose a file, IDCANCEL otherwise.
  virtual int DoModal();
  // The full path chosen.
  CString GetPathName() const { return m_strPathName; }

  BOOL m_bOpenFileDialog;
  CString m_strDefExt;    // without the point; empty for none
  CString m_strFileName;  // the initial file name
  DWORD m_dwFlags;
  CString m_strFilter;
  CCmdTarget* m_pParentWnd;
  CString m_strPathName;  // set by the window side on OK
};

// The installed user interface's dialog for `dialog` (UserInterface::RunFileDialog): sets
// m_strPathName on OK.
int RunFileDialog(CFileDialog& dialog);
