/*
 * Finds the handler for a message by walking linked static tables, from the map GetMessageMap
 * answers along `base` to the empty root map defined here. The first matching entry wins, so
 * earlier maps override later ones. A null handler ends each table.
 */
#include "platform/classlib/CCmdTarget.h"

const MessageMap* CCmdTarget::GetThisMessageMap() {
  static const MessageMapEntry entries[] = {{0, 0, 0, nullptr}};
  static const MessageMap map = {nullptr, entries};
  return &map;
}

const MessageMap* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

BOOL CCmdTarget::DispatchMessageMap(UINT message, UINT commandId, WPARAM wParam, LPARAM lParam,
                                    LRESULT& result) {
  for (const MessageMap* map = GetMessageMap(); map; map = map->base) {
    for (const MessageMapEntry* entry = map->entries; entry->handler; ++entry) {
      if (entry->message != message) continue;
      // Only commands are also matched by ID, both ends of the range included.
      if (message == WM_COMMAND && (commandId < entry->idFirst || commandId > entry->idLast))
        continue;
      result = entry->handler(this, wParam, lParam);
      return TRUE;
    }
  }
  return FALSE;
}

BOOL CCmdTarget::OnCmdMsg(UINT commandId) {
  LRESULT ignored = 0;
  return DispatchMessageMap(WM_COMMAND, commandId, 0, 0, ignored);
}
