#pragma once
#include <windows.h>

#include "platform/classlib/CDialog.h"

// A dialog's window on its dialog template: the system's dialog box, modal or modeless, with
// its controls' clicks and edit changes passed to the dialog. Text the program puts into a
// field is not reported as a change; only the user's typing is.
class CDialogBoxWindow : public CDialogWindow {
 public:
  CDialogBoxWindow(CDialog& dialog, bool modal) : m_dialog(dialog), m_modal(modal) {}
  // A modeless window still on screen goes with the object.
  ~CDialogBoxWindow() override;
  CDialogBoxWindow(const CDialogBoxWindow&) = delete;
  CDialogBoxWindow& operator=(const CDialogBoxWindow&) = delete;

  CString GetItemText(int id) const override;
  void SetItemText(int id, const char* text) override;
  UINT IsItemChecked(int id) const override;
  void CheckItem(int id, UINT check) override;
  void EnableItem(int id, BOOL enable) override;
  void FocusItem(int id) override;
  void AddListItem(int id, const char* text) override;
  int GetListSelection(int id) const override;
  void SetListSelection(int id, int index) override;
  void End(int result) override;

  HWND GetHwnd() const { return m_hWnd; }
  // The dialog procedure; the creation parameter is the window object.
  static INT_PTR CALLBACK Procedure(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  INT_PTR OnCommand(WPARAM wParam, LPARAM lParam);
  // The system destroys the window by itself (its owner went): the dialog closes as if asked.
  void OnWindowGone();

  CDialog& m_dialog;
  bool m_modal;
  HWND m_hWnd = nullptr;
  bool m_settingText = false;
};

// The window that owns a dialog of `parent`: the parent's own, else the window the user works
// in, else the main window.
HWND DialogOwnerOf(CCmdTarget* parent);

// The system's window of `dialog` while it has one, else null.
HWND DialogHwnd(const CDialog& dialog);
