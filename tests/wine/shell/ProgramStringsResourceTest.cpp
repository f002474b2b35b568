// The resource script's string table holds every specified text, exactly.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "tests/support/SpecifiedStrings.h"

TEST(ProgramStringsResource, StringTableHoldsTheSpecifiedTexts) {
  for (const SpecifiedString& expected : kSpecifiedStrings) {
    char text[1024] = {};
    const int length = ::LoadStringA(::GetModuleHandleA(nullptr), expected.id, text, sizeof text);
    EXPECT_GT(length, 0) << expected.id;
    EXPECT_EQ(std::string(text), expected.text) << expected.id;
  }
}
