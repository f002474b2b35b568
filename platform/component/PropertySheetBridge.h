#pragma once
// Some property frames are built on the common property sheet: each page sits in a host page
// window of the sheet, Apply and OK reach the host as PSN_APPLY notifications instead of calls
// of IPropertyPage::Apply, and the sheet's Apply button follows PSM_CHANGED rather than the page
// site's status. The bridge carries both between such a frame and our page; under any other
// frame it does nothing.
#include <windows.h>

class PropertySheetBridge {
 public:
  using ApplyCall = void (*)(void* page);

  PropertySheetBridge() = default;
  ~PropertySheetBridge();
  PropertySheetBridge(const PropertySheetBridge&) = delete;
  PropertySheetBridge& operator=(const PropertySheetBridge&) = delete;

  // Watches host, the parent of the page's dialog, when it is a page of a property sheet.
  void Attach(HWND host, ApplyCall apply, void* page);
  void Detach();
  // The page became dirty: the sheet enables its Apply button.
  void NotifyChanged() const;

 private:
  static LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  HWND m_host = nullptr;
  HWND m_sheet = nullptr;
  WNDPROC m_previousProc = nullptr;
  ApplyCall m_apply = nullptr;
  void* m_page = nullptr;
};
