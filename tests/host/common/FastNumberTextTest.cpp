// The fast path for %e, %f and %g must write exactly the bytes of the general path, which lays
// every number out through the C library.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/common/NumberText.h"

namespace {

// Formats as the program and its tests write them, with widths, flags and precisions around them.
const char* const kFormats[] = {
    "%g",     "%G",      "%.0g",  "%.1g",  "%.3g",    "%.15g",     "%.17g",  "%.25g",    "%e",
    "%.0e",   "%.2E",    "%.16e", "%.40e", "%f",      "%.0f",      "%.1f",   "%.20F",    "%12g",
    "%-14g|", "%012.3e", "%+g",   "% G",   "%+08.2f", "%-+12.4e|", "%0+15g", "%g\t%g\t",
};

std::string Both(const char* format, double value, std::string* general) {
  // The export's two-value line takes the value twice.
  *general = FormatTextByPrintf(format, value, value);
  return FormatText(format, value, value);
}

std::vector<double> HardValues() {
  std::vector<double> values = {0.0,
                                -0.0,
                                std::numeric_limits<double>::max(),
                                std::numeric_limits<double>::lowest(),
                                std::numeric_limits<double>::min(),
                                std::numeric_limits<double>::denorm_min(),
                                std::nextafter(std::numeric_limits<double>::min(), 0.0),
                                std::nextafter(1.0, 2.0),
                                std::nextafter(1.0, 0.0),
                                0.1,
                                1.0 / 3.0,
                                999999.5,
                                9999995.0,
                                0.000099999995,
                                1e15 + 0.5,
                                std::numeric_limits<double>::infinity(),
                                -std::numeric_limits<double>::infinity(),
                                std::numeric_limits<double>::quiet_NaN()};
  // Powers of ten and their neighbours, through the subnormals.
  for (int exponent = -323; exponent <= 308; ++exponent) {
    const double power = std::pow(10.0, exponent);
    values.push_back(power);
    values.push_back(std::nextafter(power, 0.0));
    values.push_back(-std::nextafter(power, std::numeric_limits<double>::infinity()));
  }
  // Exact halfway cases at every precision the formats use: k + 1/2 at 1 to 17 digits.
  for (double scale = 1; scale < 1e17; scale *= 10) {
    values.push_back(0.5 * scale + 0.5);
    values.push_back(2.5 * scale + 0.5);
    values.push_back(0.125 * scale);
    values.push_back(-(1.5 * scale + 0.5));
  }
  // Subnormals of every width of significand.
  for (int bits = 0; bits < 52; ++bits) values.push_back(std::ldexp(1.0 + bits, -1074 + bits));
  return values;
}

TEST(FastNumberText, HardValuesMatchTheGeneralPath) {
  for (double value : HardValues()) {
    for (const char* format : kFormats) {
      std::string general;
      EXPECT_EQ(Both(format, value, &general), general) << format << " of " << value;
    }
  }
}

TEST(FastNumberText, RandomDoublesMatchTheGeneralPath) {
  std::mt19937_64 random(20260125);
  int failures = 0;
  for (int i = 0; i < 1000000 && failures < 20; ++i) {
    const uint64_t bits = random();
    double value = 0;
    if (i % 2 == 0) {
      std::memcpy(&value, &bits, sizeof value);  // any exponent, NaN and infinity included
    } else {
      // Plot-sized values, where fixed and exponent forms meet.
      value = std::ldexp(static_cast<double>(bits >> 11), -53) *
              std::pow(10.0, static_cast<int>(bits % 24) - 10);
    }
    const char* format =
        kFormats[static_cast<std::size_t>(i) % (sizeof kFormats / sizeof *kFormats)];
    std::string general;
    const std::string fast = Both(format, value, &general);
    if (fast != general) {
      ++failures;
      ADD_FAILURE() << format << " of " << value << ": " << fast << " vs " << general;
    }
  }
}

TEST(FastNumberText, NumberTextIsTheShortestForm) {
  for (double value : HardValues()) {
    std::string text = "|";
    AppendNumberText(text, value);
    EXPECT_EQ(text, "|" + FormatTextByPrintf("%g", value)) << value;
  }
}

TEST(FastNumberText, AppendKeepsWhatIsThere) {
  std::string text = "x\t";
  AppendFormatText(text, "%g\t%g\t", 1e6, -2.5e-5);
  AppendFormatText(text, "%s", "|");
  EXPECT_EQ("x\t1e+006\t-2.5e-005\t|", text);
}

}  // namespace
