// The window side of dialogs: the system's dialog boxes on the program's dialog templates.
#include <memory>

#include "platform/classlib/CDialog.h"
#include "platform/classlib/windows/CControlContainer.h"
#include "platform/classlib/windows/CDialogBoxWindow.h"
#include "platform/classlib/windows/CWnd.h"
#include "platform/classlib/windows/HostingDialog.h"
#include "platform/classlib/windows/Win32UserInterface.h"

// Templates that name control objects go to the hosting dialog's own modal loop. DialogBoxParamA
// runs the others and returns only once the dialog has ended, with -1 if it could not be created.
int Win32UserInterface::RunModalDialog(CDialog& dialog) {
  if (CControlContainer::TemplateNamesControls(::GetModuleHandleA(nullptr), dialog.GetTemplateId()))
    return RunControlHostingDialog(dialog);
  auto window = std::make_unique<CDialogBoxWindow>(dialog, true);
  // The raw pointer is taken before the move, as AttachWindow takes ownership and the dialog
  // procedure still needs the address as its LPARAM.
  CDialogBoxWindow* created = window.get();
  dialog.AttachWindow(std::move(window));
  const INT_PTR result =
      ::DialogBoxParamA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(dialog.GetTemplateId()),
                        DialogOwnerOf(dialog.GetParentTarget()), &CDialogBoxWindow::Procedure,
                        reinterpret_cast<LPARAM>(created));
  dialog.DetachWindow();
  return static_cast<int>(result);
}

// Returns as soon as the window exists. On success the window object stays attached, because the
// procedure goes on using it.
BOOL Win32UserInterface::CreateModelessDialog(CDialog& dialog) {
  auto window = std::make_unique<CDialogBoxWindow>(dialog, false);
  CDialogBoxWindow* created = window.get();
  dialog.AttachWindow(std::move(window));
  HWND parent = nullptr;
  // A parent target that is null or of neither type leaves the parent null, so the dialog has no
  // owner.
  if (auto* wnd = dynamic_cast<CWnd*>(dialog.GetParentTarget()))
    parent = wnd->m_hWnd;
  else if (auto* owner = dynamic_cast<CDialog*>(dialog.GetParentTarget()))
    parent = DialogHwnd(*owner);
  const HWND hDlg =
      ::CreateDialogParamA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(dialog.GetTemplateId()),
                           parent, &CDialogBoxWindow::Procedure, reinterpret_cast<LPARAM>(created));
  // No window was made, so the object attached above is taken off again.
  if (!hDlg) {
    dialog.DetachWindow();
    return FALSE;
  }
  ::ShowWindow(hDlg, SW_SHOW);
  return TRUE;
}
