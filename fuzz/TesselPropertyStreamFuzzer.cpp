// The property stream loader against arbitrary bytes, putting what it reads into a real cell
// store (integers and numbers as the control's automation would take them). Whatever loads
// must save and load again to the same properties.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tessel/grid/GridCellStore.h"
#include "tessel/grid/GridPropertyMap.h"
#include "tessel/grid/PropertyStream.h"

namespace {

// Reads from memory it only borrows, so the bytes must outlive the reader.
class BufferReader : public ByteReader {
 public:
  BufferReader(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
  HRESULT Read(void* out, uint32_t size) override {
    // m_at never passes m_size, so this subtraction cannot wrap. A short read copies nothing and
    // leaves the position alone: with 3 bytes left, a request for 4 fails, and one for 2 would
    // still succeed.
    if (m_size - m_at < size) return E_FAIL;
    std::memcpy(out, m_data + m_at, size);
    m_at += size;
    return S_OK;
  }

 private:
  const uint8_t* m_data;
  size_t m_size;
  size_t m_at = 0;
};

class BufferWriter : public ByteWriter {
 public:
  HRESULT Write(const void* data, uint32_t size) override {
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    m_bytes.insert(m_bytes.end(), bytes, bytes + size);
    return S_OK;
  }
  const std::vector<uint8_t>& Bytes() const { return m_bytes; }

 private:
  std::vector<uint8_t> m_bytes;
};

// Joins 1 to 8 bytes, lowest first, and for signed types fills the bits above with ones when the
// top bit is set. FE FF gives 0xFFFE: signed that becomes -2, unsigned it stays 65534.
int64_t LittleEndian(const uint8_t* bytes, int size, bool isSigned) {
  uint64_t value = 0;
  for (int i = 0; i < size; ++i) value |= static_cast<uint64_t>(bytes[i]) << (8 * i);
  // Eight bytes already fill the value, and a shift by 64 would be undefined.
  if (isSigned && size < 8 && (value >> (8 * size - 1)) != 0) value |= ~uint64_t{0} << (8 * size);
  return static_cast<int64_t>(value);
}

// A small stand-in for the automation conversion: enough to reach every put with any number.
bool ToInteger(const StreamVariant& v, int64_t* out) {
  switch (v.type) {
    case VT_I1:
      *out = LittleEndian(v.bytes, 1, true);
      return true;
    case VT_UI1:
      *out = LittleEndian(v.bytes, 1, false);
      return true;
    case VT_I2:
    case VT_BOOL:
      *out = LittleEndian(v.bytes, 2, true);
      return true;
    case VT_UI2:
      *out = LittleEndian(v.bytes, 2, false);
      return true;
    case VT_I4:
    case VT_INT:
      *out = LittleEndian(v.bytes, 4, true);
      return true;
    case VT_UI4:
    case VT_UINT:
      *out = LittleEndian(v.bytes, 4, false);
      return true;
    case VT_R8: {
      double d;
      std::memcpy(&d, v.bytes, sizeof d);
      // Written as a negated comparison so that NaN is refused too, and llround gets only what an
      // int64_t can hold. 3e9 passes here but is refused later by the range checks in PutProperty.
      if (!(std::fabs(d) < 4e9)) return false;
      *out = static_cast<int64_t>(std::llround(d));
      return true;
    }
    default:
      // A type without a fixed size is read as decimal text; fixed-size types not listed above are
      // refused.
      if (StreamValueSize(v.type) != 0) return false;
      std::string narrow;
      // Characters outside ASCII become '?', which stops strtoll and so fails the conversion.
      for (char16_t c : v.text) narrow.push_back(c < 128 ? static_cast<char>(c) : '?');
      char* end = nullptr;
      *out = std::strtoll(narrow.c_str(), &end, 10);
      // The number must run to the terminator: "12" passes, "12a" fails. Text too large for
      // int64_t comes back as its limit, which PutProperty then refuses.
      return !narrow.empty() && *end == '\0';
  }
}

// Passes property calls on to a store it does not own. Any dispid other than kDispidColcount is
// taken as the column width.
class StoreProperties : public PropertyAccess {
 public:
  explicit StoreProperties(GridCellStore& store) : m_store(store) {}
  HRESULT GetProperty(int32_t dispid, StreamVariant* value) override {
    *value = dispid == kDispidColcount ? StreamVariant::FromInt32(m_store.ColumnCount())
                                       : StreamVariant::FromInt16(m_store.ColumnWidth());
    return S_OK;
  }
  HRESULT PutProperty(int32_t dispid, const StreamVariant& value) override {
    int64_t number = 0;
    if (!ToInteger(value, &number)) return E_FAIL;
    if (dispid == kDispidColcount) {
      // Checked before narrowing, since 4294967297 would otherwise wrap to a column count of 1.
      if (number < INT32_MIN || number > INT32_MAX) return E_FAIL;
      return m_store.put_colcount(static_cast<int32_t>(number));
    }
    if (number < INT16_MIN || number > INT16_MAX) return E_FAIL;
    return m_store.put_colwidth(static_cast<int16_t>(number));
  }

 private:
  GridCellStore& m_store;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  GridCellStore store;
  StoreProperties properties(store);
  GridExtent extent{5080, 5080};
  BufferReader reader(data, size);
  if (FAILED(
          LoadPropertyStream(reader, &extent, kGridPropertyMap, kGridPropertyMapSize, properties)))
    return 0;

  BufferWriter writer;
  if (FAILED(
          SavePropertyStream(writer, extent, kGridPropertyMap, kGridPropertyMapSize, properties)))
    std::abort();
  // GetProperty answers an Int32 and an Int16 whatever types were loaded, so the saved length must
  // not vary with the input.
  if (writer.Bytes().size() != 22) std::abort();
  GridCellStore reloaded;
  StoreProperties reloadedProperties(reloaded);
  GridExtent reloadedExtent;
  BufferReader again(writer.Bytes().data(), writer.Bytes().size());
  // Stricter than the first load: any result but S_OK aborts here, even another success code.
  if (LoadPropertyStream(again, &reloadedExtent, kGridPropertyMap, kGridPropertyMapSize,
                         reloadedProperties) != S_OK)
    std::abort();
  if (reloaded.ColumnCount() != store.ColumnCount() ||
      reloaded.ColumnWidth() != store.ColumnWidth() || reloadedExtent.width != extent.width ||
      reloadedExtent.height != extent.height)
    std::abort();
  return 0;
}
