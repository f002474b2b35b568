// Reads the input as a session file, then writes the document again. A corrupt file may fail
// the read, but must never crash, read outside its bytes, or cost memory or time out of
// proportion to its size; whatever was read must still be a document that can be saved.
#include <cstddef>
#include <cstdint>

#include "platform/classlib/CArchive.h"
#include "platform/classlib/CMemFile.h"
#include "tests/support/HostMessagePump.h"
#include "tests/support/TestDialogs.h"
#include "tests/support/TestUserInterface.h"
#include "vellor/document/CMarqDoc.h"
#include "vellor/resources/ProgramStrings.h"

namespace {

// Picture files named in the input are not looked for on this machine: a name is "found"
// (holding no picture) unless it starts with '!'.
class SessionReaderDoc : public CMarqDoc {
 public:
  BOOL LoadBitmapFile(const char* path) override { return path[0] != '!'; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool stringsRegistered = [] {
    for (size_t i = 0; i < kProgramStringCount; ++i)
      TestUserInterface::Instance().SetString(kProgramStrings[i].id, kProgramStrings[i].text);
    return true;
  }();
  (void)stringsRegistered;
  TestUserInterface::Instance().Reset();
  TestDialogs::Instance().Reset();
  HostMessagePump::Instance().Reset();

  SessionReaderDoc doc;
  CMemFile input(data, static_cast<UINT>(size));
  try {
    CArchive archive(&input, CArchive::load);
    doc.DeleteContents();
    doc.Serialize(archive);
    archive.Close();
  } catch (const CException&) {
    doc.DeleteContents();
  }

  CMemFile output;
  CArchive archive(&output, CArchive::store);
  doc.Serialize(archive);
  archive.Close();
  return 0;
}
