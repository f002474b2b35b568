#pragma once
// How the persisted stream reaches a control's properties: by dispatch identifier, as the
// control's automation interface gets and puts them (with its type conversions).
#include <cstdint>

#include "platform/component/ComTypes.h"
#include "tessel/grid/StreamVariant.h"

class PropertyAccess {
 public:
  virtual ~PropertyAccess() = default;
  virtual HRESULT GetProperty(int32_t dispid, StreamVariant* value) = 0;
  virtual HRESULT PutProperty(int32_t dispid, const StreamVariant& value) = 0;
};
