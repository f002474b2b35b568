/*
 * Saves and loads a control's properties as one sequence of bytes without names or identifiers.
 * Both directions walk the same map and skip the same entries, so a value is matched to its
 * property by position alone. PropertyAccess supplies and takes the values, while the stream
 * variant functions handle their byte form.
 */
#include "tessel/grid/PropertyStream.h"

namespace {

void StoreUint32(uint32_t value, uint8_t* bytes) {
  // Lowest byte first, whatever the machine's own order: 512 is stored as 0, 2, 0, 0.
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t LoadUint32(const uint8_t* bytes) {
  return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
         static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

}  // namespace

HRESULT SavePropertyStream(ByteWriter& out, const GridExtent& extent, const PropertyMapEntry* map,
                           size_t mapSize, PropertyAccess& properties) {
  uint8_t header[12];
  StoreUint32(kPropertyStreamVersion, header);
  StoreUint32(static_cast<uint32_t>(extent.width), header + 4);
  StoreUint32(static_cast<uint32_t>(extent.height), header + 8);
  HRESULT hr = out.Write(header, 4);
  if (FAILED(hr)) return hr;
  hr = out.Write(header + 4, 8);
  if (FAILED(hr)) return hr;
  for (size_t i = 0; i < mapSize; ++i) {
    if (!map[i].description) continue;
    StreamVariant value;
    if (FAILED(properties.GetProperty(map[i].dispid, &value))) return E_FAIL;
    if (FAILED(WriteStreamVariant(out, value))) return E_FAIL;
  }
  return S_OK;
}

HRESULT LoadPropertyStream(ByteReader& in, GridExtent* extent, const PropertyMapEntry* map,
                           size_t mapSize, PropertyAccess& properties) {
  uint8_t bytes[8];
  HRESULT hr = in.Read(bytes, 4);
  if (FAILED(hr)) return hr;
  if (LoadUint32(bytes) <= kPropertyStreamVersion) {
    hr = in.Read(bytes, 8);
    if (FAILED(hr)) return hr;
    // The extent is set before the properties are read, so it stays changed even when the first
    // property fails.
    extent->width = static_cast<int32_t>(LoadUint32(bytes));
    extent->height = static_cast<int32_t>(LoadUint32(bytes + 4));
  }
  for (size_t i = 0; i < mapSize; ++i) {
    if (!map[i].description) continue;
    StreamVariant value;
    // A failed read can stop in the middle of a value, and nothing in the stream marks where the
    // next one starts.
    if (FAILED(ReadStreamVariant(in, &value))) break;
    if (FAILED(properties.PutProperty(map[i].dispid, value))) break;
  }
  return S_OK;
}
