#pragma once
// The user interface of the command-line program: message boxes go to standard error as their
// text stands and are answered without asking (OK, or the answer that changes nothing: No,
// Cancel); no dialog is ever shown. The program registers its string table here.
#include "platform/common/win32_base.h"

void ConsoleRegisterString(UINT id, const char* text);
// Message boxes shown so far.
int ConsoleMessageCount();
