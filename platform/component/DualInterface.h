/*
 * Answers the four IDispatch methods by forwarding them to the ITypeInfo that ComModule supplies
 * for the interface. GetIDsOfNames and Invoke each fetch that type information, use it once and
 * release it before returning, so the object keeps no reference to it between calls.
 */
#pragma once
// IDispatch of a dual interface, served from the registered type library: names, argument
// order and argument conversion are the type library's.
#include <windows.h>
#include <oaidl.h>

#include "platform/component/ComModule.h"

template <class Interface, const IID* InterfaceId>
class DualInterface : public Interface {
 public:
  // The count of 1 matches GetTypeInfo, which accepts index 0 alone.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (!count) return E_POINTER;
    *count = 1;
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID, ITypeInfo** info) override {
    if (!info) return E_POINTER;
    *info = nullptr;
    if (index != 0) return DISP_E_BADINDEX;
    return ComModule::Instance().GetTypeInfo(*InterfaceId, info);
  }

  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID,
                                          DISPID* ids) override {
    // IDispatch reserves this parameter, so it has to be IID_NULL.
    if (!IsEqualIID(iid, IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
    ITypeInfo* info = nullptr;
    HRESULT hr = ComModule::Instance().GetTypeInfo(*InterfaceId, &info);
    if (FAILED(hr)) return hr;
    hr = info->GetIDsOfNames(names, count, ids);
    info->Release();
    return hr;
  }

  HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID iid, LCID, WORD flags, DISPPARAMS* params,
                                   VARIANT* result, EXCEPINFO* exception,
                                   UINT* argumentError) override {
    if (!IsEqualIID(iid, IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
    ITypeInfo* info = nullptr;
    HRESULT hr = ComModule::Instance().GetTypeInfo(*InterfaceId, &info);
    if (FAILED(hr)) return hr;
    // The type library calls through a vtable laid out as Interface, so the pointer must be the
    // Interface part of the object, even when the class has other bases.
    hr = info->Invoke(static_cast<Interface*>(this), member, flags, params, result, exception,
                      argumentError);
    info->Release();
    return hr;
  }
};
