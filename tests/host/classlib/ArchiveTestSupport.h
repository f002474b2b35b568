#pragma once
// Writing to and reading from archives over memory files.
#include <cstdint>
#include <vector>

#include "platform/classlib/CArchive.h"
#include "platform/classlib/CMemFile.h"

using Bytes = std::vector<uint8_t>;

// The bytes an archive wrote with `write`.
template <class Write>
Bytes Stored(Write write, int bufferSize = 4096) {
  CMemFile file;
  CArchive archive(&file, CArchive::store, bufferSize);
  write(archive);
  archive.Close();
  return file.GetBytes();
}

// Runs `read` over an archive loading `bytes`; answers whether every byte was consumed.
template <class Read>
bool LoadedWhole(const Bytes& bytes, Read read, int bufferSize = 4096) {
  CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
  CArchive archive(&file, CArchive::load, bufferSize);
  read(archive);
  uint8_t extra = 0;
  return archive.Read(&extra, 1) == 0;
}

inline Bytes Concat(Bytes head, const Bytes& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}
