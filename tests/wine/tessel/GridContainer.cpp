/*
 * Hosts the grid control in a real window and plays the container's half of the OLE conversation.
 * GridContainer creates the control, hands it a GridSite, loads it and sends it verbs; the control
 * calls back into the site, which supplies the window and rectangle and counts the notices it
 * gets. The two meet in the active object: the control sets it on the site, and Pump reads it
 * there to offer keys. Create has to come before activation, and Destroy undoes it.
 */
#include "GridContainer.h"

namespace {

const char kContainerClass[] = "GridTestContainer";

// Only default handling: destroying a container posts no WM_QUIT, so the next test's message loop
// is not disturbed.
LRESULT CALLBACK ContainerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return ::DefWindowProcA(window, message, wParam, lParam);
}

// Runs for each container. After the first, registration fails because the name is taken, and the
// class already there is used.
void RegisterContainerClass() {
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = &ContainerProc;
  windowClass.hInstance = ::GetModuleHandleA(nullptr);
  windowClass.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
  // A system colour used as a class brush is given as its index plus one.
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = kContainerClass;
  ::RegisterClassA(&windowClass);
}

// Leaves the stream null when it cannot be created, which Create turns into E_OUTOFMEMORY;
// otherwise the caller owns one reference.
void MakeStream(const std::vector<BYTE>& bytes, IStream** stream) {
  *stream = nullptr;
  // TRUE makes the stream free its memory block with its last release.
  if (FAILED(::CreateStreamOnHGlobal(nullptr, TRUE, stream))) return;
  ULONG written = 0;
  (*stream)->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written);
  // Writing leaves the position at the end, and Load reads from the current position, so it goes
  // back to the start.
  LARGE_INTEGER start = {};
  (*stream)->Seek(start, STREAM_SEEK_SET, nullptr);
}

}  // namespace

GridContainer::GridContainer(RECT position) : m_position(position) {
  RegisterContainerClass();
  // WS_CLIPCHILDREN keeps the container's background painting off the control's window.
  m_window = ::CreateWindowExA(WS_EX_CONTROLPARENT, kContainerClass, "Grid container",
                               WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE, 0, 0, 480, 360,
                               nullptr, nullptr, ::GetModuleHandleA(nullptr), nullptr);
  m_button =
      ::CreateWindowExA(0, "Button", "OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                        360, 280, 80, 24, m_window, reinterpret_cast<HMENU>(kButtonId),
                        ::GetModuleHandleA(nullptr), nullptr);
  ::SetWindowPos(m_window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  ::UpdateWindow(m_window);
  // Made after the window because the site copies its handle and the rectangle.
  m_site = new GridSite(m_window, m_position);
}

GridContainer::~GridContainer() {
  Destroy();
  delete m_site;
  if (m_window) ::DestroyWindow(m_window);
  Pump();
}

// COM must be initialised on this thread. On a failure part way, the pointers already obtained
// stay in the members, and Destroy releases them.
HRESULT GridContainer::Create(const std::vector<BYTE>* stream) {
  HRESULT hr = ::CoCreateInstance(CLSID_zelctl, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject,
                                  reinterpret_cast<void**>(&m_object));
  if (FAILED(hr)) return hr;
  hr = m_object->QueryInterface(IID_Izelctl, reinterpret_cast<void**>(&m_grid));
  if (FAILED(hr)) return hr;
  hr = m_object->SetClientSite(static_cast<IOleClientSite*>(m_site));
  if (FAILED(hr)) return hr;
  IPersistStreamInit* persist = nullptr;
  hr = m_object->QueryInterface(IID_IPersistStreamInit, reinterpret_cast<void**>(&persist));
  if (FAILED(hr)) return hr;
  if (stream) {
    IStream* bytes = nullptr;
    MakeStream(*stream, &bytes);
    hr = bytes ? persist->Load(bytes) : E_OUTOFMEMORY;
    if (bytes) bytes->Release();
  } else {
    hr = persist->InitNew();
  }
  // Only needed for loading; m_object and m_grid hold the references that keep the control alive.
  persist->Release();
  return hr;
}

HRESULT GridContainer::Activate(LONG verb) {
  if (!m_object) return E_UNEXPECTED;
  const HRESULT hr = m_object->DoVerb(verb, nullptr, static_cast<IOleClientSite*>(m_site), 0,
                                      m_window, &m_position);
  // Lets posted messages and due painting run before a test looks at the window; the verb's own
  // result is what is returned.
  Pump();
  return hr;
}

// Needs an object from Create. The control stays loaded with its site, so it can be activated
// again.
HRESULT GridContainer::Deactivate() {
  IOleInPlaceObject* inPlace = nullptr;
  HRESULT hr = m_object->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&inPlace));
  if (FAILED(hr)) return hr;
  hr = inPlace->InPlaceDeactivate();
  inPlace->Release();
  Pump();
  return hr;
}

// Close runs while the site is still set, so the control can report its deactivation and clear the
// active object there. Clearing the members makes a second call do nothing, as when a test calls
// this before the destructor does.
void GridContainer::Destroy() {
  if (m_object) {
    m_object->Close(OLECLOSE_NOSAVE);
    m_object->SetClientSite(nullptr);
  }
  if (m_grid) m_grid->Release();
  if (m_object) m_object->Release();
  m_grid = nullptr;
  m_object = nullptr;
}

HWND GridContainer::ControlWindow() const {
  IOleWindow* window = nullptr;
  if (!m_object ||
      FAILED(m_object->QueryInterface(IID_IOleWindow, reinterpret_cast<void**>(&window)))) {
    return nullptr;
  }
  // Stays null unless the control fills it in, so a control without a window yet gives nullptr.
  HWND handle = nullptr;
  window->GetWindow(&handle);
  window->Release();
  return handle;
}

void GridContainer::Pump() {
  MSG message;
  while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    const bool key = message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST;
    // Read anew for each message, since handling the one before may have activated or deactivated
    // the control.
    IOleInPlaceActiveObject* active = m_site ? m_site->ActiveObject() : nullptr;
    // A key the control takes goes no further. Enter in a cell's edit box would otherwise reach
    // the dialog keys below and press the OK button.
    if (key && active && active->TranslateAccelerator(&message) == S_OK) continue;
    // IsDialogMessageA dispatches what it handles itself; dispatching again would deliver the
    // message twice.
    if (m_window && ::IsDialogMessageA(m_window, &message)) continue;
    ::TranslateMessage(&message);
    ::DispatchMessageA(&message);
  }
}

GridSite::~GridSite() {
  // Gives back the reference taken in SetActiveObject if the control never cleared it.
  if (m_active) m_active->Release();
}

HRESULT GridSite::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  // IUnknown is inherited through several bases, and COM identity demands the same pointer each
  // time, so it is always the IOleClientSite one. IOleWindow is ambiguous in the same way and goes
  // to the in-place site.
  if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IOleClientSite)) {
    *object = static_cast<IOleClientSite*>(this);
  } else if (IsEqualIID(iid, IID_IOleInPlaceSite) || IsEqualIID(iid, IID_IOleInPlaceSiteEx) ||
             IsEqualIID(iid, IID_IOleWindow)) {
    *object = static_cast<IOleInPlaceSiteEx*>(this);
  } else if (IsEqualIID(iid, IID_IOleControlSite)) {
    *object = static_cast<IOleControlSite*>(this);
  } else if (IsEqualIID(iid, IID_IOleInPlaceFrame) || IsEqualIID(iid, IID_IOleInPlaceUIWindow)) {
    *object = static_cast<IOleInPlaceFrame*>(this);
  } else {
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

HRESULT GridSite::GetMoniker(DWORD, DWORD, IMoniker** moniker) {
  if (moniker) *moniker = nullptr;
  return E_NOTIMPL;
}

HRESULT GridSite::GetContainer(IOleContainer** container) {
  if (container) *container = nullptr;
  return E_NOINTERFACE;
}

HRESULT GridSite::GetWindow(HWND* window) {
  if (!window) return E_POINTER;
  *window = m_window;
  return S_OK;
}

HRESULT GridSite::OnInPlaceActivate() {
  ++record.inPlaceActivations;
  return S_OK;
}

HRESULT GridSite::OnInPlaceActivateEx(WINBOOL* noRedraw, DWORD flags) {
  // FALSE tells the control that it still has to redraw itself.
  if (noRedraw) *noRedraw = FALSE;
  ++record.inPlaceActivations;
  // A windowless activation would say ACTIVATE_WINDOWLESS here.
  record.usedExtendedSite = flags == 0;
  return S_OK;
}

HRESULT GridSite::OnUIActivate() {
  ++record.uiActivations;
  return S_OK;
}

HRESULT GridSite::GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document,
                                   LPRECT position, LPRECT clip, LPOLEINPLACEFRAMEINFO info) {
  // All five outputs are required; nothing is written or referenced unless every pointer is there.
  if (!frame || !document || !position || !clip || !info) return E_POINTER;
  *frame = this;
  // The frame pointer is this same object, and the control releases it when done. The null
  // document says that the frame window is also the document window.
  AddRef();
  *document = nullptr;
  *position = m_position;
  ::GetClientRect(m_window, clip);
  info->fMDIApp = FALSE;
  info->hwndFrame = m_window;
  info->haccel = nullptr;
  info->cAccelEntries = 0;
  return S_OK;
}

HRESULT GridSite::OnUIDeactivate(WINBOOL) {
  ++record.uiDeactivations;
  return S_OK;
}

HRESULT GridSite::OnInPlaceDeactivate() {
  ++record.inPlaceDeactivations;
  return S_OK;
}

HRESULT GridSite::OnInPlaceDeactivateEx(WINBOOL) { return OnInPlaceDeactivate(); }

HRESULT GridSite::GetExtendedControl(IDispatch** control) {
  if (control) *control = nullptr;
  return E_NOTIMPL;
}

HRESULT GridSite::OnFocus(WINBOOL gotFocus) {
  // The conditional picks the counter itself, not a copy, so the increment lands in the record.
  ++(gotFocus ? record.focusGained : record.focusLost);
  return S_OK;
}

HRESULT GridSite::SetActiveObject(IOleInPlaceActiveObject* object, LPCOLESTR) {
  // The new object is referenced before the old one is released, so setting the same object again
  // cannot drop its last reference. Null simply clears it.
  if (object) object->AddRef();
  if (m_active) m_active->Release();
  m_active = object;
  return S_OK;
}
