#pragma once
// Drops a held interface pointer and clears it.
template <class T>
void ReleaseInterface(T*& pointer) {
  if (!pointer) return;
  T* held = pointer;
  pointer = nullptr;
  held->Release();
}

// Holds a new reference in place of the old one.
template <class T>
void AssignInterface(T*& pointer, T* value) {
  if (value) value->AddRef();
  ReleaseInterface(pointer);
  pointer = value;
}
