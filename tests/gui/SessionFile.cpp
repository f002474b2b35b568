/*
 * Reads a saved session from disk so that tests can compare its contents. The whole file is loaded
 * into a Reader, whose position moves forward with each value, so the calls in ReadSessionFile
 * must follow the file's order, including values that are read and dropped. A read past the end
 * sets a lasting failure flag, which stops the loops and becomes the result.
 */
#include "tests/gui/SessionFile.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace {

class Reader {
 public:
  explicit Reader(std::vector<unsigned char> bytes) : m_bytes(std::move(bytes)) {}
  bool ok() const { return m_ok; }

  template <typename T>
  T Get() {
    T value{};
    // A value that does not fit is returned as zero and the position stays put.
    if (m_at + sizeof value > m_bytes.size()) {
      m_ok = false;
      return value;
    }
    std::memcpy(&value, m_bytes.data() + m_at, sizeof value);
    m_at += sizeof value;
    return value;
  }
  uint32_t Count() {
    const uint16_t small = Get<uint16_t>();
    // Counts below 0xFFFF take two bytes; 0xFFFF announces a four-byte count after it.
    return small == 0xFFFF ? Get<uint32_t>() : small;
  }
  std::string String() {
    uint32_t length = Get<uint8_t>();
    // The length grows in steps of one, two and four bytes: 300 is stored as FF followed by the
    // 16-bit value 300.
    if (length == 0xFF) {
      length = Get<uint16_t>();
      if (length == 0xFFFF) length = Get<uint32_t>();
    }
    if (m_at + length > m_bytes.size()) {
      m_ok = false;
      return std::string();
    }
    std::string text(m_bytes.begin() + static_cast<long>(m_at),
                     m_bytes.begin() + static_cast<long>(m_at + length));
    m_at += length;
    return text;
  }
  POINT Pixel() {
    const int32_t x = Get<int32_t>();
    const int32_t y = Get<int32_t>();
    return POINT{x, y};
  }

 private:
  std::vector<unsigned char> m_bytes;
  size_t m_at = 0;
  bool m_ok = true;
};

}  // namespace

bool ReadSessionFile(const std::string& path, SessionFile& session) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  Reader reader(std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {}));
  session = SessionFile();
  const uint32_t masked = reader.Count();
  for (uint32_t i = 0; i < masked && reader.ok(); ++i) {
    session.mask.push_back(reader.Pixel());
    reader.Get<uint32_t>();  // the flag byte and its padding
  }
  const int32_t sets = reader.Get<int32_t>();
  for (int32_t s = 0; s < sets && reader.ok(); ++s) {
    std::vector<SessionPoint> points(reader.Count());
    for (SessionPoint& point : points) point = reader.Get<SessionPoint>();
    reader.String();
    session.sets.push_back(points);
  }
  // A wrong number here means the reads above lost their place. The session then keeps the mask
  // and sets read so far.
  if (reader.Get<int32_t>() != 91165) return false;
  for (int i = 0; i < 4; ++i) reader.Get<double>();
  session.regionEnabled = reader.Get<int32_t>();
  session.originPixel = reader.Pixel();
  session.xLimitPixel = reader.Pixel();
  session.yLimitPixel = reader.Pixel();
  reader.Get<int32_t>();
  reader.Get<int32_t>();
  session.originX = reader.Get<double>();
  session.originY = reader.Get<double>();
  session.xLimitValue = reader.Get<double>();
  session.yLimitValue = reader.Get<double>();
  session.picturePath = reader.String();
  return reader.ok();
}
