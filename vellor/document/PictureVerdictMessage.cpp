/*
 * Picks the message for a picture refused for its size: a fixed text, or one formatted with the
 * declared width, height and memory need.
 */
#include "vellor/document/PictureVerdictMessage.h"

#include "platform/classlib/CString.h"
#include "platform/classlib/UserInterface.h"
#include "vellor/resources/ProgramStrings.h"

void ReportPictureSizeVerdict(DecodeVerdict verdict, const DeclaredSize& declared) {
  if (verdict == DecodeVerdict::kTooLarge)
    OwnerlessMessageBox(kDibTooLargeText, nullptr, MB_OK | MB_ICONINFORMATION);
  if (verdict == DecodeVerdict::kNeedsTooMuchMemory) {
    // Adding 2^20 - 1 before the shift rounds up to whole megabytes: 1048577 bytes give 2.
    const uint64_t megabytes =
        (DecodeBytesNeeded(declared.width, declared.height) + (1u << 20) - 1) >> 20;
    CString text;
    text.Format(FindProgramString(IDS_PICTURE_NEEDS_TOO_MUCH_MEMORY),
                static_cast<unsigned>(declared.width), static_cast<unsigned>(declared.height),
                static_cast<unsigned>(megabytes));
    AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
  }
}
