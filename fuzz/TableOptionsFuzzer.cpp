// Reads the input as Export Table's option words (vellor-cli's export-table, the kept setting),
// then writes the table of a few sets with them. Any words may be refused, but never crash; the
// words of accepted options read back to the same options, and a table is made of any choices
// that pass the check.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "vellor/document/TableWriter.h"

namespace {

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream stream(text);
  for (std::string word; stream >> word;) words.push_back(word);
  return words;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> words = Words(text);
  if (CountTableOptionWords(words, 0) > words.size()) std::abort();
  TableOptions options;
  std::string error;
  if (!ParseTableOptionWords(words, options, error)) return 0;
  if (error.size()) std::abort();
  TableOptions again;
  if (!ParseTableOptionWords(Words(TableOptionText(options)), again, error) ||
      TableOptionText(again) != TableOptionText(options))
    std::abort();

  static std::vector<CDataSet> sets = [] {
    std::vector<CDataSet> made(3);
    const double points[][2] = {{1, 2}, {3, -4}, {3, 5}, {0.5, 1e-3}, {1e300, 7}, {-2, 0}};
    for (size_t i = 0; i < 6; ++i) made[i % 2].Add(DataPoint{0, 0, points[i][0], points[i][1]});
    made[0].m_name = "a,\"b\"";
    made[1].m_name = "Data Set 2";
    made[2].m_name = "empty";
    return made;
  }();
  TableSource source;
  for (const CDataSet& set : sets) source.sets.push_back(&set);
  source.logX = size % 2 == 1;
  source.logY = size % 3 == 1;
  if (!CheckTableChoices(source, options).empty()) return 0;
  // Rows enough to reach every branch; the limit of ten million is for real use.
  if (options.layout == TableOptions::kFunction &&
      ((options.xValues == TableOptions::kCount && options.count > 5000) ||
       (options.xValues == TableOptions::kSteps &&
        !((options.to - options.from) / options.step < 5000.0))))
    return 0;
  TableText(source, options);
  RepeatedXNote(source, options);
  return 0;
}
