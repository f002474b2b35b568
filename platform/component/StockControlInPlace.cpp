// The in-place side of the stock control: its window, rectangles, deactivation, the keys it
// takes before a container's dialog does, IOleControl and IQuickActivate.
#include <cstddef>

#include "platform/component/ReleaseInterface.h"
#include "platform/component/StockControl.h"

HRESULT StockControl::GetWindow(HWND* window) {
  if (!window) return E_POINTER;
  *window = m_hWnd;
  return m_hWnd ? S_OK : E_FAIL;
}

HRESULT StockControl::ContextSensitiveHelp(WINBOOL) { return E_NOTIMPL; }

HRESULT StockControl::InPlaceDeactivate() {
  if (!m_inPlaceActive) return S_OK;
  UIDeactivate();
  m_inPlaceActive = false;
  DestroyControlWindow();
  if (m_inPlaceSite) {
    if (m_siteIsEx) {
      static_cast<IOleInPlaceSiteEx*>(m_inPlaceSite)->OnInPlaceDeactivateEx(TRUE);
    } else {
      m_inPlaceSite->OnInPlaceDeactivate();
    }
  }
  ReleaseInPlaceSite();
  return S_OK;
}

HRESULT StockControl::UIDeactivate() {
  if (!m_uiActive) return S_OK;
  m_uiActive = false;
  if (m_document) m_document->SetActiveObject(nullptr, nullptr);
  if (m_frame) m_frame->SetActiveObject(nullptr, nullptr);
  ReleaseInterface(m_document);
  ReleaseInterface(m_frame);
  if (m_inPlaceSite) m_inPlaceSite->OnUIDeactivate(FALSE);
  return S_OK;
}

HRESULT StockControl::SetObjectRects(LPCRECT position, LPCRECT clip) {
  if (!position || !clip) return E_POINTER;
  m_rcPos = *position;
  if (m_hWnd) {
    ::SetWindowPos(m_hWnd, nullptr, position->left, position->top, position->right - position->left,
                   position->bottom - position->top, SWP_NOZORDER | SWP_NOACTIVATE);
    ApplyClip(*position, *clip);
  }
  return S_OK;
}

// The part of the window outside the container's clip rectangle is cut off by a window region.
void StockControl::ApplyClip(const RECT& position, const RECT& clip) {
  if (!m_hWnd) return;
  RECT visible = {};
  ::IntersectRect(&visible, &position, &clip);
  if (::EqualRect(&visible, &position)) {
    ::SetWindowRgn(m_hWnd, nullptr, TRUE);
    return;
  }
  ::OffsetRect(&visible, -position.left, -position.top);
  HRGN region = ::CreateRectRgnIndirect(&visible);
  // The window owns the region from here on.
  if (region && !::SetWindowRgn(m_hWnd, region, TRUE)) ::DeleteObject(region);
}

HRESULT StockControl::ReactivateAndUndo() { return E_NOTIMPL; }

// A window-only control: its messages come through its own window, never from the container.
HRESULT StockControl::OnWindowMessage(UINT, WPARAM, LPARAM, LRESULT* result) {
  if (result) *result = 0;
  return S_FALSE;
}

HRESULT StockControl::GetDropTarget(IDropTarget** target) {
  if (!target) return E_POINTER;
  *target = nullptr;
  return E_NOTIMPL;
}

// A container's dialog would take Tab and Enter for itself (the next control, the default
// button). A window of the control that asks for such a key gets it here instead.
HRESULT StockControl::TranslateAccelerator(LPMSG message) {
  if (!message) return E_POINTER;
  if (message->message != WM_KEYDOWN && message->message != WM_KEYUP && message->message != WM_CHAR)
    return S_FALSE;
  const WPARAM key = message->wParam;
  const bool tab = message->message == WM_CHAR ? key == '\t' : key == VK_TAB;
  const bool enter = message->message == WM_CHAR ? key == '\r' : key == VK_RETURN;
  if ((!tab && !enter) || !OwnsWindow(message->hwnd)) return S_FALSE;
  const LRESULT code = ::SendMessageA(message->hwnd, WM_GETDLGCODE, key, 0);
  const bool wanted =
      (code & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE)) != 0 || (tab && (code & DLGC_WANTTAB) != 0);
  if (!wanted) return S_FALSE;
  ::DispatchMessageA(message);
  return S_OK;
}

HRESULT StockControl::OnFrameWindowActivate(WINBOOL) { return S_OK; }

HRESULT StockControl::OnDocWindowActivate(WINBOOL) { return S_OK; }

HRESULT StockControl::ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, WINBOOL) { return S_OK; }

HRESULT StockControl::EnableModeless(WINBOOL) { return S_OK; }

bool StockControl::OwnsWindow(HWND window) const {
  return m_hWnd && window && (window == m_hWnd || ::IsChild(m_hWnd, window));
}

void StockControl::ReleaseInPlaceSite() {
  ReleaseInterface(m_inPlaceSite);
  m_siteIsEx = false;
}

// No mnemonics, no accelerators of its own.
HRESULT StockControl::GetControlInfo(CONTROLINFO* info) {
  if (!info) return E_POINTER;
  info->hAccel = nullptr;
  info->cAccel = 0;
  info->dwFlags = 0;
  return S_OK;
}

HRESULT StockControl::OnMnemonic(MSG*) { return S_OK; }

// The control reads no ambient property.
HRESULT StockControl::OnAmbientPropertyChange(DISPID) { return S_OK; }

HRESULT StockControl::FreezeEvents(WINBOOL freeze) {
  m_freezeCount += freeze ? 1 : (m_freezeCount > 0 ? -1 : 0);
  return S_OK;
}

HRESULT StockControl::QuickActivate(QACONTAINER* container, QACONTROL* control) {
  if (!container || !control) return E_POINTER;
  // Older containers pass a shorter structure; the fields read here are in every version.
  if (container->cbSize < offsetof(QACONTAINER, pPropertyNotifySink) ||
      control->cbSize < sizeof(QACONTROL)) {
    return E_INVALIDARG;
  }
  HRESULT hr = SetClientSite(container->pClientSite);
  if (FAILED(hr)) return hr;
  if (container->pAdviseSink) SetAdvise(DVASPECT_CONTENT, 0, container->pAdviseSink);
  const ULONG size = control->cbSize;
  *control = QACONTROL{};
  control->cbSize = size;
  if (FAILED(GetMiscStatus(DVASPECT_CONTENT, &control->dwMiscStatus))) control->dwMiscStatus = 0;
  GetViewStatus(&control->dwViewStatus);
  return S_OK;
}

HRESULT StockControl::SetContentExtent(LPSIZEL size) { return SetExtent(DVASPECT_CONTENT, size); }

HRESULT StockControl::GetContentExtent(LPSIZEL size) { return GetExtent(DVASPECT_CONTENT, size); }
