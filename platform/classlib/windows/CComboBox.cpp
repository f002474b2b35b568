/*
 * Reads an entry's text in two messages, length first, because CB_GETLBTEXT takes no buffer size.
 */
#include "platform/classlib/windows/CComboBox.h"

#include <vector>

CString CComboBox::GetLBText(int index) const {
  const LRESULT length = SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(index));
  if (length < 0) return CString();
  // The length reported leaves out the terminating zero, hence one more byte.
  std::vector<char> text(static_cast<size_t>(length) + 1, '\0');
  SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
  return CString(text.data());
}
