#pragma once
// After a mutation, every PNG chunk that lies whole in the bytes gets the checksum of what it
// now holds, so that the decoder goes on past the checksum into the paths behind it.
#include <zlib.h>

#include <cstddef>
#include <cstdint>

inline void RepairPngChunkChecksums(uint8_t* data, size_t size) {
  size_t at = 8;
  while (at + 12 <= size) {
    const uint32_t length = static_cast<uint32_t>(data[at]) << 24 |
                            static_cast<uint32_t>(data[at + 1]) << 16 |
                            static_cast<uint32_t>(data[at + 2]) << 8 | data[at + 3];
    if (length > size - at - 12) return;
    const uint32_t crc = static_cast<uint32_t>(crc32(0, data + at + 4, length + 4));
    uint8_t* out = data + at + 8 + length;
    for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
    at += 12 + static_cast<size_t>(length);
  }
}
