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

// The first "%.*g" that reads back: the text vellor-cli printed before.
std::string SearchedText(double value) {
  std::string text;
  for (int digits = 1; digits <= 17; ++digits) {
    text = FormatText("%.*g", digits, value);
    if (std::strtod(text.c_str(), nullptr) == value) break;
  }
  return text;
}

std::size_t DigitCount(const std::string& text) {
  std::size_t count = 0;
  for (char c : text) {
    if (c == 'e' || c == 'E') break;
    if (c >= '0' && c <= '9') ++count;
  }
  return count;
}

TEST(ShortestNumberText, LaysOutLikeTheProgramsNumberText) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {-0.0, "-0"},
      {1e-5, "1e-005"},
      {0.0001, "0.0001"},
      {123456.0, "123456"},
      {100000.0, "1e+005"},
      {1234567.0, "1234567"},
      {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
      {std::numeric_limits<double>::denorm_min(), "5e-324"},
      {-std::numeric_limits<double>::infinity(), "-inf"},
      {std::numeric_limits<double>::quiet_NaN(), "nan"},
      // A power of two whose 16-digit text reads back; the old search wrote 17 digits.
      {std::ldexp(1.0, -383), "5.075883674631299e-116"},
  };
  for (const auto& c : cases) EXPECT_EQ(ShortestNumberText(c.value), c.text) << c.text;
}

// Random doubles read back, are never longer than the searched text, and differ from it only
// where the search missed a shorter text.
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
    ASSERT_EQ(std::strtod(text.c_str(), nullptr), value) << text;
    if (text != searched) {
      ASSERT_LT(DigitCount(text), DigitCount(searched)) << text;
    }
  }
}

}  // namespace
