#pragma once
// The points of one curve, in the order they were added, and the set's display name.
#include "platform/classlib/CArray.h"
#include "platform/classlib/CString.h"
#include "vellor/document/DataPoint.h"

class CArchive;

class CDataSet : public CArray<DataPoint, const DataPoint&> {
 public:
  CDataSet() = default;
  ~CDataSet() override;

  // The point count, the raw 24-byte points, then the name. A count that the rest of the file
  // cannot hold fails with CArchiveException endOfFile before anything is allocated.
  void Serialize(CArchive& archive) override;

  CString m_name;
};
