#pragma once
// The standard class factory of one object table entry: plain and aggregated creation and
// server locks. The module keeps one reference; while anybody else holds one, the factory
// counts as a lock on the module.
#include <windows.h>
#include <unknwn.h>

#include "platform/component/ObjectEntry.h"

class ClassFactory final : public IClassFactory {
 public:
  static constexpr const char* kTraceName = "CComClassFactory";

  explicit ClassFactory(ObjectCreateFunction create);
  ClassFactory(const ClassFactory&) = delete;
  ClassFactory& operator=(const ClassFactory&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** object) override;
  HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override;

 private:
  ~ClassFactory() = default;

  ObjectCreateFunction m_create;
  volatile LONG m_refCount = 1;
};
