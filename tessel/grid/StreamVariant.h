#pragma once
// A property value as the persisted stream carries it: a variant type followed by the value in
// that type's size (1, 2, 4 or 8 bytes, little-endian), or, for every other type, the value's
// text with a 32-bit byte count that includes a two-byte terminating zero.
#include <cstdint>
#include <string>

#include "platform/component/ComTypes.h"
#include "tessel/grid/ByteStream.h"

struct StreamVariant {
  VARTYPE type = VT_EMPTY;
  uint8_t bytes[8] = {};  // the value of a fixed-size type, little-endian
  std::u16string text;    // the text form of any other type, without the terminating zero

  static StreamVariant FromInt32(int32_t value);  // VT_I4
  static StreamVariant FromInt16(int16_t value);  // VT_I2
  static StreamVariant FromText(VARTYPE type, std::u16string text);
};

// The value size of a fixed-size type; 0 for a type stored as text, -1 for an object reference,
// which the stream holds as a persisted object and a property here never is.
int StreamValueSize(VARTYPE type);

// The text form is refused beyond this many bytes: no property of ours needs more, and a byte
// count read from a hostile stream must not decide how much is allocated.
constexpr uint32_t kMaxStreamTextBytes = 4096;

HRESULT ReadStreamVariant(ByteReader& in, StreamVariant* value);
HRESULT WriteStreamVariant(ByteWriter& out, const StreamVariant& value);
