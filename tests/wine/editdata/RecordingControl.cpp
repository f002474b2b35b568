/*
 * Supplies a small in-process OLE control that lets tests see how a container treats it. While a
 * RecordingControlClass exists, COM can create the control through the static factory, and the
 * control notes the container's calls in the one log returned by ControlLog. A container sets the
 * client site, loads or initialises the control, then activates it by DoVerb, which creates a
 * window with an edit box inside; closing or deactivating destroys them. The log is shared by all
 * instances, so its entries are clear only with one control at a time.
 */
#include "tests/wine/editdata/RecordingControl.h"

#include <ocidl.h>

const CLSID CLSID_RecordingControl = {
    0xB5C1E2A0, 0x4F3D, 0x4E6B, {0x9A, 0x7C, 0x1D, 0x2E, 0x3F, 0x40, 0x51, 0x62}};

// Built on first use and then kept. A reset assigns a new value into the same object, so
// references to it remain valid.
RecordingControlLog& ControlLog() {
  static RecordingControlLog log;
  return log;
}

namespace {

const char kWindowClass[] = "RecordingControlWindow";

// Passes the focus on to the edit box, because TranslateAccelerator takes keys only when they are
// addressed to that window.
LRESULT CALLBACK ControlWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SETFOCUS) {
    ::SetFocus(ControlLog().edit);
    return 0;
  }
  return ::DefWindowProcA(window, message, wParam, lParam);
}

// One object behind four interfaces with a single reference count. Calls that a test has no use
// for return E_NOTIMPL or a plain S_OK.
class Control : public IOleObject,
                public IOleInPlaceObject,
                public IOleInPlaceActiveObject,
                public IPersistStreamInit {
 public:
  Control() { ++ControlLog().live; }

  STDMETHODIMP QueryInterface(REFIID iid, void** object) override {
    *object = nullptr;
    // IUnknown is answered with the IOleObject pointer each time, since COM compares objects by
    // that pointer. The explicit casts are needed because IUnknown is reachable through all four
    // bases, and IOleWindow through two.
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IOleObject)) {
      *object = static_cast<IOleObject*>(this);
    } else if (IsEqualIID(iid, IID_IOleInPlaceObject) || IsEqualIID(iid, IID_IOleWindow)) {
      *object = static_cast<IOleInPlaceObject*>(this);
    } else if (IsEqualIID(iid, IID_IOleInPlaceActiveObject)) {
      *object = static_cast<IOleInPlaceActiveObject*>(this);
    } else if (IsEqualIID(iid, IID_IPersistStreamInit)) {
      *object = static_cast<IPersistStreamInit*>(this);
    } else {
      // IDispatch is among the interfaces refused, so the control offers no properties or methods.
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return ++m_references; }
  STDMETHODIMP_(ULONG) Release() override {
    // Kept in a local, because the member may not be read after the object has deleted itself.
    const ULONG left = --m_references;
    if (left == 0) {
      --ControlLog().live;
      delete this;
    }
    return left;
  }

  // IOleObject
  STDMETHODIMP SetClientSite(IOleClientSite* site) override {
    // The new site is referenced before the old one is released, so setting the same site again
    // cannot destroy it in between.
    if (site) {
      site->AddRef();
      ControlLog().clientSiteSet = true;
    } else {
      ControlLog().clientSiteCleared = true;
    }
    if (m_site) m_site->Release();
    m_site = site;
    return S_OK;
  }
  STDMETHODIMP GetClientSite(IOleClientSite** site) override {
    *site = m_site;
    if (m_site) m_site->AddRef();
    return S_OK;
  }
  STDMETHODIMP SetHostNames(LPCOLESTR, LPCOLESTR) override { return S_OK; }
  // The save option is ignored. The client site stays referenced until it is replaced or the
  // control is destroyed.
  STDMETHODIMP Close(DWORD) override {
    ControlLog().closed = true;
    InPlaceDeactivate();
    return S_OK;
  }
  STDMETHODIMP SetMoniker(DWORD, IMoniker*) override { return E_NOTIMPL; }
  STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
  STDMETHODIMP InitFromData(IDataObject*, BOOL, DWORD) override { return E_NOTIMPL; }
  STDMETHODIMP GetClipboardData(DWORD, IDataObject**) override { return E_NOTIMPL; }
  STDMETHODIMP DoVerb(LONG verb, LPMSG, IOleClientSite* site, LONG, HWND parent,
                      LPCRECT rect) override {
    // A non-null m_inPlaceSite marks the control as active, so a second activation is refused
    // until InPlaceDeactivate has run.
    if (verb != OLEIVERB_INPLACEACTIVATE || !site || m_inPlaceSite) return E_NOTIMPL;
    // Tested before any interface is taken or the site is told anything, so this failure leaves
    // nothing to undo.
    if (ControlLog().failActivation) return E_FAIL;
    if (FAILED(site->QueryInterface(IID_IOleInPlaceSite, reinterpret_cast<void**>(&m_inPlaceSite))))
      return E_FAIL;
    if (m_inPlaceSite->CanInPlaceActivate() != S_OK) return E_FAIL;
    m_inPlaceSite->OnInPlaceActivate();
    IOleInPlaceFrame* frame = nullptr;
    IOleInPlaceUIWindow* document = nullptr;
    RECT position = {}, clip = {};
    OLEINPLACEFRAMEINFO info = {};
    info.cb = sizeof(info);
    HWND siteWindow = nullptr;
    m_inPlaceSite->GetWindow(&siteWindow);
    // The frame and document pointers come with references that are released below; either may be
    // null.
    if (FAILED(m_inPlaceSite->GetWindowContext(&frame, &document, &position, &clip, &info)))
      return E_FAIL;
    if (frame) {
      frame->SetActiveObject(static_cast<IOleInPlaceActiveObject*>(this), L"control");
      frame->Release();
    }
    if (document) document->Release();
    RecordingControlLog& log = ControlLog();
    // Logs the rectangle passed to DoVerb, which must not be null. The window itself is placed by
    // the position from GetWindowContext, so a test can tell the two apart.
    log.activatedAt = *rect;
    log.parent = parent;
    m_window =
        ::CreateWindowExA(0, kWindowClass, "", WS_CHILD | WS_VISIBLE, position.left, position.top,
                          position.right - position.left, position.bottom - position.top,
                          siteWindow, nullptr, nullptr, nullptr);
    log.window = m_window;
    // A child of the control's window, so destroying that window destroys it too.
    log.edit = ::CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 2, 2, 60, 20,
                                 m_window, nullptr, nullptr, nullptr);
    return m_window ? S_OK : E_FAIL;
  }
  STDMETHODIMP EnumVerbs(IEnumOLEVERB**) override { return E_NOTIMPL; }
  STDMETHODIMP Update() override { return S_OK; }
  STDMETHODIMP IsUpToDate() override { return S_OK; }
  STDMETHODIMP GetUserClassID(CLSID* clsid) override {
    *clsid = CLSID_RecordingControl;
    return S_OK;
  }
  STDMETHODIMP GetUserType(DWORD, LPOLESTR*) override { return E_NOTIMPL; }
  STDMETHODIMP SetExtent(DWORD, SIZEL*) override { return S_OK; }
  STDMETHODIMP GetExtent(DWORD, SIZEL*) override { return E_NOTIMPL; }
  STDMETHODIMP Advise(IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
  STDMETHODIMP Unadvise(DWORD) override { return E_NOTIMPL; }
  STDMETHODIMP EnumAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }
  STDMETHODIMP GetMiscStatus(DWORD, DWORD* status) override {
    *status = 0;
    return S_OK;
  }
  STDMETHODIMP SetColorScheme(LOGPALETTE*) override { return E_NOTIMPL; }

  // IOleWindow, IOleInPlaceObject, IOleInPlaceActiveObject
  STDMETHODIMP GetWindow(HWND* window) override {
    *window = m_window;
    return m_window ? S_OK : E_FAIL;
  }
  STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
  STDMETHODIMP InPlaceDeactivate() override {
    // Makes a repeated call harmless: Close deactivates as well, and whichever comes second finds
    // nothing to do.
    if (!m_inPlaceSite) return S_OK;
    ControlLog().deactivated = true;
    ::DestroyWindow(m_window);
    // The window is gone and its handle cleared before the site is told, so a GetWindow call from
    // inside the notification fails instead of returning a dead handle.
    m_window = nullptr;
    m_inPlaceSite->OnInPlaceDeactivate();
    m_inPlaceSite->Release();
    m_inPlaceSite = nullptr;
    return S_OK;
  }
  STDMETHODIMP UIDeactivate() override { return S_OK; }
  STDMETHODIMP SetObjectRects(LPCRECT, LPCRECT) override { return S_OK; }
  STDMETHODIMP ReactivateAndUndo() override { return E_NOTIMPL; }
  // S_OK tells the container that the key has been used and must go no further; S_FALSE leaves it
  // to the container. Only key-down messages of Enter and Tab for the edit box are taken.
  STDMETHODIMP TranslateAccelerator(LPMSG msg) override {
    if (msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_TAB) &&
        msg->hwnd == ControlLog().edit) {
      ControlLog().keysTaken.push_back(static_cast<UINT>(msg->wParam));
      return S_OK;
    }
    return S_FALSE;
  }
  STDMETHODIMP OnFrameWindowActivate(BOOL) override { return S_OK; }
  STDMETHODIMP OnDocWindowActivate(BOOL) override { return S_OK; }
  STDMETHODIMP ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL) override { return S_OK; }
  STDMETHODIMP EnableModeless(BOOL) override { return S_OK; }

  // IPersistStreamInit
  STDMETHODIMP GetClassID(CLSID* clsid) override { return GetUserClassID(clsid); }
  STDMETHODIMP IsDirty() override { return S_FALSE; }
  STDMETHODIMP Load(LPSTREAM stream) override {
    RecordingControlLog& log = ControlLog();
    // Records whether the site had been set at the moment of loading, an order that could not be
    // told from the log afterwards.
    log.siteFirstBeforeLoad = log.clientSiteSet;
    log.loaded.clear();
    // Reads byte by byte to the end of the stream. The count is tested too, because a read at the
    // end can succeed with 0 bytes.
    uint8_t byte = 0;
    ULONG read = 0;
    while (SUCCEEDED(stream->Read(&byte, 1, &read)) && read == 1) log.loaded.push_back(byte);
    return S_OK;
  }
  STDMETHODIMP Save(LPSTREAM, BOOL) override { return E_NOTIMPL; }
  STDMETHODIMP GetSizeMax(ULARGE_INTEGER*) override { return E_NOTIMPL; }
  STDMETHODIMP InitNew() override {
    ControlLog().initialisedNew = true;
    return S_OK;
  }

 private:
  // Private, so that Release is the one way to destroy a control. The site is released here if the
  // container never cleared it.
  virtual ~Control() {
    if (m_site) m_site->Release();
  }

  // Starts at 1 for the creator; CreateInstance gives that reference up.
  ULONG m_references = 1;
  IOleClientSite* m_site = nullptr;
  IOleInPlaceSite* m_inPlaceSite = nullptr;
  HWND m_window = nullptr;
};

// The factory is a static object that is never deleted, so its reference counts are constants and
// QueryInterface does not count.
class Factory : public IClassFactory {
 public:
  STDMETHODIMP QueryInterface(REFIID iid, void** object) override {
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IClassFactory)) {
      *object = this;
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return 2; }
  STDMETHODIMP_(ULONG) Release() override { return 1; }
  STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
    if (outer) return CLASS_E_NOAGGREGATION;
    auto* control = new Control;
    // On success the count goes 1, 2, 1 and the caller holds the last reference. If the interface
    // is refused, the release brings it to 0 and the control deletes itself.
    const HRESULT hr = control->QueryInterface(iid, object);
    control->Release();
    return hr;
  }
  STDMETHODIMP LockServer(BOOL) override { return S_OK; }
};

Factory g_factory;

}  // namespace

RecordingControlClass::RecordingControlClass() {
  // Starts the test with an empty log. The count of live controls starts again too, so no control
  // from before may still exist.
  ControlLog() = RecordingControlLog();
  // The window class is never unregistered, so a later registration in the same process fails and
  // the first one goes on serving; the result is therefore not checked.
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = &ControlWindowProc;
  windowClass.hInstance = ::GetModuleHandleA(nullptr);
  windowClass.lpszClassName = kWindowClass;
  ::RegisterClassA(&windowClass);
  // COM has to be initialised on this thread beforehand. A cookie of 0 marks a failed
  // registration, and the destructor then has nothing to revoke.
  if (FAILED(::CoRegisterClassObject(CLSID_RecordingControl, &g_factory, CLSCTX_INPROC_SERVER,
                                     REGCLS_MULTIPLEUSE, &m_cookie)))
    m_cookie = 0;
}

RecordingControlClass::~RecordingControlClass() {
  if (m_cookie) ::CoRevokeClassObject(m_cookie);
}
