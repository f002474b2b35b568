#pragma once
// One data set read as a function of X for the table's common X column: its points sorted by
// X, equal X values merged into their mean Y, and interpolated linearly or by a monotone cubic
// (which never overshoots its neighbouring points), in log10 space on a logarithmic axis.
#include <vector>

#include "vellor/document/CDataSet.h"
#include "vellor/document/TableOptions.h"

class SetFunction {
 public:
  // Points without a place on the axes (X not a number, or no logarithm on a log axis) are
  // left out.
  SetFunction(const CDataSet& set, bool logX, bool logY, TableOptions::Interpolation how);

  // Y at `x`; false outside the set's X range unless `clamp`, which gives the nearest end's Y.
  // At an X value of the set its own (mean) Y, exactly.
  bool ValueAt(double x, bool clamp, double& y) const;

  // The set had two or more points with the same X value.
  bool HasRepeatedX() const { return m_repeated; }
  // The distinct X values, ascending.
  const std::vector<double>& XValues() const { return m_x; }

 private:
  double Interpolate(size_t k, double x) const;

  bool m_logX;
  bool m_logY;
  TableOptions::Interpolation m_how;
  bool m_repeated = false;
  std::vector<double> m_x;      // ascending, distinct
  std::vector<double> m_y;      // mean Y of each
  std::vector<double> m_u;      // X, or log10 X on a log axis
  std::vector<double> m_v;      // Y, or log10 Y
  std::vector<double> m_slope;  // dv/du at each point, for the monotone cubic
};

// The point has a place on the axes: an X value that is a number, and a logarithm on each
// log axis.
bool PointOnAxes(const DataPoint& point, bool logX, bool logY);

// The sort key of the table: ascending X, with values that are not a number after all others.
bool XBefore(double a, double b);
