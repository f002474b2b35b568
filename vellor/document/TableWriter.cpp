/*
 * Produces the table text line by line and passes it to a sink in pieces. WriteTable picks the
 * layout; both layouts write through one TableTextOut, which looks after separators, line ends and
 * buffering. The function layout reads each set as a SetFunction and evaluates it at a common list
 * of X values. That list is made by indexing the sets and dividing by the step without further
 * tests, which is why CheckTableChoices has to pass first.
 */
#include "vellor/document/TableWriter.h"

#include <algorithm>
#include <cmath>

#include "platform/common/NumberText.h"
#include "platform/common/ShortestNumberText.h"
#include "vellor/document/SetFunction.h"

namespace {

// Text is handed to the sink in pieces of about this size.
constexpr size_t kPiece = 64 * 1024;

// Buffers the text of one table. It keeps references to the options and the sink, so both must
// outlive it. A row is a run of cells closed by EndLine, and Flush must follow the last row.
class TableTextOut {
 public:
  TableTextOut(const TableOptions& options, const TableSink& sink)
      : m_options(options),
        m_sink(sink),
        m_eol(options.lineEnd == TableOptions::kCrLf ? "\r\n" : "\n") {
    // The buffer is tested only at line ends, so it runs past kPiece by part of a row; the extra
    // room usually spares a reallocation.
    m_text.reserve(kPiece + 1024);
  }
  TableTextOut(const TableTextOut&) = delete;
  TableTextOut& operator=(const TableTextOut&) = delete;

  // The separator goes before each cell but the first, so no line ends in a stray one. Text is
  // added as it stands; only Name quotes.
  void Cell(const std::string& text) {
    if (m_cells++) m_text += m_options.Separator();
    m_text += text;
  }
  void Number(double value) {
    Cell(m_options.numbers == TableOptions::kExact ? ShortestNumberText(value)
                                                   : FormatText("%g", value));
  }
  void Empty() { Cell(std::string()); }
  void Name(const std::string& name) { Cell(QuotedCell(name, m_options.Separator())); }
  void EndLine() {
    m_text += m_eol;
    m_cells = 0;
    // Flushing only here means that a piece never breaks inside a line.
    if (m_text.size() >= kPiece) Flush();
  }
  // Not left to the destructor: the sink may throw.
  void Flush() {
    if (!m_text.empty()) m_sink(m_text.data(), m_text.size());
    m_text.clear();
  }

  const TableOptions& m_options;
  const TableSink& m_sink;
  const char* m_eol;
  std::string m_text;
  int m_cells = 0;
};

// Sorts copies of the points, so the sets themselves keep their order. The longest set decides the
// number of rows.
void WriteSetsLayout(const TableSource& source, const TableOptions& options, TableTextOut& out) {
  std::vector<std::vector<DataPoint>> sets;
  size_t rows = 0;
  for (const CDataSet* set : source.sets) {
    std::vector<DataPoint> points(set->GetData(), set->GetData() + set->GetSize());
    if (options.sort) {
      // Stable, so points with equal X stay in the set's order. XBefore gives NaN a fixed place at
      // the end; a plain < would not be a valid ordering with NaN present.
      std::stable_sort(points.begin(), points.end(), [](const DataPoint& a, const DataPoint& b) {
        return XBefore(a.m_valueX, b.m_valueX);
      });
    }
    rows = std::max(rows, points.size());
    sets.push_back(std::move(points));
  }
  if (options.header) {
    for (const CDataSet* set : source.sets) {
      out.Name(std::string(set->m_name.GetString()) + " X");
      out.Name(std::string(set->m_name.GetString()) + " Y");
    }
    out.EndLine();
  }
  for (size_t row = 0; row < rows; ++row) {
    for (const std::vector<DataPoint>& points : sets) {
      if (row < points.size()) {
        out.Number(points[row].m_valueX);
        out.Number(points[row].m_valueY);
      } else {
        // Two cells, for X and Y, or the columns of the following sets would shift left.
        out.Empty();
        out.Empty();
      }
    }
    out.EndLine();
  }
}

// The distinct X values of the chosen sets, ascending or in the order they first appear.
std::vector<double> PointXValues(const TableSource& source,
                                 const std::vector<const CDataSet*>& sets, bool sort) {
  // `order` counts points across all the chosen sets, so the order of first appearance can be
  // restored after sorting.
  struct Seen {
    double x;
    size_t order;
  };
  std::vector<Seen> seen;
  for (const CDataSet* set : sets) {
    for (int i = 0; i < set->GetSize(); ++i) {
      const DataPoint& p = set->GetAt(i);
      // Leaves out X values that are not numbers, which the plain < and != below could not handle.
      if (PointOnAxes(p, source.logX, source.logY)) seen.push_back({p.m_valueX, seen.size()});
    }
  }
  // Stable, so the first of several equal values leads its group and is the one kept. The values
  // 3, 1, 3, 2 become 1, 2, 3, or 3, 1, 2 when not sorted.
  std::stable_sort(seen.begin(), seen.end(),
                   [](const Seen& a, const Seen& b) { return a.x < b.x; });
  std::vector<Seen> distinct;
  for (const Seen& s : seen) {
    if (distinct.empty() || distinct.back().x != s.x) distinct.push_back(s);
  }
  if (!sort) {
    std::sort(distinct.begin(), distinct.end(),
              [](const Seen& a, const Seen& b) { return a.order < b.order; });
  }
  std::vector<double> values;
  values.reserve(distinct.size());
  for (const Seen& s : distinct) values.push_back(s.x);
  return values;
}

// Point values come back already in their final order; only steps and counts reach the sort at the
// end.
std::vector<double> TableXValues(const TableSource& source, const TableOptions& options) {
  std::vector<double> values;
  switch (options.xValues) {
    case TableOptions::kUnion:
      return PointXValues(source, source.sets, options.sort);
    case TableOptions::kSetValues:
      return PointXValues(source, {source.sets[static_cast<size_t>(options.xSet - 1)]},
                          options.sort);
    case TableOptions::kSteps: {
      // A little slack, so that the last step lands on TO despite the rounding of the division.
      const double steps = (options.to - options.from) / options.step;
      // 0.3 / 0.1 comes out just below 3, so without the slack 0 to 0.3 by 0.1 would lose its last
      // row; with it n is 4.
      const size_t n = static_cast<size_t>(std::floor(steps * (1.0 + 1e-12) + 1e-9)) + 1;
      values.reserve(n);
      // Multiplies instead of adding the step repeatedly, so rounding errors do not build up over
      // many rows.
      for (size_t i = 0; i < n; ++i)
        values.push_back(options.from + static_cast<double>(i) * options.step);
      break;
    }
    case TableOptions::kCount: {
      // Evenly from FROM to TO, both ends exact.
      const int n = options.count;
      values.reserve(static_cast<size_t>(n));
      for (int i = 0; i < n; ++i) {
        // A single point has no interval to divide by and lands on FROM.
        const double fraction = n > 1 ? static_cast<double>(i) / (n - 1) : 0.0;
        values.push_back(i == n - 1 && n > 1
                             ? options.to
                             : options.from + (options.to - options.from) * fraction);
      }
      break;
    }
  }
  // Matters for a falling range: 10 to 0 is turned to ascending order here, and stays falling with
  // sort off.
  if (options.sort) std::stable_sort(values.begin(), values.end(), XBefore);
  return values;
}

// Keeps the order of the sets, so the columns match the header names.
std::vector<SetFunction> SetFunctions(const TableSource& source, const TableOptions& options) {
  std::vector<SetFunction> functions;
  functions.reserve(source.sets.size());
  for (const CDataSet* set : source.sets)
    functions.emplace_back(*set, source.logX, source.logY, options.interpolation);
  return functions;
}

void WriteFunctionLayout(const TableSource& source, const TableOptions& options,
                         TableTextOut& out) {
  const std::vector<SetFunction> functions = SetFunctions(source, options);
  if (options.header) {
    out.Name("X");
    for (const CDataSet* set : source.sets) out.Name(set->m_name.GetString());
    out.EndLine();
  }
  const bool clamp = options.outside == TableOptions::kClamp;
  for (double x : TableXValues(source, options)) {
    out.Number(x);
    for (const SetFunction& function : functions) {
      double y = 0.0;
      // Where a set has no Y at this X the cell stays empty but is still written, to hold its
      // column.
      if (function.ValueAt(x, clamp, y))
        out.Number(y);
      else
        out.Empty();
    }
    out.EndLine();
  }
}

}  // namespace

// With a comma as separator, the name a "b", c becomes "a ""b"", c". In tab-separated text a comma
// alone needs no quotes.
std::string QuotedCell(const std::string& text, char separator) {
  if (text.find_first_of(std::string("\"\r\n") + separator) == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

// xSet is used as an index only for this layout and kind, so elsewhere a number without a set does
// no harm.
std::string CheckTableChoices(const TableSource& source, const TableOptions& options) {
  if (options.layout == TableOptions::kFunction && options.xValues == TableOptions::kSetValues &&
      (options.xSet < 1 || static_cast<size_t>(options.xSet) > source.sets.size()))
    return "There is no data set " + std::to_string(options.xSet) + ".";
  return CheckTableXValues(options);
}

void WriteTable(const TableSource& source, const TableOptions& options, const TableSink& sink) {
  TableTextOut out(options, sink);
  if (options.layout == TableOptions::kSets)
    WriteSetsLayout(source, options, out);
  else
    WriteFunctionLayout(source, options, out);
  // Delivers what is left since the last full piece; a table smaller than kPiece arrives entirely
  // through this call.
  out.Flush();
}

std::string TableText(const TableSource& source, const TableOptions& options) {
  std::string text;
  WriteTable(source, options, [&](const char* piece, size_t size) { text.append(piece, size); });
  return text;
}

std::string RepeatedXNote(const TableSource& source, const TableOptions& options) {
  if (options.layout != TableOptions::kFunction) return std::string();
  std::string names;
  int count = 0;
  for (const CDataSet* set : source.sets) {
    // Built with the same axes as the table, so points left out there do not count as repeats. The
    // interpolation plays no part in the question asked.
    if (!SetFunction(*set, source.logX, source.logY, TableOptions::kLinear).HasRepeatedX())
      continue;
    if (count++) names += ", ";
    names += set->m_name.GetString();
  }
  if (count == 0) return std::string();
  return names + (count == 1 ? " repeats" : " repeat") +
         " X values: the mean Y of equal X values is written.";
}
