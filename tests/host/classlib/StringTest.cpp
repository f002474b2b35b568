/*
 * Tests CString's formatting, extraction, searching, buffer access, trimming, case changes,
 * comparison and joining. Each test works on its own strings and concentrates on the edges: counts
 * past the end, negative counts, missing matches and bytes above 0x7F.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/classlib/CString.h"

namespace {

TEST(StringTest, FormatGoesThroughTheProgramsNumberText) {
  CString name;
  name.Format("Data Set %d", 12);
  EXPECT_STREQ(name, "Data Set 12");
  name.Format("%g", 1e6);
  // The exponent has at least three digits here, where many C libraries would print "1e+06".
  EXPECT_STREQ(name, "1e+006");
}

TEST(StringTest, ExtractionClampsToTheString) {
  const CString text("Data Set 1");
  EXPECT_STREQ(text.Left(4), "Data");
  EXPECT_STREQ(text.Left(99), "Data Set 1");
  EXPECT_STREQ(text.Left(-1), "");
  EXPECT_STREQ(text.Right(1), "1");
  EXPECT_STREQ(text.Right(99), "Data Set 1");
  EXPECT_STREQ(text.Mid(5), "Set 1");
  EXPECT_STREQ(text.Mid(5, 3), "Set");
  EXPECT_STREQ(text.Mid(8, 99), " 1");
  // The text has ten characters, so 10 is just past the last one. Starting there or further on
  // gives an empty string, not an error.
  EXPECT_STREQ(text.Mid(10), "");
  EXPECT_STREQ(text.Mid(99, 2), "");
}

TEST(StringTest, FindHonoursTheStartAndAnswersMinusOne) {
  const CString path("C:\\plots\\a.bmp.bmp");
  EXPECT_EQ(path.Find('\\'), 2);
  EXPECT_EQ(path.Find('\\', 3), 8);
  EXPECT_EQ(path.Find('\\', 9), -1);
  EXPECT_EQ(path.Find('\\', 99), -1);
  EXPECT_EQ(path.Find(".bmp"), 10);
  // The first ".bmp" begins at 10, so a search from 11 passes it and finds the second at 14.
  EXPECT_EQ(path.Find(".bmp", 11), 14);
  EXPECT_EQ(path.Find(".BMP"), -1);
  EXPECT_EQ(path.ReverseFind('\\'), 8);
  EXPECT_EQ(path.ReverseFind('/'), -1);
  EXPECT_EQ(CString().Find(""), 0);
}

TEST(StringTest, BufferForCallsThatFillOne) {
  CString text("ab");
  char* buffer = text.GetBuffer(16);
  std::strcpy(buffer, "filled by a call");
  // Without a count, ReleaseBuffer takes the length from the terminating null that strcpy wrote.
  // The text fills all 16 requested characters, so GetBuffer must have kept room for that null as
  // well.
  text.ReleaseBuffer();
  EXPECT_EQ(text.GetLength(), 16);
  EXPECT_STREQ(text, "filled by a call");

  std::strcpy(text.GetBuffer(4), "xyz");
  text.ReleaseBuffer();
  EXPECT_STREQ(text, "xyz");

  text.GetBuffer(10);
  // With a count the length is set directly: "xyz" survives the request for a larger buffer and is
  // cut to "xy".
  text.ReleaseBuffer(2);
  EXPECT_STREQ(text, "xy");
}

TEST(StringTest, CaseAndBlanksTouchOnlyWhatTheyShould) {
  // The byte 0xE9 is negative where char is signed. It must neither count as a blank when trimming
  // nor change with the case.
  CString text(" \t\r\nMixed Case \xE9 \n ");
  text.TrimLeft();
  EXPECT_STREQ(text, "Mixed Case \xE9 \n ");
  text.TrimRight();
  EXPECT_STREQ(text, "Mixed Case \xE9");
  text.MakeUpper();
  EXPECT_STREQ(text, "MIXED CASE \xE9");
  text.MakeLower();
  EXPECT_STREQ(text, "mixed case \xE9");

  CString blanks("   ");
  blanks.TrimRight();
  EXPECT_TRUE(blanks.IsEmpty());
}

TEST(StringTest, ComparisonsAndConcatenation) {
  const CString name("Data Set 2");
  EXPECT_EQ(name.CompareNoCase("DATA SET 2"), 0);
  EXPECT_LT(name.CompareNoCase("data set 3"), 0);
  EXPECT_GT(name.CompareNoCase("DATA SET"), 0);
  EXPECT_LT(name.Compare("data set 2"), 0);  // upper case sorts first
  EXPECT_TRUE(name != "Data Set 1");
  EXPECT_TRUE("Data Set 1" < name);
  // Bytes above 0x7F order after ASCII, as unsigned.
  EXPECT_TRUE(CString("z") < CString("\xE9"));

  // Joins a literal, a CString, a single character and a repeated character, so each operand type
  // of the operator is used once.
  const CString joined = "[" + name + ']' + CString('-', 2) + "!";
  EXPECT_STREQ(joined, "[Data Set 2]--!");
  EXPECT_EQ(joined[1], 'D');
}

}  // namespace
