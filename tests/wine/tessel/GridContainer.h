#pragma once
// A small control container of our own, for the tests: a top-level window with a button, a
// client site with the in-place, control and frame sides, and a message pump that offers keys
// to the active object first, as a dialog container does. It creates the grid by class
// identifier, loads it, activates it in place at a given rectangle and takes it down again.
#include <windows.h>
#include <ocidl.h>

#include <vector>

#include "tessel/resources/tessel_h.h"

class GridSite;

class GridContainer {
 public:
  static constexpr int kButtonId = 1001;

  explicit GridContainer(RECT position = RECT{10, 10, 310, 210});
  ~GridContainer();
  GridContainer(const GridContainer&) = delete;
  GridContainer& operator=(const GridContainer&) = delete;

  // CoCreateInstance, the client site first (the control asks for it), then the stream, or
  // InitNew when there is none.
  HRESULT Create(const std::vector<BYTE>* stream = nullptr);
  HRESULT Activate(LONG verb = OLEIVERB_INPLACEACTIVATE);
  HRESULT Deactivate();
  // Close, then the site is taken away and every reference dropped.
  void Destroy();

  // Dispatches what is waiting; keys go to the active object's TranslateAccelerator first and
  // then through the dialog keys of the container window.
  void Pump();

  HWND Window() const { return m_window; }
  HWND Button() const { return m_button; }
  HWND ControlWindow() const;
  Izelctl* Grid() const { return m_grid; }
  IOleObject* Object() const { return m_object; }
  GridSite& Site() const { return *m_site; }
  const RECT& Position() const { return m_position; }

 private:
  RECT m_position;
  HWND m_window = nullptr;
  HWND m_button = nullptr;
  GridSite* m_site = nullptr;
  Izelctl* m_grid = nullptr;
  IOleObject* m_object = nullptr;
};

// What the control told its site, for the tests to look at.
struct SiteRecord {
  int inPlaceActivations = 0;
  int inPlaceDeactivations = 0;
  int uiActivations = 0;
  int uiDeactivations = 0;
  int focusGained = 0;
  int focusLost = 0;
  bool usedExtendedSite = false;
};

class GridSite : public IOleClientSite,
                 public IOleInPlaceSiteEx,
                 public IOleControlSite,
                 public IOleInPlaceFrame {
 public:
  GridSite(HWND window, const RECT& position) : m_window(window), m_position(position) {}
  virtual ~GridSite();

  SiteRecord record;
  IOleInPlaceActiveObject* ActiveObject() const { return m_active; }

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_references; }
  ULONG STDMETHODCALLTYPE Release() override { return --m_references; }

  // IOleClientSite
  HRESULT STDMETHODCALLTYPE SaveObject() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetMoniker(DWORD, DWORD, IMoniker** moniker) override;
  HRESULT STDMETHODCALLTYPE GetContainer(IOleContainer** container) override;
  HRESULT STDMETHODCALLTYPE ShowObject() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnShowWindow(WINBOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE RequestNewObjectLayout() override { return E_NOTIMPL; }

  // IOleWindow, shared by the in-place site and the frame
  HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override;
  HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(WINBOOL) override { return E_NOTIMPL; }

  // IOleInPlaceSite, IOleInPlaceSiteEx
  HRESULT STDMETHODCALLTYPE CanInPlaceActivate() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnInPlaceActivate() override;
  HRESULT STDMETHODCALLTYPE OnUIActivate() override;
  HRESULT STDMETHODCALLTYPE GetWindowContext(IOleInPlaceFrame** frame,
                                             IOleInPlaceUIWindow** document, LPRECT position,
                                             LPRECT clip, LPOLEINPLACEFRAMEINFO info) override;
  HRESULT STDMETHODCALLTYPE Scroll(SIZE) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OnUIDeactivate(WINBOOL) override;
  HRESULT STDMETHODCALLTYPE OnInPlaceDeactivate() override;
  HRESULT STDMETHODCALLTYPE DiscardUndoState() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE DeactivateAndUndo() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnPosRectChange(LPCRECT) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnInPlaceActivateEx(WINBOOL* noRedraw, DWORD flags) override;
  HRESULT STDMETHODCALLTYPE OnInPlaceDeactivateEx(WINBOOL) override;
  HRESULT STDMETHODCALLTYPE RequestUIActivate() override { return S_OK; }

  // IOleControlSite
  HRESULT STDMETHODCALLTYPE OnControlInfoChanged() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE LockInPlaceActive(WINBOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetExtendedControl(IDispatch** control) override;
  HRESULT STDMETHODCALLTYPE TransformCoords(POINTL*, POINTF*, DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE TranslateAccelerator(MSG*, DWORD) override { return S_FALSE; }
  HRESULT STDMETHODCALLTYPE OnFocus(WINBOOL gotFocus) override;
  HRESULT STDMETHODCALLTYPE ShowPropertyFrame() override { return E_NOTIMPL; }

  // IOleInPlaceUIWindow, IOleInPlaceFrame
  HRESULT STDMETHODCALLTYPE GetBorder(LPRECT) override { return INPLACE_E_NOTOOLSPACE; }
  HRESULT STDMETHODCALLTYPE RequestBorderSpace(LPCBORDERWIDTHS) override {
    return INPLACE_E_NOTOOLSPACE;
  }
  HRESULT STDMETHODCALLTYPE SetBorderSpace(LPCBORDERWIDTHS) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetActiveObject(IOleInPlaceActiveObject* object, LPCOLESTR) override;
  HRESULT STDMETHODCALLTYPE InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetMenu(HMENU, HOLEMENU, HWND) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE RemoveMenus(HMENU) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetStatusText(LPCOLESTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE EnableModeless(WINBOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE TranslateAccelerator(LPMSG, WORD) override { return S_FALSE; }

 private:
  HWND m_window;
  RECT m_position;
  ULONG m_references = 0;
  IOleInPlaceActiveObject* m_active = nullptr;
};
