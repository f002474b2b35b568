#pragma once
// One control object hosted in a window: its client site, in-place site and in-place frame. The
// site creates the object by class identifier, loads it from a stream, activates it in place
// at a rectangle of the container window (the object makes its own child window there), hands
// it the keys typed into it, and deactivates and releases it again.
#include <windows.h>
#include <ole2.h>
#include <ocidl.h>

#include <cstdint>
#include <vector>

class COleControlSite : public IOleClientSite, public IOleInPlaceSite, public IOleInPlaceFrame {
 public:
  // A site with one reference, which the creator releases.
  COleControlSite();
  COleControlSite(const COleControlSite&) = delete;
  COleControlSite& operator=(const COleControlSite&) = delete;

  // In-process creation and loading; a null stream starts the object as new. An error result
  // leaves nothing behind.
  HRESULT CreateControl(REFCLSID clsid, const std::vector<uint8_t>* stream);
  // In-place activation in `container` at `rect` (pixels of its client area); the object's
  // window gets control id `id`.
  HRESULT Activate(HWND container, const RECT& rect, int id);
  // Deactivates, closes and lets go of the object; the site stays until its last reference.
  void Close();

  HWND GetControlWindow() const { return m_hWndControl; }
  // The object's automation interface, not referenced for the caller; null once closed.
  IDispatch* GetDispatch() const { return m_dispatch; }
  int GetId() const { return m_id; }
  // Keys for the object while the focus is in its window: TRUE when the object took them.
  BOOL PassKeyToControl(MSG* msg);

  // IUnknown
  STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
  STDMETHODIMP_(ULONG) AddRef() override;
  STDMETHODIMP_(ULONG) Release() override;

  // IOleClientSite
  STDMETHODIMP SaveObject() override;
  STDMETHODIMP GetMoniker(DWORD assign, DWORD which, IMoniker** moniker) override;
  STDMETHODIMP GetContainer(IOleContainer** container) override;
  STDMETHODIMP ShowObject() override;
  STDMETHODIMP OnShowWindow(BOOL show) override;
  STDMETHODIMP RequestNewObjectLayout() override;

  // IOleWindow, shared by the in-place site and the frame
  STDMETHODIMP GetWindow(HWND* window) override;
  STDMETHODIMP ContextSensitiveHelp(BOOL enterMode) override;

  // IOleInPlaceSite
  STDMETHODIMP CanInPlaceActivate() override;
  STDMETHODIMP OnInPlaceActivate() override;
  STDMETHODIMP OnUIActivate() override;
  STDMETHODIMP GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document,
                                LPRECT position, LPRECT clip,
                                LPOLEINPLACEFRAMEINFO frameInfo) override;
  STDMETHODIMP Scroll(SIZE extent) override;
  STDMETHODIMP OnUIDeactivate(BOOL undoable) override;
  STDMETHODIMP OnInPlaceDeactivate() override;
  STDMETHODIMP DiscardUndoState() override;
  STDMETHODIMP DeactivateAndUndo() override;
  STDMETHODIMP OnPosRectChange(LPCRECT position) override;

  // IOleInPlaceUIWindow
  STDMETHODIMP GetBorder(LPRECT border) override;
  STDMETHODIMP RequestBorderSpace(LPCBORDERWIDTHS widths) override;
  STDMETHODIMP SetBorderSpace(LPCBORDERWIDTHS widths) override;
  STDMETHODIMP SetActiveObject(IOleInPlaceActiveObject* active, LPCOLESTR name) override;

  // IOleInPlaceFrame
  STDMETHODIMP InsertMenus(HMENU shared, LPOLEMENUGROUPWIDTHS widths) override;
  STDMETHODIMP SetMenu(HMENU shared, HOLEMENU descriptor, HWND activeObject) override;
  STDMETHODIMP RemoveMenus(HMENU shared) override;
  STDMETHODIMP SetStatusText(LPCOLESTR text) override;
  STDMETHODIMP EnableModeless(BOOL enable) override;
  STDMETHODIMP TranslateAccelerator(LPMSG msg, WORD id) override;

 private:
  virtual ~COleControlSite();
  void ReleaseObject();

  ULONG m_references = 1;
  IOleObject* m_object = nullptr;
  IOleInPlaceObject* m_inPlaceObject = nullptr;
  IOleInPlaceActiveObject* m_activeObject = nullptr;
  IDispatch* m_dispatch = nullptr;
  bool m_clientSiteSet = false;
  bool m_inPlaceActive = false;
  HWND m_hWndContainer = nullptr;
  HWND m_hWndControl = nullptr;
  RECT m_rect = {};
  int m_id = 0;
};
