#pragma once
// The failure of an erase-mask access outside the mask.
#include "platform/classlib/Exceptions.h"

constexpr char kMaskBoundsErrorText[] = "out of bounds error";

class CMaskBoundsException : public CException {
 public:
  // The bare text, with nothing added.
  CString GetErrorMessage() const override { return kMaskBoundsErrorText; }
};
