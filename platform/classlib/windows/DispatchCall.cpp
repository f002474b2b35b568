/*
 * Makes late-bound automation calls and turns their failures into C++ exceptions. InvokeDispatch
 * lays out the arguments as IDispatch expects, makes the call and converts the answer; a failed
 * call or conversion goes through Raise, which throws COleDispatchException. The VariantOf
 * functions build argument values, and StringOfBstr turns the system's wide texts, error
 * descriptions among them, into 8-bit ones.
 */
#include "platform/classlib/windows/DispatchCall.h"

#include <vector>

#include "platform/common/NumberText.h"

CString StringOfBstr(BSTR text) {
  if (!text) return CString();
  // The first call only measures. The length passed is explicit, so no terminator is counted, and
  // the buffer gets one byte more for it.
  const int length = ::WideCharToMultiByte(CP_ACP, 0, text, static_cast<int>(::SysStringLen(text)),
                                           nullptr, 0, nullptr, nullptr);
  std::vector<char> buffer(static_cast<size_t>(length) + 1, '\0');
  ::WideCharToMultiByte(CP_ACP, 0, text, static_cast<int>(::SysStringLen(text)), buffer.data(),
                        length, nullptr, nullptr);
  return CString(buffer.data(), length);
}

namespace {

[[noreturn]] void Raise(HRESULT hr, EXCEPINFO* info) {
  SCODE scode = hr;
  CString description;
  if (hr == DISP_E_EXCEPTION && info) {
    // A server may put off filling in the details, so this must run before any field is read.
    if (info->pfnDeferredFillIn) info->pfnDeferredFillIn(info);
    // A zero scode leaves DISP_E_EXCEPTION as the error.
    if (info->scode) scode = info->scode;
    // The text is copied before the strings, which belong to the caller of Invoke, are freed.
    description = StringOfBstr(info->bstrDescription);
    ::SysFreeString(info->bstrSource);
    ::SysFreeString(info->bstrDescription);
    ::SysFreeString(info->bstrHelpFile);
  }
  throw COleDispatchException(scode, description);
}

}  // namespace

CString COleDispatchException::GetErrorMessage() const {
  if (!m_strDescription.IsEmpty()) return m_strDescription;
  return CString(
      FormatText("The control's member failed (error 0x%08X).", static_cast<unsigned>(m_scError))
          .c_str());
}

void InvokeDispatch(IDispatch* dispatch, DISPID member, WORD flags,
                    std::initializer_list<VARIANT> arguments, VARIANT* result, VARTYPE resultType) {
  if (!dispatch) throw COleDispatchException(E_POINTER, "");
  // The system takes the arguments last first.
  std::vector<VARIANT> reversed(arguments.begin(), arguments.end());
  // Swaps the ends towards the middle: (a, b, c) becomes (c, b, a) after one swap, and a middle
  // element stays put.
  for (size_t i = 0; i < reversed.size() / 2; ++i)
    std::swap(reversed[i], reversed[reversed.size() - 1 - i]);
  DISPID named = DISPID_PROPERTYPUT;
  DISPPARAMS params = {reversed.empty() ? nullptr : reversed.data(), nullptr,
                       static_cast<UINT>(reversed.size()), 0};
  // A property put must mark its new value as a named argument. Named arguments stand first in the
  // array, where the reversal has put the value given last.
  if (flags & DISPATCH_PROPERTYPUT) {
    params.rgdispidNamedArgs = &named;
    params.cNamedArgs = 1;
  }
  VARIANT answer;
  ::VariantInit(&answer);
  EXCEPINFO info = {};
  UINT badArgument = 0;
  HRESULT hr = dispatch->Invoke(member, IID_NULL, LOCALE_USER_DEFAULT, flags, &params,
                                result ? &answer : nullptr, &info, &badArgument);
  if (FAILED(hr)) Raise(hr, &info);
  if (!result) return;
  // VT_EMPTY takes the answer in whatever type it came. Otherwise a VT_I2 answer wanted as VT_I4
  // is converted in place. The caller then owns the result and must clear it.
  if (resultType != VT_EMPTY && answer.vt != resultType) {
    hr = ::VariantChangeType(&answer, &answer, 0, resultType);
    if (FAILED(hr)) {
      ::VariantClear(&answer);
      Raise(hr, nullptr);
    }
  }
  *result = answer;
}

namespace {

// Sets only the type tag; the caller must fill the union member that matches it.
VARIANT EmptyVariantOf(VARTYPE type) {
  VARIANT v;
  ::VariantInit(&v);
  v.vt = type;
  return v;
}

}  // namespace

VARIANT VariantOfInt16(short value) {
  VARIANT v = EmptyVariantOf(VT_I2);
  v.iVal = value;
  return v;
}

VARIANT VariantOfInt32(LONG value) {
  VARIANT v = EmptyVariantOf(VT_I4);
  v.lVal = value;
  return v;
}

VARIANT VariantOfDouble(double value) {
  VARIANT v = EmptyVariantOf(VT_R8);
  v.dblVal = value;
  return v;
}
