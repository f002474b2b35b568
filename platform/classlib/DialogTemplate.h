#pragma once
// Dialog templates and their initialisation records as resources hold them, read without the
// system: which items name a control by class identifier, the template without those items (so
// the system's dialog manager can make the rest), and the data each control is loaded from.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct DialogTemplateItem {
  size_t offset = 0;  // from the template's start; items start on 4-byte boundaries
  size_t size = 0;
  uint32_t style = 0;
  uint32_t exStyle = 0;
  int16_t x = 0, y = 0, cx = 0, cy = 0;  // dialog units
  uint32_t id = 0;                       // 16 bits in the plain form
  // The window class by name; empty when the template gives a predefined class by number.
  std::u16string className;
  uint16_t classAtom = 0;  // the predefined class's number (0x80 button, 0x82 static ...)
  std::u16string title;
  // A class name in braces is a class identifier: the item is a control object, not a window.
  bool NamesControlObject() const { return !className.empty() && className.front() == u'{'; }
};

struct DialogTemplateLayout {
  bool extended = false;
  uint32_t style = 0;
  int16_t cx = 0, cy = 0;
  std::u16string caption;
  uint16_t pointSize = 0;
  std::u16string fontFace;
  size_t headerSize = 0;  // up to the first item, unaligned
  size_t countOffset = 0;
  std::vector<DialogTemplateItem> items;
};

// False for a template that does not hold together (a field or item beyond the bytes, an
// unterminated text).
bool ReadDialogTemplate(const uint8_t* bytes, size_t size, DialogTemplateLayout& layout);

// The same template without the items that name control objects.
std::vector<uint8_t> TemplateWithoutControlObjects(const uint8_t* bytes,
                                                   const DialogTemplateLayout& layout);

// One initialisation record: control id, message, data.
struct DialogInitRecord {
  uint16_t control = 0;
  uint16_t message = 0;
  std::vector<uint8_t> data;
};

// The message of a record that loads a control object from a stream.
constexpr uint16_t kLoadControlFromStream = 0x0376;

// The records up to the closing zero id; false when a record runs beyond the bytes.
bool ReadDialogInitRecords(const uint8_t* bytes, size_t size,
                           std::vector<DialogInitRecord>& records);

// A control object's record data: a 32-bit key length, that many key bytes, then the stream.
// False when the key does not fit; the stream is what remains.
bool ControlStreamOfRecord(const std::vector<uint8_t>& data, std::vector<uint8_t>& stream);
