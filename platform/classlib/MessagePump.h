#pragma once
// Lets the user-interface thread answer its windows in the middle of a long operation.
#include <cstdint>

// Takes every message waiting in this thread's queue, for all windows, and dispatches it.
// A quit request is not dispatched: once the queue is empty it is posted again with its exit
// code, so the program still ends after the operation.
void PumpPendingMessages();

// A millisecond clock for spacing the pumps of a long operation; it wraps at 2^32, so compare
// differences only. Cheap to read.
uint32_t MessagePumpClock();
