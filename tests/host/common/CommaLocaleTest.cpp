/*
 * Runs the number formatting and parsing functions while the C library's decimal point is a comma,
 * and requires a full stop in both directions. The locale belongs to the whole process, so the
 * fixture saves it, switches it for the test and puts it back afterwards.
 */
#include "platform/common/DecimalParse.h"
#include "platform/common/NumberText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <string>

namespace {

// Numbers keep the full stop when the program runs in a locale whose decimal point is a comma.
class CommaLocale : public testing::Test {
 protected:
  void SetUp() override {
    // The text setlocale returns may be overwritten by the next call, so it is copied into a
    // string at once.
    saved_ = std::setlocale(LC_ALL, nullptr);
    // Locale names differ between systems, so each is tried until one both exists and really uses
    // a comma.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "de_DE",
                             "German_Germany.1252"}) {
      if (std::setlocale(LC_ALL, name) != nullptr &&
          std::strcmp(std::localeconv()->decimal_point, ",") == 0) {
        return;
      }
    }
    std::setlocale(LC_ALL, saved_.c_str());
    // scripts/test makes one (localedef de_DE.UTF-8 into LOCPATH).
    FAIL() << "no locale with a decimal comma is installed";
  }
  void TearDown() override { std::setlocale(LC_ALL, saved_.c_str()); }

 private:
  std::string saved_;
};

TEST_F(CommaLocale, TextUsesTheFullStop) {
  EXPECT_EQ("1.5\t-2.5e-005\t", FormatText("%g\t%g\t", 1.5, -2.5e-5));
  EXPECT_EQ("0.333333333333333", FormatText("%.*g", 15, 1.0 / 3));
  EXPECT_EQ("  3.14", FormatText("%6.2f", 3.14159));
  EXPECT_EQ("0x1.8p+0", FormatText("%a", 1.5));
}

TEST_F(CommaLocale, ParsingReadsTheFullStop) {
  double value = 0;
  EXPECT_TRUE(ParseDialogDouble(" 1.25 ", value));
  EXPECT_EQ(1.25, value);
  EXPECT_TRUE(ParseWholeTextDouble("-2.5e3", value));
  EXPECT_EQ(-2500.0, value);
  EXPECT_FALSE(ParseDialogDouble("1,25", value));
  EXPECT_FALSE(ParseWholeTextDouble("1,25", value));
  // Both refused texts left the earlier result in place.
  EXPECT_EQ(-2500.0, value);
}

}  // namespace
