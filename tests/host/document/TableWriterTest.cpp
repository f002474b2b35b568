// The table of Export Table: layouts, X values, interpolation, numbers and quoting.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "vellor/document/SetFunction.h"
#include "vellor/document/TableWriter.h"

namespace {

using Points = std::vector<std::pair<double, double>>;

// Sets named "Data Set n" that the source points to.
struct Sets {
  // Points are added in the order given, unsorted, so a test controls the point order that the
  // sets layout shows. Names count from 1 to match the numbers used by "at set N".
  explicit Sets(const std::vector<Points>& points) : sets(points.size()) {
    for (size_t s = 0; s < points.size(); ++s) {
      sets[s].m_name.Format("Data Set %d", static_cast<int>(s + 1));
      for (const auto& p : points[s]) sets[s].Add(DataPoint{0, 0, p.first, p.second});
    }
  }
  // The source holds pointers into this object's vector. The Sets object must therefore outlive
  // the returned source, and the vector must not be resized while the source is in use.
  TableSource Source(bool logX = false, bool logY = false) const {
    TableSource source;
    for (const CDataSet& set : sets) source.sets.push_back(&set);
    source.logX = logX;
    source.logY = logY;
    return source;
  }
  std::vector<CDataSet> sets;
};

TableOptions Options(const std::string& words) {
  TableOptions options;
  // Set before parsing, so expected texts can use a plain \n while an "eol crlf" among the words
  // still overrides it.
  options.lineEnd = TableOptions::kLf;
  std::vector<std::string> list;
  std::istringstream stream(words);
  for (std::string word; stream >> word;) list.push_back(word);
  std::string error;
  EXPECT_TRUE(ParseTableOptionWords(list, options, error)) << error;
  return options;
}

// The cells of a text table, line by line.
std::vector<std::vector<std::string>> Cells(const std::string& text, char separator) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) {
    // Each line starts with one empty cell and every separator opens another, so "4,,8" gives
    // three cells, the middle one empty. Quotes are not interpreted, which is enough for tables of
    // bare numbers.
    std::vector<std::string> cells(1);
    for (char c : line) {
      if (c == separator)
        cells.emplace_back();
      else
        cells.back() += c;
    }
    rows.push_back(cells);
  }
  return rows;
}

// The points lie on y = 11x and are deliberately out of X order, so a sorted table can be told
// from an unsorted one.
const Points kLow = {{3, 33}, {1, 11}, {2, 22}};
// Overlaps kLow only from 2.5 to 3. At x = 3 the value is 5 + (3 - 2.5) / (4 - 2.5) * (8 - 5) = 6.
const Points kHigh = {{2.5, 5}, {4, 8}};

TEST(TableWriterTest, TwoSetsWithDifferentXRangesInBothLayouts) {
  struct Case {
    const char* words;
    const char* expected;
  };
  // In the sets layout each set keeps its own X column and the shorter set is padded with empty
  // cells. In the function layout one X column serves all sets: at 2.5 the first set gives 22 +
  // 0.5 * 11 = 27.5, and at 4, past its last point, an empty cell or, with clamp, its end value
  // 33. With sort off the union keeps the order of first appearance, 3, 1, 2, 2.5, 4, and a
  // falling step stays falling.
  const Case cases[] = {
      {"layout sets",
       "Data Set 1 X,Data Set 1 Y,Data Set 2 X,Data Set 2 Y\n3,33,2.5,5\n1,11,4,8\n2,22,,\n"},
      {"layout sets sort on header off", "1,11,2.5,5\n2,22,4,8\n3,33,,\n"},
      {"tsv layout sets sort on",
       "Data Set 1 X\tData Set 1 Y\tData Set 2 X\tData Set 2 "
       "Y\n1\t11\t2.5\t5\n2\t22\t4\t8\n3\t33\t\t\n"},
      {"layout function", "X,Data Set 1,Data Set 2\n1,11,\n2,22,\n2.5,27.5,5\n3,33,6\n4,,8\n"},
      {"layout function outside clamp",
       "X,Data Set 1,Data Set 2\n1,11,5\n2,22,5\n2.5,27.5,5\n"
       "3,33,6\n4,33,8\n"},
      {"layout function at set 2 header off", "2.5,27.5,5\n4,,8\n"},
      {"layout function at union sort off header off", "3,33,6\n1,11,\n2,22,\n2.5,27.5,5\n4,,8\n"},
      {"layout function at count 0 4 5 header off", "0,,\n1,11,\n2,22,\n3,33,6\n4,,8\n"},
      {"layout function at step 4 0 -2 header off", "0,,\n2,22,\n4,,8\n"},
      {"layout function at step 4 0 -2 sort off header off", "4,,8\n2,22,\n0,,\n"},
      {"layout function eol crlf header off at set 2", "2.5,27.5,5\r\n4,,8\r\n"},
  };
  const Sets sets({kLow, kHigh});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words);
    EXPECT_EQ(TableText(sets.Source(), Options(c.words)), c.expected);
  }
}

TEST(TableWriterTest, NumbersAreShortestExactOrAsPercentG) {
  // The exact form takes the shorter of the fixed and exponent layouts, and exponents have at
  // least three digits. So 2.5e10 becomes 2.5e+010, 8 characters against 11 for 25000000000.
  const Sets sets({{{0.1, 1.0 / 3.0}, {2.5e10, 0.000012345}, {-3.14159e100, 1e300}}});
  // 0.000012345 is as long as 1.2345e-005: the fixed layout.
  EXPECT_EQ(TableText(sets.Source(), Options("header off")),
            "0.1,0.3333333333333333\n2.5e+010,0.000012345\n-3.14159e+100,1e+300\n");
  // Percent g keeps six significant digits, so a third loses digits, and it changes to an exponent
  // below 1e-4 whatever the length.
  EXPECT_EQ(TableText(sets.Source(), Options("header off numbers g")),
            "0.1,0.333333\n2.5e+010,1.2345e-005\n-3.14159e+100,1e+300\n");
}

TEST(TableWriterTest, ShortestExactNumbersReadBackBitIdentical) {
  // The fixed seed makes every run draw the same values, so a failure can be repeated.
  std::mt19937_64 random(23);
  Points points;
  while (points.size() < 100000) {
    // Random bit patterns, rather than random values from an interval, spread over all exponents
    // and both signs. Pairs with an infinity or a NaN are dropped, because those have no digits to
    // read back.
    uint64_t bits[2] = {random(), random()};
    double values[2];
    std::memcpy(values, bits, sizeof values);
    if (std::isfinite(values[0]) && std::isfinite(values[1]))
      points.push_back({values[0], values[1]});
  }
  const Sets sets({points});
  const auto rows = Cells(TableText(sets.Source(), Options("header off")), ',');
  // An assertion, because the loop below indexes points by row and must not run on after a wrong
  // row count.
  ASSERT_EQ(rows.size(), points.size());
  size_t mismatches = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    const double x = std::strtod(rows[i][0].c_str(), nullptr);
    const double y = std::strtod(rows[i][1].c_str(), nullptr);
    // Comparing bytes also tells -0 from 0, which == would not. Mismatches are counted so that a
    // general failure gives one message, not up to 100000.
    if (std::memcmp(&x, &points[i].first, sizeof x) || std::memcmp(&y, &points[i].second, sizeof y))
      ++mismatches;
  }
  EXPECT_EQ(mismatches, 0u);
}

TEST(TableWriterTest, UnionOfXValuesMergesDuplicatesIntoTheirMeanY) {
  // In the first set x = 2 occurs with 4 and 6, mean 5; in the second x = 3 occurs with 1 and 3,
  // mean 2. The repeats are not adjacent, so merging can't depend on neighbouring points.
  const Sets sets({{{2, 4}, {1, 1}, {2, 6}, {3, 9}}, {{3, 1}, {2, 2}, {3, 3}, {4, 4}}});
  EXPECT_EQ(TableText(sets.Source(), Options("layout function")),
            "X,Data Set 1,Data Set 2\n1,1,\n2,5,2\n3,9,2\n4,,4\n");
  EXPECT_EQ(RepeatedXNote(sets.Source(), Options("layout function")),
            "Data Set 1, Data Set 2 repeat X values: the mean Y of equal X values is written.");
  // The sets layout writes the points as they are.
  EXPECT_EQ(RepeatedXNote(sets.Source(), Options("layout sets")), "");
  // Both sets contain x = 1, but only the first repeats it within itself. An X value shared
  // between sets is no duplicate, so one name is listed and the verb is singular.
  const Sets one({{{1, 1}, {1, 2}}, {{1, 1}}});
  EXPECT_EQ(RepeatedXNote(one.Source(), Options("layout function")),
            "Data Set 1 repeats X values: the mean Y of equal X values is written.");
}

// A straight line on log-log paper (y = x^2) stays exact when interpolated in log space, with
// either method; in linear space it would not.
TEST(TableWriterTest, StepsOnLogAxesInterpolateInLogSpace) {
  const Sets sets({{{1, 1}, {10, 100}, {100, 10000}}});
  for (const char* how : {"linear", "monotone"}) {
    SCOPED_TRACE(how);
    TableOptions options = Options("layout function header off at step 1 100 0.5");
    options.interpolation =
        std::string(how) == "linear" ? TableOptions::kLinear : TableOptions::kMonotone;
    const auto rows = Cells(TableText(sets.Source(true, true), options), ',');
    // From 1 to 100 in steps of 0.5 there are 99 / 0.5 + 1 = 199 rows, both ends included.
    ASSERT_EQ(rows.size(), 199u);
    for (const auto& row : rows) {
      const double x = std::strtod(row[0].c_str(), nullptr);
      // The ratio makes the tolerance relative, since Y runs from 1 to 10000.
      EXPECT_NEAR(std::strtod(row[1].c_str(), nullptr) / (x * x), 1.0, 1e-12) << row[0];
    }
  }
  // The same points without log axes: at x = 5 the chord from (1, 1) to (10, 100) gives 1 + 4 / 9
  // * 99 = 45, not 25. The later "at" replaces the earlier one, so the table has the single row x
  // = 5.
  const auto linearSpace = Cells(
      TableText(sets.Source(), Options("layout function header off at set 1 at count 5 5 1")), ',');
  EXPECT_EQ(linearSpace[0][1], "45");
  // Only X logarithmic: Y is linear in log10 X.
  const Sets semilog({{{1, 0}, {100, 2}}});
  // In log10 X, 10 lies halfway between 1 and 100, so Y is halfway between 0 and 2.
  EXPECT_EQ(TableText(semilog.Source(true, false),
                      Options("layout function header off at count 10 10 1")),
            "10,1\n");  // the shorter of 10 and 1e+001
}

TEST(TableWriterTest, MonotoneInterpolationOfAStepNeverOvershoots) {
  // Flat stretches beside steep jumps are where an ordinary cubic would swing past the points. The
  // table samples 0 to 8 every 0.001.
  const Points step = {{0, 0}, {1, 0}, {2, 0}, {2.2, 1}, {3, 1}, {5, 1}, {5.5, 0.2}, {8, 0}};
  const Sets sets({step});
  const auto rows =
      Cells(TableText(sets.Source(),
                      Options("layout function header off interpolate monotone at count 0 8 8001")),
            ',');
  ASSERT_EQ(rows.size(), 8001u);
  // Index of the point that starts the current interval. It only moves forward, so it relies on
  // rows in rising X order, and it stops at the last interval to keep piece + 1 valid.
  size_t piece = 0;
  bool curved = false;
  for (const auto& row : rows) {
    const double x = std::strtod(row[0].c_str(), nullptr);
    const double y = std::strtod(row[1].c_str(), nullptr);
    while (piece + 2 < step.size() && x > step[piece + 1].first) ++piece;
    // Y must stay between the two end values of its interval. On a flat interval both bounds are
    // equal, so the result must be exactly constant there.
    const double low = std::min(step[piece].second, step[piece + 1].second);
    const double high = std::max(step[piece].second, step[piece + 1].second);
    EXPECT_GE(y, low) << row[0];
    EXPECT_LE(y, high) << row[0];
    const double straight = step[piece].second + (step[piece + 1].second - step[piece].second) *
                                                     (x - step[piece].first) /
                                                     (step[piece + 1].first - step[piece].first);
    // Straight lines would also pass the bounds above, so at least one sample has to leave the
    // chord by more than 0.001.
    curved = curved || std::fabs(y - straight) > 1e-3;
  }
  EXPECT_TRUE(curved) << "the monotone cubic fell back to straight lines";
}

TEST(TableWriterTest, SetFunctionEndsAndOddPoints) {
  CDataSet set;
  // The NaN point is ignored, leaving (-1, 3), (1, 10), (2, 20) once ordered by X. On a log axis
  // -1 drops out as well, and the first point is then x = 1.
  for (auto p : Points{{2, 20}, {NAN, 5}, {1, 10}, {-1, 3}})
    set.Add(DataPoint{0, 0, p.first, p.second});
  struct Case {
    bool logX;
    double x;
    bool clamp;
    bool inside;
    double y;
  };
  // Clamping returns the value of the nearest end: -2 gives 3, 9 gives 20, and 0.5 on a log axis
  // gives 10. It doesn't help an X that is NaN or has no logarithm.
  const Case cases[] = {
      {false, 1, false, true, 10}, {false, -1, false, true, 3}, {false, -2, false, false, 0},
      {false, -2, true, true, 3},  {false, 9, true, true, 20},  {false, NAN, true, false, 0},
      {true, -1, false, false, 0}, {true, 0.5, true, true, 10}, {true, 2, false, true, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.logX << " " << c.x << " " << c.clamp);
    const SetFunction function(set, c.logX, false, TableOptions::kMonotone);
    double y = -99;
    EXPECT_EQ(function.ValueAt(c.x, c.clamp, y), c.inside);
    // Y is compared only when a value was reported; what it holds otherwise is left open.
    if (c.inside) {
      EXPECT_DOUBLE_EQ(y, c.y);
    }
  }
  // Without points there is no end value to clamp to, so even clamping reports no value.
  const CDataSet empty;
  double y = 0;
  EXPECT_FALSE(SetFunction(empty, false, false, TableOptions::kLinear).ValueAt(0, true, y));
}

TEST(TableWriterTest, NamesAreQuotedByTheUsualRules) {
  struct Case {
    const char* name;
    char separator;
    const char* cell;
  };
  // A cell is quoted when it holds the separator in use, a quote, a line feed or a carriage
  // return, and inner quotes are doubled. A comma therefore needs quotes in a comma table but not
  // in a tab table, and an empty name stays bare.
  const Case cases[] = {
      {"Data Set 1", ',', "Data Set 1"},
      {"a,b", ',', "\"a,b\""},
      {"a,b", '\t', "a,b"},
      {"a\tb", '\t', "\"a\tb\""},
      {"say \"hi\"", ',', "\"say \"\"hi\"\"\""},
      {"two\nlines", ',', "\"two\nlines\""},
      {"cr\r", '\t', "\"cr\r\""},
      {"", ',', ""},
  };
  for (const Case& c : cases) EXPECT_EQ(QuotedCell(c.name, c.separator), c.cell) << c.name;
  Sets sets({{{1, 2}}});
  sets.sets[0].m_name = "x, \"y\"";
  EXPECT_EQ(TableText(sets.Source(), Options("layout function")), "X,\"x, \"\"y\"\"\"\n1,2\n");
}

TEST(TableWriterTest, SortingPutsValuesThatAreNoNumberLast) {
  // The two points at x = 2 must also keep their given order, 2 before 4.
  const Sets sets({{{NAN, 1}, {2, 2}, {1, 3}, {2, 4}}});
  EXPECT_EQ(TableText(sets.Source(), Options("header off sort on")), "1,3\n2,2\n2,4\nnan,1\n");
}

TEST(TableWriterTest, OptionWordsReadBackAndRefuseWhatIsNoOption) {
  // Each text spells out every option in the order in which TableOptionText writes them, so it
  // must come back character for character.
  const char* texts[] = {
      "csv header on numbers exact layout sets at union interpolate linear outside empty eol lf "
      "sort off",
      "tsv header off numbers g layout function at step -1.5 2 0.1 interpolate monotone outside "
      "clamp eol crlf sort on",
      "csv header on numbers exact layout function at count 1e-300 1e+300 7 interpolate linear "
      "outside empty eol lf sort off",
      "csv header on numbers exact layout function at set 3 interpolate linear outside empty eol "
      "crlf sort on",
  };
  for (const char* text : texts) {
    const TableOptions options = Options(text);
    EXPECT_EQ(TableOptionText(options), text);
  }
  // The default for sorting follows the layout, on for function and off for sets, and an explicit
  // sort word wins over it.
  EXPECT_TRUE(Options("layout function").sort);
  EXPECT_FALSE(Options("layout function sort off").sort);
  EXPECT_FALSE(Options("layout sets").sort);

  struct Bad {
    const char* words;
    const char* error;
  };
  // The parser refuses a negative count, but a count of 0 gets past it and is refused by
  // CheckTableChoices.
  const Bad bad[] = {
      {"xls", "xls: not a table option"},
      {"header maybe", "header: say on or off"},
      {"at step 0 1", "at: too few values"},
      {"at step 0 1 x", "at: say at step FROM TO STEP, with numbers"},
      {"at step 0 inf 1", "at: say at step FROM TO STEP, with numbers"},
      {"at count 0 1 -3", "at: say at count FROM TO N, with numbers and a whole N"},
      {"at set 0", "at: the set number must be 1 or more"},
      {"at every", "at: say at union, at set N, at step FROM TO STEP or at count FROM TO N"},
      {"numbers", "numbers: too few values"},
  };
  for (const Bad& b : bad) {
    std::vector<std::string> words;
    std::istringstream stream(b.words);
    for (std::string word; stream >> word;) words.push_back(word);
    TableOptions options;
    std::string error;
    EXPECT_FALSE(ParseTableOptionWords(words, options, error)) << b.words;
    EXPECT_EQ(error, b.error);
  }
  const std::vector<std::string> line = {"a.csv", "csv",  "at", "step",   "0", "1",
                                         "0.5",   "sort", "on", "points", "at"};
  // Counting starts at index 1, after the file name, and stops at "points": csv, at step with
  // three numbers, and sort on make 8 words. From "points" itself the count is 0, although an
  // option word follows.
  EXPECT_EQ(CountTableOptionWords(line, 1), 8u);
  EXPECT_EQ(CountTableOptionWords(line, 9), 0u);
}

TEST(TableWriterTest, ChoicesThatMakeNoTableAreRefused) {
  // The second set exists but is empty, so "at set 2" is accepted while "at set 3" is not.
  const Sets sets({{{1, 1}}, {}});
  struct Case {
    const char* words;
    const char* why;
  };
  // An empty reason means the choice is accepted. The sets layout has no use for the X values, so
  // even a zero step passes there.
  const Case cases[] = {
      {"layout function at step 0 1 0", "The step must not be 0."},
      {"layout function at step 0 1 -1", "The step must lead from the first X value to the last."},
      {"layout function at step 0 1e9 1", "The steps give too many rows."},
      {"layout function at count 0 1 0", "The number of points must be 1 or more."},
      {"layout function at count 0 1 10000001", "The number of points is too large."},
      {"layout function at set 3", "There is no data set 3."},
      {"layout function at set 2", ""},
      {"layout sets at step 0 1 0", ""},
      {"layout function at step 1 1 5", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CheckTableChoices(sets.Source(), Options(c.words)), c.why) << c.words;
  // When first and last X are equal, one row is written whatever the step size. The empty set
  // contributes an empty cell.
  EXPECT_EQ(TableText(sets.Source(), Options("layout function at step 1 1 5 header off")),
            "1,1,\n");
}

}  // namespace
