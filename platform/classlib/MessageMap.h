#pragma once
// Message maps: each window or command-target class lists the messages and commands it
// handles; a message walks the maps from the most derived class to its bases.
#include "platform/common/Win32Base.h"

class CCmdTarget;

using MessageHandler = LRESULT (*)(CCmdTarget* target, WPARAM wParam, LPARAM lParam);

struct MessageMapEntry {
  UINT message;  // window message; WM_COMMAND for command entries
  UINT idFirst;  // command id range for WM_COMMAND entries
  UINT idLast;
  MessageHandler handler;
};

struct MessageMap {
  const MessageMap* base;
  const MessageMapEntry* entries;  // ends with a null handler
};

#define DECLARE_MESSAGE_MAP() \
 protected: \
  static const MessageMap* GetThisMessageMap(); \
  const MessageMap* GetMessageMap() const override;

// The handlers are captureless lambdas inside a member function of the class, so they may call
// its protected members.
#define BEGIN_MESSAGE_MAP(theClass, baseClass) \
  const MessageMap* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
  const MessageMap* theClass::GetThisMessageMap() { \
    using ThisClass = theClass; \
    using TheBaseClass = baseClass; \
    static const MessageMapEntry entries[] = {
#define END_MESSAGE_MAP() \
  { 0, 0, 0, nullptr } \
  } \
  ; \
  static const MessageMap map = {TheBaseClass::GetThisMessageMap(), entries}; \
  return &map; \
  }

// The command target may be a virtual base (windows that are views), hence dynamic_cast.
#define VELLOR_HANDLER(body) \
  [](CCmdTarget* target, WPARAM wParam, LPARAM lParam) -> LRESULT { \
    ThisClass* self = dynamic_cast<ThisClass*>(target); \
    (void)self; \
    (void)wParam; \
    (void)lParam; \
    body \
  }

#define ON_COMMAND(id, memberFn) \
  { WM_COMMAND, (id), (id), VELLOR_HANDLER(self->memberFn(); return 0;) } \
  ,

// Enabling handlers. Each command id has a pseudo-message of its own above the 16-bit range of
// window messages, so the walk through the maps finds the handler of that id and no other.
class CCmdUI;
constexpr UINT UpdateCommandUIMessage(UINT id) { return 0x00010000u | (id & 0xFFFFu); }

#define ON_UPDATE_COMMAND_UI(id, memberFn) \
  { \
    UpdateCommandUIMessage(id), (id), (id), \
        VELLOR_HANDLER(self->memberFn(reinterpret_cast<CCmdUI*>(lParam)); return 0;) \
  } \
  ,
