#pragma once
// The reference-counted shells around a class T of the object table. T derives from its
// interfaces, names itself with kTraceName and answers QueryTable (its interface table); the
// shells supply IUnknown:
// - ComObject<T>: a plain object that owns its count;
// - ComAggregatedObject<T>: the inner unknown of an aggregated object; T's own IUnknown methods
//   then go to the outer object.
// Every live object counts as a lock on the module. Reference counts are not atomic: objects
// live in one apartment.
#include <windows.h>
#include <unknwn.h>

#include <new>

#include "platform/component/ComModule.h"
#include "platform/component/QueryTrace.h"

template <class T>
class ComObject final : public T {
 public:
  ComObject() { ComModule::Instance().Lock(); }
  ~ComObject() override { ComModule::Instance().Unlock(); }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    const HRESULT hr = this->QueryTable(iid, object);
    TraceQueryInterface(T::kTraceName, iid, hr);
    return hr;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refCount; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG count = --m_refCount;
    if (count == 0) delete this;
    return count;
  }

 private:
  ULONG m_refCount = 0;
};

template <class T>
class ComContainedObject final : public T {
 public:
  explicit ComContainedObject(IUnknown* outer) : m_outer(outer) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    return m_outer->QueryInterface(iid, object);
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return m_outer->AddRef(); }
  ULONG STDMETHODCALLTYPE Release() override { return m_outer->Release(); }

 private:
  IUnknown* m_outer;
};

template <class T>
class ComAggregatedObject final : public IUnknown {
 public:
  explicit ComAggregatedObject(IUnknown* outer) : m_contained(outer) {
    ComModule::Instance().Lock();
  }
  virtual ~ComAggregatedObject() { ComModule::Instance().Unlock(); }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    HRESULT hr = S_OK;
    if (!object) {
      hr = E_POINTER;
    } else if (IsEqualIID(iid, IID_IUnknown)) {
      *object = static_cast<IUnknown*>(this);
      AddRef();
    } else {
      hr = m_contained.QueryTable(iid, object);
    }
    TraceQueryInterface(T::kTraceName, iid, hr);
    return hr;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refCount; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG count = --m_refCount;
    if (count == 0) delete this;
    return count;
  }

 private:
  ULONG m_refCount = 0;
  ComContainedObject<T> m_contained;
};

// The object table's creation function for T.
template <class T>
HRESULT CreateComObject(IUnknown* outer, REFIID iid, void** object) {
  IUnknown* created = nullptr;
  if (outer) {
    created = new (std::nothrow) ComAggregatedObject<T>(outer);
  } else {
    created = static_cast<typename T::PrimaryInterface*>(new (std::nothrow) ComObject<T>());
  }
  if (!created) return E_OUTOFMEMORY;
  // The extra reference keeps the object alive through the query and frees it on failure.
  created->AddRef();
  const HRESULT hr = created->QueryInterface(iid, object);
  created->Release();
  return hr;
}
