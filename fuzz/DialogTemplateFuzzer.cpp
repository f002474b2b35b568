// Dialog templates and initialisation records of any bytes: read, and rebuilt without their
// control objects, which must read again with the same window items.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/classlib/DialogTemplate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DialogTemplateLayout layout;
  if (ReadDialogTemplate(data, size, layout)) {
    size_t windows = 0;
    for (const DialogTemplateItem& item : layout.items)
      windows += item.NamesControlObject() ? 0 : 1;
    const std::vector<uint8_t> stripped = TemplateWithoutControlObjects(data, layout);
    DialogTemplateLayout again;
    if (!ReadDialogTemplate(stripped.data(), stripped.size(), again) ||
        again.items.size() != windows)
      std::abort();
  }
  std::vector<DialogInitRecord> records;
  if (ReadDialogInitRecords(data, size, records)) {
    std::vector<uint8_t> stream;
    for (const DialogInitRecord& record : records) ControlStreamOfRecord(record.data, stream);
  }
  return 0;
}
