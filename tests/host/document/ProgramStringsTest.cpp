// The portable string table and the texts the analysis shows by macro hold the specified texts.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/SpecifiedStrings.h"
#include "vellor/resources/AnalysisResources.h"
#include "vellor/resources/ProgramStrings.h"

TEST(ProgramStrings, TableHoldsTheSpecifiedTexts) {
  for (const SpecifiedString& expected : kSpecifiedStrings) {
    const char* text = FindProgramString(expected.id);
    ASSERT_NE(text, nullptr) << expected.id;
    EXPECT_EQ(std::string(text), expected.text) << expected.id;
  }
  EXPECT_EQ(FindProgramString(6), nullptr);
}

// The analysis shows its three messages by these macros when no string table is installed.
TEST(ProgramStrings, AnalysisMessageMacrosAreTheSpecifiedTexts) {
  EXPECT_EQ(IDS_TOO_MANY_COLORS, 1);
  EXPECT_STREQ(IDS_TOO_MANY_COLORS_TEXT, SpecifiedText(1));
  EXPECT_EQ(IDS_UNSUPPORTED_COMPRESSION, 11);
  EXPECT_STREQ(IDS_UNSUPPORTED_COMPRESSION_TEXT, SpecifiedText(11));
  EXPECT_EQ(IDS_PIXEL_MAP_MEMORY, 13);
  EXPECT_STREQ(IDS_PIXEL_MAP_MEMORY_TEXT, SpecifiedText(13));
}
