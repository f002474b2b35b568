#pragma once
// A dialog-based property page for the system's property frame: the page site, the objects
// the page edits, the dirty flag, the page's dialog created as a child of the frame (marked a
// control parent, so the frame's tabbing reaches its fields), and the page's description from
// the library's string table and dialog template.
//
// A page derives from it, handles its dialog's messages and applies its fields to the objects.
#include <windows.h>
#include <ocidl.h>

#include <vector>

#include "platform/component/PropertySheetBridge.h"

class PropertyPageBase : public IPropertyPage {
 public:
  // The dialog template and the string ids of title, help file and document string; a string
  // that the library lacks reads as empty.
  PropertyPageBase(UINT dialogId, UINT titleId, UINT helpFileId, UINT docStringId);
  virtual ~PropertyPageBase();
  PropertyPageBase(const PropertyPageBase&) = delete;
  PropertyPageBase& operator=(const PropertyPageBase&) = delete;

  HRESULT STDMETHODCALLTYPE SetPageSite(IPropertyPageSite* site) override;
  HRESULT STDMETHODCALLTYPE Activate(HWND parent, LPCRECT rect, WINBOOL modal) override;
  HRESULT STDMETHODCALLTYPE Deactivate() override;
  HRESULT STDMETHODCALLTYPE GetPageInfo(PROPPAGEINFO* info) override;
  HRESULT STDMETHODCALLTYPE SetObjects(ULONG count, IUnknown** objects) override;
  HRESULT STDMETHODCALLTYPE Show(UINT command) override;
  HRESULT STDMETHODCALLTYPE Move(LPCRECT rect) override;
  HRESULT STDMETHODCALLTYPE IsPageDirty() override;
  HRESULT STDMETHODCALLTYPE Apply() override;
  HRESULT STDMETHODCALLTYPE Help(LPCOLESTR helpFolder) override;
  HRESULT STDMETHODCALLTYPE TranslateAccelerator(MSG* message) override;

 protected:
  // Apply's work: the page's fields into every object. Called only while the page's dialog
  // exists and something was typed since the last Apply.
  virtual void ApplyToObjects() = 0;
  // The dialog's messages; false leaves a message to the dialog manager.
  virtual bool ProcessPageMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result);
  // The first change after a clean state tells the site that the page is dirty and needs
  // validation, which lets the frame enable its Apply button.
  void SetDirty(bool dirty);

  HWND m_hWnd = nullptr;
  std::vector<IUnknown*> m_objects;

 private:
  static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void ReleaseObjects();

  UINT m_dialogId;
  UINT m_titleId;
  UINT m_helpFileId;
  UINT m_docStringId;
  IPropertyPageSite* m_site = nullptr;
  bool m_dirty = false;
  PropertySheetBridge m_sheet;
};
