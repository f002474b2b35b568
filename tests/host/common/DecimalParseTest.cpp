/*
 * Tests the three functions that turn text into numbers: two for dialog fields, reading a double
 * or an int, and one for a whole text. Tables of cases run through parameterised tests that set
 * the variable to a marker value, call the parser and check both its answer and the variable. A
 * refusal must therefore return false and also leave the caller's value alone.
 */
#include "platform/common/DecimalParse.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>

namespace {

// Neither marker is an expected result in any table, so a parser that writes something before
// refusing is caught.
constexpr double kUntouched = -777.25;
constexpr int kUntouchedInt = -777;

struct DoubleCase {
  std::string text;
  bool accepted;
  double expected;  // when accepted
};

// GoogleTest finds this function by the type of its argument and uses it to show a failing case as
// its quoted text, which makes blanks at either end visible.
void PrintTo(const DoubleCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class DialogDouble : public testing::TestWithParam<DoubleCase> {};

TEST_P(DialogDouble, ReadsOrRefusesAndKeepsTheValue) {
  const DoubleCase& c = GetParam();
  double value = kUntouched;
  EXPECT_EQ(c.accepted, ParseDialogDouble(c.text.c_str(), value));
  EXPECT_EQ(c.accepted ? c.expected : kUntouched, value);
}

// Exactly 31 digits, so any character added falls off. The same limit explains the mixed cases: 29
// blanks before "1234" leave only "12". "1." with 29 zeros fills the field and loses "e5"; with 28
// zeros the "e" is the last character and the text is refused; with 27 zeros "e5" fits and only
// the second 5 of "e55" is lost.
const std::string kDigits31 = "1234567890123456789012345678901";

// A value too large for a double is refused, while one too small is accepted as 0. The words for
// infinity and "nan", and hexadecimal text, are refused although strtod would read them.
INSTANTIATE_TEST_SUITE_P(
    Fields, DialogDouble,
    testing::Values(
        DoubleCase{" 12 ", true, 12}, DoubleCase{"\t12\t", true, 12},
        DoubleCase{"-1.5e-3", true, -1.5e-3}, DoubleCase{"+.5", true, 0.5},
        DoubleCase{"5.", true, 5}, DoubleCase{"1E+2", true, 100}, DoubleCase{"-0", true, -0.0},
        DoubleCase{"1e-400", true, 0},       // underflow reads as 0
        DoubleCase{"4e-320", true, 4e-320},  // and a subnormal stays
        DoubleCase{"12a", false, 0}, DoubleCase{"", false, 0}, DoubleCase{"   ", false, 0},
        DoubleCase{"1e999", false, 0},  // beyond a double: not stored as infinity
        DoubleCase{"-1e999", false, 0}, DoubleCase{".", false, 0}, DoubleCase{"e5", false, 0},
        DoubleCase{"1e", false, 0}, DoubleCase{"1e+", false, 0}, DoubleCase{"- 1", false, 0},
        DoubleCase{"1 2", false, 0},
        DoubleCase{"\n1", false, 0},  // only blanks and tabs may stand around it
        DoubleCase{"1,5", false, 0}, DoubleCase{"0x10", false, 0}, DoubleCase{"inf", false, 0},
        DoubleCase{"-infinity", false, 0}, DoubleCase{"nan", false, 0}));

// Only the first 31 characters of a field are read.
INSTANTIATE_TEST_SUITE_P(
    FieldLength, DialogDouble,
    testing::Values(
        DoubleCase{kDigits31, true, std::strtod(kDigits31.c_str(), nullptr)},
        DoubleCase{kDigits31 + "x", true, std::strtod(kDigits31.c_str(), nullptr)},
        DoubleCase{kDigits31 + "9", true, std::strtod(kDigits31.c_str(), nullptr)},
        DoubleCase{std::string(29, ' ') + "1234", true, 12},
        DoubleCase{std::string(31, ' ') + "5", false, 0},
        DoubleCase{"1." + std::string(29, '0') + "e5", true, 1},   // the exponent falls off
        DoubleCase{"1." + std::string(28, '0') + "e5", false, 0},  // an "e" without digits stays
        DoubleCase{"1." + std::string(27, '0') + "e55", true, 1e5}));  // a digit of it falls off

struct IntCase {
  std::string text;
  bool accepted;
  int expected;
};

void PrintTo(const IntCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class DialogInt : public testing::TestWithParam<IntCase> {};

TEST_P(DialogInt, ReadsOrRefusesAndKeepsTheValue) {
  const IntCase& c = GetParam();
  int value = kUntouchedInt;
  EXPECT_EQ(c.accepted, ParseDialogInt(c.text.c_str(), value));
  EXPECT_EQ(c.accepted ? c.expected : kUntouchedInt, value);
}

// Both ends of the int range are accepted and the next number beyond each is refused, not wrapped.
// The lowest value is written as -2147483647 - 1 because 2147483648 by itself does not fit an int.
// The last case has 30 blanks, which leaves room for the "4" of "42".
INSTANTIATE_TEST_SUITE_P(
    Fields, DialogInt,
    testing::Values(IntCase{" -7 ", true, -7}, IntCase{"\t+3", true, 3}, IntCase{"007", true, 7},
                    IntCase{"2147483647", true, 2147483647},
                    IntCase{"-2147483648", true, -2147483647 - 1}, IntCase{"2147483648", false, 0},
                    IntCase{"-2147483649", false, 0}, IntCase{"99999999999999999999999", false, 0},
                    IntCase{"1.5", false, 0}, IntCase{"1e3", false, 0}, IntCase{"0x10", false, 0},
                    IntCase{"", false, 0}, IntCase{" ", false, 0}, IntCase{"-", false, 0},
                    IntCase{"12a", false, 0}, IntCase{std::string(30, ' ') + "42", true, 4}));

class WholeText : public testing::TestWithParam<DoubleCase> {};

TEST_P(WholeText, ReadsOrRefusesAndKeepsTheValue) {
  const DoubleCase& c = GetParam();
  double value = kUntouched;
  EXPECT_EQ(c.accepted, ParseWholeTextDouble(c.text.c_str(), value));
  EXPECT_EQ(c.accepted ? c.expected : kUntouched, value);
}

// The rules differ from the dialog fields: an empty text is accepted as 0, blanks may stand before
// the number but not after it, and there is no limit of 31 characters, so a 1 with 39 zeros is
// read in full.
INSTANTIATE_TEST_SUITE_P(
    AxisValues, WholeText,
    testing::Values(DoubleCase{"", true, 0}, DoubleCase{"  5", true, 5},
                    DoubleCase{"\t-2.5e3", true, -2500},
                    DoubleCase{"1" + std::string(39, '0'), true, 1e39},  // no field length here
                    DoubleCase{"5 ", false, 0}, DoubleCase{"5x", false, 0},
                    DoubleCase{"   ", false, 0},  // strtod converts nothing: not the empty text
                    DoubleCase{"1e999", false, 0}, DoubleCase{"0x10", false, 0},
                    DoubleCase{"inf", false, 0}, DoubleCase{"nan", false, 0}));

TEST(DecimalParse, NullTextCountsAsEmpty) {
  double value = kUntouched;
  int integer = kUntouchedInt;
  EXPECT_FALSE(ParseDialogDouble(nullptr, value));
  EXPECT_FALSE(ParseDialogInt(nullptr, integer));
  EXPECT_EQ(kUntouched, value);
  EXPECT_EQ(kUntouchedInt, integer);
  // Null follows the empty text of each function: the dialog parsers refuse it, while this one
  // accepts it and stores 0.
  EXPECT_TRUE(ParseWholeTextDouble(nullptr, value));
  EXPECT_EQ(0.0, value);
}

}  // namespace
