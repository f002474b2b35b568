/*
 * Checks how the grid's properties are saved to a byte stream and loaded again. A stream starts
 * with a four-byte version, followed at version 512 by a width and a height; then come the
 * properties in the order of the grid's property map, each a two-byte type and its value.
 * In-memory readers and writers take the place of the stream, and RecordingProperties that of the
 * control. A header that cannot be read fails the load, while trouble after it only ends the load
 * early, with S_OK and the earlier puts kept.
 */
#include "tessel/grid/PropertyStream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tessel/grid/GridPropertyMap.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Serves a byte vector from front to back. A read is all or nothing: when too few bytes remain, it
// fails without copying or moving on.
class MemoryReader : public ByteReader {
 public:
  explicit MemoryReader(Bytes bytes) : m_bytes(std::move(bytes)) {}
  HRESULT Read(void* data, uint32_t size) override {
    // m_at never passes the size, so the subtraction cannot wrap, and a huge requested size is
    // simply larger than the rest. Adding it to m_at instead could overflow where size_t has 32
    // bits.
    if (m_bytes.size() - m_at < size) return E_FAIL;
    std::memcpy(data, m_bytes.data() + m_at, size);
    m_at += size;
    return S_OK;
  }

 private:
  Bytes m_bytes;
  size_t m_at = 0;
};

// Collects what is written, up to a capacity that a test can lower to make a chosen write fail. A
// write that does not fit adds nothing.
class MemoryWriter : public ByteWriter {
 public:
  HRESULT Write(const void* data, uint32_t size) override {
    if (bytes.size() + size > capacity) return static_cast<HRESULT>(0x80030070u);  // medium full
    const uint8_t* begin = static_cast<const uint8_t*>(data);
    bytes.insert(bytes.end(), begin, begin + size);
    return S_OK;
  }
  Bytes bytes;
  size_t capacity = 1000;
};

// One accepted put. The value is held as a copy, so it can be examined after the load has
// returned.
struct Put {
  int32_t dispid;
  StreamVariant value;
};

// Answers gets from a table and records puts; a put can be made to fail.
class RecordingProperties : public PropertyAccess {
 public:
  HRESULT GetProperty(int32_t dispid, StreamVariant* value) override {
    if (dispid == failingGet) return E_FAIL;
    *value = dispid == kDispidColcount ? colcount : colwidth;
    return S_OK;
  }
  HRESULT PutProperty(int32_t dispid, const StreamVariant& value) override {
    // The index counts accepted puts. A refused one is not recorded, so the count stays and any
    // later put is refused as well; the default -1 never matches.
    if (static_cast<int>(puts.size()) == failingPut) return E_INVALIDARG;
    puts.push_back({dispid, value});
    return S_OK;
  }
  StreamVariant colcount = StreamVariant::FromInt32(3);
  StreamVariant colwidth = StreamVariant::FromInt16(45);
  int32_t failingGet = -1;
  int failingPut = -1;
  std::vector<Put> puts;
};

// A 22-byte stream: 12 bytes of header, 6 for colcount as VT_I4 and 4 for colwidth as VT_I2. The
// tests below rely on these sizes when they cut it short.
const Bytes kDialogStream = {0x00, 0x02, 0x00, 0x00, 0xE9, 0x15, 0x00, 0x00, 0x4F, 0x28, 0x00,
                             0x00, 0x03, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x00, 0x3C, 0x00};

// The leading bytes of the variant's raw storage; size must be that of its type, since the bytes
// behind it carry no meaning.
Bytes ValueBytes(const StreamVariant& v, int size) { return Bytes(v.bytes, v.bytes + size); }

// Runs one load with a new reader, so each call starts at the first byte. The extent is passed
// through to let a test see whether it was touched.
HRESULT Load(const Bytes& bytes, GridExtent* extent, RecordingProperties* properties) {
  MemoryReader reader(bytes);
  return LoadPropertyStream(reader, extent, kGridPropertyMap, kGridPropertyMapSize, *properties);
}

TEST(PropertyStream, SaveWritesVersionExtentAndBothPropertiesAs22Bytes) {
  MemoryWriter writer;
  RecordingProperties properties;
  ASSERT_EQ(SavePropertyStream(writer, GridExtent{2000, 1500}, kGridPropertyMap,
                               kGridPropertyMapSize, properties),
            S_OK);
  // Numbers are stored with the low byte first: 2000 is 0x07D0 and appears as D0 07 00 00, 1500 is
  // 0x05DC and appears as DC 05 00 00. The values 3 and 45 come from the defaults of
  // RecordingProperties.
  const Bytes expected = {0x00, 0x02, 0x00, 0x00, 0xD0, 0x07, 0x00, 0x00, 0xDC, 0x05, 0x00,
                          0x00, 0x03, 0x00, 0x03, 0x00, 0x00, 0x00, 0x02, 0x00, 0x2D, 0x00};
  EXPECT_EQ(writer.bytes, expected);
}

TEST(PropertyStream, SaveFailuresOfHeaderAndProperties) {
  RecordingProperties properties;
  MemoryWriter header;
  // The header takes 12 bytes, so 6 cannot hold it and the writer's own code has to come back.
  header.capacity = 6;
  EXPECT_EQ(SavePropertyStream(header, GridExtent{}, kGridPropertyMap, kGridPropertyMapSize,
                               properties),
            static_cast<HRESULT>(0x80030070u))
      << "a header write failure is returned as it is";
  MemoryWriter property;
  // The header fits and leaves 4 bytes, too few for colcount's 6. From here on the writer's code
  // is replaced by E_FAIL, unlike in the header.
  property.capacity = 16;
  EXPECT_EQ(SavePropertyStream(property, GridExtent{}, kGridPropertyMap, kGridPropertyMapSize,
                               properties),
            E_FAIL);
  MemoryWriter roomy;
  // Here there is room enough and the failure comes from reading the second property.
  properties.failingGet = kDispidColwidth;
  EXPECT_EQ(SavePropertyStream(roomy, GridExtent{}, kGridPropertyMap, kGridPropertyMapSize,
                               properties),
            E_FAIL);
}

TEST(PropertyStream, LoadsTheEditDataDialogStream) {
  GridExtent extent;
  RecordingProperties properties;
  EXPECT_EQ(Load(kDialogStream, &extent, &properties), S_OK);
  EXPECT_EQ(extent.width, 5609);
  EXPECT_EQ(extent.height, 10319);
  // Later lines index puts, so a wrong count has to end the test here.
  ASSERT_EQ(properties.puts.size(), 2u);
  EXPECT_EQ(properties.puts[0].dispid, kDispidColcount);
  EXPECT_EQ(properties.puts[0].value.type, VT_I4);
  EXPECT_EQ(ValueBytes(properties.puts[0].value, 4), (Bytes{2, 0, 0, 0}));
  EXPECT_EQ(properties.puts[1].dispid, kDispidColwidth);
  EXPECT_EQ(properties.puts[1].value.type, VT_I2);
  EXPECT_EQ(ValueBytes(properties.puts[1].value, 2), (Bytes{60, 0}));
}

TEST(PropertyStream, VersionAbove512HasNoExtent) {
  // The 8 bytes at offset 4 are the first property: VT_I4 7, then VT_I2 45.
  const Bytes stream = {0x01, 0x02, 0x00, 0x00, 0x03, 0x00, 0x07,
                        0x00, 0x00, 0x00, 0x02, 0x00, 0x2D, 0x00};
  // Marker values: the load has to leave them alone, as version 513 carries no extent.
  GridExtent extent{11, 22};
  RecordingProperties properties;
  EXPECT_EQ(Load(stream, &extent, &properties), S_OK);
  EXPECT_EQ(extent.width, 11);
  EXPECT_EQ(extent.height, 22);
  ASSERT_EQ(properties.puts.size(), 2u);
  EXPECT_EQ(ValueBytes(properties.puts[0].value, 4), (Bytes{7, 0, 0, 0}));
  EXPECT_EQ(ValueBytes(properties.puts[1].value, 2), (Bytes{45, 0}));
}

TEST(PropertyStream, ReaderTakesEachTypesSize) {
  const struct {
    VARTYPE type;
    int size;
  } types[] = {{VT_I2, 2},    {VT_BOOL, 2}, {VT_UI2, 2}, {VT_I4, 4},   {VT_R4, 4},
               {VT_ERROR, 4}, {VT_UI4, 4},  {VT_INT, 4}, {VT_UINT, 4}, {VT_R8, 8},
               {VT_CY, 8},    {VT_DATE, 8}, {VT_I1, 1},  {VT_UI1, 1}};
  for (const auto& t : types) {
    // Version 512 with extent 1 by 2, so that the property under test begins at offset 12.
    Bytes stream = {0x00, 0x02, 0x00, 0x00, 1, 0, 0, 0, 2, 0, 0, 0};
    stream.push_back(static_cast<uint8_t>(t.type));
    stream.push_back(0);
    // Rising values from 0xA0 make a missing, swapped or shifted byte visible.
    for (int i = 0; i < t.size; ++i) stream.push_back(static_cast<uint8_t>(0xA0 + i));
    // The second property follows right after the first one's value.
    stream.insert(stream.end(), {0x02, 0x00, 0x3C, 0x00});
    GridExtent extent;
    RecordingProperties properties;
    EXPECT_EQ(Load(stream, &extent, &properties), S_OK);
    ASSERT_EQ(properties.puts.size(), 2u) << "type " << t.type;
    // colcount keeps the type found in the stream; the loader does not convert it to the VT_I4
    // that a save of the defaults writes.
    EXPECT_EQ(properties.puts[0].value.type, t.type);
    Bytes expected;
    for (int i = 0; i < t.size; ++i) expected.push_back(static_cast<uint8_t>(0xA0 + i));
    EXPECT_EQ(ValueBytes(properties.puts[0].value, t.size), expected) << "type " << t.type;
    // The second property is the proof of the size: had the first value taken one byte too many or
    // too few, its type and its 60 would be read from the wrong place.
    EXPECT_EQ(ValueBytes(properties.puts[1].value, 2), (Bytes{60, 0}));
  }
}

TEST(PropertyStream, OtherTypesAreReadAsTextAndWrittenBack) {
  // VT_BSTR "12" and VT_DECIMAL (14) "7": byte counts include the two-byte zero.
  const Bytes stream = {0x00, 0x02, 0x00, 0x00, 0,    0,    0,   0, 0,   0, 0, 0,
                        0x08, 0x00, 0x06, 0x00, 0x00, 0x00, '1', 0, '2', 0, 0, 0,
                        0x0E, 0x00, 0x04, 0x00, 0x00, 0x00, '7', 0, 0,   0};
  GridExtent extent;
  RecordingProperties properties;
  EXPECT_EQ(Load(stream, &extent, &properties), S_OK);
  ASSERT_EQ(properties.puts.size(), 2u);
  EXPECT_EQ(properties.puts[0].value.type, VT_BSTR);
  // The text comes without its terminating zero, though the stream counts it: "12" takes 2 * 2 + 2
  // = 6 bytes.
  EXPECT_EQ(properties.puts[0].value.text, u"12");
  EXPECT_EQ(properties.puts[1].value.type, 14);
  EXPECT_EQ(properties.puts[1].value.text, u"7");

  // Handing the loaded values back as the current properties makes the save a round trip. It
  // reproduces the stream only if the original type, 14 included, is kept beside the text and the
  // terminator is counted again.
  properties.colcount = properties.puts[0].value;
  properties.colwidth = properties.puts[1].value;
  MemoryWriter writer;
  ASSERT_EQ(SavePropertyStream(writer, extent, kGridPropertyMap, kGridPropertyMapSize, properties),
            S_OK);
  EXPECT_EQ(writer.bytes, stream);
}

TEST(PropertyStream, StreamCutShortAtEveryLength) {
  for (size_t length = 0; length < kDialogStream.size(); ++length) {
    const Bytes cut(kDialogStream.begin(),
                    kDialogStream.begin() + static_cast<std::ptrdiff_t>(length));
    GridExtent extent{1, 2};
    RecordingProperties properties;
    const HRESULT hr = Load(cut, &extent, &properties);
    // Even with 8 to 11 bytes, where the width is whole, the extent stays 1: it is set only once
    // the complete header has been read.
    if (length < 12) {
      EXPECT_TRUE(FAILED(hr)) << length;
      EXPECT_EQ(extent.width, 1) << length;
      EXPECT_TRUE(properties.puts.empty());
    } else {
      // The header is whole: what follows loads as far as it goes.
      EXPECT_EQ(hr, S_OK) << length;
      EXPECT_EQ(extent.width, 5609);
      // colcount ends at byte 18 and colwidth at byte 22, a length the loop does not reach. So 12
      // to 17 bytes give no put and 18 to 21 give one; a property cut in the middle is never put.
      EXPECT_EQ(properties.puts.size(), length < 18 ? 0u : 1u) << length;
    }
  }
}

TEST(PropertyStream, HostileValuesStopTheLoadQuietly) {
  const Bytes header = {0x00, 0x02, 0x00, 0x00, 0, 0, 0, 0, 0, 0, 0, 0};
  const Bytes tails[] = {
      {0x08, 0x00, 0xFF, 0xFF, 0xFF, 0xFF},                  // a text of 4 GiB
      {0x08, 0x00, 0x03, 0x00, 0x00, 0x00, '1', 0, 0},       // an odd byte count
      {0x08, 0x00, 0x04, 0x00, 0x00, 0x00, '1', 0, '2', 0},  // no terminating zero
      {0x08, 0x00, 0x02, 0x10, 0x00, 0x00, 0, 0},            // past the text limit
      {0x0D, 0x00, 0x00, 0x00, 0x00, 0x00},                  // an object reference
      {0x09, 0x00},                                          // a dispatch reference
  };
  for (const Bytes& tail : tails) {
    Bytes stream = header;
    stream.insert(stream.end(), tail.begin(), tail.end());
    GridExtent extent;
    RecordingProperties properties;
    // Each tail spoils the first property, yet the load reports success, because the header before
    // it was whole.
    EXPECT_EQ(Load(stream, &extent, &properties), S_OK);
    // The braces turn the byte into an int; a uint8_t would be printed as a character.
    EXPECT_TRUE(properties.puts.empty()) << "tail starting with type " << int{tail[0]};
  }
}

TEST(PropertyStream, FailedPutStopsTheLoadButStillSucceeds) {
  GridExtent extent;
  RecordingProperties properties;
  properties.failingPut = 0;
  EXPECT_EQ(Load(kDialogStream, &extent, &properties), S_OK);
  EXPECT_TRUE(properties.puts.empty()) << "colwidth is not tried after colcount failed";
  // The extent was read before the properties and is not taken back when a put fails.
  EXPECT_EQ(extent.height, 10319);
}

}  // namespace
