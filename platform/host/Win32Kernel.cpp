/*
 * Provides MulDiv and the global memory calls for the host build. Because a handle is the address
 * of a bookkeeping record and not of the bytes, it stays the same when a reallocation moves them.
 * The file's counters are updated by the allocating and freeing calls and read or set through the
 * test hooks.
 */
#include "platform/host/Win32Types.h"

#include <cstdint>

int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  int64_t product = static_cast<int64_t>(a) * b;
  int64_t divisor = c;
  // Moving the sign to the product lets half the divisor be added away from zero: 5 * 1 / -2
  // becomes -5 / 2, then (-5 - 1) / 2 = -3.
  if (divisor < 0) {
    product = -product;
    divisor = -divisor;
  }
  const int64_t half = divisor / 2;
  const int64_t result = product >= 0 ? (product + half) / divisor : (product - half) / divisor;
  // The lower bound is -INT32_MAX, so a result of INT32_MIN is refused too.
  if (result > INT32_MAX || result < -INT32_MAX) return -1;
  return static_cast<int>(result);
}

// Global memory: each handle points at a record that owns its bytes; Lock hands out their
// address and counts, Unlock counts down.
#include <cstdlib>
#include <cstring>
#include <new>

namespace {
struct GlobalBlock {
  unsigned char* bytes;
  SIZE_T size;
  unsigned lockCount;
};
size_t g_blocksAlive = 0;
size_t g_allocLimit = 0;
size_t g_largestRequest = 0;

GlobalBlock* BlockOf(HGLOBAL handle) { return reinterpret_cast<GlobalBlock*>(handle); }
}  // namespace

size_t HostGlobalBlocksAlive() { return g_blocksAlive; }
void HostSetGlobalAllocLimit(size_t bytes) { g_allocLimit = bytes; }
size_t HostGlobalLargestRequest() { return g_largestRequest; }
void HostResetGlobalLargestRequest() { g_largestRequest = 0; }

HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes) {
  if (bytes > g_largestRequest) g_largestRequest = bytes;
  if (g_allocLimit && bytes > g_allocLimit) return nullptr;
  auto* block = new (std::nothrow) GlobalBlock{nullptr, bytes, 0};
  if (!block) return nullptr;
  // A zero-byte block still gets an address of its own.
  block->bytes = static_cast<unsigned char*>(std::malloc(bytes ? bytes : 1));
  if (!block->bytes) {
    delete block;
    return nullptr;
  }
  if (flags & GMEM_ZEROINIT) std::memset(block->bytes, 0, bytes ? bytes : 1);
  ++g_blocksAlive;
  return reinterpret_cast<HGLOBAL>(block);
}

HGLOBAL GlobalReAlloc(HGLOBAL handle, SIZE_T bytes, UINT flags) {
  GlobalBlock* block = BlockOf(handle);
  if (bytes > g_largestRequest) g_largestRequest = bytes;
  // A locked block is not resized, since realloc may move bytes that a caller still points at.
  if (!block || block->lockCount) return nullptr;
  if (g_allocLimit && bytes > g_allocLimit) return nullptr;
  auto* grown = static_cast<unsigned char*>(std::realloc(block->bytes, bytes ? bytes : 1));
  // On failure realloc leaves the old bytes alone, so the handle and its size stay valid.
  if (!grown) return nullptr;
  // Only the added tail is cleared: growing from 10 to 16 bytes zeroes bytes 10 to 15.
  if ((flags & GMEM_ZEROINIT) && bytes > block->size)
    std::memset(grown + block->size, 0, bytes - block->size);
  block->bytes = grown;
  block->size = bytes;
  return handle;
}

void* GlobalLock(HGLOBAL handle) {
  GlobalBlock* block = BlockOf(handle);
  if (!block) return nullptr;
  ++block->lockCount;
  return block->bytes;
}

BOOL GlobalUnlock(HGLOBAL handle) {
  GlobalBlock* block = BlockOf(handle);
  if (!block || block->lockCount == 0) return FALSE;
  return --block->lockCount != 0;
}

SIZE_T GlobalSize(HGLOBAL handle) {
  GlobalBlock* block = BlockOf(handle);
  return block ? block->size : 0;
}

// The lock count is not consulted, so pointers from GlobalLock end here even while locks are held.
HGLOBAL GlobalFree(HGLOBAL handle) {
  GlobalBlock* block = BlockOf(handle);
  if (!block) return nullptr;
  std::free(block->bytes);
  delete block;
  --g_blocksAlive;
  return nullptr;
}
