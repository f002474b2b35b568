// The window side of the file dialogs: the system's Open and Save As.
#include <windows.h>
#include <commdlg.h>

#include <vector>

#include "platform/classlib/CFileDialog.h"
#include "platform/classlib/windows/CDialogBoxWindow.h"
#include "platform/classlib/windows/Win32UserInterface.h"

// Cancelling and a failure of the system dialog both give IDCANCEL and leave m_strPathName as it
// was.
int Win32UserInterface::RunFileDialog(CFileDialog& dialog) {
  // "description|pattern|...||" becomes the system's "description\0pattern\0...\0\0".
  std::vector<char> filter(dialog.m_strFilter.GetString(),
                           dialog.m_strFilter.GetString() + dialog.m_strFilter.GetLength());
  for (char& c : filter)
    if (c == '|') c = '\0';
  // The copied range leaves out the string's own terminator. Two nulls are added so that the list
  // ends properly even when the filter lacks its closing "||".
  filter.push_back('\0');
  filter.push_back('\0');

  // The buffer carries the proposed name in and the chosen path out. A longer proposal is cut to
  // 4095 characters and a terminator.
  std::vector<char> file(4096, '\0');
  lstrcpynA(file.data(), dialog.m_strFileName, static_cast<int>(file.size()));

  OPENFILENAMEA ofn = {};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = DialogOwnerOf(dialog.m_pParentWnd);
  ofn.lpstrFilter = dialog.m_strFilter.IsEmpty() ? nullptr : filter.data();
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = file.data();
  ofn.nMaxFile = static_cast<DWORD>(file.size());
  // With a null extension the system appends none to a name typed without one.
  ofn.lpstrDefExt = dialog.m_strDefExt.IsEmpty() ? nullptr : dialog.m_strDefExt.GetString();
  ofn.Flags = dialog.m_dwFlags | OFN_EXPLORER;
  const BOOL chosen =
      dialog.m_bOpenFileDialog ? ::GetOpenFileNameA(&ofn) : ::GetSaveFileNameA(&ofn);
  if (!chosen) return IDCANCEL;
  dialog.m_strPathName = file.data();
  return IDOK;
}
