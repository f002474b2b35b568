#pragma once
// The choices of Export Table, and their text: the words of vellor-cli's export-table, which
// is also how the program keeps them in its settings.
#include <string>
#include <vector>

struct TableOptions {
  enum FileType { kCsv, kTsv };
  enum Numbers { kExact, kG };
  enum Layout { kSets, kFunction };
  enum XValues { kUnion, kSetValues, kSteps, kCount };
  enum Interpolation { kLinear, kMonotone };
  enum Outside { kEmpty, kClamp };
  enum LineEnd { kCrLf, kLf };

  FileType fileType = kCsv;
  bool header = true;
  Numbers numbers = kExact;
  Layout layout = kSets;
  XValues xValues = kUnion;
  int xSet = 1;  // from 1
  double from = 0.0;
  double to = 1.0;
  double step = 0.1;
  int count = 11;
  Interpolation interpolation = kLinear;
  Outside outside = kEmpty;
  bool sort = false;
#ifdef _WIN32
  LineEnd lineEnd = kCrLf;
#else
  LineEnd lineEnd = kLf;
#endif

  char Separator() const { return fileType == kCsv ? ',' : '\t'; }
};

// At most this many rows of X values: a mistyped step must not fill the disk.
constexpr int kMaxTableRows = 10000000;

// Reads option words ("csv", "header off", "at step 0 10 0.5" ...) onto `options`. Words that
// are not given keep their values, except that the sort follows the layout unless "sort" is
// given. False with `error` set for a word that is not an option or a malformed value.
bool ParseTableOptionWords(const std::vector<std::string>& words, TableOptions& options,
                           std::string& error);

// The number of words from `at` that read as table options, so that a command line can tell
// where they end.
size_t CountTableOptionWords(const std::vector<std::string>& words, size_t at);

// Every choice as option words, which ParseTableOptionWords reads back to the same options.
std::string TableOptionText(const TableOptions& options);

// Why the X values cannot be made (a step of 0, more than kMaxTableRows rows ...), or empty.
std::string CheckTableXValues(const TableOptions& options);
