/*
 * Keeps the document's sets as untyped pointers, creates and names them, and saves or loads the
 * whole list. Names come from the count before a set is appended, so an empty list gives "Data Set
 * 1".
 */
#include "vellor/document/CDataSetList.h"

#include <memory>

#include "platform/classlib/CArchive.h"
#include "platform/classlib/Exceptions.h"
#include "vellor/document/ArchiveBudget.h"

namespace {

// A set takes at least its 2-byte count and its 1-byte name length.
constexpr uint64_t kSmallestSet = 3;

}  // namespace

CString DataSetName(int count) {
  CString name;
  name.Format("Data Set %d", count + 1);
  return name;
}

CDataSetList::~CDataSetList() { RemoveAll(); }

CDataSet* CDataSetList::GetSetAt(int index) const {
  POSITION position = FindIndex(index);
  return position ? GetSet(position) : nullptr;
}

int CDataSetList::IndexOf(const CDataSet* set) const {
  int index = 0;
  for (POSITION position = GetHeadPosition(); position; ++index) {
    if (GetNextSet(position) == set) return index;
  }
  return -1;
}

// Pointers to the sets kept elsewhere dangle after this, so the caller must replace them.
void CDataSetList::DeleteAll() {
  while (!IsEmpty()) delete static_cast<CDataSet*>(RemoveHead());
}

CDataSet* CDataSetList::AddNewSet() {
  auto set = std::make_unique<CDataSet>();
  set->m_name = DataSetName(GetCount());
  AddTail(set.get());
  return set.release();
}

void CDataSetList::Serialize(CArchive& archive) {
  if (archive.IsStoring()) {
    archive << static_cast<int32_t>(GetCount());
    for (POSITION position = GetHeadPosition(); position;) GetNextSet(position)->Serialize(archive);
    return;
  }
  DeleteAll();
  int32_t count = 0;
  archive >> count;
  if (count < 0) throw CArchiveException(CArchiveException::badIndex, archive.m_strFileName);
  // For example, 30000 sets claim at least 90000 bytes, and that many must still be in the file.
  CheckCountFits(archive, static_cast<uint64_t>(count), kSmallestSet);
  for (int32_t i = 0; i < count; ++i) {
    auto set = std::make_unique<CDataSet>();
    set->Serialize(archive);
    // The stored name had to be read to reach the next set; it is replaced here.
    set->m_name = DataSetName(GetCount());
    AddTail(set.get());
    // Ownership is given up only once the list holds the pointer, so a set that fails to load is
    // freed.
    set.release();
  }
}
