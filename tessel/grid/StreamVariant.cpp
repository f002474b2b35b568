/*
 * Converts property values between memory and their typed byte form. StreamValueSize picks the
 * path for both reading and writing: a positive size means raw value bytes, 0 means counted text,
 * and a negative size is refused. Reading builds a local variant and hands it over only on
 * success, so a failure leaves the caller's value untouched.
 */
#include "tessel/grid/StreamVariant.h"

#include <utility>
#include <vector>

StreamVariant StreamVariant::FromInt32(int32_t value) {
  StreamVariant v;
  v.type = VT_I4;
  // Shifting an unsigned copy keeps the two's complement bits: -2 becomes FE FF FF FF.
  const uint32_t bits = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) v.bytes[i] = static_cast<uint8_t>(bits >> (8 * i));
  return v;
}

StreamVariant StreamVariant::FromInt16(int16_t value) {
  StreamVariant v;
  v.type = VT_I2;
  const uint16_t bits = static_cast<uint16_t>(value);
  v.bytes[0] = static_cast<uint8_t>(bits);
  v.bytes[1] = static_cast<uint8_t>(bits >> 8);
  return v;
}

StreamVariant StreamVariant::FromText(VARTYPE type, std::u16string text) {
  StreamVariant v;
  v.type = type;
  v.text = std::move(text);
  return v;
}

// Read and write both depend on these sizes, so changing one makes streams already saved with that
// type unreadable from that value on.
int StreamValueSize(VARTYPE type) {
  switch (type) {
    case VT_I1:
    case VT_UI1:
      return 1;
    case VT_I2:
    case VT_BOOL:
    case VT_UI2:
      return 2;
    case VT_I4:
    case VT_R4:
    case VT_ERROR:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
      return 4;
    case VT_R8:
    case VT_CY:
    case VT_DATE:
      return 8;
    case VT_UNKNOWN:
    case VT_DISPATCH:
      return -1;
    default:
      return 0;
  }
}

HRESULT ReadStreamVariant(ByteReader& in, StreamVariant* value) {
  uint8_t typeBytes[2];
  HRESULT hr = in.Read(typeBytes, sizeof typeBytes);
  if (FAILED(hr)) return hr;
  StreamVariant v;
  v.type = static_cast<VARTYPE>(typeBytes[0] | typeBytes[1] << 8);
  const int size = StreamValueSize(v.type);
  if (size < 0) return E_FAIL;
  if (size > 0) {
    hr = in.Read(v.bytes, static_cast<uint32_t>(size));
    if (FAILED(hr)) return hr;
    *value = std::move(v);
    return S_OK;
  }
  uint8_t countBytes[4];
  hr = in.Read(countBytes, sizeof countBytes);
  if (FAILED(hr)) return hr;
  const uint32_t count =
      static_cast<uint32_t>(countBytes[0]) | static_cast<uint32_t>(countBytes[1]) << 8 |
      static_cast<uint32_t>(countBytes[2]) << 16 | static_cast<uint32_t>(countBytes[3]) << 24;
  // No text at all: an empty string without its terminator.
  if (count == 0) {
    *value = std::move(v);
    return S_OK;
  }
  // This must come before the read: the count comes from the stream and the buffer is fixed. An
  // odd count would split a two-byte unit.
  if (count % 2 != 0 || count > kMaxStreamTextBytes) return E_FAIL;
  uint8_t buffer[kMaxStreamTextBytes];
  hr = in.Read(buffer, count);
  if (FAILED(hr)) return hr;
  const uint32_t units = count / 2;
  for (uint32_t i = 0; i < units; ++i)
    v.text.push_back(static_cast<char16_t>(buffer[2 * i] | buffer[2 * i + 1] << 8));
  // Count is at least 2 here, so the text has at least one unit and back() is valid.
  if (v.text.back() != u'\0') return E_FAIL;
  v.text.pop_back();
  *value = std::move(v);
  return S_OK;
}

HRESULT WriteStreamVariant(ByteWriter& out, const StreamVariant& value) {
  const uint8_t typeBytes[2] = {static_cast<uint8_t>(value.type),
                                static_cast<uint8_t>(value.type >> 8)};
  HRESULT hr = out.Write(typeBytes, sizeof typeBytes);
  if (FAILED(hr)) return hr;
  const int size = StreamValueSize(value.type);
  // The type bytes are already written by now, so a refusal here or below leaves a partial value
  // in the output.
  if (size < 0) return E_FAIL;
  if (size > 0) return out.Write(value.bytes, static_cast<uint32_t>(size));
  // The terminator needs a unit too: 2047 units make exactly 4096 bytes, the most the reader
  // accepts.
  if (value.text.size() >= kMaxStreamTextBytes / 2) return E_FAIL;
  std::vector<uint8_t> bytes;
  // Text of two units gives a count of 6; empty text gives 2, not 0, because its terminator is
  // still written.
  const uint32_t count = static_cast<uint32_t>(value.text.size() + 1) * 2;
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(count >> (8 * i)));
  for (char16_t unit : value.text) {
    bytes.push_back(static_cast<uint8_t>(unit));
    bytes.push_back(static_cast<uint8_t>(unit >> 8));
  }
  bytes.push_back(0);
  bytes.push_back(0);
  return out.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
}
