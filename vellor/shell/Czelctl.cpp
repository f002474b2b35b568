/*
 * Wraps an ActiveX grid as a window class, turning each method into a late-bound automation call.
 * The calls go to whatever Dispatch finds: an attached interface, the control made by Create, or
 * the control site of the wrapped window. The wrapper holds a reference on the attached interface
 * and on its own site, and its destructor gives both back.
 */
#include "vellor/shell/Czelctl.h"

#include <cstring>
#include <iterator>

#include "platform/classlib/windows/CControlContainer.h"
#include "platform/classlib/windows/COleControlSite.h"
#include "platform/classlib/windows/DispatchCall.h"
#include "tessel/client/GridLibrary.h"

IMPLEMENT_DYNCREATE(Czelctl, nullptr)

const CLSID& GridControlClassId() {
  // Parsed once, on the first call, and kept for the rest of the run.
  static const CLSID id = [] {
    // "CLSID\{...}": the identifier is what follows the backslash.
    const char* text = std::strchr(kGridClassKey, '{');
    wchar_t wide[64] = {};
    // The bound leaves the last element zero, so at most 63 characters are copied and the text
    // stays terminated. A plain cast is enough for the ASCII characters of a class identifier.
    for (size_t i = 0; text && text[i] && i + 1 < std::size(wide); ++i)
      wide[i] = static_cast<wchar_t>(text[i]);
    CLSID parsed = CLSID_NULL;
    ::CLSIDFromString(wide, &parsed);
    return parsed;
  }();
  return id;
}

namespace {

// These numbers are sent to the control as they are, so they must agree with its own dispatch
// identifiers.
enum GridMember : DISPID {
  kColwidth = 2,
  kValue = 3,
  kDeleteSelectedRows = 4,
  kRows = 5,
  kDeleteAllRows = 6,
  kText = 7,
};

}  // namespace

Czelctl::~Czelctl() {
  if (m_ownSite) {
    Detach();  // the control destroys its own window
    m_ownSite->Close();
    m_ownSite->Release();
  }
  if (m_attached) m_attached->Release();
}

BOOL Czelctl::Create(const char* windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  // One wrapper holds one control: a second Create, or one on a wrapper that already has a window,
  // is refused.
  if (m_hWnd || m_ownSite || !parent) return FALSE;
  auto* site = new COleControlSite;
  if (FAILED(site->CreateControl(GridControlClassId(), nullptr)) ||
      FAILED(site->Activate(parent->m_hWnd, rect, static_cast<int>(id)))) {
    // m_ownSite is not set yet, so the destructor would not clean up this site; it has to be
    // closed and released here.
    site->Close();
    site->Release();
    return FALSE;
  }
  m_ownSite = site;
  Attach(site->GetControlWindow());
  if (windowName) ::SetWindowTextA(m_hWnd, windowName);
  // Of the caller's style only the tab stop and group bits are added to the control's own.
  // WS_VISIBLE is dealt with separately, by hiding the window when it is absent.
  const DWORD current = static_cast<DWORD>(::GetWindowLongA(m_hWnd, GWL_STYLE));
  ::SetWindowLongA(m_hWnd, GWL_STYLE,
                   static_cast<LONG>(current | (style & (WS_TABSTOP | WS_GROUP))));
  if (!(style & WS_VISIBLE)) ::ShowWindow(m_hWnd, SW_HIDE);
  return TRUE;
}

void Czelctl::AttachDispatch(IDispatch* dispatch) {
  // The new reference is taken before the old one is dropped, so attaching the interface already
  // held cannot destroy it. Null ends the redirection.
  if (dispatch) dispatch->AddRef();
  if (m_attached) m_attached->Release();
  m_attached = dispatch;
}

// The attached interface comes first, then the own site, then the site looked up by window. The
// pointer is borrowed: callers must not release it.
IDispatch* Czelctl::Dispatch() const {
  if (m_attached) return m_attached;
  if (m_ownSite) return m_ownSite->GetDispatch();
  const COleControlSite* site = CControlContainer::SiteOfWindow(m_hWnd);
  return site ? site->GetDispatch() : nullptr;
}

void Czelctl::SetColwidth(short width) {
  InvokeDispatch(Dispatch(), kColwidth, DISPATCH_PROPERTYPUT, {VariantOfInt16(width)});
}

double Czelctl::GetValue(LONG col, LONG row) {
  VARIANT result;
  InvokeDispatch(Dispatch(), kValue, DISPATCH_PROPERTYGET,
                 {VariantOfInt32(col), VariantOfInt32(row)}, &result, VT_R8);
  // The call asks for VT_R8, so dblVal is the member to read; a failed call throws before this
  // line.
  return result.dblVal;
}

void Czelctl::SetValue(LONG col, LONG row, double value) {
  InvokeDispatch(Dispatch(), kValue, DISPATCH_PROPERTYPUT,
                 {VariantOfInt32(col), VariantOfInt32(row), VariantOfDouble(value)});
}

void Czelctl::DeleteSelectedRows() {
  InvokeDispatch(Dispatch(), kDeleteSelectedRows, DISPATCH_METHOD, {});
}

LONG Czelctl::GetRows() {
  VARIANT result;
  InvokeDispatch(Dispatch(), kRows, DISPATCH_PROPERTYGET, {}, &result, VT_I4);
  return result.lVal;
}

void Czelctl::DeleteAllRows() { InvokeDispatch(Dispatch(), kDeleteAllRows, DISPATCH_METHOD, {}); }

CString Czelctl::GetText(LONG col, LONG row) {
  VARIANT result;
  InvokeDispatch(Dispatch(), kText, DISPATCH_PROPERTYGET,
                 {VariantOfInt32(col), VariantOfInt32(row)}, &result, VT_BSTR);
  // The text is copied before VariantClear frees the BSTR it came from.
  const CString text = StringOfBstr(result.bstrVal);
  ::VariantClear(&result);
  return text;
}
