#pragma once
// The analysis's string-table messages.
#include "platform/common/Win32Base.h"
#include "vellor/resources/AnalysisResources.h"

// The built-in text of message `id` (IDS_TOO_MANY_COLORS ...), null for an id not ours.
const char* AnalysisMessageText(UINT id);

// Shows message `id` in an OK box with the exclamation icon, titled with the application's
// name. The string table's text wins; the built-in one stands in when the table lacks it.
void ShowAnalysisMessage(UINT id);
