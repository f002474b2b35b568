// The resource script's string table holds every text of the program, word for word.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "tests/support/ExpectedStrings.h"

TEST(ProgramStringsResource, StringTableHoldsTheExpectedTexts) {
  for (const ExpectedString& expected : kExpectedStrings) {
    char text[1024] = {};
    const int length = ::LoadStringA(::GetModuleHandleA(nullptr), expected.id, text, sizeof text);
    EXPECT_GT(length, 0) << expected.id;
    EXPECT_EQ(std::string(text), expected.text) << expected.id;
  }
}
