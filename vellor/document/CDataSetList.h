#pragma once
// The document's data sets, in display order. The document owns the sets: DeleteAll and
// loading delete them; the list's destructor only removes the entries.
#include "platform/classlib/CList.h"
#include "vellor/document/CDataSet.h"

class CArchive;

class CDataSetList : public CPtrList {
 public:
  CDataSetList() = default;
  ~CDataSetList() override;

  // The set count as int32, then each set. Loading deletes the sets held before and names each
  // set read by its position ("Data Set 1" ...), whatever name was stored.
  void Serialize(CArchive& archive) override;

  CDataSet* GetSet(POSITION position) const { return static_cast<CDataSet*>(GetAt(position)); }
  CDataSet* GetNextSet(POSITION& position) const {
    return static_cast<CDataSet*>(GetNext(position));
  }
  // The set at 0-based `index`, null outside the list.
  CDataSet* GetSetAt(int index) const;
  // Index of `set` in the list, -1 when it is not there.
  int IndexOf(const CDataSet* set) const;

  // Deletes every set and empties the list.
  void DeleteAll();
  // A new empty set named for the position it takes, appended.
  CDataSet* AddNewSet();
};

// The name of the set that would be appended to a list of `count` sets: "Data Set %d".
CString DataSetName(int count);
