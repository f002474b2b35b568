/*
 * Checks the text FormatCellText gives for a number: six significant digits without trailing
 * zeros, an exponent of at least three digits, and plain words for infinities and NaN.
 */
#include "tessel/grid/CellText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct TextCase {
  double value;
  const char* text;
};

// 999999.4 rounds to six digits and stays plain, while 1e6 needs a seventh and takes an exponent.
TEST(CellText, FormatsLikePercentGWithThreeDigitExponents) {
  const double inf = std::numeric_limits<double>::infinity();
  const TextCase cases[] = {
      {1.5e6, "1.5e+006"},
      {0.5, "0.5"},
      {-0.0001, "-0.0001"},
      {1e5, "100000"},
      {1e6, "1e+006"},
      {0.0, "0"},
      {0.00001, "1e-005"},
      {123456789.0, "1.23457e+008"},
      {-2.5e-300, "-2.5e-300"},
      {999999.4, "999999"},
      {inf, "inf"},
      {-inf, "-inf"},
      {std::nan(""), "nan"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(FormatCellText(c.value), c.text) << c.value;
}

}  // namespace
