// The four most recent files: kept in order, written at exit, read at the next start, shown in
// the File menu.
#include <gtest/gtest.h>

#include <string>

#include "platform/classlib/windows/CMenuCmdUI.h"
#include "platform/classlib/windows/CRecentFileList.h"
#include "platform/classlib/windows/FrameworkIds.h"
#include "tests/wine/shell/TestApplication.h"

namespace {

std::string MenuItemText(HMENU menu, UINT position) {
  char text[256] = {};
  ::GetMenuStringA(menu, position, text, sizeof text, MF_BYPOSITION);
  return text;
}

}  // namespace

// Adding five paths to a list of four drops the oldest: after a, b, c, d and e the order is e, d,
// c, b, and a is gone.
TEST(RecentFileList, NewestFirstWithoutRepeatsAndAtMostFour) {
  // The arguments are the command id of the first file item, the profile section, the pattern of
  // the entry names and the capacity. The pattern is numbered from 1, so the newest path is stored
  // as File1.
  CRecentFileList list(ID_FILE_MRU_FILE1, "Recent File List", "File%d", 4);
  for (const char* path : {"C:\\a.vlr", "C:\\b.vlr", "C:\\c.vlr", "C:\\d.vlr", "C:\\e.vlr"})
    list.Add(path);
  ASSERT_EQ(list.GetSize(), 4);
  EXPECT_EQ(std::string(list[0]), "C:\\e.vlr");
  EXPECT_EQ(std::string(list[3]), "C:\\b.vlr");
  // Opening a listed file again, in another letter case, moves it up.
  list.Add("c:\\C.VLR");
  ASSERT_EQ(list.GetSize(), 4);
  // The new spelling replaces the old one. From e, d, c, b the entry moves from index 2 to the
  // front, giving C, e, d, b; only the entries above its old place shift down.
  EXPECT_EQ(std::string(list[0]), "c:\\C.VLR");
  EXPECT_EQ(std::string(list[1]), "C:\\e.vlr");
  EXPECT_EQ(std::string(list[3]), "C:\\b.vlr");
}

TEST(RecentFileList, WrittenListIsReadBackAndReplacesTheOldOne) {
  TestApplication app;
  // The two files written below fill only File1 and File2, so this entry goes away only if
  // WriteList also clears the slots it has no path for.
  app.WriteProfileString("Recent File List", "File4", "C:\\stale.vlr");
  CRecentFileList written(ID_FILE_MRU_FILE1, "Recent File List", "File%d", 4);
  written.Add("C:\\first.vlr");
  written.Add("C:\\second.vlr");
  written.WriteList(app);
  EXPECT_EQ(std::string(app.GetProfileString("Recent File List", "File1")), "C:\\second.vlr");
  EXPECT_EQ(std::string(app.GetProfileString("Recent File List", "File2")), "C:\\first.vlr");
  EXPECT_EQ(std::string(app.GetProfileString("Recent File List", "File4", "none")), "none");

  CRecentFileList read(ID_FILE_MRU_FILE1, "Recent File List", "File%d", 4);
  read.ReadList(app);
  // Slots without an entry add nothing, so the size is two and not the capacity of four.
  ASSERT_EQ(read.GetSize(), 2);
  EXPECT_EQ(std::string(read[0]), "C:\\second.vlr");
  EXPECT_EQ(std::string(read[1]), "C:\\first.vlr");
}

TEST(RecentFileList, MenuShowsTheFilesOrAGreyPlaceholder) {
  // Positions before any update: 0 Open, 1 the placeholder, 2 the separator, 3 Exit.
  HMENU menu = ::CreatePopupMenu();
  ::AppendMenuA(menu, MF_STRING, ID_FILE_OPEN, "&Open...");
  ::AppendMenuA(menu, MF_STRING, ID_FILE_MRU_FILE1, "Recent File");
  ::AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  ::AppendMenuA(menu, MF_STRING, ID_APP_EXIT, "E&xit");
  CRecentFileList list(ID_FILE_MRU_FILE1, "Recent File List", "File%d", 4);

  CMenuCmdUI empty(menu, 1, ID_FILE_MRU_FILE1);
  list.UpdateMenu(empty);
  EXPECT_EQ(::GetMenuItemCount(menu), 4);
  EXPECT_EQ(MenuItemText(menu, 1), "Recent File");
  EXPECT_TRUE(::GetMenuState(menu, 1, MF_BYPOSITION) & MF_GRAYED);

  list.Add("C:\\one.vlr");
  list.Add("C:\\R&D.vlr");
  // Each update gets a new CMenuCmdUI standing at position 1, because UpdateMenu moves m_nIndex
  // along as it inserts items.
  CMenuCmdUI filled(menu, 1, ID_FILE_MRU_FILE1);
  list.UpdateMenu(filled);
  // Two files take the place of one placeholder: 4 - 1 + 2 = 5 items.
  ASSERT_EQ(::GetMenuItemCount(menu), 5);
  // A single ampersand marks the access key in a menu text, so the digit gets one and the
  // ampersand in the path is doubled to be shown as itself.
  EXPECT_EQ(MenuItemText(menu, 1), "&1 C:\\R&&D.vlr");
  EXPECT_EQ(MenuItemText(menu, 2), "&2 C:\\one.vlr");
  EXPECT_EQ(::GetMenuItemID(menu, 2), static_cast<UINT>(ID_FILE_MRU_FILE2));
  EXPECT_FALSE(::GetMenuState(menu, 1, MF_BYPOSITION) & MF_GRAYED);
  EXPECT_EQ(filled.m_nIndex, 2u);  // the walk goes on after the last file
  EXPECT_EQ(::GetMenuItemID(menu, 4), static_cast<UINT>(ID_APP_EXIT));

  // After the first removal the other path moves to index 0, so the same call twice empties the
  // list.
  list.Remove(0);
  list.Remove(0);
  CMenuCmdUI emptied(menu, 1, ID_FILE_MRU_FILE1);
  // The menu still holds two file items from the last update. They must shrink to one item, and
  // its first text, overwritten since, must come back from the list.
  list.UpdateMenu(emptied);
  EXPECT_EQ(::GetMenuItemCount(menu), 4);
  EXPECT_EQ(MenuItemText(menu, 1), "Recent File");
  ::DestroyMenu(menu);
}
