/*
 * Saves and loads one curve as a count, its points in one raw block and its name.
 */
#include "vellor/document/CDataSet.h"

#include "platform/classlib/CArchive.h"
#include "vellor/document/ArchiveBudget.h"

CDataSet::~CDataSet() = default;

void CDataSet::Serialize(CArchive& archive) {
  if (archive.IsStoring()) {
    const uint32_t count = static_cast<uint32_t>(GetSize());
    archive.WriteCount(count);
    // The points are written just as they lie in memory, so changing DataPoint's layout changes
    // the file format.
    if (count) archive.Write(GetData(), count * static_cast<UINT>(sizeof(DataPoint)));
    archive << m_name;
    return;
  }
  const uint32_t count = archive.ReadCount();
  CheckCountFits(archive, count, sizeof(DataPoint));
  SetSize(static_cast<int>(count));
  if (count) archive.ReadExactly(GetData(), count * static_cast<UINT>(sizeof(DataPoint)));
  archive >> m_name;
}
