#include "platform/classlib/windows/HostingDialog.h"

#include <memory>

#include "platform/classlib/windows/CControlContainer.h"
#include "platform/classlib/windows/CDialogBoxWindow.h"

namespace {

// The dialog's window for the program's own modal loop: ending it only ends the loop.
class CHostingDialogWindow : public CDialogBoxWindow {
 public:
  explicit CHostingDialogWindow(CDialog& dialog) : CDialogBoxWindow(dialog, true) {}
  void End(int result) override {
    m_result = result;
    m_ended = true;
  }

  CControlContainer m_container;
  int m_result = -1;
  bool m_ended = false;
  bool m_activationFailed = false;
};

const char kHostingProperty[] = "VellorHostingDialog";

INT_PTR CALLBACK HostingProcedure(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    auto* window = reinterpret_cast<CHostingDialogWindow*>(lParam);
    ::SetPropA(hDlg, kHostingProperty, window);
    // The dialog's own initialisation already finds the objects in place.
    if (!window->m_container.Activate(hDlg)) {
      window->m_activationFailed = true;
      return FALSE;
    }
    return CDialogBoxWindow::Procedure(hDlg, message, wParam, lParam);
  }
  if (message == WM_DESTROY) {
    if (auto* window = static_cast<CHostingDialogWindow*>(::GetPropA(hDlg, kHostingProperty))) {
      window->m_container.Close();
      ::RemovePropA(hDlg, kHostingProperty);
    }
  }
  return CDialogBoxWindow::Procedure(hDlg, message, wParam, lParam);
}

}  // namespace

int RunControlHostingDialog(CDialog& dialog) {
  if (!IsControlContainerEnabled()) return -1;
  const HINSTANCE module = ::GetModuleHandleA(nullptr);
  auto owned = std::make_unique<CHostingDialogWindow>(dialog);
  CHostingDialogWindow* window = owned.get();
  if (!window->m_container.Load(module, dialog.GetTemplateId())) return -1;
  dialog.AttachWindow(std::move(owned));

  const HWND owner = DialogOwnerOf(dialog.GetParentTarget());
  const HWND hDlg =
      ::CreateDialogIndirectParamA(module, window->m_container.WindowTemplate(), owner,
                                   &HostingProcedure, reinterpret_cast<LPARAM>(window));
  if (!hDlg || window->m_activationFailed) {
    if (hDlg) ::DestroyWindow(hDlg);
    window->m_container.Close();
    dialog.DetachWindow();
    return -1;
  }
  const bool ownerWasEnabled = owner && ::IsWindowEnabled(owner);
  if (ownerWasEnabled) ::EnableWindow(owner, FALSE);
  ::ShowWindow(hDlg, SW_SHOW);

  MSG msg;
  // The window can also go from outside (its owner destroyed): that ends the run too.
  while (!window->m_ended && ::IsWindow(hDlg)) {
    const BOOL got = ::GetMessageA(&msg, nullptr, 0, 0);
    if (got <= 0) {
      // The quit request is for the loop outside this dialog.
      if (got == 0) ::PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (window->m_container.PreTranslateMessage(&msg)) continue;
    if (::IsDialogMessageA(hDlg, &msg)) continue;
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }

  // The owner comes back before the dialog goes, so that it, not another program, is activated.
  if (ownerWasEnabled) ::EnableWindow(owner, TRUE);
  window->m_container.Close();
  const int result = window->m_result;
  ::DestroyWindow(hDlg);
  dialog.DetachWindow();
  return result;
}
