/*
 * Passes each state to the base class, then shows it on the item at m_nIndex, by position.
 */
#include "platform/classlib/windows/CMenuCmdUI.h"

void CMenuCmdUI::Enable(BOOL on) {
  CCmdUI::Enable(on);
  ::EnableMenuItem(m_hMenu, m_nIndex, MF_BYPOSITION | (on ? MF_ENABLED : MF_GRAYED));
}

void CMenuCmdUI::SetCheck(int check) {
  CCmdUI::SetCheck(check);
  ::CheckMenuItem(m_hMenu, m_nIndex, MF_BYPOSITION | (check ? MF_CHECKED : MF_UNCHECKED));
}
