#pragma once
// Runs code of the system's that may fault on hostile input (a decoder reading through a null
// pointer) so that the fault ends only that call, on this thread, instead of the program.

// Calls `work(context)`; FALSE when a processor fault (an access violation and the like) was
// raised inside it, after which the state that code left behind is abandoned, not cleaned up:
// the caller must not touch its objects again.
bool RunGuardedAgainstFaults(void (*work)(void* context), void* context);
