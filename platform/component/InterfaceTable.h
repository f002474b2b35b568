#pragma once
// A class's answer to QueryInterface: a table of interface identifiers, each with the cast that
// gives that interface of the object. The first entry also serves IUnknown.
#include <windows.h>
#include <unknwn.h>

#include <cstddef>

template <class T>
struct InterfaceEntry {
  const IID* iid;
  IUnknown* (*cast)(T* object);
};

// The cast for an interface that T derives from, for the table.
template <class T, class Interface>
IUnknown* InterfaceOf(T* object) {
  return static_cast<Interface*>(object);
}

// Finds iid in the table and adds a reference through the interface found (which, in an
// aggregated object, goes to the outer object).
template <class T, size_t N>
HRESULT QueryInterfaceTable(T* object, const InterfaceEntry<T> (&table)[N], REFIID iid,
                            void** result) {
  if (!result) return E_POINTER;
  *result = nullptr;
  for (size_t i = 0; i < N; ++i) {
    if (!IsEqualIID(iid, *table[i].iid) && !(i == 0 && IsEqualIID(iid, IID_IUnknown))) continue;
    IUnknown* found = table[i].cast(object);
    found->AddRef();
    *result = found;
    return S_OK;
  }
  return E_NOINTERFACE;
}

// The cast for an interface that T derives from along several paths, taken along Path.
template <class T, class Interface, class Path>
IUnknown* InterfaceThrough(T* object) {
  return static_cast<Interface*>(static_cast<Path*>(object));
}
