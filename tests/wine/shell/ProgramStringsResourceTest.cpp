// The resource script's string table holds every text of the program's portable table.
#include <gtest/gtest.h>

#include <string>

#include "vellor/resources/ProgramStrings.h"

TEST(ProgramStringsResource, StringTableMatchesThePortableTable) {
  for (size_t i = 0; i < kProgramStringCount; ++i) {
    char text[1024] = {};
    const int length =
        ::LoadStringA(::GetModuleHandleA(nullptr), kProgramStrings[i].id, text, sizeof text);
    EXPECT_GT(length, 0) << kProgramStrings[i].id;
    EXPECT_EQ(std::string(text), kProgramStrings[i].text) << kProgramStrings[i].id;
  }
}
