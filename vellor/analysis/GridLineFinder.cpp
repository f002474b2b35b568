#include "vellor/analysis/GridLineFinder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "vellor/analysis/BandErase.h"
#include "vellor/analysis/LineBandSearch.h"
#include "vellor/analysis/LineBands.h"
#include "vellor/analysis/LinePlane.h"
#include "vellor/analysis/TwinInk.h"
#include "vellor/analysis/WordBits.h"

namespace {

// Steeper shears than this are no near-axis lines; flatter ones are the rows themselves.
constexpr double kMaxSlope = 0.5;
constexpr double kMinSlope = 0.0044;  // tan(0.25 degree)

struct Family {
  ShearedRows rows;
  std::vector<LineBand> bands;
};

std::vector<Family> FindFamilies(const LinePlane& plane, const std::vector<double>& slopes,
                                 const GridLineRules& rules) {
  std::vector<Family> families;
  for (double slope : slopes) {
    Family family{ShearedRows(plane, slope), {}};
    family.bands = SearchLineBands(plane, family.rows, rules);
    families.push_back(std::move(family));
  }
  return families;
}

void MarkFamilies(LinePlane& plane, const std::vector<Family>& families) {
  for (const Family& family : families)
    for (const LineBand& band : family.bands) MarkLineBand(plane, family.rows, band);
}

// Calls erased(x, y) for the pixels to erase of the families' lines, in the plane's order; some
// come twice.
template <class Erased>
void EraseFamilies(const LinePlane& plane, const std::vector<Family>& families,
                   const GridLineRules& rules, const PlaneColours& colours, Erased&& erased) {
  PlanePixels band;
  for (const Family& family : families) {
    for (const LineBand& line : family.bands) {
      band.clear();
      EraseLineBand(plane, family.rows, line, rules, band, colours);
      for (const auto& p : band) erased(p.first, p.second);
    }
  }
}

// Bit i set when byte i of x is not 0.
uint64_t NonZeroBytes(uint64_t x) {
  const uint64_t low7 = 0x7F7F7F7F7F7F7F7Full;
  const uint64_t high = (((x & low7) + low7) | x) & 0x8080808080808080ull;
  return (high * 0x0002040810204081ull) >> 56;
}

uint64_t Load8(const BYTE* bytes) {
  uint64_t word = 0;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

// The ink of one picture row, eight pixels at a time.
void FillRow(const BYTE* cells, const BYTE* erased, LONG covered, LONG width, BYTE background,
             uint64_t* out) {
  const uint64_t paper = 0x0101010101010101ull * background;
  LONG x = 0;
#if defined(__SSE2__)
  // Sixteen pixels an instruction where the processor has it; a mask must cover the row.
  if (!erased || covered == width) {
    const __m128i paper16 = _mm_set1_epi8(static_cast<char>(background));
    const __m128i zero = _mm_setzero_si128();
    for (; x + 64 <= width; x += 64) {
      // Paper or erased, in two halves of 32 bits: a 32-bit build then shifts no 64-bit words.
      uint32_t off[2] = {0, 0};
      for (int k = 0; k < 4; ++k) {
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cells + x + 16 * k));
        uint32_t sixteen = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(c, paper16)));
        if (erased) {
          const __m128i e = _mm_loadu_si128(reinterpret_cast<const __m128i*>(erased + x + 16 * k));
          sixteen |= 0xFFFFu ^ static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(e, zero)));
        }
        off[k / 2] |= sixteen << (16 * (k % 2));
      }
      out[x >> 6] = ~(static_cast<uint64_t>(off[1]) << 32 | off[0]);
    }
  }
#endif
  for (; x + 8 <= width; x += 8) {
    uint64_t ink = NonZeroBytes(Load8(cells + x) ^ paper);
    if (erased && x + 8 <= covered) ink &= ~NonZeroBytes(Load8(erased + x));
    out[x >> 6] |= ink << (x & 63);
  }
  for (; x < width; ++x) {
    const bool ink = cells[x] != background && !(erased && x < covered && erased[x]);
    out[x >> 6] |= static_cast<uint64_t>(ink) << (x & 63);
  }
  // A mask narrower than the row: the few pixels it covers in the last whole words.
  if (erased && covered < width)
    for (LONG e = std::max<LONG>(0, covered - 8); e < covered; ++e)
      if (erased[e]) out[e >> 6] &= ~(uint64_t{1} << (e & 63));
}

// The picture's ink, a row of the plane a row of the map, its ink along the sheared rows of
// the transpose counted as it is filled.
void FillInk(const CColorMap& map, const CMaskMap& mask, LinePlane& rows, TwinInk& twinInk) {
  const LONG covered = std::min<LONG>(map.Width(), static_cast<LONG>(mask.m_colCount));
  for (LONG y0 = 0; y0 < map.Height(); y0 += kTransposedStrip) {
    const LONG y1 = static_cast<LONG>(std::min<int64_t>(map.Height(), y0 + kTransposedStrip));
    for (LONG y = y0; y < y1; ++y)
      FillRow(map.Row(y), covered > 0 ? mask.ErasedRowOrNull(y, 0, covered - 1) : nullptr, covered,
              map.Width(), map.m_background, rows.InkRow(y));
    // While the strip is still in the cache.
    twinInk.Add(rows, y0, y1);
  }
}

// How far across a line its erase reads the ink beside it, at most (a tick mark's length and
// the row beyond; the stroke of a curve beside it; a curve's run along a crossing line, from
// the band's far edge), with room to spare.
int64_t ReachAcross(const GridLineRules& rules) {
  return std::max<int64_t>({16, 2 * (rules.maxTickLength + 2), 2 * (rules.wholeBeside + 2),
                            2 * (rules.profileNear + 2),
                            rules.crossingReach + rules.maxThickness + 2});
}

// The columns' families, searched in their plane, the twin of `rows`, which gets its ink from
// `rows` only near the sheared rows that may hold a line: they and the ink an erase reads
// beside them.
void SearchColumns(const LinePlane& rows, LinePlane& columns, std::vector<Family>& families,
                   const TwinInk& twinInk, const GridLineRules& rules) {
  std::vector<std::vector<int64_t>> searched;
  std::vector<int32_t> starts(static_cast<size_t>(columns.height) + 1, 0);
  const int64_t reach = ReachAcross(rules);
  for (size_t i = 0; i < families.size(); ++i) {
    const ShearedRows& sheared = families[i].rows;
    searched.push_back(RowsToSearch(columns.width, twinInk.Ink(i), rules));
    int64_t low = 0, high = 0;
    for (const ShearedRows::Piece& piece : sheared.Pieces())
      low = std::min(low, piece.shift), high = std::max(high, piece.shift);
    for (int64_t r : searched.back()) {
      const int64_t v = r + sheared.FirstRow();
      const int64_t from = std::max<int64_t>(0, v + low - reach);
      const int64_t to = std::min<int64_t>(columns.height - 1, v + high + reach);
      if (from > to) continue;
      ++starts[static_cast<size_t>(from)];
      --starts[static_cast<size_t>(to) + 1];
    }
  }
  std::vector<uint8_t> wanted(static_cast<size_t>(columns.height), 0);
  int32_t open = 0;
  for (size_t x = 0; x < wanted.size(); ++x) wanted[x] = (open += starts[x]) > 0;
  TransposeWantedRows(rows, columns, wanted);
  for (size_t i = 0; i < families.size(); ++i)
    families[i].bands = SearchLineBands(columns, families[i].rows, searched[i], rules);
}

// The marked pixels, row by row from the top; at most `most` of them.
std::vector<POINT> MarkedPixels(const PlaneWords& marks, int64_t width, int64_t height,
                                size_t most) {
  const size_t words = static_cast<size_t>((width + 63) / 64);
  std::vector<POINT> found;
  found.reserve(most);
  const uint64_t* word = marks.Data();
  for (LONG y = 0; y < static_cast<LONG>(height); ++y) {
    for (size_t w = 0; w < words; ++w, ++word) {
      for (uint64_t left = *word; left; left &= left - 1)
        found.push_back(POINT{static_cast<LONG>(64 * w) + LowestBit(left), y});
    }
  }
  return found;
}

std::vector<POINT> FindInPlanes(const CColorMap& map, const CMaskMap& mask,
                                const std::vector<LineDirection>& directions,
                                const GridLineRules& rules, const RGBQUAD* colors, int colorCount) {
  // Columns are searched as the rows of the transposed plane.
  LinePlane rows(map.Width(), map.Height());
  LinePlane columns = rows.EmptyTwin();
  std::vector<Family> down;
  std::vector<const ShearedRows*> downRows;
  for (double slope : GridLineSlopes(directions, true))
    down.push_back(Family{ShearedRows(columns, slope), {}});
  for (const Family& family : down) downRows.push_back(&family.rows);
  TwinInk twinInk(columns, downRows);
  FillInk(map, mask, rows, twinInk);
  const std::vector<Family> across = FindFamilies(rows, GridLineSlopes(directions, false), rules);
  SearchColumns(rows, columns, down, twinInk, rules);
  // Each side must know the other's lines before it tells curves from lines.
  MarkFamilies(rows, across);
  MarkFamilies(columns, down);
  // A bit a pixel in the picture's order, so that the pixels come out sorted and once each:
  // the rows' ink words hold them once the rows are done with.
  const PlaneColours colours{&map, colors, colorCount, false};
  PlaneColours transposed = colours;
  transposed.transposed = true;
  std::vector<POINT> acrossErased;
  EraseFamilies(rows, across, rules, colours, [&](int64_t x, int64_t y) {
    acrossErased.push_back(POINT{static_cast<LONG>(x), static_cast<LONG>(y)});
  });
  const int64_t words = rows.words;
  PlaneWords marks = rows.TakeInk();
  marks.Clear();
  auto mark = [&](int64_t x, int64_t y) {
    marks.SetBit(static_cast<size_t>(y) * static_cast<size_t>(words) + static_cast<size_t>(x >> 6),
                 static_cast<unsigned>(x & 63));
  };
  for (const POINT& p : acrossErased) mark(p.x, p.y);
  size_t marked = acrossErased.size();
  EraseFamilies(columns, down, rules, transposed, [&](int64_t y, int64_t x) {
    mark(x, y);
    ++marked;
  });
  return MarkedPixels(marks, map.Width(), map.Height(), marked);
}

}  // namespace

std::vector<double> GridLineSlopes(const std::vector<LineDirection>& directions, bool columns) {
  std::vector<double> slopes{0.0};
  for (const LineDirection& d : directions) {
    const double along = columns ? d.dy : d.dx;
    const double across = columns ? d.dx : d.dy;
    if (std::fabs(along) < std::fabs(across) || along == 0) continue;
    const double slope = across / along;
    if (std::fabs(slope) < kMinSlope || std::fabs(slope) > kMaxSlope) continue;
    bool known = false;
    for (double s : slopes) known = known || std::fabs(s - slope) < kMinSlope;
    if (!known) slopes.push_back(slope);
  }
  return slopes;
}

std::vector<POINT> FindGridLines(const CColorMap& map, const CMaskMap& mask,
                                 const std::vector<LineDirection>& directions, BOOL* outOfMemory,
                                 const GridLineRules& rules, const RGBQUAD* colors,
                                 int colorCount) {
  if (outOfMemory) *outOfMemory = FALSE;
  if (!map.IsAllocated() || map.Width() <= 0 || map.Height() <= 0) return {};
  const uint64_t pixels = static_cast<uint64_t>(map.Width()) * static_cast<uint64_t>(map.Height());
  try {
    // The ink in both orders, room for the lines in both and a copy of the rows to search.
    if (pixels * 5 / 8 > CColorMap::SizeLimit()) throw std::bad_alloc();
    return FindInPlanes(map, mask, directions, rules, colors, colorCount);
  } catch (const std::bad_alloc&) {
    if (outOfMemory) *outOfMemory = TRUE;
    return {};
  }
}
