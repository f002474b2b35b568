#pragma once
// A window's message map: the messages a class handles, each with its handler, tested in
// table order. A handler returns the message's result; a message found in the map is handled.
#include <windows.h>

#include <cstddef>

template <class T>
struct MessageEntry {
  UINT message;
  LRESULT (T::*handler)(WPARAM wParam, LPARAM lParam);
};

template <class T, size_t N>
bool DispatchMessageMap(T* object, const MessageEntry<T> (&map)[N], UINT message, WPARAM wParam,
                        LPARAM lParam, LRESULT& result) {
  for (const MessageEntry<T>& entry : map) {
    if (entry.message != message) continue;
    result = (object->*entry.handler)(wParam, lParam);
    return true;
  }
  return false;
}
