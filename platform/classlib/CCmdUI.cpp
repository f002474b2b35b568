/*
 * Records what an enabling handler decides for a command, and finds that handler by sending this
 * object through the target's message maps as a pseudo-message.
 */
#include "platform/classlib/CCmdUI.h"

#include "platform/classlib/CCmdTarget.h"

void CCmdUI::Enable(BOOL on) {
  m_bEnabled = on ? TRUE : FALSE;
  m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int check) {
  m_nCheck = check;
  m_bCheckChanged = TRUE;
}

BOOL CCmdUI::DoUpdate(CCmdTarget* target) {
  if (!target) return FALSE;
  LRESULT ignored = 0;
  return target->DispatchMessageMap(UpdateCommandUIMessage(m_nID), m_nID, m_nID,
                                    reinterpret_cast<LPARAM>(this), ignored);
}
