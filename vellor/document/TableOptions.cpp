/*
 * Turns option words into a TableOptions, writes one back as words, and checks that its X values
 * can be made. The parser and the word counter share one keyword table and AtArguments, so they
 * agree on how many words an option takes. Parsing settles the form of the values, while
 * CheckTableXValues judges whether the numbers work together, so it has to run before rows are
 * made from them.
 */
#include "vellor/document/TableOptions.h"

#include <cmath>
#include <cstdlib>

#include "platform/common/DecimalParse.h"
#include "platform/common/ShortestNumberText.h"

namespace {

struct Keyword {
  const char* name;
  size_t arguments;  // words after the keyword; "at" depends on its kind
};

// The 0 for "at" is a placeholder: both users of the table replace it with AtArguments of the word
// that follows.
const Keyword kKeywords[] = {
    {"csv", 0}, {"tsv", 0},         {"header", 1},  {"numbers", 1}, {"layout", 1},
    {"at", 0},  {"interpolate", 1}, {"outside", 1}, {"eol", 1},     {"sort", 1},
};

const Keyword* FindKeyword(const std::string& word) {
  for (const Keyword& keyword : kKeywords) {
    if (word == keyword.name) return &keyword;
  }
  return nullptr;
}

// The count includes the kind itself, so "set 2" is 2 and "step 0 10 0.5" is 4. An unknown kind
// counts as 1, like "union", which lets the parser reach its message listing the valid kinds.
size_t AtArguments(const std::string& kind) {
  if (kind == "set") return 2;
  if (kind == "step" || kind == "count") return 4;
  return 1;
}

// Leaves `value` alone on failure. Infinities and NaN are refused, so the range arithmetic starts
// from finite numbers.
bool ReadNumber(const std::string& text, double& value) {
  if (text.empty() || text[0] == ' ' || text[0] == '\t') return false;
  double read = 0.0;
  if (!ParseWholeTextDouble(text.c_str(), read) || !std::isfinite(read)) return false;
  value = read;
  return true;
}

// Digits only, so a sign or a blank fails. The limit of 10 characters keeps strtoll far from
// overflow, and the comparison then refuses 2147483648 while 2147483647 still passes.
bool ReadWhole(const std::string& text, int& value) {
  if (text.empty() || text.size() > 10) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  const long long read = std::strtoll(text.c_str(), nullptr, 10);
  if (read > 2147483647LL) return false;
  value = static_cast<int>(read);
  return true;
}

// One of two words, as a choice.
template <typename T>
bool ReadChoice(const std::string& word, const char* first, T firstValue, const char* second,
                T secondValue, T& value) {
  // `value` is written only on a match, so an unknown word leaves the option as it was.
  if (word == first) {
    value = firstValue;
    return true;
  }
  if (word == second) {
    value = secondValue;
    return true;
  }
  return false;
}

}  // namespace

// Steps from keyword to keyword without looking at the values. For "csv at step 0 10 0.5 out.txt"
// it moves 1 word, then 5, stops at out.txt and returns 6. `at` must not exceed the number of
// words, as the subtraction is unsigned.
size_t CountTableOptionWords(const std::vector<std::string>& words, size_t at) {
  size_t i = at;
  while (i < words.size()) {
    const Keyword* keyword = FindKeyword(words[i]);
    if (!keyword) break;
    size_t arguments = keyword->arguments;
    if (std::string(keyword->name) == "at")
      arguments = i + 1 < words.size() ? AtArguments(words[i + 1]) : 1;
    i += 1 + arguments;
  }
  // An option cut short carries `i` past the end, so the count is limited to the words there are;
  // the parser then reports the missing values.
  return (i < words.size() ? i : words.size()) - at;
}

// Applies words from left to right directly onto `options`: a repeated option takes its last
// value, and after a failure the words before the bad one have already taken effect. A caller that
// needs all or nothing should parse into a copy.
bool ParseTableOptionWords(const std::vector<std::string>& words, TableOptions& options,
                           std::string& error) {
  bool sortGiven = false;
  for (size_t i = 0; i < words.size();) {
    const std::string& word = words[i];
    auto bad = [&](const std::string& what) {
      error = word + ": " + what;
      return false;
    };
    const Keyword* keyword = FindKeyword(word);
    if (!keyword) return bad("not a table option");
    size_t arguments = keyword->arguments;
    if (word == "at") arguments = i + 1 < words.size() ? AtArguments(words[i + 1]) : 1;
    // The last value sits at index i + arguments, which must exist. "at step 0 10" needs index 4
    // but has only 4 words, so it stops here, before the copy below would run past the end.
    if (i + arguments >= words.size() && arguments > 0) return bad("too few values");
    const std::vector<std::string> args(words.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                        words.begin() +
                                            static_cast<std::ptrdiff_t>(i + 1 + arguments));
    // Moves on before the values are read; `word` still refers to the keyword, so error messages
    // name the right option.
    i += 1 + arguments;
    if (word == "csv" || word == "tsv") {
      options.fileType = word == "csv" ? TableOptions::kCsv : TableOptions::kTsv;
    } else if (word == "header") {
      if (!ReadChoice(args[0], "on", true, "off", false, options.header))
        return bad("say on or off");
    } else if (word == "numbers") {
      if (!ReadChoice(args[0], "exact", TableOptions::kExact, "g", TableOptions::kG,
                      options.numbers))
        return bad("the numbers must be exact or g");
    } else if (word == "layout") {
      if (!ReadChoice(args[0], "sets", TableOptions::kSets, "function", TableOptions::kFunction,
                      options.layout))
        return bad("the layout must be sets or function");
    } else if (word == "interpolate") {
      if (!ReadChoice(args[0], "linear", TableOptions::kLinear, "monotone", TableOptions::kMonotone,
                      options.interpolation))
        return bad("the interpolation must be linear or monotone");
    } else if (word == "outside") {
      if (!ReadChoice(args[0], "empty", TableOptions::kEmpty, "clamp", TableOptions::kClamp,
                      options.outside))
        return bad("outside must be empty or clamp");
    } else if (word == "eol") {
      if (!ReadChoice(args[0], "crlf", TableOptions::kCrLf, "lf", TableOptions::kLf,
                      options.lineEnd))
        return bad("the line end must be crlf or lf");
    } else if (word == "sort") {
      if (!ReadChoice(args[0], "on", true, "off", false, options.sort)) return bad("say on or off");
      sortGiven = true;
    } else if (args[0] == "union") {
      // Only "at" gets this far, with its kind in args[0]. A new keyword needs its own branch
      // above, or its first value would be taken for a kind.
      options.xValues = TableOptions::kUnion;
    } else if (args[0] == "set") {
      int set = 0;
      if (!ReadWhole(args[1], set) || set < 1) return bad("the set number must be 1 or more");
      options.xValues = TableOptions::kSetValues;
      options.xSet = set;
    } else if (args[0] == "step") {
      // Read into locals first, so a bad third number does not leave a new FROM and TO behind. A
      // step of 0 passes here and is refused by CheckTableXValues.
      double from = 0.0;
      double to = 0.0;
      double step = 0.0;
      if (!ReadNumber(args[1], from) || !ReadNumber(args[2], to) || !ReadNumber(args[3], step))
        return bad("say at step FROM TO STEP, with numbers");
      options.xValues = TableOptions::kSteps;
      options.from = from;
      options.to = to;
      options.step = step;
    } else if (args[0] == "count") {
      double from = 0.0;
      double to = 0.0;
      int count = 0;
      if (!ReadNumber(args[1], from) || !ReadNumber(args[2], to) || !ReadWhole(args[3], count))
        return bad("say at count FROM TO N, with numbers and a whole N");
      options.xValues = TableOptions::kCount;
      options.from = from;
      options.to = to;
      options.count = count;
    } else {
      return bad("say at union, at set N, at step FROM TO STEP or at count FROM TO N");
    }
  }
  // Has to wait until the loop is done, because "layout" may come anywhere among the words.
  if (!sortGiven) options.sort = options.layout == TableOptions::kFunction;
  return true;
}

// Sort is written out even when it matches the layout, so that reading back does not derive it
// anew. Only the numbers of the chosen kind of X values are included.
std::string TableOptionText(const TableOptions& options) {
  std::string text = options.fileType == TableOptions::kCsv ? "csv" : "tsv";
  text += options.header ? " header on" : " header off";
  text += options.numbers == TableOptions::kExact ? " numbers exact" : " numbers g";
  text += options.layout == TableOptions::kSets ? " layout sets" : " layout function";
  switch (options.xValues) {
    case TableOptions::kUnion:
      text += " at union";
      break;
    case TableOptions::kSetValues:
      text += " at set " + std::to_string(options.xSet);
      break;
    case TableOptions::kSteps:
      text += " at step " + ShortestNumberText(options.from) + " " +
              ShortestNumberText(options.to) + " " + ShortestNumberText(options.step);
      break;
    case TableOptions::kCount:
      text += " at count " + ShortestNumberText(options.from) + " " +
              ShortestNumberText(options.to) + " " + std::to_string(options.count);
      break;
  }
  text += options.interpolation == TableOptions::kLinear ? " interpolate linear"
                                                         : " interpolate monotone";
  text += options.outside == TableOptions::kEmpty ? " outside empty" : " outside clamp";
  text += options.lineEnd == TableOptions::kCrLf ? " eol crlf" : " eol lf";
  text += options.sort ? " sort on" : " sort off";
  return text;
}

std::string CheckTableXValues(const TableOptions& options) {
  if (options.layout != TableOptions::kFunction) return std::string();
  if (options.xValues == TableOptions::kSteps) {
    if (!(options.step != 0.0)) return "The step must not be 0.";
    const double steps = (options.to - options.from) / options.step;
    // From 10 to 0 a step of 0.5 gives -20 and is refused, while -0.5 gives 20 and passes. Equal
    // ends give 0 steps, which is one row.
    if (steps < 0.0) return "The step must lead from the first X value to the last.";
    // The negated comparison also refuses a NaN quotient. Being strict, it leaves room for the row
    // at FROM: 0 to 10 by 0.5 is 20 steps but 21 rows.
    if (!(steps < static_cast<double>(kMaxTableRows))) return "The steps give too many rows.";
  } else if (options.xValues == TableOptions::kCount) {
    if (options.count < 1) return "The number of points must be 1 or more.";
    if (options.count > kMaxTableRows) return "The number of points is too large.";
  }
  return std::string();
}
