#pragma once
// Byte streams for the persisted properties. Read and Write answer success only when all the
// bytes were moved; a stream that ends early is a failure.
#include <cstdint>

#include "platform/component/ComTypes.h"

class ByteReader {
 public:
  virtual ~ByteReader() = default;
  virtual HRESULT Read(void* data, uint32_t size) = 0;
};

class ByteWriter {
 public:
  virtual ~ByteWriter() = default;
  virtual HRESULT Write(const void* data, uint32_t size) = 0;
};
