#pragma once
// Late-bound calls of a control's automation members by dispatch identifier. Arguments are
// given in the member's order and owned by the caller; a call that fails is raised as
// COleDispatchException.
#include <windows.h>
#include <oleauto.h>

#include <initializer_list>

#include "platform/classlib/CString.h"
#include "platform/classlib/Exceptions.h"

class COleDispatchException : public CException {
 public:
  COleDispatchException(SCODE scode, const char* description)
      : m_scError(scode), m_strDescription(description) {}
  CString GetErrorMessage() const override;

  SCODE m_scError;  // the member's own error when it raised one, else the dispatch error
  CString m_strDescription;
};

// `flags` is DISPATCH_METHOD, DISPATCH_PROPERTYGET or DISPATCH_PROPERTYPUT (whose value is the
// last argument). The result, when `result` is given, is converted to `resultType`. A null
// dispatch fails as E_POINTER.
void InvokeDispatch(IDispatch* dispatch, DISPID member, WORD flags,
                    std::initializer_list<VARIANT> arguments, VARIANT* result = nullptr,
                    VARTYPE resultType = VT_EMPTY);

// A wide automation string as the program's 8-bit text.
CString StringOfBstr(BSTR text);

VARIANT VariantOfInt16(short value);
VARIANT VariantOfInt32(LONG value);
VARIANT VariantOfDouble(double value);
