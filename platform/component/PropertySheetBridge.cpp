/*
 * Subclasses the host window of a property sheet page, so that the sheet's apply notification
 * calls the page and the page's changes reach the sheet. A window property leads from the host to
 * its bridge, because the window procedure is static. A non-null m_host marks the attached state,
 * which lasts until Detach or the host's destruction.
 */
#include "platform/component/PropertySheetBridge.h"

#include <prsht.h>

#include <cstring>

namespace {

const char kBridgeProperty[] = "PropertySheetBridge";
// The property sheet's own tab control carries this identifier.
constexpr int kSheetTabControlId = 0x3020;

// A control with the right identifier is not enough, since another window could use the same
// number; its class must be the tab control's too.
bool IsPropertySheet(HWND sheet) {
  HWND tab = sheet ? ::GetDlgItem(sheet, kSheetTabControlId) : nullptr;
  char className[32] = {};
  if (!tab || !::GetClassNameA(tab, className, sizeof className)) return false;
  return std::strcmp(className, "SysTabControl32") == 0;
}

}  // namespace

PropertySheetBridge::~PropertySheetBridge() { Detach(); }

void PropertySheetBridge::Attach(HWND host, ApplyCall apply, void* page) {
  Detach();
  HWND sheet = host ? ::GetParent(host) : nullptr;
  // The property has to be in place before the procedure is replaced, because HostProc finds the
  // bridge through it.
  if (!IsPropertySheet(sheet) || !::SetPropA(host, kBridgeProperty, this)) return;
  m_previousProc = reinterpret_cast<WNDPROC>(::SetWindowLongPtrA(
      host, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&PropertySheetBridge::HostProc)));
  if (!m_previousProc) {
    ::RemovePropA(host, kBridgeProperty);
    return;
  }
  // Set only once subclassing has worked; after a failed Attach, Detach and NotifyChanged do
  // nothing.
  m_host = host;
  m_sheet = sheet;
  m_apply = apply;
  m_page = page;
}

void PropertySheetBridge::Detach() {
  if (!m_host) return;
  ::SetWindowLongPtrA(m_host, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_previousProc));
  ::RemovePropA(m_host, kBridgeProperty);
  m_host = nullptr;
  m_sheet = nullptr;
  m_previousProc = nullptr;
}

void PropertySheetBridge::NotifyChanged() const {
  if (m_sheet) ::SendMessageA(m_sheet, PSM_CHANGED, reinterpret_cast<WPARAM>(m_host), 0);
}

LRESULT CALLBACK PropertySheetBridge::HostProc(HWND window, UINT message, WPARAM wParam,
                                               LPARAM lParam) {
  PropertySheetBridge* bridge =
      static_cast<PropertySheetBridge*>(::GetPropA(window, kBridgeProperty));
  if (!bridge) return ::DefWindowProcA(window, message, wParam, lParam);
  // Read before WM_NCDESTROY is handled, because Detach clears the member and the message must
  // still be passed on.
  const WNDPROC previous = bridge->m_previousProc;
  if (message == WM_NOTIFY &&
      reinterpret_cast<NMHDR*>(lParam)->code == static_cast<UINT>(PSN_APPLY)) {
    // The page applies its fields first, then the host's own procedure sees the notification.
    bridge->m_apply(bridge->m_page);
  }
  if (message == WM_NCDESTROY) bridge->Detach();
  return ::CallWindowProcA(previous, window, message, wParam, lParam);
}
