// Prints how long Export Table takes to write 10^6 rows, beside the C library's printf writing
// the same numbers into a buffered file.
#include <cstdio>
#include <functional>
#include <string>

#include "bench/BenchSize.h"
#include "bench/BenchTiming.h"
#include "platform/classlib/ConsoleUserInterface.h"
#include "vellor/document/CMarqDoc.h"

namespace {

const int kRows = BenchSize(1000000, 100);
const int kRounds = BenchSize(2, 1);

// Both sides of each comparison run through here, so the export and its printf counterpart get the
// same number of rounds.
double Best(const std::function<void()>& work) { return BestSeconds(kRounds, work); }

// Two sets of kRows points, X rising, Y wandering: numbers of six and more digits.
void Fill(CMarqDoc& doc) {
  // The seed is fixed, so each run writes the same numbers; unsigned arithmetic wraps, which the
  // generator relies on.
  unsigned state = 2323;
  for (int s = 0; s < 2; ++s) {
    // The first pass fills the set the document starts with. Only the second adds one, which must
    // then be the current set.
    if (s > 0) doc.OnNewDataSet();
    CDataSet* set = doc.GetCurrentSet();
    set->SetSize(kRows);
    for (int i = 0; i < kRows; ++i) {
      state = state * 1103515245u + 12345u;
      // The shifted state stays below 2^24, so the random part is under 0.0017. That is less than
      // the step of 0.01, hence X rises strictly.
      const double x = i * 0.01 + (state >> 8) / 1e10;
      state = state * 1103515245u + 12345u;
      // By the same bound Y runs from -500 to about 1177.7.
      const double y = ((state >> 8) / 1e4) - 500.0;
      set->SetAt(i, DataPoint{0, 0, x, y});
    }
  }
}

// The sets layout written the plain way, `format` taking the four numbers of a row.
void PrintfSets(const char* path, const CMarqDoc& doc, const char* format) {
  std::FILE* file = std::fopen(path, "wb");
  const CDataSet& a = *doc.m_dataSets.GetSetAt(0);
  const CDataSet& b = *doc.m_dataSets.GetSetAt(1);
  std::fputs("Data Set 1 X,Data Set 1 Y,Data Set 2 X,Data Set 2 Y\n", file);
  for (int i = 0; i < kRows; ++i) {
    // The format comes in as a variable, so it must hold exactly four conversions for doubles, and
    // both sets need at least kRows points.
    std::fprintf(file, format, a[i].m_valueX, a[i].m_valueY, b[i].m_valueX, b[i].m_valueY);
  }
  std::fclose(file);
}

// A file that cannot be opened counts as 0 bytes in the printed line.
long FileSize(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return 0;
  std::fseek(file, 0, SEEK_END);
  const long size = std::ftell(file);
  std::fclose(file);
  return size;
}

}  // namespace

int main(int argc, char** argv) {
  ConsoleUserInterface userInterface;
  InstallUserInterface(&userInterface);
  const std::string folder = argc > 1 ? argv[1] : ".";
  const std::string table = folder + "/table_bench.csv";
  const std::string plain = folder + "/table_bench_plain.csv";

  CMarqDoc doc;
  Fill(doc);
  TableOptions options;
  // Matches the bare newline PrintfSets writes in binary mode, so the two byte counts can be
  // compared.
  options.lineEnd = TableOptions::kLf;

  std::printf("%d rows of two sets (four numbers a row)\n", kRows);
  options.numbers = TableOptions::kG;
  const double g = Best([&] { doc.ExportTable(table.c_str(), options); });
  const double gPrintf = Best([&] { PrintfSets(plain.c_str(), doc, "%g,%g,%g,%g\n"); });
  std::printf(
      "%%g       %8.1f ms   printf \"%%g\" of the same numbers     %8.1f ms   ratio %5.2f"
      " (goal <= 1)   %ld / %ld bytes\n",
      g * 1e3, gPrintf * 1e3, g / gPrintf, FileSize(table), FileSize(plain));

  // Seventeen significant digits are enough to bring any double back unchanged, which makes %.17g
  // the counterpart here.
  options.numbers = TableOptions::kExact;
  const double exact = Best([&] { doc.ExportTable(table.c_str(), options); });
  const double exactPrintf =
      Best([&] { PrintfSets(plain.c_str(), doc, "%.17g,%.17g,%.17g,%.17g\n"); });
  std::printf(
      "exact    %8.1f ms   printf \"%%.17g\" of the same numbers  %8.1f ms   ratio %5.2f"
      " (goal <= 1)   %ld / %ld bytes\n",
      exact * 1e3, exactPrintf * 1e3, exact / exactPrintf, FileSize(table), FileSize(plain));

  // One X column of kRows steps, both sets interpolated.
  options.layout = TableOptions::kFunction;
  options.xValues = TableOptions::kCount;
  options.from = 0.0;
  // With 10^6 rows the range is 0 to 10000, spaced about as densely as the points themselves. The
  // last point lies just below 10000.
  options.to = kRows * 0.01;
  options.count = kRows;
  options.sort = true;
  for (TableOptions::Interpolation how : {TableOptions::kLinear, TableOptions::kMonotone}) {
    options.interpolation = how;
    // The numbers option is still kExact from above. The ratio sets three numbers a row against
    // the four of exactPrintf, so it compares whole files, not single numbers.
    const double function = Best([&] { doc.ExportTable(table.c_str(), options); });
    std::printf(
        "function %8.1f ms   (%s, exact numbers, three a row)   ratio to printf \"%%.17g\" "
        "%5.2f\n",
        function * 1e3, how == TableOptions::kLinear ? "linear  " : "monotone",
        function / exactPrintf);
  }
  std::remove(table.c_str());
  std::remove(plain.c_str());
  return 0;
}
