/*
 * Moves one property value at a time between a control's IDispatch and a StreamVariant. Both
 * directions first obtain the dispatch pointer, then let StreamValueSize decide the form: a
 * negative size is refused, a positive one is copied as raw bytes, and zero goes through text.
 * Scoped variants hold what OLE Automation allocates, so early returns release it too.
 */
#include "tessel/grid/DispatchPropertyAccess.h"

#include <cstring>
#include <utility>

namespace {

// A variant owned for one scope.
class ScopedVariant {
 public:
  ScopedVariant() { ::VariantInit(&m_value); }
  ~ScopedVariant() { ::VariantClear(&m_value); }
  ScopedVariant(const ScopedVariant&) = delete;
  ScopedVariant& operator=(const ScopedVariant&) = delete;
  VARIANT* Get() { return &m_value; }

 private:
  VARIANT m_value;
};

}  // namespace

DispatchPropertyAccess::~DispatchPropertyAccess() {
  if (m_dispatch) m_dispatch->Release();
}

// The flag is set before the query, so a failed lookup is remembered as well and later calls
// return E_NOINTERFACE without asking again. The pointer handed out is borrowed: the destructor
// gives back the one reference.
HRESULT DispatchPropertyAccess::Dispatch(IDispatch** dispatch) {
  if (!m_lookedUp) {
    m_lookedUp = true;
    if (FAILED(m_control->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&m_dispatch))))
      m_dispatch = nullptr;
  }
  *dispatch = m_dispatch;
  return m_dispatch ? S_OK : E_NOINTERFACE;
}

HRESULT DispatchPropertyAccess::GetProperty(int32_t dispid, StreamVariant* value) {
  IDispatch* dispatch = nullptr;
  HRESULT hr = Dispatch(&dispatch);
  if (FAILED(hr)) return hr;
  DISPPARAMS none = {nullptr, nullptr, 0, 0};
  ScopedVariant result;
  hr = dispatch->Invoke(dispid, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none,
                        result.Get(), nullptr, nullptr);
  if (FAILED(hr)) return hr;
  const VARTYPE type = V_VT(result.Get());
  const int size = StreamValueSize(type);
  if (size < 0) return E_FAIL;
  StreamVariant stored;
  // The property's own type is kept even when the value is stored as text, because PutProperty
  // converts the text back to it.
  stored.type = type;
  if (size > 0) {
    // Every fixed-size value starts the variant's value union, little-endian.
    std::memcpy(stored.bytes, &V_UI1(result.Get()), static_cast<size_t>(size));
  } else {
    ScopedVariant text;
    hr = ::VariantChangeType(text.Get(), result.Get(), 0, VT_BSTR);
    if (FAILED(hr)) return hr;
    const BSTR bstr = V_BSTR(text.Get());
    // SysStringLen supplies the length, so embedded null characters survive; a null BSTR leaves
    // the text empty.
    if (bstr) stored.text.assign(reinterpret_cast<const char16_t*>(bstr), ::SysStringLen(bstr));
  }
  *value = std::move(stored);
  return S_OK;
}

HRESULT DispatchPropertyAccess::PutProperty(int32_t dispid, const StreamVariant& value) {
  IDispatch* dispatch = nullptr;
  HRESULT hr = Dispatch(&dispatch);
  if (FAILED(hr)) return hr;
  ScopedVariant argument;
  const int size = StreamValueSize(value.type);
  if (size < 0) return E_FAIL;
  if (size > 0) {
    V_VT(argument.Get()) = value.type;
    std::memcpy(&V_UI1(argument.Get()), value.bytes, static_cast<size_t>(size));
  } else {
    const BSTR text = ::SysAllocStringLen(reinterpret_cast<const OLECHAR*>(value.text.data()),
                                          static_cast<UINT>(value.text.size()));
    if (!text) return E_OUTOFMEMORY;
    V_VT(argument.Get()) = VT_BSTR;
    // From here the variant owns the string and frees it on every return.
    V_BSTR(argument.Get()) = text;
    // The text stands for a value of the type it was stored as.
    if (value.type != VT_BSTR) {
      hr = ::VariantChangeType(argument.Get(), argument.Get(), 0, value.type);
      if (FAILED(hr)) return hr;
    }
  }
  // Automation expects the new value of a property put to carry this name.
  DISPID named = DISPID_PROPERTYPUT;
  DISPPARAMS params = {argument.Get(), &named, 1, 1};
  return dispatch->Invoke(dispid, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYPUT, &params,
                          nullptr, nullptr, nullptr);
}
