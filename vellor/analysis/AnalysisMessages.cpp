/*
 * Maps the analysis's message ids to built-in texts and shows them, with the string table asked
 * first.
 */
#include "vellor/analysis/AnalysisMessages.h"

#include "platform/classlib/UserInterface.h"

const char* AnalysisMessageText(UINT id) {
  switch (id) {
    case IDS_TOO_MANY_COLORS:
      return IDS_TOO_MANY_COLORS_TEXT;
    case IDS_UNSUPPORTED_COMPRESSION:
      return IDS_UNSUPPORTED_COMPRESSION_TEXT;
    case IDS_PIXEL_MAP_MEMORY:
      return IDS_PIXEL_MAP_MEMORY_TEXT;
    default:
      return nullptr;
  }
}

void ShowAnalysisMessage(UINT id) {
  CString text;
  if (!AfxLoadString(id, text)) text = AnalysisMessageText(id);
  // The id is passed on as the help context too.
  AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION, id);
}
