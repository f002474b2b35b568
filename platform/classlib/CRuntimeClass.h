#pragma once
// Run-time class information for the classes that ask for it: the class's name, its base, and
// creation by name.
#include "platform/classlib/CObject.h"

struct CRuntimeClass {
  const char* m_lpszClassName;
  CObject* (*m_pfnCreateObject)();
  const CRuntimeClass* m_pBaseClass;

  // A new object of the class, or null when the class cannot be created by name.
  CObject* CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }
  bool IsDerivedFrom(const CRuntimeClass* base) const;
  // The class registered under `name`, or null.
  static const CRuntimeClass* FromName(const char* name);
  // Called once per class by IMPLEMENT_DYNCREATE.
  static bool Register(const CRuntimeClass* runtimeClass);
};

#define RUNTIME_CLASS(class_name) (&class_name::runtimeClass)

#define DECLARE_DYNCREATE(class_name) \
 public: \
  static const CRuntimeClass runtimeClass; \
  static CObject* CreateObject() { return new class_name; } \
  virtual const CRuntimeClass* GetRuntimeClass() const { return &runtimeClass; }

// A base without run-time class information is given as nullptr.
#define IMPLEMENT_DYNCREATE(class_name, base_class_info) \
  const CRuntimeClass class_name::runtimeClass = {#class_name, &class_name::CreateObject, \
                                                  base_class_info}; \
  static const bool class_name##Registered = CRuntimeClass::Register(&class_name::runtimeClass);
