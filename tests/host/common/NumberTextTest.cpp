/*
 * Compares formatted text with literal strings in which a decimal exponent has at least three
 * digits, as in 1e+006. Rows of a format, a double and the expected text feed one parameterised
 * test; the plain tests after them cover what such a row cannot hold, such as star arguments, long
 * double, strings and several values at once. Calls go through the variadic FormatText, except for
 * unknown, unfinished or null formats, which a small forwarder hands to FormatTextV as a va_list.
 */
#include "platform/common/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

namespace {

// The format must consume exactly one double, because the test passes nothing else. The double
// field also converts integer rows such as 100000 before the variadic call.
struct DoubleCase {
  const char* format;
  double value;
  const char* expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DoubleCase; without it a failing case prints as raw bytes.
void PrintTo(const DoubleCase& c, std::ostream* os) {
  *os << '"' << c.format << "\" of " << c.value;
}

class NumberTextOfDouble : public testing::TestWithParam<DoubleCase> {};

TEST_P(NumberTextOfDouble, MatchesTheSystemText) {
  const DoubleCase& c = GetParam();
  EXPECT_EQ(c.expected, FormatText(c.format, c.value));
}

const double kInf = std::numeric_limits<double>::infinity();
// The row that negates this expects plain nan: the sign of a NaN must not show, while that of an
// infinity must.
const double kNan = std::numeric_limits<double>::quiet_NaN();

// Exported values, grid cells and the status bar.
INSTANTIATE_TEST_SUITE_P(
    ShortestForm, NumberTextOfDouble,
    testing::Values(DoubleCase{"%g", 1e6, "1e+006"}, DoubleCase{"%g", 2.5e-5, "2.5e-005"},
                    DoubleCase{"%g", 1.2345e-5, "1.2345e-005"},
                    DoubleCase{"%g", 2.5e10, "2.5e+010"},
                    DoubleCase{"%g", -3.14159e100, "-3.14159e+100"}, DoubleCase{"%g", 0.5, "0.5"},
                    DoubleCase{"%g", 100000, "100000"}, DoubleCase{"%g", 999999.5, "1e+006"},
                    DoubleCase{"%g", 1e-4, "0.0001"}, DoubleCase{"%g", 1e100, "1e+100"},
                    DoubleCase{"%g", 1.5e-300, "1.5e-300"}, DoubleCase{"%g", -0.0, "-0"},
                    DoubleCase{"%G", 1e-5, "1E-005"}, DoubleCase{"x: %.3g", 12.345, "x: 12.3"},
                    DoubleCase{"y: %.3g", -12.345, "y: -12.3"},
                    DoubleCase{"x: %.3g", 12345.0, "x: 1.23e+004"},
                    DoubleCase{"%#g", 1e6, "1.00000e+006"}));

// 0.25 is exact in binary, so %.1f meets a true tie between 0.2 and 0.3 and must take the even
// digit.
INSTANTIATE_TEST_SUITE_P(
    ExponentForm, NumberTextOfDouble,
    testing::Values(DoubleCase{"%e", 0.0, "0.000000e+000"}, DoubleCase{"%e", 1e6, "1.000000e+006"},
                    DoubleCase{"%.2E", 1e-10, "1.00E-010"}, DoubleCase{"%.0e", 5e307, "5e+307"},
                    DoubleCase{"%.1f", 0.25, "0.2"}, DoubleCase{"%F", 1.5, "1.500000"}));

// Width counts the exponent as it is finally written.
INSTANTIATE_TEST_SUITE_P(
    WidthAndSign, NumberTextOfDouble,
    testing::Values(DoubleCase{"%12g", 1e6, "      1e+006"},
                    DoubleCase{"%-12g|", 1e6, "1e+006      |"},
                    DoubleCase{"%-12.2e|", -12346.0, "-1.23e+004  |"},
                    DoubleCase{"%012.3e", -12346.0, "-01.235e+004"},
                    DoubleCase{"%-012g|", 1e6, "1e+006      |"}, DoubleCase{"%+g", 1e6, "+1e+006"},
                    DoubleCase{"% g", 1e6, " 1e+006"}, DoubleCase{"%+08.2f", 3.14159, "+0003.14"},
                    DoubleCase{"%6g", 1e-300, "1e-300"}, DoubleCase{"%010a", 1.0, "0x00001p+0"},
                    DoubleCase{"%a", -0.5, "-0x1p-1"}));

// The same words in both builds, whatever the C library would write; '0' pads with blanks.
INSTANTIATE_TEST_SUITE_P(
    InfinityAndNan, NumberTextOfDouble,
    testing::Values(DoubleCase{"%g", kInf, "inf"}, DoubleCase{"%g", -kInf, "-inf"},
                    DoubleCase{"%e", kNan, "nan"}, DoubleCase{"%f", -kNan, "nan"},
                    DoubleCase{"%G", kInf, "INF"}, DoubleCase{"%E", -kInf, "-INF"},
                    DoubleCase{"%F", kNan, "NAN"}, DoubleCase{"%06g", -kInf, "  -inf"},
                    DoubleCase{"%-6f|", kInf, "inf   |"}, DoubleCase{"%+g", kInf, "+inf"}));

TEST(NumberText, DialogPrecisionTakesTheStar) {
  EXPECT_EQ("0.1", FormatText("%.*g", 15, 0.1));
  EXPECT_EQ("0.333333333333333", FormatText("%.*g", 15, 1.0 / 3));
  // Exponent 15 is not below the precision 15, so %g takes the exponent form, and the sixteenth
  // digit 6 rounds 345 up to 346.
  EXPECT_EQ("1.23456789012346e+015", FormatText("%.*g", 15, 1234567890123456.0));
  EXPECT_EQ("1e+006", FormatText("%.*g", -1, 1e6));        // a negative precision counts as none
  EXPECT_EQ("1e+006    |", FormatText("%*g|", -10, 1e6));  // a negative width aligns left
  EXPECT_EQ("    1e+006", FormatText("%*g", 10, 1e6));
}

TEST(NumberText, ExportLineOfTwoValues) {
  EXPECT_EQ("1\t2\t", FormatText("%g\t%g\t", 1.0, 2.0));
  EXPECT_EQ("1e+006\t-2.5e-005\t", FormatText("%g\t%g\t", 1e6, -2.5e-5));
}

TEST(NumberText, LongDoubleExponentKeepsAllItsDigits) {
  // Needs a long double with a wider range than double, as 1e1000 overflows a 64-bit double.
  EXPECT_EQ("1e+1000", FormatText("%Lg", 1e1000L));
  EXPECT_EQ("2.5e-005", FormatText("%Lg", 2.5e-5L));
  EXPECT_EQ("-inf", FormatText("%Lg", -std::numeric_limits<long double>::infinity()));
}

TEST(NumberText, OtherConversionsFollowPrintf) {
  EXPECT_EQ("42 abc ff  3.14 %", FormatText("%d %s %x %5.2f %%", 42, "abc", 255, 3.14159));
  EXPECT_EQ("-0042|+7|   ab|ab   |0X1F|017",
            FormatText("%05d|%+d|%5.2s|%-5s|%#X|%#o", -42, 7, "abc", "ab", 31, 15));
  // The arguments arrive as int and the length modifiers narrow them: 300 - 256 = 44, and 65535
  // becomes -1 as a 16-bit short.
  EXPECT_EQ("44 -1 4294967295", FormatText("%hhd %hd %u", 300, 65535, 4294967295u));
  EXPECT_EQ("-9000000000 18446744073709551615",
            FormatText("%lld %llu", -9000000000LL, 18446744073709551615ULL));
  EXPECT_EQ("5 -3 7 9", FormatText("%zu %td %jd %ld", std::size_t{5}, std::ptrdiff_t{-3},
                                   std::intmax_t{7}, 9L));
  EXPECT_EQ("[  x] wide", FormatText("[%3c] %ls", 'x', L"wide"));
  EXPECT_EQ("%5 of 7", FormatText("%%5 of %d", 7));
  EXPECT_FALSE(FormatText("%p", static_cast<void*>(nullptr)).empty());
}

// The count must follow the widened exponent: 2 characters for the literal 1e plus 6 for 1e+006
// make 8, and the bar after %n is not counted.
TEST(NumberText, CountOfWrittenCharactersIsStored) {
  int count = -1;
  std::string text = FormatText("1e%g%n|", 1e6, &count);
  EXPECT_EQ("1e1e+006|", text);
  EXPECT_EQ(8, count);
}

// A format the compiler cannot check, as from a table.
std::string Unchecked(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = FormatTextV(format, args);
  va_end(args);
  return text;
}

TEST(NumberText, UnknownOrUnfinishedConversionIsKeptAsText) {
  // %y must take no argument, or the 3 would not reach %d.
  EXPECT_EQ("a %y b 3", Unchecked("a %y b %d", 3));
  EXPECT_EQ("7 %-5", Unchecked("%d %-5", 7));
  EXPECT_EQ("", Unchecked(nullptr));
}

TEST(NumberText, LongTextIsNotCut) {
  std::string word(5000, 'w');
  EXPECT_EQ(word + "|1e+300", FormatText("%s|%g", word.c_str(), 1e300));
  // The number fills 6 places and the width adds 394 blanks.
  EXPECT_EQ(400u, FormatText("%400g", 1e6).size());
}

}  // namespace
