#pragma once
// One persisted property of a control: the stream holds the properties in map order. Entries
// without a description name only a property page and are not persisted.
#include <cstdint>

struct PropertyMapEntry {
  const char* description;
  int32_t dispid;
};
