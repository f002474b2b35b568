#pragma once
// No C++ exception may leave a component's method: out of memory becomes E_OUTOFMEMORY,
// anything else E_FAIL.
#include <new>

#include "platform/component/ComTypes.h"

template <class Call>
HRESULT ExceptionBarrier(Call call) noexcept {
  try {
    return call();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_FAIL;
  }
}
