#pragma once
// What an enabling handler sets for one command: enabled or not, checked or not. Menus and tool
// bars derive from it to show the state; the base keeps it, which is what tests read.
#include "platform/common/Win32Base.h"

class CCmdTarget;

class CCmdUI {
 public:
  explicit CCmdUI(UINT id) : m_nID(id) {}
  virtual ~CCmdUI() = default;

  virtual void Enable(BOOL on = TRUE);
  // 0 unchecked, 1 checked, 2 indeterminate.
  virtual void SetCheck(int check = 1);

  // Runs the enabling handler that `target`'s message maps hold for this command; FALSE when
  // there is none (the router then asks the next target, or disables the command).
  BOOL DoUpdate(CCmdTarget* target);

  UINT m_nID;
  BOOL m_bEnabled = TRUE;
  int m_nCheck = 0;
  BOOL m_bEnableChanged = FALSE;  // Enable was called
  BOOL m_bCheckChanged = FALSE;   // SetCheck was called
};
