// IOleObject of the stock control: the client site, the verbs with in-place and UI activation,
// the extent, closing and the registry-driven answers.
#include <olectl.h>

#include "platform/component/ReleaseInterface.h"
#include "platform/component/StockControl.h"

// The window goes first, while the interface pointers are still held for messages sent during its
// destruction. The site is not told of a deactivation here; that happens only through
// InPlaceDeactivate.
StockControl::~StockControl() {
  DestroyControlWindow();
  ReleaseInterface(m_frame);
  ReleaseInterface(m_document);
  ReleaseInterface(m_inPlaceSite);
  ReleaseInterface(m_clientSite);
  ReleaseInterface(m_oleAdvise);
  ReleaseInterface(m_dataAdvise);
  ReleaseInterface(m_viewSink);
}

HRESULT StockControl::SetClientSite(IOleClientSite* site) {
  // The new site gets its reference before the old one is released, so setting the same site again
  // cannot drop its last reference. Null just lets go of the current site.
  AssignInterface(m_clientSite, site);
  return S_OK;
}

HRESULT StockControl::GetClientSite(IOleClientSite** site) {
  if (!site) return E_POINTER;
  *site = m_clientSite;
  if (m_clientSite) m_clientSite->AddRef();
  return S_OK;
}

HRESULT StockControl::SetHostNames(LPCOLESTR, LPCOLESTR) { return S_OK; }

HRESULT StockControl::Close(DWORD saveOption) {
  // Deactivation comes before saving and the close notice, so the sinks hear of the close when the
  // window is already gone.
  InPlaceDeactivate();
  // OLECLOSE_PROMPTSAVE is handled like OLECLOSE_SAVEIFDIRTY, without asking the user; with any
  // other option the changes are not saved.
  const bool save = saveOption == OLECLOSE_SAVEIFDIRTY || saveOption == OLECLOSE_PROMPTSAVE;
  if (save && m_requiresSave) {
    if (m_clientSite) m_clientSite->SaveObject();
    if (m_oleAdvise) m_oleAdvise->SendOnSave();
  }
  if (m_oleAdvise) m_oleAdvise->SendOnClose();
  return S_OK;
}

HRESULT StockControl::SetMoniker(DWORD, IMoniker*) { return E_NOTIMPL; }

HRESULT StockControl::GetMoniker(DWORD, DWORD, IMoniker** moniker) {
  if (!moniker) return E_POINTER;
  *moniker = nullptr;
  return E_NOTIMPL;
}

HRESULT StockControl::InitFromData(IDataObject*, WINBOOL, DWORD) { return E_NOTIMPL; }

HRESULT StockControl::GetClipboardData(DWORD, IDataObject** data) {
  if (!data) return E_POINTER;
  *data = nullptr;
  return E_NOTIMPL;
}

// The message, the active site and the position are ignored: activation asks the site given to
// SetClientSite for its window and rectangles. The parent serves only the property dialog.
HRESULT StockControl::DoVerb(LONG verb, LPMSG, IOleClientSite*, LONG, HWND parent, LPCRECT) {
  switch (verb) {
    case OLEIVERB_PRIMARY:
    case OLEIVERB_SHOW:
    case OLEIVERB_INPLACEACTIVATE:
    case OLEIVERB_UIACTIVATE:
      return InPlaceActivate(verb);
    case OLEIVERB_HIDE:
      // Hiding ends UI activation but keeps the control in-place active with its window, so a
      // later show verb only has to move and show that window.
      UIDeactivate();
      if (m_hWnd) ::ShowWindow(m_hWnd, SW_HIDE);
      return S_OK;
    case OLEIVERB_PROPERTIES:
      return ShowPropertyFrame(parent);
    case OLEIVERB_DISCARDUNDOSTATE:
      return S_OK;
    default:
      break;
  }
  if (verb > 0) {
    // An unknown positive verb runs the primary one and says so.
    const HRESULT hr = InPlaceActivate(OLEIVERB_PRIMARY);
    return FAILED(hr) ? hr : OLEOBJ_S_INVALIDVERB;
  }
  return E_NOTIMPL;
}

// A held m_inPlaceSite means that the site has already agreed and been notified. Further calls
// skip that part and only refresh the position, the clipping and the visibility, then UI-activate
// if the verb asks for it.
HRESULT StockControl::InPlaceActivate(LONG verb) {
  if (!m_clientSite) return E_UNEXPECTED;
  if (!m_inPlaceSite) {
    IOleInPlaceSiteEx* siteEx = nullptr;
    // The extended interface is preferred. m_siteIsEx must match the interface actually obtained,
    // because the casts to IOleInPlaceSiteEx here and in InPlaceDeactivate rely on it.
    if (SUCCEEDED(m_clientSite->QueryInterface(IID_IOleInPlaceSiteEx,
                                               reinterpret_cast<void**>(&siteEx)))) {
      m_inPlaceSite = siteEx;
      m_siteIsEx = true;
    } else {
      HRESULT hr = m_clientSite->QueryInterface(IID_IOleInPlaceSite,
                                                reinterpret_cast<void**>(&m_inPlaceSite));
      if (FAILED(hr)) return hr;
      m_siteIsEx = false;
    }
    // The comparison is with S_OK because a site refuses with S_FALSE, which SUCCEEDED would
    // accept. The site has not been notified yet, so releasing the pointer is enough.
    if (m_inPlaceSite->CanInPlaceActivate() != S_OK) {
      ReleaseInterface(m_inPlaceSite);
      return E_FAIL;
    }
    // Set before the steps that can still fail: InPlaceDeactivate returns at once while this is
    // false, and would then neither notify the site nor release it.
    m_inPlaceActive = true;
    if (m_siteIsEx) {
      // Flags 0: the control activates with a window of its own, never windowless.
      BOOL noRedraw = FALSE;
      static_cast<IOleInPlaceSiteEx*>(m_inPlaceSite)->OnInPlaceActivateEx(&noRedraw, 0);
    } else {
      m_inPlaceSite->OnInPlaceActivate();
    }
  }

  HWND parent = nullptr;
  HRESULT hr = m_inPlaceSite->GetWindow(&parent);
  if (FAILED(hr) || !parent) {
    InPlaceDeactivate();
    return FAILED(hr) ? hr : E_FAIL;
  }
  IOleInPlaceFrame* frame = nullptr;
  IOleInPlaceUIWindow* document = nullptr;
  RECT position = {};
  RECT clip = {};
  OLEINPLACEFRAMEINFO frameInfo = {};
  frameInfo.cb = sizeof frameInfo;
  hr = m_inPlaceSite->GetWindowContext(&frame, &document, &position, &clip, &frameInfo);
  // Only the rectangles are needed here. UIActivate fetches its own frame and document and keeps
  // them until UIDeactivate.
  ReleaseInterface(frame);
  ReleaseInterface(document);
  if (FAILED(hr)) {
    InPlaceDeactivate();
    return hr;
  }

  m_rcPos = position;
  // ApplyClip below works on m_hWnd and does nothing while it is null, so creating the window has
  // to set that member as well as return the handle. An existing window, perhaps hidden by
  // OLEIVERB_HIDE, is moved and shown without being activated.
  if (!m_hWnd) {
    if (!CreateControlWindow(parent, position)) {
      InPlaceDeactivate();
      return E_FAIL;
    }
  } else {
    ::SetWindowPos(m_hWnd, nullptr, position.left, position.top, position.right - position.left,
                   position.bottom - position.top, SWP_NOZORDER | SWP_NOACTIVATE);
    ::ShowWindow(m_hWnd, SW_SHOWNA);
  }
  ApplyClip(position, clip);

  // OLEIVERB_SHOW and OLEIVERB_INPLACEACTIVATE stop at the in-place active state.
  if (verb == OLEIVERB_UIACTIVATE || verb == OLEIVERB_PRIMARY) return UIActivate();
  return S_OK;
}

HRESULT StockControl::UIActivate() {
  if (!m_inPlaceActive || !m_inPlaceSite) return E_UNEXPECTED;
  if (m_uiActive) return S_OK;
  // Set before the calls below because they can lead back here: SetFocus delivers WM_SETFOCUS
  // before it returns. A nested call then ends at the check above.
  m_uiActive = true;
  m_inPlaceSite->OnUIActivate();
  // Focus already on the window or one of its children stays there, so a click into a child window
  // does not lose it to the outer one.
  if (m_hWnd && !OwnsWindow(::GetFocus())) ::SetFocus(m_hWnd);

  RECT position = {};
  RECT clip = {};
  OLEINPLACEFRAMEINFO frameInfo = {};
  frameInfo.cb = sizeof frameInfo;
  // GetWindowContext overwrites both pointers, so references still held must be released first.
  ReleaseInterface(m_frame);
  ReleaseInterface(m_document);
  if (SUCCEEDED(
          m_inPlaceSite->GetWindowContext(&m_frame, &m_document, &position, &clip, &frameInfo))) {
    IOleInPlaceActiveObject* active = this;
    if (m_document) {
      m_document->SetActiveObject(active, nullptr);
      // A null border space tells the container that the control brings no toolbars of its own.
      m_document->SetBorderSpace(nullptr);
    }
    if (m_frame) {
      m_frame->SetActiveObject(active, nullptr);
      m_frame->SetBorderSpace(nullptr);
    }
  }
  return S_OK;
}

HRESULT StockControl::ShowPropertyFrame(HWND parent) {
  ISpecifyPropertyPages* specify = nullptr;
  // The query goes through the whole object because StockControl itself does not implement this
  // interface; a control without property pages returns the query's error.
  HRESULT hr = ControllingUnknown()->QueryInterface(IID_ISpecifyPropertyPages,
                                                    reinterpret_cast<void**>(&specify));
  if (FAILED(hr)) return hr;
  CAUUID pages = {};
  hr = specify->GetPages(&pages);
  specify->Release();
  if (FAILED(hr)) return hr;
  // Without a parent from the caller, the window that contains the control owns the dialog.
  if (!parent && m_hWnd) parent = ::GetParent(m_hWnd);
  IUnknown* object = ControllingUnknown();
  // The call returns once the modal dialog is closed. The page array that GetPages allocated is
  // the caller's to free, and is needed until then.
  hr = ::OleCreatePropertyFrame(parent, 0, 0, nullptr, 1, &object, pages.cElems, pages.pElems,
                                ::GetUserDefaultLCID(), 0, nullptr);
  ::CoTaskMemFree(pages.pElems);
  return hr;
}

HRESULT StockControl::EnumVerbs(IEnumOLEVERB** verbs) {
  if (!verbs) return E_POINTER;
  return ::OleRegEnumVerbs(ControlClassId(), verbs);
}

HRESULT StockControl::Update() { return S_OK; }

HRESULT StockControl::IsUpToDate() { return S_OK; }

HRESULT StockControl::GetUserClassID(CLSID* clsid) {
  if (!clsid) return E_POINTER;
  *clsid = ControlClassId();
  return S_OK;
}

HRESULT StockControl::GetUserType(DWORD form, LPOLESTR* type) {
  if (!type) return E_POINTER;
  return ::OleRegGetUserType(ControlClassId(), form, type);
}

HRESULT StockControl::SetExtent(DWORD aspect, SIZEL* size) {
  if (aspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
  if (!size) return E_POINTER;
  // Only a real change marks the control for saving: 5080 by 5080 set again leaves the flag alone,
  // 5080 by 2540 sets it. The window keeps its size, which follows the rectangles from the
  // container.
  if (size->cx != m_extent.cx || size->cy != m_extent.cy) m_requiresSave = true;
  m_extent = *size;
  return S_OK;
}

HRESULT StockControl::GetExtent(DWORD aspect, SIZEL* size) {
  if (aspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
  if (!size) return E_POINTER;
  *size = m_extent;
  return S_OK;
}

HRESULT StockControl::Advise(IAdviseSink* sink, DWORD* connection) {
  if (!connection) return E_POINTER;
  *connection = 0;
  // The holder is created with the first request, so Unadvise and EnumAdvise take a null holder to
  // mean that there are no connections.
  if (!m_oleAdvise) {
    HRESULT hr = ::CreateOleAdviseHolder(&m_oleAdvise);
    if (FAILED(hr)) return hr;
  }
  return m_oleAdvise->Advise(sink, connection);
}

HRESULT StockControl::Unadvise(DWORD connection) {
  if (!m_oleAdvise) return OLE_E_NOCONNECTION;
  return m_oleAdvise->Unadvise(connection);
}

HRESULT StockControl::EnumAdvise(IEnumSTATDATA** advises) {
  if (!advises) return E_POINTER;
  *advises = nullptr;
  if (!m_oleAdvise) return E_FAIL;
  return m_oleAdvise->EnumAdvise(advises);
}

HRESULT StockControl::GetMiscStatus(DWORD aspect, DWORD* status) {
  if (!status) return E_POINTER;
  // QuickActivate replaces a failure from here with a status of 0.
  return ::OleRegGetMiscStatus(ControlClassId(), aspect, status);
}

HRESULT StockControl::SetColorScheme(LOGPALETTE*) { return E_NOTIMPL; }
