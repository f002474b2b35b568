#include "vellor/analysis/BandErase.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

constexpr int64_t kBlurDepth = 2;

int Darkness(const RGBQUAD& c) { return 765 - c.rgbRed - c.rgbGreen - c.rgbBlue; }

// Free ink touching the band along u0 .. u1 from one side.
struct Contact {
  int64_t u0;
  int64_t u1;
  bool tick;
  bool blur;       // the line's own edge showing where it steps from row to row
  bool crossing;   // paired with a contact on the other side
  bool deep;       // more than one pixel out from the line
  bool paired;     // kept together with another contact
  bool nearLine;   // beside another line's pixels, which hide part of the curve there
  int64_t length;  // of the stub, when it may be a tick mark
};

class Kept;

class BandSide {
 public:
  BandSide(const LinePlane& plane, const ShearedRows& rows, const LineBand& band, int side)
      : m_plane(plane), m_rows(rows), m_side(side), m_edge(side < 0 ? band.first : band.last) {
    // The band's rows on this side that are mostly paper along the line: its blurred edge.
    const int64_t length = band.u1 - band.u0 + 1;
    while (m_edgeRows + 1 < band.last - band.first + 1) {
      int64_t ink = 0;
      for (int64_t u = band.u0; u <= band.u1; ++u) ink += InBand(u, m_edgeRows);
      if (2 * ink >= length) break;
      ++m_edgeRows;
    }
  }

  // Ink in the band's row k in from this side's edge at u.
  bool InBand(int64_t u, int64_t k) const {
    return m_plane.Has(u, m_edge - m_side * k + m_rows.Shift(u), kPlaneInk);
  }
  int64_t EdgeRow(int64_t k) const { return m_edge - m_side * k; }

  // A line pixel k rows out from the band at u: another line crossing this one.
  bool LineAt(int64_t u, int64_t k) const {
    return u >= 0 && u < m_plane.width &&
           m_plane.Has(u, m_edge + m_side * k + m_rows.Shift(u), kPlaneLine);
  }

  // Free ink k rows out from the band at u; nothing beside the plane.
  bool FreeInk(int64_t u, int64_t k) const {
    if (u < 0 || u >= m_plane.width) return false;
    return m_plane.IsFreeInk(u, m_edge + m_side * k + m_rows.Shift(u));
  }

  std::vector<Contact> Contacts(const LineBand& band, const GridLineRules& rules) const {
    std::vector<Contact> contacts;
    ForEachInkPixel(m_plane, m_rows, m_edge + m_side, band.u0, band.u1, [&](int64_t u, int64_t y) {
      if (!m_plane.IsFreeInk(u, y)) return;
      if (!contacts.empty() && contacts.back().u1 >= u - 2)
        contacts.back().u1 = u;
      else
        contacts.push_back(Contact{u, u, false, false, false, false, false, false, 0});
    });
    for (Contact& c : contacts) {
      c.length = TickLength(c, rules);
      c.tick = c.length > 0;
      for (int64_t u = c.u0 - 1; u <= c.u1 + 1 && !c.deep; ++u) c.deep = FreeInk(u, 2);
      if (!c.tick && IsBlur(c, rules)) c.tick = c.blur = true;
      for (int64_t u = c.u0 - 1; u <= c.u1 + 1 && !c.nearLine; ++u) c.nearLine = LineAt(u, 1);
    }
    return contacts;
  }

  // The length of the stub the contact starts, or 0 when it is no tick mark: a tick stands
  // square on the line (its middle keeps its place), is short and ends free.
  int64_t TickLength(const Contact& c, const GridLineRules& rules) const {
    if (c.u1 - c.u0 + 1 > rules.maxTickWidth) return 0;
    double base = 0;
    for (int64_t k = 1; k <= rules.maxTickLength + 1; ++k) {
      int64_t count = 0;
      int64_t sum = 0;
      for (int64_t u = c.u0; u <= c.u1; ++u) {
        if (FreeInk(u, k)) ++count, sum += u;
      }
      const bool beside = FreeInk(c.u0 - 1, k) || FreeInk(c.u1 + 1, k);
      // A stub ending on another line's pixels is no tick: a curve crossing both lines.
      if (count == 0) return beside || k == 1 || LineAcross(c, k) ? 0 : k - 1;
      if (beside && k > 1) return 0;
      const double middle = static_cast<double>(sum) / static_cast<double>(count);
      if (k == 1) base = middle;
      if (std::fabs(middle - base) > rules.maxTickLean) return 0;
    }
    return 0;
  }

  // Whether the stub's ink in row k - 1 meets another line's pixels in row k.
  bool LineAcross(const Contact& c, int64_t k) const {
    for (int64_t u = c.u0; u <= c.u1; ++u)
      if (FreeInk(u, k - 1) && LineAt(u, k)) return true;
    return false;
  }

  // A short stub no deeper than the line's blurred edge, where the sheared rows step.
  bool IsBlur(const Contact& c, const GridLineRules& rules) const {
    if (c.u1 - c.u0 + 1 > rules.maxBlurWidth || !NearStep(c)) return false;
    for (int64_t u = c.u0 - 1; u <= c.u1 + 1; ++u)
      if (FreeInk(u, kBlurDepth + 1)) return false;
    return true;
  }

  // Whether the sheared rows step beside the contact, where a rotated line runs a row thicker
  // since its own steps fall a little off the rows'.
  bool NearStep(const Contact& c) const {
    const std::vector<ShearedRows::Piece>& pieces = m_rows.Pieces();
    auto next = std::lower_bound(pieces.begin(), pieces.end(), c.u0 - kBlurDepth,
                                 [](const ShearedRows::Piece& p, int64_t u) { return p.u0 < u; });
    return next != pieces.end() && next != pieces.begin() && next->u0 <= c.u1 + kBlurDepth;
  }

  // How many rows of free ink stand beside the band at u, counted out from it up to `most`.
  int64_t Beside(int64_t u, int64_t most) const {
    int64_t k = 0;
    while (k < most && FreeInk(u, k + 1)) ++k;
    return k;
  }

  // Keeps the band under the contact where too little of the ink shows beside the line to be
  // all of it: there the rest lies in the line. Where it shows whole the line under it goes,
  // but for the curve's own ink in the line's blurred edge.
  void KeepUnderThin(Kept& kept, const Contact& c, const GridLineRules& rules) const;

  // For each u of the band, whether a line crossing it goes on beside it there with a curve
  // touching that line from one side along flatContact pixels within crossingReach of the band,
  // and nothing going on across this band there: a curve that ends in this line along that one.
  std::vector<bool> CurveAlongCrossings(const BandSide& other, const LineBand& band,
                                        const GridLineRules& rules) const {
    std::vector<bool> along(static_cast<size_t>(band.u1 - band.u0 + 1), false);
    for (int64_t a = band.u0; a <= band.u1;) {
      if (!LineAt(a, 1)) {
        ++a;
        continue;
      }
      int64_t b = a;
      while (b + 1 <= band.u1 && LineAt(b + 1, 1)) ++b;
      const int64_t before = RunAlong(a, b, -1, rules), after = RunAlong(a, b, 1, rules);
      // Ink along both sides of that line, or going on across this one, is a curve crossing.
      bool across = false;
      for (int64_t u = a - rules.flatContact; u <= b + rules.flatContact && !across; ++u)
        across = other.FreeInk(u, 1);
      if (b - a < rules.maxThickness && std::max(before, after) >= rules.flatContact &&
          std::min(before, after) < rules.flatContact && !across)
        for (int64_t u = a; u <= b; ++u) along[static_cast<size_t>(u - band.u0)] = true;
      a = b + 1;
    }
    return along;
  }

  // The longest run of free ink along the crossing line a .. b on the side of `step`, just
  // past the line's rows there, while that line goes on; at most flatContact.
  int64_t RunAlong(int64_t a, int64_t b, int64_t step, const GridLineRules& rules) const {
    int64_t run = 0, longest = 0;
    for (int64_t k = 1; k <= rules.crossingReach && longest < rules.flatContact; ++k) {
      bool line = false;
      for (int64_t w = a; w <= b && !line; ++w) line = LineAt(w, k);
      if (!line) break;
      int64_t u = step < 0 ? a - 1 : b + 1;
      for (int64_t n = 0; n < rules.maxThickness && LineAt(u, k); ++n) u += step;
      run = FreeInk(u, k) ? run + 1 : 0;
      longest = std::max(longest, run);
    }
    return longest;
  }

  void EraseTick(const Contact& c, const Kept& kept, const GridLineRules& rules,
                 const PlaneColours& colours, PlanePixels& erased) const;

  // Whether the ink beside the band at u is fainter than the band's edge pixel under it; true
  // without colours.
  bool FainterBeside(const PlaneColours& colours, const GridLineRules& rules, int64_t u) const {
    RGBQUAD foot{}, beside{};
    if (!colours.At(u, m_edge + m_rows.Shift(u), foot) ||
        !colours.At(u, m_edge + m_side + m_rows.Shift(u), beside))
      return true;
    return Darkness(foot) > Darkness(beside) + rules.fringeMargin;
  }

 private:
  const LinePlane& m_plane;
  const ShearedRows& m_rows;
  int m_side;
  int64_t m_edge;
  int64_t m_edgeRows = 0;
};

// The band's pixels that stay: whole columns, and single pixels along a curve's path across.
class Kept {
 public:
  Kept(const LinePlane& plane, const ShearedRows& rows, const LineBand& band)
      : m_band(band),
        m_length(band.u1 - band.u0 + 1),
        m_columns(static_cast<size_t>(m_length), false),
        m_pixels(static_cast<size_t>(m_length * (band.last - band.first + 1)), false),
        m_inked(static_cast<size_t>(m_length), false) {
    for (int64_t v = band.first; v <= band.last; ++v)
      ForEachInkPixel(plane, rows, v, band.u0, band.u1,
                      [&](int64_t u, int64_t) { m_inked[Column(u)] = true; });
  }

  // Whether the line has ink in every column of u0 .. u1: in a solid line's gap (where another
  // line or a curve hides it), where a curve crosses cannot be told.
  bool Solid(int64_t u0, int64_t u1) const {
    for (int64_t u = std::max(u0, m_band.u0); u <= std::min(u1, m_band.u1); ++u)
      if (!m_inked[Column(u)]) return false;
    return true;
  }

  // Whether the line has ink in too few of its columns to be solid: a dotted or dashed line.
  bool Dotted(const GridLineRules& rules) const {
    if (m_inkedColumns < 0)
      m_inkedColumns = static_cast<int64_t>(std::count(m_inked.begin(), m_inked.end(), true));
    return static_cast<double>(m_inkedColumns) < rules.dottedShare * static_cast<double>(m_length);
  }

  void Columns(int64_t u0, int64_t u1) {
    for (int64_t u = std::max(u0, m_band.u0); u <= std::min(u1, m_band.u1); ++u)
      m_columns[static_cast<size_t>(u - m_band.u0)] = true;
  }

  // The straight path of a curve from where it meets the band's first row's side (`up`) to
  // where it leaves the last row's (`down`), as wide as it is there and `margin` more.
  void Path(const Contact& up, const Contact& down, double margin) {
    const double rows = static_cast<double>(m_band.last - m_band.first + 2);
    for (int64_t v = m_band.first; v <= m_band.last; ++v) {
      const double t = static_cast<double>(v - m_band.first + 1) / rows;
      const double middle = Middle(up) + t * (Middle(down) - Middle(up));
      const double half = HalfWidth(up) + t * (HalfWidth(down) - HalfWidth(up)) + margin;
      const int64_t u0 = std::max(m_band.u0, static_cast<int64_t>(std::ceil(middle - half)));
      const int64_t u1 = std::min(m_band.u1, static_cast<int64_t>(std::floor(middle + half)));
      for (int64_t u = u0; u <= u1; ++u) m_pixels[Index(u, v)] = true;
    }
  }

  void Pixel(int64_t u, int64_t v) {
    if (u >= m_band.u0 && u <= m_band.u1) m_pixels[Index(u, v)] = true;
  }

  bool Has(int64_t u, int64_t v) const {
    return m_columns[static_cast<size_t>(u - m_band.u0)] || m_pixels[Index(u, v)];
  }

 private:
  size_t Column(int64_t u) const { return static_cast<size_t>(u - m_band.u0); }
  static double Middle(const Contact& c) { return 0.5 * static_cast<double>(c.u0 + c.u1); }
  static double HalfWidth(const Contact& c) { return 0.5 * static_cast<double>(c.u1 - c.u0); }
  size_t Index(int64_t u, int64_t v) const {
    return static_cast<size_t>((v - m_band.first) * m_length + (u - m_band.u0));
  }

  const LineBand& m_band;
  int64_t m_length;
  std::vector<bool> m_columns;
  std::vector<bool> m_pixels;
  std::vector<bool> m_inked;
  mutable int64_t m_inkedColumns = -1;  // counted when first asked
};

void BandSide::KeepUnderThin(Kept& kept, const Contact& c, const GridLineRules& rules) const {
  for (int64_t u = c.u0; u <= c.u1; ++u) {
    const int64_t beside = Beside(u, rules.wholeBeside);
    if (beside == 0) continue;
    // Ink in the band's blurred edge going on from the contact is the curve's too.
    int64_t inEdge = 0;
    while (inEdge < m_edgeRows && InBand(u, inEdge)) ++inEdge;
    if (beside + inEdge < rules.wholeBeside) {
      kept.Columns(u - 1, u + 1);
      continue;
    }
    for (int64_t k = 0; k < inEdge; ++k) kept.Pixel(u, EdgeRow(k));
  }
  // Where no ink goes on beside the contact's end, the curve runs on inside the line.
  auto endsInLine = [&](int64_t u) {
    for (int64_t k = 1; k <= rules.wholeBeside; ++k)
      if (FreeInk(u, k)) return false;
    return true;
  };
  if (endsInLine(c.u0 - 1)) kept.Columns(c.u0 - rules.inLineMargin, c.u0 + rules.inLineMargin);
  if (endsInLine(c.u1 + 1)) kept.Columns(c.u1 - rules.inLineMargin, c.u1 + rules.inLineMargin);
}

void BandSide::EraseTick(const Contact& c, const Kept& kept, const GridLineRules& rules,
                         const PlaneColours& colours, PlanePixels& erased) const {
  const int64_t length = c.blur ? kBlurDepth : TickLength(c, rules);
  for (int64_t u = c.u0; u <= c.u1; ++u) {
    // A stub no deeper than the line's blurred edge where the line under it stays is the
    // faint edge of a curve lying in the line.
    if (length <= kBlurDepth && kept.Has(u, m_edge) && FainterBeside(colours, rules, u)) continue;
    for (int64_t k = 1; k <= length; ++k) {
      if (FreeInk(u, k)) erased.push_back({u, m_edge + m_side * k + m_rows.Shift(u)});
    }
  }
}

// A line lying along this one's side (as where one line is found in two directions), neither
// crossing it nor going far out from it, hides the part of a curve that touches this line under
// it: the contact goes on under that line's pixels.
void HideUnderLines(const BandSide& side, const BandSide& other, const LineBand& band,
                    const GridLineRules& rules, std::vector<Contact>& contacts) {
  auto alongside = [&](int64_t u) {
    return u >= band.u0 && u <= band.u1 && side.LineAt(u, 1) && !other.LineAt(u, 1) &&
           !side.LineAt(u, rules.maxThickness + 1);
  };
  for (Contact& c : contacts) {
    if (c.tick) continue;
    while (alongside(c.u0 - 1)) --c.u0;
    while (alongside(c.u1 + 1)) ++c.u1;
  }
}

int64_t Distance(const Contact& a, const Contact& b) {
  return std::max<int64_t>({0, a.u0 - b.u1, b.u0 - a.u1});
}

// A pixel beside a line's edge on each side, as a slanted line steps from row to row, is
// still the line.
void UntickCrossings(std::vector<Contact>& one, const std::vector<Contact>& other) {
  size_t first = 0;
  for (Contact& a : one) {
    while (first < other.size() && other[first].u1 < a.u0 - 1) ++first;
    if (a.tick && a.deep && first < other.size() && other[first].deep &&
        Distance(a, other[first]) <= 1)
      a.tick = false;
  }
}

// Tick marks come in series of one length: a lone stub is a curve's end (a dash of a dashed
// curve standing on a grid line), not a tick. Stubs as short as a line's blurred edge go anyway.
void UntickLoneStubs(std::vector<Contact>& side, const GridLineRules& rules) {
  std::vector<int> count(static_cast<size_t>(rules.maxTickLength) + 2, 0);
  for (const Contact& c : side)
    if (c.tick && !c.blur) ++count[static_cast<size_t>(c.length)];
  for (Contact& a : side) {
    if (!a.tick || a.blur || a.length <= kBlurDepth) continue;
    const size_t at = static_cast<size_t>(a.length);
    const int alike = count[at - 1] + count[at] + (at + 1 < count.size() ? count[at + 1] : 0);
    if (alike < rules.minTicks) a.tick = false;
  }
}

// A curve crossing at a flat angle shows as a shallow stub on one side too: a stub is the
// line's blur only when no curve leaves the other side near it.
void UnblurCrossings(std::vector<Contact>& one, const std::vector<Contact>& other, int64_t reach) {
  for (Contact& a : one) {
    if (!a.blur) continue;
    for (const Contact& b : other) {
      if (b.deep && !b.tick && Distance(a, b) <= reach) {
        a.blur = a.tick = false;
        break;
      }
    }
  }
}

// Pairs each contact of `one` with the nearest free contact of `other` within `reach`.
// Across the line (`oneIsUp` telling which side `one` is) that pairs a crossing, whose path
// stays; on the same side it pairs only contacts of no crossing (a curve touching the line, or
// lying in it for a while), and the line stays between them, and under them where they do not
// show whole beside it.
void KeepPaired(Kept& kept, const BandSide& side, std::vector<Contact>& one,
                std::vector<Contact>& other, int64_t reach, bool sameSide, bool oneIsUp,
                const GridLineRules& rules) {
  size_t first = 0;
  for (Contact& a : one) {
    if (a.tick || (sameSide && a.crossing)) continue;
    if (sameSide) side.KeepUnderThin(kept, a, rules);
    while (first < other.size() && other[first].u1 < a.u0 - reach) ++first;
    // The nearest on each side along the line: a curve that lies in the line for a while and
    // shows on the far side in its middle meets the near side before and after.
    Contact* before = nullptr;
    Contact* after = nullptr;
    for (size_t i = first; i < other.size() && other[i].u0 <= a.u1 + reach; ++i) {
      Contact& b = other[i];
      if (b.tick || &b == &a || (sameSide && b.crossing)) continue;
      Contact*& nearest = b.u0 + b.u1 < a.u0 + a.u1 ? before : after;
      if (!nearest || Distance(a, b) < Distance(a, *nearest)) nearest = &b;
    }
    for (Contact* b : {before, after}) {
      if (!b) continue;
      // Touching twice from one side, a curve lies in the line between: that stays. A
      // crossing keeps its path, but where another line hides part of its contact or it
      // crosses a dash's gap, where it runs cannot be told: all of it stays.
      const int64_t u0 = std::min(a.u0, b->u0), u1 = std::max(a.u1, b->u1);
      if (sameSide)
        kept.Columns(std::min(a.u1, b->u1), std::max(a.u0, b->u0));
      else if (!kept.Solid(u0 - 2, u1 + 2) && !kept.Dotted(rules))
        kept.Columns(u0 - 1, u1 + 1);
      else {
        // Across a dotted line's gap a curve's path is told by its contacts as well, a little
        // wider since its dots do not show its edges.
        const double margin = rules.crossingMargin +
                              (a.nearLine || b->nearLine ? rules.nearLineMargin : 0) +
                              (kept.Solid(u0 - 2, u1 + 2) ? 0 : rules.dottedMargin);
        if (oneIsUp)
          kept.Path(a, *b, margin);
        else
          kept.Path(*b, a, margin);
      }
      if (!sameSide) a.crossing = b->crossing = true;
      a.paired = b->paired = true;
    }
  }
}

int ChannelDistance(const RGBQUAD& a, const RGBQUAD& b) {
  return std::max({std::abs(a.rgbRed - b.rgbRed), std::abs(a.rgbGreen - b.rgbGreen),
                   std::abs(a.rgbBlue - b.rgbBlue)});
}

// The line's colour in band row v near u: the middle colour of the row's pixels within reach
// that no curve keeps (paper where the row lies outside the line). False where too few are.
bool RowColour(const ShearedRows& rows, const LineBand& band, const Kept& kept,
               const PlaneColours& colours, const GridLineRules& rules, int64_t u, int64_t v,
               RGBQUAD& line) {
  std::vector<BYTE> red, green, blue;
  for (int64_t w = std::max(band.u0, u - rules.profileReach);
       w <= std::min(band.u1, u + rules.profileReach); ++w) {
    RGBQUAD clean{};
    if (kept.Has(w, v) || !colours.At(w, v + rows.Shift(w), clean)) continue;
    red.push_back(clean.rgbRed), green.push_back(clean.rgbGreen), blue.push_back(clean.rgbBlue);
  }
  if (static_cast<int64_t>(red.size()) < rules.profileClean) return false;
  auto middle = [](std::vector<BYTE>& values) {
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
  };
  line.rgbRed = middle(red), line.rgbGreen = middle(green), line.rgbBlue = middle(blue);
  return true;
}

// Whether a kept pixel is the line's own: its colour is what the line alone gives in its row,
// and clearly another than the darkest free ink beside the band near it, the curve kept
// there. A curve of the line's colour cannot be told from it, and keeps what it kept.
bool LooksLikeLine(const LinePlane& plane, const ShearedRows& rows, const LineBand& band,
                   const Kept& kept, const PlaneColours& colours, const GridLineRules& rules,
                   int64_t u, int64_t v) {
  RGBQUAD pixel{}, line{};
  if (!colours.At(u, v + rows.Shift(u), pixel) ||
      !RowColour(rows, band, kept, colours, rules, u, v, line))
    return false;
  if (ChannelDistance(pixel, line) > rules.profileTolerance) return false;
  RGBQUAD curve{};
  bool haveCurve = false;
  for (int64_t w = u - rules.profileNear; w <= u + rules.profileNear; ++w) {
    if (w < 0 || w >= plane.width) continue;
    for (int64_t k = 1; k <= rules.profileNear; ++k) {
      for (const int64_t y : {band.first - k + rows.Shift(w), band.last + k + rows.Shift(w)}) {
        RGBQUAD c{};
        if (plane.IsFreeInk(w, y) && colours.At(w, y, c) &&
            (!haveCurve || Darkness(c) > Darkness(curve)))
          curve = c, haveCurve = true;
      }
    }
  }
  return haveCurve && ChannelDistance(curve, pixel) > rules.profileContrast;
}

}  // namespace

bool PlaneColours::At(int64_t u, int64_t y, RGBQUAD& colour) const {
  const int64_t x = transposed ? y : u, row = transposed ? u : y;
  if (!Known() || x < 0 || row < 0 || x >= map->Width() || row >= map->Height()) return false;
  const BYTE index = map->Cell(static_cast<LONG>(x), static_cast<LONG>(row));
  if (index >= count) return false;
  colour = colors[index];
  return true;
}

void EraseLineBand(const LinePlane& plane, const ShearedRows& rows, const LineBand& band,
                   const GridLineRules& rules, PlanePixels& erased, const PlaneColours& colours) {
  const BandSide above(plane, rows, band, -1);
  const BandSide below(plane, rows, band, 1);
  std::vector<Contact> up = above.Contacts(band, rules);
  std::vector<Contact> down = below.Contacts(band, rules);
  HideUnderLines(above, below, band, rules, up);
  HideUnderLines(below, above, band, rules, down);
  // Ink going on across the line is a curve (a short dash too), not a tick.
  UntickCrossings(up, down);
  UntickCrossings(down, up);
  UntickLoneStubs(up, rules);
  UntickLoneStubs(down, rules);
  UnblurCrossings(up, down, rules.crossingReach);
  UnblurCrossings(down, up, rules.crossingReach);
  Kept kept(plane, rows, band);
  // A curve crossing keeps the line's pixels along its path from where it meets the line on
  // one side to where it leaves it on the other; a curve or a marker touching it keeps the
  // line's pixels under it where part of it lies in the line.
  KeepPaired(kept, above, up, down, rules.crossingReach, false, true, rules);
  KeepPaired(kept, below, down, up, rules.crossingReach, false, false, rules);
  KeepPaired(kept, above, up, up, rules.touchingReach, true, true, rules);
  KeepPaired(kept, below, down, down, rules.touchingReach, true, false, rules);
  // A curve that starts or ends lying in the line where another line crosses (a curve leaving
  // the frame along a grid line) meets this one only once: the line stays from its contact to
  // the crossing, and under the contact as under any other.
  std::vector<int64_t> crossingLines;
  for (int64_t u = band.u0; u <= band.u1; ++u)
    if (above.LineAt(u, 1) && below.LineAt(u, 1)) crossingLines.push_back(u);
  for (const std::vector<Contact>* side : {&up, &down}) {
    for (const Contact& c : *side) {
      // Only a curve meeting the line at a flat angle: its contact runs along the line.
      if (c.tick || c.paired || c.u1 - c.u0 + 1 < rules.flatContact) continue;
      auto next = std::lower_bound(crossingLines.begin(), crossingLines.end(), c.u0);
      if (next != crossingLines.end() && *next - c.u1 <= rules.crossingReach)
        kept.Columns(c.u1, *next);
      if (next != crossingLines.begin() && c.u0 - *(next - 1) <= rules.crossingReach)
        kept.Columns(*(next - 1), c.u0);
    }
  }
  for (const Contact& c : up) {
    if (c.tick) above.EraseTick(c, kept, rules, colours, erased);
  }
  for (const Contact& c : down) {
    if (c.tick) below.EraseTick(c, kept, rules, colours, erased);
  }
  // Where a curve runs along a line crossing this one, the band's outer row there lies in the
  // curve and that line both, and the crossing line, which sees the curve, tells.
  const bool thick = band.first < band.last;
  const std::vector<bool> alongAbove =
      thick ? above.CurveAlongCrossings(below, band, rules) : std::vector<bool>();
  const std::vector<bool> alongBelow =
      thick ? below.CurveAlongCrossings(above, band, rules) : std::vector<bool>();
  for (int64_t v = band.first; v <= band.last; ++v) {
    // A line one pixel thick has no edge apart from itself: it decides its pixels alone.
    const std::vector<bool>* along = !thick            ? nullptr
                                     : v == band.first ? &alongAbove
                                     : v == band.last  ? &alongBelow
                                                       : nullptr;
    ForEachInkPixel(plane, rows, v, band.u0, band.u1, [&](int64_t u, int64_t y) {
      if (along && (*along)[static_cast<size_t>(u - band.u0)]) return;
      if (kept.Has(u, v) &&
          !(colours.Known() && LooksLikeLine(plane, rows, band, kept, colours, rules, u, v)))
        return;
      erased.push_back({u, y});
    });
  }
}
