/*
 * Keeps a list of registered classes for lookup by name, and answers inheritance questions by
 * following base pointers.
 */
#include "platform/classlib/CRuntimeClass.h"

#include <cstring>
#include <vector>

namespace {

std::vector<const CRuntimeClass*>& Registered() {
  // Built on first use, so registrations made during static initialization find it ready in
  // whatever order source files are initialized.
  static std::vector<const CRuntimeClass*> classes;
  return classes;
}

}  // namespace

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
  for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass) {
    if (c == base) return true;
  }
  return false;
}

const CRuntimeClass* CRuntimeClass::FromName(const char* name) {
  for (const CRuntimeClass* c : Registered()) {
    if (name && std::strcmp(c->m_lpszClassName, name) == 0) return c;
  }
  return nullptr;
}

bool CRuntimeClass::Register(const CRuntimeClass* runtimeClass) {
  Registered().push_back(runtimeClass);
  return true;
}
