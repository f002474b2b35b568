/*
 * Adapts a COM stream to the byte reader and writer interfaces, so that a short transfer counts as
 * a failure.
 */
#pragma once
// The persisted property stream over a COM stream.
#include <windows.h>
#include <objidl.h>

#include "tessel/grid/ByteStream.h"

class StreamByteReader : public ByteReader {
 public:
  explicit StreamByteReader(IStream* stream) : m_stream(stream) {}
  HRESULT Read(void* data, uint32_t size) override;

 private:
  // Held without AddRef or Release, so the stream must outlive this reader.
  IStream* m_stream;
};

class StreamByteWriter : public ByteWriter {
 public:
  explicit StreamByteWriter(IStream* stream) : m_stream(stream) {}
  HRESULT Write(const void* data, uint32_t size) override;

 private:
  IStream* m_stream;
};
