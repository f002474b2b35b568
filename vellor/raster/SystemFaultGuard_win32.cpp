#include "vellor/raster/SystemFaultGuard.h"

#include <windows.h>

namespace {

// One guarded call at a time per thread: the jump back and the exception chain it must restore.
struct GuardFrame {
  void* jump[5];
  void* exceptionChain;
  DWORD thread;
};

GuardFrame* volatile g_frame = nullptr;

bool IsProcessorFault(DWORD code) {
  switch (code) {
    case EXCEPTION_ACCESS_VIOLATION:
    case EXCEPTION_IN_PAGE_ERROR:
    case EXCEPTION_ARRAY_BOUNDS_EXCEEDED:
    case EXCEPTION_DATATYPE_MISALIGNMENT:
    case EXCEPTION_ILLEGAL_INSTRUCTION:
    case EXCEPTION_PRIV_INSTRUCTION:
    case EXCEPTION_INT_DIVIDE_BY_ZERO:
    case EXCEPTION_INT_OVERFLOW:
      return true;
    default:
      return false;
  }
}

void* ExceptionChain() {
  void* chain = nullptr;
#if defined(__i386__)
  __asm__ volatile("movl %%fs:0, %0" : "=r"(chain));
#endif
  return chain;
}

void RestoreExceptionChain(void* chain) {
#if defined(__i386__)
  __asm__ volatile("movl %0, %%fs:0" : : "r"(chain) : "memory");
#else
  (void)chain;
#endif
}

// First in line, before any handler the window procedure's caller may have that would swallow
// the fault without a word.
LONG CALLBACK OnException(EXCEPTION_POINTERS* exception) {
  GuardFrame* frame = g_frame;
  if (!frame || frame->thread != GetCurrentThreadId() ||
      !IsProcessorFault(exception->ExceptionRecord->ExceptionCode))
    return EXCEPTION_CONTINUE_SEARCH;
  __builtin_longjmp(frame->jump, 1);
}

// Kept apart so that no object with a destructor lives in the frame that is jumped back to.
__attribute__((noinline)) bool RunInFrame(GuardFrame& frame, void (*work)(void*), void* context) {
  if (__builtin_setjmp(frame.jump)) return false;
  work(context);
  return true;
}

}  // namespace

bool RunGuardedAgainstFaults(void (*work)(void* context), void* context) {
  static PVOID handler = AddVectoredExceptionHandler(1, OnException);
  if (!handler) {
    work(context);
    return true;
  }
  GuardFrame frame{};
  frame.exceptionChain = ExceptionChain();
  frame.thread = GetCurrentThreadId();
  GuardFrame* const outer = g_frame;
  g_frame = &frame;
  const bool finished = RunInFrame(frame, work, context);
  if (!finished) RestoreExceptionChain(frame.exceptionChain);
  g_frame = outer;
  return finished;
}
