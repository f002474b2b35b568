/*
 * Checks that ParseCellInput takes the longest number at the start of a text, ignores what
 * follows, and gives 0 for text without one or for null. One table serves two tests, first in the
 * current locale and then in one with a decimal comma, where the results must not change.
 */
#include "tessel/grid/CellInput.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstring>
#include <string>

namespace {

struct InputCase {
  const char* text;
  double value;
};

// D works as an exponent letter like E, and an exponent without digits is dropped, so "1e+" is 1.
// Hexadecimal stops after its 0, the words inf and nan are not numbers, and "1e-400" underflows to
// 0.
const InputCase kCases[] = {
    {"2.5e3", 2500.0},  {"1,5", 1.0},   {"abc", 0.0},     {"1d2", 100.0}, {"1D-2", 0.01},
    {"  -7.25", -7.25}, {"\t+.5", 0.5}, {"5.", 5.0},      {"1e", 1.0},    {"1e+", 1.0},
    {"3d2x", 300.0},    {"", 0.0},      {"-", 0.0},       {".", 0.0},     {"0x1A", 0.0},
    {"inf", 0.0},       {"nan", 0.0},   {"12\r\n", 12.0}, {"1 2", 1.0},   {"1e-400", 0.0},
};

TEST(CellInput, ReadsTheLeadingNumberAsTheRunTimeLibrary) {
  for (const InputCase& c : kCases)
    EXPECT_EQ(ParseCellInput(c.text), c.value) << '"' << c.text << '"';
  EXPECT_EQ(ParseCellInput(nullptr), 0.0);
}

TEST(CellInput, ANumberBeyondTheDoubleRangeIsInfinite) {
  EXPECT_EQ(ParseCellInput("1e999"), HUGE_VAL);
  EXPECT_EQ(ParseCellInput("-2D400"), -HUGE_VAL);
}

TEST(CellInput, TheFullStopHoldsInALocaleWithADecimalComma) {
  // Copied, because later setlocale calls may overwrite the returned string. The locale belongs to
  // the whole process, so both ways out restore it; FAIL() returns at once and must come after
  // that.
  const std::string saved = std::setlocale(LC_ALL, nullptr);
  bool comma = false;
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
    if (std::setlocale(LC_ALL, name) && std::strcmp(std::localeconv()->decimal_point, ",") == 0) {
      comma = true;
      break;
    }
  }
  if (!comma) {
    std::setlocale(LC_ALL, saved.c_str());
    // scripts/test makes one (localedef de_DE.UTF-8 into LOCPATH).
    FAIL() << "no locale with a decimal comma is installed";
  }
  for (const InputCase& c : kCases)
    EXPECT_EQ(ParseCellInput(c.text), c.value) << '"' << c.text << '"';
  std::setlocale(LC_ALL, saved.c_str());
}

}  // namespace
