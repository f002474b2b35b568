// The portable string table and the texts the analysis shows by macro hold the texts written out in
// the tests.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/ExpectedStrings.h"
#include "vellor/resources/AnalysisResources.h"
#include "vellor/resources/ProgramStrings.h"

TEST(ProgramStrings, TableHoldsTheExpectedTexts) {
  for (const ExpectedString& expected : kExpectedStrings) {
    const char* text = FindProgramString(expected.id);
    ASSERT_NE(text, nullptr) << expected.id;
    EXPECT_EQ(std::string(text), expected.text) << expected.id;
  }
  EXPECT_EQ(FindProgramString(6), nullptr);
}

// The analysis shows its three messages by these macros when no string table is installed.
TEST(ProgramStrings, AnalysisMessageMacrosAreTheExpectedTexts) {
  EXPECT_EQ(IDS_TOO_MANY_COLORS, 1);
  EXPECT_STREQ(IDS_TOO_MANY_COLORS_TEXT, ExpectedText(1));
  EXPECT_EQ(IDS_UNSUPPORTED_COMPRESSION, 11);
  EXPECT_STREQ(IDS_UNSUPPORTED_COMPRESSION_TEXT, ExpectedText(11));
  EXPECT_EQ(IDS_PIXEL_MAP_MEMORY, 13);
  EXPECT_STREQ(IDS_PIXEL_MAP_MEMORY_TEXT, ExpectedText(13));
}
