// Dialog templates read without the system: control objects found and taken out, the rest kept
// byte for byte, initialisation records and the control's stream.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/classlib/DialogTemplate.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Writes a dialog template piece by piece in the plain or the extended form. Call Header first,
// then Item as often as the count given to Header; nothing here checks that they agree.
class TemplateBuilder {
 public:
  explicit TemplateBuilder(bool extended) : m_extended(extended) {}

  // Stores the low 16 bits, low byte first, and drops the rest, so negative coordinates and wider
  // values can be passed in.
  void Word(uint32_t value) {
    m_bytes.push_back(static_cast<uint8_t>(value));
    m_bytes.push_back(static_cast<uint8_t>(value >> 8));
  }
  void Dword(uint32_t value) {
    Word(value & 0xFFFF);
    Word(value >> 16);
  }
  void Text(const std::u16string& text) {
    for (char16_t ch : text) Word(ch);
    Word(0);
  }
  // Pads with zeros to a multiple of four, counted from the start of the template; each item has
  // to begin there.
  void Align() {
    while (m_bytes.size() % 4) m_bytes.push_back(0);
  }
  // DS_SETFONT, no menu, no class, a caption, 8-point "MS Sans Serif".
  void Header(uint16_t count) {
    const uint32_t style = 0x80C800C0u;
    // The extended form opens with version 1 and the signature 0xFFFF, then a help id, and puts
    // the extended style before the style. The plain form starts with the style.
    if (m_extended) {
      Word(1);
      Word(0xFFFF);
      Dword(0);
      Dword(0);
      Dword(style);
    } else {
      Dword(style);
      Dword(0);
    }
    Word(count);
    // Gives x, y, cx and cy the values 0, 10, 20 and 30, so a reader that mixes them up is
    // noticed; the test expects cx to be 20.
    for (int i = 0; i < 4; ++i) Word(10 * i);
    Word(0);
    Word(0);
    Text(u"Edit Data");
    Word(8);
    // Only the extended form has these four bytes: weight 400 in the low word, then zero for
    // italic and character set.
    if (m_extended) Dword(0x00000190);
    Text(u"MS Sans Serif");
  }
  // `className` empty: a predefined class by number (`atom`).
  void Item(uint32_t id, const std::u16string& className, uint16_t atom,
            const std::u16string& title, int16_t x, int16_t y, uint32_t style = 0x50010000u,
            const Bytes& extra = {}) {
    Align();
    if (m_extended) {
      Dword(0);
      Dword(0);
      Dword(style);
    } else {
      Dword(style);
      Dword(0);
    }
    Word(static_cast<uint16_t>(x));
    Word(static_cast<uint16_t>(y));
    Word(50);
    Word(14);
    // The control id is 32 bits wide in the extended form and 16 in the plain one.
    if (m_extended) {
      Dword(id);
    } else {
      Word(id);
    }
    // 0xFFFF in place of the first character says that a class number follows instead of a name.
    if (className.empty()) {
      Word(0xFFFF);
      Word(atom);
    } else {
      Text(className);
    }
    Text(title);
    if (extra.empty()) {
      Word(0);
    } else {
      // The plain form's size counts its own two bytes, the extended form's only the data: three
      // extra bytes are announced as 5 or as 3.
      Word(static_cast<uint16_t>(extra.size() + (m_extended ? 0 : 2)));
      m_bytes.insert(m_bytes.end(), extra.begin(), extra.end());
    }
  }

  Bytes m_bytes;

 private:
  bool m_extended;
};

const char16_t kGridClass[] = u"{6C2E5B10-3D47-4A9E-9F21-0B7D4C8E1A53}";

Bytes ItemBytes(const Bytes& bytes, const DialogTemplateItem& item) {
  return Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(item.offset),
               bytes.begin() + static_cast<std::ptrdiff_t>(item.offset + item.size));
}

TEST(DialogTemplate, ControlObjectsAreFoundAndTakenOutWithTheOtherItemsKeptByteForByte) {
  for (bool extended : {false, true}) {
    SCOPED_TRACE(extended ? "extended form" : "plain form");
    TemplateBuilder t(extended);
    t.Header(4);
    t.Item(1, u"", 0x0080, u"OK", 49, 249);
    t.Item(114, kGridClass, 0, u"", 1, 1, 0x50010000u);
    // The three extra bytes are an odd number, so the item after this one needs padding, and a
    // misread data size would throw off its fields.
    t.Item(0xFFFF, u"", 0x0082, u"Double click to edit values", 152, 8, 0x50000000u, {1, 2, 3});
    t.Item(142, u"ComboBox", 0, u"", 152, 130);
    DialogTemplateLayout layout;
    ASSERT_TRUE(ReadDialogTemplate(t.m_bytes.data(), t.m_bytes.size(), layout));
    EXPECT_EQ(layout.extended, extended);
    EXPECT_EQ(layout.caption, u"Edit Data");
    EXPECT_EQ(layout.fontFace, u"MS Sans Serif");
    EXPECT_EQ(layout.pointSize, 8);
    EXPECT_EQ(layout.cx, 20);
    ASSERT_EQ(layout.items.size(), 4u);
    EXPECT_FALSE(layout.items[0].NamesControlObject());
    EXPECT_TRUE(layout.items[1].NamesControlObject());
    EXPECT_FALSE(layout.items[3].NamesControlObject()) << "a class by name is still a window class";
    EXPECT_EQ(layout.items[1].id, 114u);
    EXPECT_EQ(layout.items[1].className, kGridClass);
    EXPECT_EQ(layout.items[1].x, 1);
    EXPECT_EQ(layout.items[1].cy, 14);
    EXPECT_EQ(layout.items[2].y, 8);
    EXPECT_EQ(layout.items[2].classAtom, 0x0082);
    EXPECT_EQ(layout.items[2].title, u"Double click to edit values");
    // The last item must end exactly at the end of the template, which shows that no size was
    // misjudged on the way.
    EXPECT_EQ(layout.items[3].offset + layout.items[3].size, t.m_bytes.size());

    const Bytes stripped = TemplateWithoutControlObjects(t.m_bytes.data(), layout);
    DialogTemplateLayout after;
    ASSERT_TRUE(ReadDialogTemplate(stripped.data(), stripped.size(), after));
    ASSERT_EQ(after.items.size(), 3u);
    // Indices of the surviving items in the first layout; item 1, the control object, is gone.
    const size_t kept[] = {0, 2, 3};
    for (size_t i = 0; i < 3; ++i) {
      // Removing an item moves the later ones, and they must still start on a multiple of four.
      EXPECT_EQ(after.items[i].offset % 4, 0u);
      EXPECT_EQ(ItemBytes(stripped, after.items[i]), ItemBytes(t.m_bytes, layout.items[kept[i]]))
          << i;
    }
    // The comparison stops before the item count, which has to differ: it falls from 4 to 3.
    EXPECT_TRUE(std::equal(t.m_bytes.begin() + 2,
                           t.m_bytes.begin() + static_cast<std::ptrdiff_t>(layout.countOffset),
                           stripped.begin() + 2));
  }
}

TEST(DialogTemplate, EveryCutShortTemplateIsRefused) {
  TemplateBuilder t(false);
  t.Header(2);
  t.Item(1, u"", 0x0080, u"OK", 0, 0);
  t.Item(114, kGridClass, 0, u"", 1, 1);
  DialogTemplateLayout layout;
  ASSERT_TRUE(ReadDialogTemplate(t.m_bytes.data(), t.m_bytes.size(), layout));
  // Each cut is copied to a vector of its exact size, so a sanitizer can notice a read beyond it.
  for (size_t size = 0; size < t.m_bytes.size(); ++size) {
    const Bytes cut(t.m_bytes.begin(), t.m_bytes.begin() + static_cast<std::ptrdiff_t>(size));
    EXPECT_FALSE(ReadDialogTemplate(cut.data(), cut.size(), layout)) << size << " bytes";
  }
}

// The Edit Data dialog's record for its grid: the key length 0 and the grid's 22 bytes.
const Bytes kGridRecord = {0x72, 0x00, 0x76, 0x03, 0x1A, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                           0x00, 0x02, 0x00, 0x00, 0xE9, 0x15, 0x00, 0x00, 0x4F, 0x28, 0x00, 0x00,
                           0x03, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x00, 0x3C, 0x00, 0x00, 0x00};

// The record reads as control 114, message 0x0376, a 32-bit length of 0x1A or 26, and then the
// data: a four-byte key length and 22 bytes of stream. A zero word ends the list, so the stream
// runs from byte 12 to two bytes before the end.
TEST(DialogTemplate, InitialisationRecordGivesTheControlItsStream) {
  std::vector<DialogInitRecord> records;
  ASSERT_TRUE(ReadDialogInitRecords(kGridRecord.data(), kGridRecord.size(), records));
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].control, 114);
  EXPECT_EQ(records[0].message, kLoadControlFromStream);
  Bytes stream;
  ASSERT_TRUE(ControlStreamOfRecord(records[0].data, stream));
  EXPECT_EQ(stream, Bytes(kGridRecord.begin() + 12, kGridRecord.end() - 2));

  // A key is passed over; a key longer than the record is refused.
  EXPECT_TRUE(ControlStreamOfRecord({2, 0, 0, 0, 'k', 'y', 9}, stream));
  // The key length 2 skips the two key characters and leaves the single byte 9.
  EXPECT_EQ(stream, Bytes{9});
  EXPECT_FALSE(ControlStreamOfRecord({4, 0, 0, 0, 'k', 'y'}, stream));
  EXPECT_FALSE(ControlStreamOfRecord({0, 0}, stream));
}

TEST(DialogTemplate, RecordsThatRunBeyondTheirBytesAreRefused) {
  std::vector<DialogInitRecord> records;
  // Sizes 0 to 33 all cut into the record. Size 34 lacks only the closing zero word and is left
  // out of the check.
  for (size_t size = 0; size + 2 < kGridRecord.size(); ++size) {
    EXPECT_FALSE(ReadDialogInitRecords(kGridRecord.data(), size, records)) << size << " bytes";
  }
  Bytes huge = kGridRecord;
  // Byte 7 is the top byte of the little-endian length, which becomes 0x8000001A: negative if held
  // in a signed 32-bit integer, and far beyond the 36 bytes present if unsigned.
  huge[7] = 0x80;  // a length of 2^31
  EXPECT_FALSE(ReadDialogInitRecords(huge.data(), huge.size(), records));
}

}  // namespace
