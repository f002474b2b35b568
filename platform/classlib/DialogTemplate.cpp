/*
 * Parses dialog templates and initialisation records from raw bytes through one bounded reader
 * whose failure is sticky, so callers can read many fields and test ok() once at the end.
 * ReadDialogTemplate records offsets and sizes into the caller's bytes, and
 * TemplateWithoutControlObjects later uses them to copy the wanted items, so both need the same
 * block. ReadDialogInitRecords splits the separate record block, and ControlStreamOfRecord then
 * strips the key from one record's data.
 */
#include "platform/classlib/DialogTemplate.h"

namespace {

// Reads little-endian fields from a bounded block; any read past the end makes it fail.
class TemplateReader {
 public:
  TemplateReader(const uint8_t* bytes, size_t size) : m_bytes(bytes), m_size(size) {}

  bool ok() const { return m_ok; }
  size_t at() const { return m_at; }
  // A target past the end fails the reader and parks it at the end; m_at therefore never exceeds
  // m_size.
  void Seek(size_t at) {
    if (at > m_size) m_ok = false;
    m_at = m_ok ? at : m_size;
  }
  // Rounds up from the block's start, not from the memory address: 18 becomes 20, and 20 stays.
  void AlignTo(size_t boundary) { Seek((m_at + boundary - 1) / boundary * boundary); }
  uint16_t Word() {
    if (!Fits(2)) return 0;
    const uint16_t value = static_cast<uint16_t>(m_bytes[m_at] | (m_bytes[m_at + 1] << 8));
    m_at += 2;
    return value;
  }
  uint32_t Dword() {
    // Two statements fix the order: the low word comes first in the bytes.
    const uint32_t low = Word();
    return low | (static_cast<uint32_t>(Word()) << 16);
  }
  void Skip(size_t count) {
    if (Fits(count)) m_at += count;
  }
  // A zero-terminated UTF-16 text.
  std::u16string Text() {
    std::u16string text;
    for (;;) {
      const uint16_t ch = Word();
      // A failed read also returns 0, so an unterminated text ends here instead of looping; ok()
      // tells the two apart.
      if (!m_ok || ch == 0) return text;
      text.push_back(static_cast<char16_t>(ch));
    }
  }
  // A name or number field: 0 for none, 0xFFFF and a number, or a text.
  std::u16string NameOrNumber(uint16_t* number = nullptr) {
    const size_t start = m_at;
    const uint16_t first = Word();
    if (first == 0) return std::u16string();
    if (first == 0xFFFF) {
      const uint16_t value = Word();
      if (number) *number = value;
      return std::u16string();
    }
    // The word was already the text's first character, so step back and read it again as part of
    // the text.
    Seek(start);
    return Text();
  }

 private:
  bool Fits(size_t count) {
    // Comparing with the remaining bytes avoids the overflow that m_at + count could have with a
    // huge count.
    if (!m_ok || count > m_size - m_at) {
      m_ok = false;
      m_at = m_size;
    }
    return m_ok;
  }

  const uint8_t* m_bytes;
  size_t m_size;
  size_t m_at = 0;
  bool m_ok = true;
};

constexpr uint32_t kSetFont = 0x40;    // DS_SETFONT
constexpr uint32_t kShellFont = 0x48;  // DS_SHELLFONT

void PutWord(std::vector<uint8_t>& bytes, size_t at, uint16_t value) {
  bytes[at] = static_cast<uint8_t>(value);
  bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}

}  // namespace

bool ReadDialogTemplate(const uint8_t* bytes, size_t size, DialogTemplateLayout& layout) {
  layout = DialogTemplateLayout();
  TemplateReader in(bytes, size);
  const uint32_t first = in.Dword();
  // The extended form opens with the words 1 and 0xFFFF, that is 0xFFFF0001 as a dword; in the
  // plain form the same dword is already the style.
  layout.extended = (first & 0xFFFFu) == 1 && (first >> 16) == 0xFFFF;
  uint32_t style = first;
  if (layout.extended) {
    in.Dword();  // help id
    in.Dword();  // extended style
    style = in.Dword();
  } else {
    in.Dword();  // extended style
  }
  layout.style = style;
  // Kept so the item count can be patched later: 8 in the plain form, 16 in the extended one.
  layout.countOffset = in.at();
  const uint16_t count = in.Word();
  in.Skip(4);  // position
  layout.cx = static_cast<int16_t>(in.Word());
  layout.cy = static_cast<int16_t>(in.Word());
  in.NameOrNumber();  // menu
  in.NameOrNumber();  // window class
  layout.caption = in.Text();
  if ((style & kSetFont) || (layout.extended && (style & kShellFont) == kShellFont)) {
    layout.pointSize = in.Word();
    if (layout.extended) in.Skip(4);  // weight, italic, character set
    layout.fontFace = in.Text();
  }
  layout.headerSize = in.at();
  // The count comes from the data, so a failed read also ends the loop.
  for (uint16_t i = 0; i < count && in.ok(); ++i) {
    in.AlignTo(4);
    DialogTemplateItem item;
    item.offset = in.at();
    if (layout.extended) {
      in.Dword();  // help id
      item.exStyle = in.Dword();
      item.style = in.Dword();
    } else {
      // The plain form stores the two styles in the opposite order to the extended form.
      item.style = in.Dword();
      item.exStyle = in.Dword();
    }
    item.x = static_cast<int16_t>(in.Word());
    item.y = static_cast<int16_t>(in.Word());
    item.cx = static_cast<int16_t>(in.Word());
    item.cy = static_cast<int16_t>(in.Word());
    item.id = layout.extended ? in.Dword() : in.Word();
    item.className = in.NameOrNumber(&item.classAtom);
    item.title = in.NameOrNumber();
    const uint16_t extra = in.Word();
    // The plain form counts its size word in; the extended form counts only what follows.
    if (layout.extended) {
      in.Skip(extra);
    } else if (extra > 2) {
      // A size word of 6 leaves 4 bytes to skip; 0 and 2 both mean no data.
      in.Skip(extra - 2u);
    }
    // Excludes the padding before the next item, which is skipped only when that item is aligned.
    item.size = in.at() - item.offset;
    if (in.ok()) layout.items.push_back(item);
  }
  return in.ok();
}

// Needs a layout that was read successfully from these same bytes, since its offsets are used
// without further checks.
std::vector<uint8_t> TemplateWithoutControlObjects(const uint8_t* bytes,
                                                   const DialogTemplateLayout& layout) {
  std::vector<uint8_t> out(bytes, bytes + layout.headerSize);
  uint16_t kept = 0;
  for (const DialogTemplateItem& item : layout.items) {
    if (item.NamesControlObject()) continue;
    // Padding is recomputed, as dropping an item shifts the later ones: an output of 50 bytes
    // grows to 52 before the next item.
    out.resize((out.size() + 3) / 4 * 4, 0);
    out.insert(out.end(), bytes + item.offset, bytes + item.offset + item.size);
    ++kept;
  }
  PutWord(out, layout.countOffset, kept);
  return out;
}

bool ReadDialogInitRecords(const uint8_t* bytes, size_t size,
                           std::vector<DialogInitRecord>& records) {
  records.clear();
  TemplateReader in(bytes, size);
  for (;;) {
    DialogInitRecord record;
    record.control = in.Word();
    if (!in.ok()) return false;
    if (record.control == 0) return true;
    record.message = in.Word();
    const uint32_t length = in.Dword();
    const size_t start = in.at();
    // Checks the length before the copy below; on failure the earlier records stay in the list.
    in.Skip(length);
    if (!in.ok()) return false;
    record.data.assign(bytes + start, bytes + start + length);
    records.push_back(std::move(record));
  }
}

bool ControlStreamOfRecord(const std::vector<uint8_t>& data, std::vector<uint8_t>& stream) {
  if (data.size() < 4) return false;
  const uint32_t keyLength =
      data[0] | (data[1] << 8) | (data[2] << 16) | (static_cast<uint32_t>(data[3]) << 24);
  // With 9 bytes of data and a key length of 2, the stream is the last 3 bytes; a key that fills
  // the rest gives an empty stream and still succeeds.
  if (keyLength > data.size() - 4) return false;
  stream.assign(data.begin() + 4 + keyLength, data.end());
  return true;
}
