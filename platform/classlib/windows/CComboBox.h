#pragma once
// A combo box of a dialog, bound to its window by data exchange.
#include "platform/classlib/windows/CWnd.h"

class CComboBox : public CWnd {
 public:
  // The new entry's index, or CB_ERR.
  int AddString(const char* text) {
    return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
  }
  int GetCount() const { return static_cast<int>(SendMessage(CB_GETCOUNT)); }
  // The selected entry, or CB_ERR when none is.
  int GetCurSel() const { return static_cast<int>(SendMessage(CB_GETCURSEL)); }
  int SetCurSel(int index) {
    return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index)));
  }
  int SetItemDataPtr(int index, void* data) {
    return static_cast<int>(
        SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(data)));
  }
  void* GetItemDataPtr(int index) const {
    return reinterpret_cast<void*>(SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(index)));
  }
  CString GetLBText(int index) const;
};
