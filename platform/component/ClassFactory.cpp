/*
 * Creates objects through the function given at construction and reports its own use to the
 * module. The count starts at one for the object table's reference; references beyond that share a
 * single module lock, while LockServer adds separate ones.
 */
#include "platform/component/ClassFactory.h"

#include "platform/component/ComModule.h"
#include "platform/component/QueryTrace.h"

ClassFactory::ClassFactory(ObjectCreateFunction create) : m_create(create) {}

HRESULT ClassFactory::QueryInterface(REFIID iid, void** object) {
  HRESULT hr = E_NOINTERFACE;
  if (!object) {
    hr = E_POINTER;
  } else if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IClassFactory)) {
    *object = static_cast<IClassFactory*>(this);
    AddRef();
    hr = S_OK;
  } else {
    *object = nullptr;
  }
  TraceQueryInterface(kTraceName, iid, hr);
  return hr;
}

ULONG ClassFactory::AddRef() {
  const LONG count = ::InterlockedIncrement(&m_refCount);
  // The module's own reference does not keep the module loaded; every other one does.
  if (count == 2) ComModule::Instance().Lock();
  return static_cast<ULONG>(count);
}

ULONG ClassFactory::Release() {
  const LONG count = ::InterlockedDecrement(&m_refCount);
  // Pairs with the Lock at the step from 1 to 2: just the table's reference is left.
  if (count == 1) ComModule::Instance().Unlock();
  if (count == 0) delete this;
  return static_cast<ULONG>(count);
}

HRESULT ClassFactory::CreateInstance(IUnknown* outer, REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  // An aggregating outer object needs the inner unknown, as other interfaces pass their IUnknown
  // calls back to it.
  if (outer && !IsEqualIID(iid, IID_IUnknown)) return CLASS_E_NOAGGREGATION;
  return m_create(outer, iid, object);
}

HRESULT ClassFactory::LockServer(BOOL lock) {
  if (lock) {
    ComModule::Instance().Lock();
  } else {
    ComModule::Instance().Unlock();
  }
  return S_OK;
}
