#pragma once
#include "platform/classlib/CObject.h"
#include "platform/classlib/MessageMap.h"

// Base of everything that takes messages or commands through a message map.
class CCmdTarget : public CObject {
 public:
  // Runs the handler for `message` (and, for WM_COMMAND, the command id) from the first map
  // that has one; FALSE when no class on the chain handles it.
  BOOL DispatchMessageMap(UINT message, UINT commandId, WPARAM wParam, LPARAM lParam,
                          LRESULT& result);

  // Routes a command to this target; frames and views extend the route.
  virtual BOOL OnCmdMsg(UINT commandId);

 protected:
  static const MessageMap* GetThisMessageMap();
  virtual const MessageMap* GetMessageMap() const;
};
