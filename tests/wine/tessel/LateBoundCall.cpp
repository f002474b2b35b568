/*
 * Calls an object through IDispatch as a script would. Put, Get and Method take arguments in their
 * written order and turn them round, because DISPPARAMS wants the last one first; Invoke then
 * makes the call and clears the arguments.
 */
#include "LateBoundCall.h"

VARIANT VariantI2(short value) {
  VARIANT v;
  ::VariantInit(&v);
  V_VT(&v) = VT_I2;
  V_I2(&v) = value;
  return v;
}

VARIANT VariantI4(LONG value) {
  VARIANT v;
  ::VariantInit(&v);
  V_VT(&v) = VT_I4;
  V_I4(&v) = value;
  return v;
}

VARIANT VariantR8(double value) {
  VARIANT v;
  ::VariantInit(&v);
  V_VT(&v) = VT_R8;
  V_R8(&v) = value;
  return v;
}

VARIANT VariantText(const wchar_t* text) {
  VARIANT v;
  ::VariantInit(&v);
  V_VT(&v) = VT_BSTR;
  // The string belongs to the variant, and passing it to Put or Get hands it over to be freed.
  V_BSTR(&v) = ::SysAllocString(text);
  return v;
}

HRESULT LateBoundCall::Put(DISPID member, std::initializer_list<VARIANT> arguments,
                           EXCEPINFO* exception) {
  return Invoke(member, DISPATCH_PROPERTYPUT,
                std::vector<VARIANT>(std::rbegin(arguments), std::rend(arguments)), true, nullptr,
                exception);
}

HRESULT LateBoundCall::Get(DISPID member, std::initializer_list<VARIANT> arguments, VARIANT* result,
                           EXCEPINFO* exception) {
  ::VariantInit(result);
  return Invoke(member, DISPATCH_PROPERTYGET,
                std::vector<VARIANT>(std::rbegin(arguments), std::rend(arguments)), false, result,
                exception);
}

HRESULT LateBoundCall::Method(DISPID member, EXCEPINFO* exception) {
  return Invoke(member, DISPATCH_METHOD, {}, false, nullptr, exception);
}

HRESULT LateBoundCall::Invoke(DISPID member, WORD flags, std::vector<VARIANT> reversed, bool put,
                              VARIANT* result, EXCEPINFO* exception) {
  // A property put must name its new value with this id. In the reversed list that value, written
  // last, is at index 0, where named arguments belong.
  DISPID named = DISPID_PROPERTYPUT;
  DISPPARAMS params = {reversed.empty() ? nullptr : reversed.data(), put ? &named : nullptr,
                       static_cast<UINT>(reversed.size()), put ? 1u : 0u};
  EXCEPINFO ignored = {};
  UINT argumentError = 0;
  const HRESULT hr = m_dispatch->Invoke(member, IID_NULL, LOCALE_USER_DEFAULT, flags, &params,
                                        result, exception ? exception : &ignored, &argumentError);
  // These are plain copies of the caller's variants and share their strings, so the caller must
  // neither clear nor reuse those.
  for (VARIANT& v : reversed) ::VariantClear(&v);
  // A caller that passes its own EXCEPINFO frees the strings itself.
  if (!exception) {
    ::SysFreeString(ignored.bstrSource);
    ::SysFreeString(ignored.bstrDescription);
    ::SysFreeString(ignored.bstrHelpFile);
  }
  return hr;
}
