#pragma once
// A file in memory: growable when written, or a copy of given bytes for reading. Its bytes can
// be inspected, which is how tests see what an archive wrote.
#include <cstdint>
#include <vector>

#include "platform/classlib/CFile.h"

class CMemFile : public CFile {
 public:
  // An empty file that grows as it is written.
  explicit CMemFile(UINT growBytes = 1024);
  // A file holding a copy of `data`. With `growBytes` 0 it keeps its size: writing past its end
  // throws CFileException diskFull, as a full disk would.
  CMemFile(const void* data, UINT size, UINT growBytes = 0);

  BOOL Open(const char* path, UINT openFlags, CFileException* error = nullptr) override;
  UINT Read(void* buffer, UINT count) override;
  void Write(const void* buffer, UINT count) override;
  uint32_t Seek(int32_t offset, UINT from) override;
  uint32_t GetLength() const override;
  uint32_t GetPosition() const override;
  void Flush() override {}
  // The bytes stay for inspection; the position goes back to the start.
  void Close() override;
  void Abort() override;
  BOOL IsOpen() const override { return TRUE; }

  const std::vector<uint8_t>& GetBytes() const { return m_bytes; }

 private:
  std::vector<uint8_t> m_bytes;
  uint32_t m_position = 0;
  bool m_growable;
};
