#include "vellor/document/ArchiveBudget.h"

#include "platform/classlib/CArchive.h"
#include "platform/classlib/CFile.h"
#include "platform/classlib/Exceptions.h"

namespace {

// Claims this small are read as they come: they cannot cost much even when they lie.
constexpr uint64_t kUncheckedBytes = 64 * 1024;

}  // namespace

void CheckCountFits(CArchive& archive, uint64_t count, uint64_t itemSize) {
  const uint64_t claimed = count * itemSize;
  if (claimed <= kUncheckedBytes) return;
  // Flushing a loading archive puts the file back where the archive stands.
  archive.Flush();
  CFile* file = archive.GetFile();
  const uint64_t length = file->GetLength();
  const uint64_t position = file->GetPosition();
  const uint64_t left = length > position ? length - position : 0;
  if (claimed > left) throw CArchiveException(CArchiveException::endOfFile, archive.m_strFileName);
}
