#pragma once
// Late-bound calls as the Edit Data dialog makes them: by dispatch identifier, arguments in the
// listed order (passed to Invoke reversed), a property put with its one named argument, and
// every variant owned and cleared by the caller.
#include <windows.h>
#include <oaidl.h>

#include <initializer_list>
#include <iterator>
#include <vector>

VARIANT VariantI2(short value);
VARIANT VariantI4(LONG value);
VARIANT VariantR8(double value);
VARIANT VariantText(const wchar_t* text);  // a new BSTR, cleared after the call

class LateBoundCall {
 public:
  explicit LateBoundCall(IDispatch* dispatch) : m_dispatch(dispatch) {}

  // The arguments are consumed: cleared after the call.
  HRESULT Put(DISPID member, std::initializer_list<VARIANT> arguments,
              EXCEPINFO* exception = nullptr);
  HRESULT Get(DISPID member, std::initializer_list<VARIANT> arguments, VARIANT* result,
              EXCEPINFO* exception = nullptr);
  HRESULT Method(DISPID member, EXCEPINFO* exception = nullptr);

 private:
  HRESULT Invoke(DISPID member, WORD flags, std::vector<VARIANT> reversed, bool put,
                 VARIANT* result, EXCEPINFO* exception);

  IDispatch* m_dispatch;
};
