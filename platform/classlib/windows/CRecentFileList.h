#pragma once
#include <vector>

#include "platform/classlib/CString.h"
#include <windows.h>

class CMenuCmdUI;
class CWinApp;

// The most recently used files, most recent first, kept in one section of the settings store
// as "File1", "File2" ... and shown in the File menu in the place of the item with the first
// id ("Recent File", greyed while the list is empty).
class CRecentFileList {
 public:
  CRecentFileList(UINT firstId, const char* section, const char* entryFormat, int maxSize);

  int GetSize() const { return static_cast<int>(m_files.size()); }
  int GetMaxSize() const { return m_maxSize; }
  const CString& operator[](int index) const { return m_files[static_cast<size_t>(index)]; }

  // Puts the file (as a full path) at the top; the same file (in any letter case) does not
  // appear twice, and the oldest falls off.
  void Add(const char* path);
  void Remove(int index);

  void ReadList(const CWinApp& app);
  // Replaces the section with the list.
  void WriteList(CWinApp& app) const;
  // Rewrites the popup's items from the state's position on.
  void UpdateMenu(CMenuCmdUI& state);

 private:
  UINT m_firstId;
  CString m_section;
  CString m_entryFormat;
  int m_maxSize;
  std::vector<CString> m_files;
  CString m_placeholder;  // the menu's own text for the empty list
};
