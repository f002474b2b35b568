#pragma once
// Gets and puts a control's persisted properties through its IDispatch, so that a stream value
// of any convertible type reaches the property as OLE Automation converts it. The control's
// dispatch interface is looked up once, on first use.
#include <windows.h>
#include <oaidl.h>

#include "tessel/grid/PropertyAccess.h"

class DispatchPropertyAccess : public PropertyAccess {
 public:
  explicit DispatchPropertyAccess(IUnknown* control) : m_control(control) {}
  ~DispatchPropertyAccess() override;
  DispatchPropertyAccess(const DispatchPropertyAccess&) = delete;
  DispatchPropertyAccess& operator=(const DispatchPropertyAccess&) = delete;

  HRESULT GetProperty(int32_t dispid, StreamVariant* value) override;
  HRESULT PutProperty(int32_t dispid, const StreamVariant& value) override;

 private:
  HRESULT Dispatch(IDispatch** dispatch);

  IUnknown* m_control;
  IDispatch* m_dispatch = nullptr;
  bool m_lookedUp = false;
};
