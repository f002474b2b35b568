// Dialog 106 as the program's resources hold it: every control with its id, kind, text,
// rectangle and style in tab order, and the grid's initialisation record byte for byte.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "platform/classlib/DialogTemplate.h"
#include "vellor/resources/resource.h"

namespace {

// The null module is the running program, so the resources have to be linked into the test program
// itself. A resource that is not found gives an empty vector, which fails the callers' checks. The
// bytes are copied, since the locked memory belongs to the module.
std::vector<uint8_t> OwnResource(UINT id, LPCSTR type) {
  HRSRC found = ::FindResourceA(nullptr, MAKEINTRESOURCEA(id), type);
  if (!found) return {};
  const auto* bytes = static_cast<const uint8_t*>(::LockResource(::LoadResource(nullptr, found)));
  return std::vector<uint8_t>(bytes, bytes + ::SizeofResource(nullptr, found));
}

TEST(EditDataResource, TemplateHoldsTheControlsInTabOrder) {
  // Resource type 5 is RT_DIALOG, passed by number.
  const std::vector<uint8_t> bytes = OwnResource(IDD_EDIT_DATA, MAKEINTRESOURCEA(5));
  DialogTemplateLayout layout;
  ASSERT_TRUE(ReadDialogTemplate(bytes.data(), bytes.size(), layout));
  EXPECT_EQ(layout.caption, u"Edit Data");
  EXPECT_EQ(layout.fontFace, u"MS Sans Serif");
  EXPECT_EQ(layout.pointSize, 8);
  EXPECT_EQ(layout.cx, 244);
  EXPECT_EQ(layout.cy, 269);
  EXPECT_EQ(layout.style, static_cast<uint32_t>(WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU |
                                                DS_MODALFRAME | DS_SETFONT));
  // The order of the rows is part of the check: items are compared by index, and the order in the
  // template is the tab order.
  const struct {
    int id;
    uint16_t atom;  // 0x80 button, 0x82 static, 0x85 combo box; 0 for the grid by class name
    const char16_t* text;
    int16_t x, y, cx, cy;
    uint32_t style;  // beyond WS_CHILD | WS_VISIBLE
  } expected[] = {
      {IDOK, 0x80, u"OK", 49, 249, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
      {IDCANCEL, 0x80, u"Cancel", 115, 249, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
      {IDC_DELETE_ROWS, 0x80, u"&Delete Rows", 152, 38, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
      {IDC_CLEAR_ALL, 0x80, u"C&lear All", 152, 84, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
      {IDC_COPY, 0x80, u"&Copy", 152, 61, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
      {IDC_GRID, 0, u"", 1, 1, 141, 240, WS_TABSTOP},
      {0xFFFF, 0x82, u"Double click to edit values", 152, 8, 52, 26, SS_LEFT | WS_GROUP},
      {IDC_DATA_SET, 0x85, u"", 152, 130, 80, 102, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
      {0xFFFF, 0x82, u"Data &Set:", 152, 113, 31, 8, SS_LEFT | WS_GROUP},
  };
  // Fatal on a mismatch, because the loop uses the item index on `expected` too and would run past
  // its end if the template had more items.
  ASSERT_EQ(layout.items.size(), std::size(expected));
  for (size_t i = 0; i < layout.items.size(); ++i) {
    const DialogTemplateItem& item = layout.items[i];
    const auto& e = expected[i];
    SCOPED_TRACE(i);
    // The two labels carry 0xFFFF, the 16-bit form of -1, so the ids are compared as unsigned
    // numbers.
    EXPECT_EQ(item.id, static_cast<uint32_t>(e.id));
    EXPECT_EQ(item.classAtom, e.atom);
    EXPECT_EQ(item.title, e.text);
    EXPECT_EQ(item.x, e.x);
    EXPECT_EQ(item.y, e.y);
    EXPECT_EQ(item.cx, e.cx);
    EXPECT_EQ(item.cy, e.cy);
    EXPECT_EQ(item.style, e.style | WS_CHILD | WS_VISIBLE);
    // The grid alone is named by a class identifier in braces; every other item has to answer
    // false.
    EXPECT_EQ(item.NamesControlObject(), e.id == IDC_GRID);
  }
  // Index 5 is the grid's place in `expected`, so moving a control means changing this index too.
  EXPECT_EQ(layout.items[5].className, u"{6C2E5B10-3D47-4A9E-9F21-0B7D4C8E1A53}");
}

TEST(EditDataResource, GridRecordLoadsTwoColumnsOfWidthSixtyFromTheStream) {
  // Type 240 is RT_DLGINIT, stored under the same id as the dialog it belongs to.
  const std::vector<uint8_t> bytes = OwnResource(IDD_EDIT_DATA, MAKEINTRESOURCEA(240));
  // The 26 counts the bytes between the record's header and the end mark: 4 for the length field,
  // 12 for version and extent, 10 for the two column properties.
  const std::vector<uint8_t> expected = {
      0x72, 0x00, 0x76, 0x03, 0x1A, 0x00, 0x00, 0x00,  // control 114, 0x0376, 26
      0x00, 0x00, 0x00, 0x00,                          // the length field
      0x00, 0x02, 0x00, 0x00, 0xE9, 0x15, 0x00, 0x00, 0x4F, 0x28, 0x00, 0x00,  // version, extent
      0x03, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x00, 0x3C, 0x00,              // colcount, colwidth
      0x00, 0x00};                                                             // end of the list
  EXPECT_EQ(bytes, expected);
}

}  // namespace
