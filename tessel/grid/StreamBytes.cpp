#include "tessel/grid/StreamBytes.h"

HRESULT StreamByteReader::Read(void* data, uint32_t size) {
  ULONG read = 0;
  const HRESULT hr = m_stream->Read(data, size, &read);
  if (FAILED(hr)) return hr;
  // A stream that ends early reports success with fewer bytes.
  return read == size ? S_OK : E_FAIL;
}

HRESULT StreamByteWriter::Write(const void* data, uint32_t size) {
  ULONG written = 0;
  const HRESULT hr = m_stream->Write(data, size, &written);
  if (FAILED(hr)) return hr;
  return written == size ? S_OK : STG_E_MEDIUMFULL;
}
