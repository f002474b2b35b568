#pragma once
#include <windows.h>

#include "platform/classlib/CCmdUI.h"

// The enabling object of one menu item, by its position in its popup. A handler may change the
// popup around its item (the recent-file list does); it then sets m_nIndex to the last item it
// wrote, so that the walk over the popup goes on after it.
class CMenuCmdUI : public CCmdUI {
 public:
  CMenuCmdUI(HMENU menu, UINT index, UINT id) : CCmdUI(id), m_hMenu(menu), m_nIndex(index) {}

  void Enable(BOOL on = TRUE) override;
  void SetCheck(int check = 1) override;

  HMENU m_hMenu;
  UINT m_nIndex;
};
