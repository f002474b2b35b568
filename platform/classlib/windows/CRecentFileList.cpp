/*
 * Keeps the recent files in memory and copies them to and from the settings and the menu. Paths
 * are made absolute on entry so that duplicates can be found by comparing text. Stored entries and
 * menu labels count from 1, while the list and the command ids count from 0.
 */
#include "platform/classlib/windows/CRecentFileList.h"

#include "platform/classlib/windows/CMenuCmdUI.h"
#include "platform/classlib/windows/CWinApp.h"

namespace {

CString FullPath(const char* path) {
  char full[MAX_PATH];
  char* name = nullptr;
  const DWORD length = ::GetFullPathNameA(path, MAX_PATH, full, &name);
  // A result of MAX_PATH or more is the size needed, with nothing usable in the buffer; the path
  // is then kept as given.
  if (length == 0 || length >= MAX_PATH) return CString(path);
  return CString(full);
}

// A menu item shows '&' as the underline of the next letter; a file name keeps its own.
CString MenuText(int number, const CString& path) {
  CString text;
  // Item 1 for "A&B.txt" becomes "&1 A&&B.txt", so the digit is the access key.
  text.Format("&%d ", number);
  for (int i = 0; i < path.GetLength(); ++i) {
    if (path[i] == '&') text += '&';
    text += path[i];
  }
  return text;
}

}  // namespace

CRecentFileList::CRecentFileList(UINT firstId, const char* section, const char* entryFormat,
                                 int maxSize)
    : m_firstId(firstId), m_section(section), m_entryFormat(entryFormat), m_maxSize(maxSize) {}

void CRecentFileList::Add(const char* path) {
  if (!path || !*path) return;
  const CString full = FullPath(path);
  // The old entry goes before the new one is inserted, so reopening a listed file pushes no other
  // file out.
  for (size_t i = 0; i < m_files.size(); ++i) {
    if (m_files[i].CompareNoCase(full) == 0) {
      m_files.erase(m_files.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
  }
  m_files.insert(m_files.begin(), full);
  if (GetSize() > m_maxSize) m_files.resize(static_cast<size_t>(m_maxSize));
}

void CRecentFileList::Remove(int index) {
  if (index < 0 || index >= GetSize()) return;
  m_files.erase(m_files.begin() + index);
}

void CRecentFileList::ReadList(const CWinApp& app) {
  m_files.clear();
  for (int i = 1; i <= m_maxSize; ++i) {
    CString entry;
    entry.Format(m_entryFormat, i);
    const CString path = app.GetProfileString(m_section, entry);
    // Gaps are closed up: with entries 1 and 3 present, the files get indexes 0 and 1.
    if (!path.IsEmpty()) m_files.push_back(path);
  }
}

void CRecentFileList::WriteList(CWinApp& app) const {
  // The section is cleared first, or a shorter list would leave old higher numbers behind.
  app.WriteProfileString(m_section, nullptr, nullptr);
  for (int i = 0; i < GetSize(); ++i) {
    CString entry;
    entry.Format(m_entryFormat, i + 1);
    app.WriteProfileString(m_section, entry, m_files[static_cast<size_t>(i)]);
  }
}

void CRecentFileList::UpdateMenu(CMenuCmdUI& state) {
  HMENU menu = state.m_hMenu;
  const UINT first = state.m_nIndex;
  // The text must be read before the item is deleted below, and is read once, while the item still
  // has its original label.
  if (m_placeholder.IsEmpty()) {
    char text[256] = {};
    ::GetMenuStringA(menu, first, text, sizeof text, MF_BYPOSITION);
    m_placeholder = text;
  }
  for (int i = 0; i < m_maxSize; ++i)
    ::DeleteMenu(menu, m_firstId + static_cast<UINT>(i), MF_BYCOMMAND);

  if (m_files.empty()) {
    ::InsertMenuA(menu, first, MF_BYPOSITION | MF_STRING, m_firstId, m_placeholder);
    state.m_nIndex = first;
    state.Enable(FALSE);
    return;
  }
  for (int i = 0; i < GetSize(); ++i) {
    ::InsertMenuA(menu, first + static_cast<UINT>(i), MF_BYPOSITION | MF_STRING,
                  m_firstId + static_cast<UINT>(i),
                  MenuText(i + 1, m_files[static_cast<size_t>(i)]));
  }
  // With first = 5 and three files the items are 5, 6 and 7, and the index ends at 7. Enable then
  // acts on that last item.
  state.m_nIndex = first + static_cast<UINT>(GetSize()) - 1;
  state.Enable(TRUE);
}
