#include "platform/common/ShortestNumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "platform/common/NumberText.h"

namespace {

// The text of `format` ("%.*g", "%.*e" or "%.*f") with the fewest digits from `fewest` to
// `most` that reads back to the value.
std::string FirstReadingBack(const char* format, int fewest, int most, double value) {
  std::string text;
  for (int digits = fewest; digits <= most; ++digits) {
    text = FormatText(format, digits, value);
    if (std::strtod(text.c_str(), nullptr) == value) break;
  }
  return text;
}

// The text vellor-cli printed before.
std::string SearchedText(double value) { return FirstReadingBack("%.*g", 1, 17, value); }
// The shortest exponent layout.
std::string SearchedExponentText(double value) { return FirstReadingBack("%.*e", 0, 16, value); }
// For values whose fixed text stays short enough to search.
std::string SearchedFixedText(double value) { return FirstReadingBack("%.*f", 0, 60, value); }

// The significant digits: no leading zeros, nor the trailing zeros of a whole number.
std::size_t SignificantDigitCount(const std::string& text) {
  std::string digits;
  bool point = false;
  for (char c : text) {
    if (c == 'e' || c == 'E') break;
    if (c == '.') point = true;
    if (c >= '0' && c <= '9' && (c != '0' || !digits.empty())) digits += c;
  }
  if (!point && text.find('e') == std::string::npos)
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
  return digits.size();
}

TEST(ShortestNumberText, WritesTheShorterLayoutWithThreeDigitExponents) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {-0.0, "-0"},
      {0.0, "0"},
      {10.0, "10"},
      {20.0, "20"},
      {100.0, "100"},
      {-100.0, "-100"},
      {1e5, "100000"},  // a tie with 1e+005: the fixed layout
      {123456.0, "123456"},
      {1234567.0, "1234567"},
      {1e6, "1e+006"},
      {1.5e6, "1500000"},
      {1e15, "1e+015"},
      {1e16, "1e+016"},
      {1e21, "1e+021"},
      {1e22, "1e+022"},
      {123456789012345680.0, "123456789012345680"},
      {2.5e10, "2.5e+010"},
      {0.001, "0.001"},
      {0.0001, "0.0001"},    // a tie with 1e-004
      {1.2e-5, "0.000012"},  // a tie with 1.2e-005
      {0.00012, "0.00012"},
      {1e-5, "1e-005"},
      {-1e-5, "-1e-005"},
      {0.1, "0.1"},
      {-0.5, "-0.5"},
      {123.456, "123.456"},
      {1e100, "1e+100"},
      {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
      {std::numeric_limits<double>::denorm_min(), "5e-324"},
      {std::numeric_limits<double>::infinity(), "inf"},
      {-std::numeric_limits<double>::infinity(), "-inf"},
      {std::numeric_limits<double>::quiet_NaN(), "nan"},
      // A power of two whose 16-digit text reads back; the old search wrote 17 digits.
      {std::ldexp(1.0, -383), "5.075883674631299e-116"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ShortestNumberText(c.value), c.text) << c.text;
    if (std::isfinite(c.value)) {
      const double back = std::strtod(c.text, nullptr);
      EXPECT_EQ(std::memcmp(&back, &c.value, sizeof back), 0) << c.text;
    }
  }
}

// Random doubles read back bit-identical, with no more significant digits than the searched
// text, and are no longer than the searched "%g", "%e" and (where it is short) "%f" texts; the
// exponent layout only where it is shorter than the fixed one.
TEST(ShortestNumberText, ReadsBackAndIsNeverLongerThanTheSearch) {
  std::mt19937_64 random(1);
  for (int i = 0; i < 100000; ++i) {
    const uint64_t bits = random();
    double value = 0;
    if (i % 3 == 0) {
      std::memcpy(&value, &bits, sizeof value);
    } else if (i % 3 == 1) {
      value = std::ldexp(static_cast<double>(bits >> 11), -53) *
              std::pow(10.0, static_cast<int>(bits % 24) - 10);
    } else {
      value = std::ldexp(1.0, static_cast<int>(bits % 2098) - 1074);
    }
    if (!std::isfinite(value)) continue;
    const std::string text = ShortestNumberText(value);
    const std::string searched = SearchedText(value);
    const double back = std::strtod(text.c_str(), nullptr);
    ASSERT_EQ(std::memcmp(&back, &value, sizeof back), 0) << text;
    ASSERT_LE(SignificantDigitCount(text), SignificantDigitCount(searched)) << text;
    ASSERT_LE(text.size(), searched.size()) << text << " " << searched;
    ASSERT_LE(text.size(), SearchedExponentText(value).size()) << text;
    const double magnitude = std::fabs(value);
    if (magnitude == 0 || (magnitude > 1e-40 && magnitude < 1e40)) {
      const std::string fixed = SearchedFixedText(value);
      ASSERT_LE(text.size(), fixed.size()) << text << " " << fixed;
      if (text.find('e') != std::string::npos) {
        ASSERT_LT(text.size(), fixed.size()) << text;
      }
    }
  }
}

}  // namespace
