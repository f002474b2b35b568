/*
 * Hosts one COM control by playing the container's side of in-place activation. CreateControl
 * makes and loads the object, Activate shows it in a window, and Close undoes both; the later two
 * return early when no object is held. During activation the object calls back into the site,
 * which answers from the container window and rectangle stored by Activate. The interface pointers
 * held here are counted references, dropped together by ReleaseObject, while the site's own life
 * depends on its separate reference count.
 */
#include "platform/classlib/windows/COleControlSite.h"

namespace {

// Pixels to hundredths of a millimetre on the screen.
SIZEL PixelsToHimetric(HWND window, LONG width, LONG height) {
  HDC dc = ::GetDC(window);
  const int perInchX = ::GetDeviceCaps(dc, LOGPIXELSX);
  const int perInchY = ::GetDeviceCaps(dc, LOGPIXELSY);
  ::ReleaseDC(window, dc);
  // An inch is 2540 hundredths of a millimetre, so 48 pixels at 96 per inch give 48 * 2540 / 96 =
  // 1270. MulDiv keeps the product in 64 bits and rounds the result.
  return SIZEL{::MulDiv(width, 2540, perInchX), ::MulDiv(height, 2540, perInchY)};
}

template <typename T>
void ReleaseAndClear(T*& pointer) {
  if (pointer) pointer->Release();
  pointer = nullptr;
}

}  // namespace

COleControlSite::COleControlSite() = default;

COleControlSite::~COleControlSite() { ReleaseObject(); }

// Each step runs only if hr is still a success, so a failure falls through to the common cleanup
// near the end. An object that does not offer IPersistStreamInit counts as a failure too.
HRESULT COleControlSite::CreateControl(REFCLSID clsid, const std::vector<uint8_t>* stream) {
  HRESULT hr = ::CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject,
                                  reinterpret_cast<void**>(&m_object));
  if (FAILED(hr)) {
    m_object = nullptr;
    return hr;
  }
  DWORD status = 0;
  m_object->GetMiscStatus(DVASPECT_CONTENT, &status);
  // Some objects need their site before they are initialised or loaded. For the others Activate
  // sets it, and m_clientSiteSet keeps it from being set twice.
  if (status & OLEMISC_SETCLIENTSITEFIRST) {
    hr = m_object->SetClientSite(this);
    m_clientSiteSet = SUCCEEDED(hr);
  }
  IPersistStreamInit* persist = nullptr;
  if (SUCCEEDED(hr))
    hr = m_object->QueryInterface(IID_IPersistStreamInit, reinterpret_cast<void**>(&persist));
  if (SUCCEEDED(hr)) {
    if (!stream) {
      hr = persist->InitNew();
    } else {
      IStream* bytes = nullptr;
      // A movable block of size zero has no memory to lock, so an empty stream still gets one
      // byte; SetSize below brings the stream back to length 0.
      HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, stream->empty() ? 1 : stream->size());
      hr = block ? S_OK : E_OUTOFMEMORY;
      if (block) {
        if (void* data = ::GlobalLock(block)) {
          if (!stream->empty()) memcpy(data, stream->data(), stream->size());
          ::GlobalUnlock(block);
        }
        // TRUE hands the block to the stream, which frees it on its last release. The block is
        // freed here only when no stream was made to own it.
        hr = ::CreateStreamOnHGlobal(block, TRUE, &bytes);
        if (FAILED(hr)) ::GlobalFree(block);
      }
      if (SUCCEEDED(hr)) {
        // The block may be larger than was asked for, and the stream takes its length from the
        // block. Setting the exact size keeps the object from reading past its data.
        ULARGE_INTEGER size;
        size.QuadPart = stream->size();
        bytes->SetSize(size);
        hr = persist->Load(bytes);
        bytes->Release();
      }
    }
    persist->Release();
  }
  if (FAILED(hr)) {
    ReleaseObject();
    return hr;
  }
  // A control without automation is still a control; its wrapper's calls then fail.
  if (FAILED(m_object->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&m_dispatch))))
    m_dispatch = nullptr;
  return hr;
}

// Needs a successful CreateControl first. The container, rectangle and id are stored before DoVerb
// because the object calls CanInPlaceActivate, GetWindow and GetWindowContext from inside it.
HRESULT COleControlSite::Activate(HWND container, const RECT& rect, int id) {
  if (!m_object) return E_UNEXPECTED;
  m_hWndContainer = container;
  m_rect = rect;
  m_id = id;
  HRESULT hr = S_OK;
  if (!m_clientSiteSet) {
    hr = m_object->SetClientSite(this);
    if (FAILED(hr)) return hr;
    m_clientSiteSet = true;
  }
  SIZEL extent = PixelsToHimetric(container, rect.right - rect.left, rect.bottom - rect.top);
  m_object->SetExtent(DVASPECT_CONTENT, &extent);
  RECT position = rect;
  hr = m_object->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, this, 0, container, &position);
  if (FAILED(hr)) return hr;
  // OnInPlaceActivate has usually fetched this interface during DoVerb; asking again then would
  // leave an extra reference.
  if (!m_inPlaceObject) {
    hr =
        m_object->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&m_inPlaceObject));
    if (FAILED(hr)) {
      m_inPlaceObject = nullptr;
      return hr;
    }
  }
  HWND window = nullptr;
  // A success code with a null window is also a failure, since the keys and the control id need a
  // real window.
  if (FAILED(m_inPlaceObject->GetWindow(&window)) || !window) return E_FAIL;
  m_hWndControl = window;
  ::SetWindowLongA(window, GWL_ID, id);
  return S_OK;
}

// The order matters: the object leaves its window while the site can still receive
// OnInPlaceDeactivate, then closes without saving, then loses its site, and only then are the
// references dropped. A second call finds no object and does nothing.
void COleControlSite::Close() {
  if (!m_object) return;
  if (m_inPlaceObject) {
    if (m_inPlaceActive) m_inPlaceObject->InPlaceDeactivate();
  }
  m_object->Close(OLECLOSE_NOSAVE);
  if (m_clientSiteSet) m_object->SetClientSite(nullptr);
  m_clientSiteSet = false;
  ReleaseObject();
}

// Also cleans up after a partial creation, since null pointers are skipped. The main object goes
// last, after the interfaces obtained from it.
void COleControlSite::ReleaseObject() {
  ReleaseAndClear(m_activeObject);
  ReleaseAndClear(m_inPlaceObject);
  ReleaseAndClear(m_dispatch);
  ReleaseAndClear(m_object);
  m_hWndControl = nullptr;
}

BOOL COleControlSite::PassKeyToControl(MSG* msg) {
  if (!m_object || !m_hWndControl) return FALSE;
  // Prefers the object announced through SetActiveObject and otherwise queries for it. AddRef
  // gives both paths one reference to release, and keeps the object alive if handling the key
  // deactivates it and clears m_activeObject.
  IOleInPlaceActiveObject* active = m_activeObject;
  if (active) {
    active->AddRef();
  } else if (FAILED(m_object->QueryInterface(IID_IOleInPlaceActiveObject,
                                             reinterpret_cast<void**>(&active)))) {
    return FALSE;
  }
  const HRESULT hr = active->TranslateAccelerator(msg);
  active->Release();
  // S_FALSE means the key was not used, yet it is a success code, so SUCCEEDED would not do here.
  return hr == S_OK;
}

STDMETHODIMP COleControlSite::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  // Several bases derive from IUnknown, so the cast fixes which one is returned. IUnknown has to
  // give the same pointer on each query, because COM compares it to tell objects apart.
  if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IOleClientSite)) {
    *object = static_cast<IOleClientSite*>(this);
  } else if (IsEqualIID(iid, IID_IOleWindow) || IsEqualIID(iid, IID_IOleInPlaceSite)) {
    *object = static_cast<IOleInPlaceSite*>(this);
  } else if (IsEqualIID(iid, IID_IOleInPlaceUIWindow) || IsEqualIID(iid, IID_IOleInPlaceFrame)) {
    *object = static_cast<IOleInPlaceFrame*>(this);
  } else {
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

STDMETHODIMP_(ULONG) COleControlSite::AddRef() { return ++m_references; }

STDMETHODIMP_(ULONG) COleControlSite::Release() {
  // The count is copied because the member is gone once the object has deleted itself.
  const ULONG left = --m_references;
  if (left == 0) delete this;
  return left;
}

STDMETHODIMP COleControlSite::SaveObject() { return E_NOTIMPL; }

STDMETHODIMP COleControlSite::GetMoniker(DWORD, DWORD, IMoniker** moniker) {
  if (moniker) *moniker = nullptr;
  return E_NOTIMPL;
}

STDMETHODIMP COleControlSite::GetContainer(IOleContainer** container) {
  if (container) *container = nullptr;
  return E_NOINTERFACE;
}

STDMETHODIMP COleControlSite::ShowObject() { return S_OK; }
STDMETHODIMP COleControlSite::OnShowWindow(BOOL) { return S_OK; }
STDMETHODIMP COleControlSite::RequestNewObjectLayout() { return E_NOTIMPL; }

STDMETHODIMP COleControlSite::GetWindow(HWND* window) {
  if (!window) return E_POINTER;
  *window = m_hWndContainer;
  return m_hWndContainer ? S_OK : E_FAIL;
}

STDMETHODIMP COleControlSite::ContextSensitiveHelp(BOOL) { return E_NOTIMPL; }

// Refuses activation until Activate has stored a container.
STDMETHODIMP COleControlSite::CanInPlaceActivate() { return m_hWndContainer ? S_OK : S_FALSE; }

STDMETHODIMP COleControlSite::OnInPlaceActivate() {
  m_inPlaceActive = true;
  if (!m_inPlaceObject && FAILED(m_object->QueryInterface(
                              IID_IOleInPlaceObject, reinterpret_cast<void**>(&m_inPlaceObject))))
    m_inPlaceObject = nullptr;
  return S_OK;
}

STDMETHODIMP COleControlSite::OnUIActivate() { return S_OK; }

STDMETHODIMP COleControlSite::GetWindowContext(IOleInPlaceFrame** frame,
                                               IOleInPlaceUIWindow** document, LPRECT position,
                                               LPRECT clip, LPOLEINPLACEFRAMEINFO frameInfo) {
  // The site acts as its own frame, so the returned pointer carries a reference for the caller. A
  // null document window tells the object that document and frame are the same window, and the
  // clip is the container's whole client area.
  if (!frame || !document || !position || !clip || !frameInfo) return E_POINTER;
  *frame = static_cast<IOleInPlaceFrame*>(this);
  AddRef();
  *document = nullptr;
  *position = m_rect;
  ::GetClientRect(m_hWndContainer, clip);
  frameInfo->fMDIApp = FALSE;
  frameInfo->hwndFrame = m_hWndContainer;
  frameInfo->haccel = nullptr;
  frameInfo->cAccelEntries = 0;
  return S_OK;
}

STDMETHODIMP COleControlSite::Scroll(SIZE) { return S_FALSE; }
STDMETHODIMP COleControlSite::OnUIDeactivate(BOOL) { return S_OK; }

STDMETHODIMP COleControlSite::OnInPlaceDeactivate() {
  // The active object is let go here because it is valid only while the control is in place.
  m_inPlaceActive = false;
  ReleaseAndClear(m_activeObject);
  return S_OK;
}

STDMETHODIMP COleControlSite::DiscardUndoState() { return S_OK; }
STDMETHODIMP COleControlSite::DeactivateAndUndo() {
  return m_inPlaceObject ? m_inPlaceObject->UIDeactivate() : S_OK;
}

STDMETHODIMP COleControlSite::OnPosRectChange(LPCRECT position) {
  if (!position) return E_POINTER;
  // The object's request is granted as it stands: the new rectangle is kept for later
  // GetWindowContext calls and passed back as both position and clip.
  m_rect = *position;
  return m_inPlaceObject ? m_inPlaceObject->SetObjectRects(&m_rect, &m_rect) : S_OK;
}

// The frame gives no border space, so objects cannot place toolbars in the container.
STDMETHODIMP COleControlSite::GetBorder(LPRECT) { return INPLACE_E_NOTOOLSPACE; }
STDMETHODIMP COleControlSite::RequestBorderSpace(LPCBORDERWIDTHS) { return INPLACE_E_NOTOOLSPACE; }
STDMETHODIMP COleControlSite::SetBorderSpace(LPCBORDERWIDTHS) { return INPLACE_E_NOTOOLSPACE; }

STDMETHODIMP COleControlSite::SetActiveObject(IOleInPlaceActiveObject* active, LPCOLESTR) {
  // The new object is referenced before the old one is released, as both may be the same. Null
  // just clears the pointer.
  if (active) active->AddRef();
  ReleaseAndClear(m_activeObject);
  m_activeObject = active;
  return S_OK;
}

STDMETHODIMP COleControlSite::InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS) { return E_NOTIMPL; }
STDMETHODIMP COleControlSite::SetMenu(HMENU, HOLEMENU, HWND) { return S_OK; }
STDMETHODIMP COleControlSite::RemoveMenus(HMENU) { return S_OK; }
STDMETHODIMP COleControlSite::SetStatusText(LPCOLESTR) { return S_OK; }
STDMETHODIMP COleControlSite::EnableModeless(BOOL) { return S_OK; }
STDMETHODIMP COleControlSite::TranslateAccelerator(LPMSG, WORD) { return S_FALSE; }
