#include "vellor/document/SetFunction.h"

#include <algorithm>
#include <cmath>

bool XBefore(double a, double b) {
  if (std::isnan(a)) return false;
  return std::isnan(b) || a < b;
}

bool PointOnAxes(const DataPoint& point, bool logX, bool logY) {
  if (std::isnan(point.m_valueX)) return false;
  if (logX && !(point.m_valueX > 0.0)) return false;
  return !logY || point.m_valueY > 0.0;
}

namespace {

struct XY {
  double x;
  double y;
};

// The slopes of the monotone cubic: at an inner point the weighted harmonic mean of the two
// secants when they have the same sign, 0 at a turn; at an end the end secant. Each slope is
// then at most three times either secant beside it, which keeps every piece monotone.
std::vector<double> MonotoneSlopes(const std::vector<double>& u, const std::vector<double>& v) {
  const size_t n = u.size();
  std::vector<double> slope(n, 0.0);
  if (n < 2) return slope;
  std::vector<double> h(n - 1);
  std::vector<double> d(n - 1);
  for (size_t k = 0; k + 1 < n; ++k) {
    h[k] = u[k + 1] - u[k];
    d[k] = (v[k + 1] - v[k]) / h[k];
  }
  slope[0] = d[0];
  slope[n - 1] = d[n - 2];
  for (size_t k = 1; k + 1 < n; ++k) {
    if (!(d[k - 1] * d[k] > 0.0)) continue;
    const double w1 = 2.0 * h[k] + h[k - 1];
    const double w2 = h[k] + 2.0 * h[k - 1];
    slope[k] = (w1 + w2) / (w1 / d[k - 1] + w2 / d[k]);
  }
  return slope;
}

}  // namespace

SetFunction::SetFunction(const CDataSet& set, bool logX, bool logY, TableOptions::Interpolation how)
    : m_logX(logX), m_logY(logY), m_how(how) {
  std::vector<XY> points;
  points.reserve(static_cast<size_t>(set.GetSize()));
  for (int i = 0; i < set.GetSize(); ++i) {
    const DataPoint& p = set.GetAt(i);
    if (!PointOnAxes(p, logX, logY)) continue;
    points.push_back({p.m_valueX, p.m_valueY});
  }
  std::stable_sort(points.begin(), points.end(),
                   [](const XY& a, const XY& b) { return a.x < b.x; });
  for (size_t i = 0; i < points.size();) {
    size_t j = i;
    double sum = 0.0;
    while (j < points.size() && points[j].x == points[i].x) sum += points[j++].y;
    if (j - i > 1) m_repeated = true;
    m_x.push_back(points[i].x);
    m_y.push_back(j - i > 1 ? sum / static_cast<double>(j - i) : points[i].y);
    i = j;
  }
  m_u.reserve(m_x.size());
  m_v.reserve(m_y.size());
  for (size_t k = 0; k < m_x.size(); ++k) {
    m_u.push_back(logX ? std::log10(m_x[k]) : m_x[k]);
    m_v.push_back(logY ? std::log10(m_y[k]) : m_y[k]);
  }
  if (how == TableOptions::kMonotone) m_slope = MonotoneSlopes(m_u, m_v);
}

bool SetFunction::ValueAt(double x, bool clamp, double& y) const {
  if (m_x.empty() || std::isnan(x)) return false;
  if (x < m_x.front() || x > m_x.back()) {
    if (!clamp) return false;
    y = x < m_x.front() ? m_y.front() : m_y.back();
    return true;
  }
  // The first point at or after x.
  const size_t at = static_cast<size_t>(std::lower_bound(m_x.begin(), m_x.end(), x) - m_x.begin());
  if (m_x[at] == x) {
    y = m_y[at];
    return true;
  }
  y = Interpolate(at - 1, x);
  return true;
}

double SetFunction::Interpolate(size_t k, double x) const {
  const double u = m_logX ? std::log10(x) : x;
  const double h = m_u[k + 1] - m_u[k];
  const double t = (u - m_u[k]) / h;
  const double dv = m_v[k + 1] - m_v[k];
  double v = 0.0;
  if (m_how == TableOptions::kMonotone) {
    const double t2 = t * t;
    const double t3 = t2 * t;
    // The Hermite form around the left point, so that a flat piece stays exactly flat.
    v = m_v[k] + dv * (3.0 * t2 - 2.0 * t3) +
        h * (m_slope[k] * (t3 - 2.0 * t2 + t) + m_slope[k + 1] * (t3 - t2));
  } else {
    v = m_v[k] + dv * t;
  }
  // Rounding must not carry a value past its neighbours.
  v = std::min(std::max(v, std::min(m_v[k], m_v[k + 1])), std::max(m_v[k], m_v[k + 1]));
  if (!m_logY) return v;
  const double y = std::pow(10.0, v);
  return std::min(std::max(y, std::min(m_y[k], m_y[k + 1])), std::max(m_y[k], m_y[k + 1]));
}
