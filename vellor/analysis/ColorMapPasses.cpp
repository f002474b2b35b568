#include "vellor/analysis/ColorMapPasses.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "vellor/analysis/PumpMessages.h"
#include "vellor/raster/Dib.h"

namespace {

// The eight cells of each byte of a monochrome row, most significant bit first.
const std::array<std::array<BYTE, 8>, 256>& MonochromeCells() {
  static const std::array<std::array<BYTE, 8>, 256> table = [] {
    std::array<std::array<BYTE, 8>, 256> cells{};
    for (int value = 0; value < 256; ++value)
      for (int bit = 0; bit < 8; ++bit) cells[value][bit] = (value >> (7 - bit)) & 1;
    return cells;
  }();
  return table;
}

// Each decoder fills all `width` cells from the `size` bytes it has; cells beyond them get 0.
void DecodeMonochrome(const BYTE* src, size_t size, BYTE* cells, size_t width) {
  const auto& table = MonochromeCells();
  const size_t whole = std::min(width / 8, size);
  for (size_t i = 0; i < whole; ++i) std::memcpy(cells + 8 * i, table[src[i]].data(), 8);
  size_t done = whole * 8;
  if (done < width && whole < size) {
    const size_t rest = width - done;  // fewer than 8
    std::memcpy(cells + done, table[src[whole]].data(), rest);
    done = width;
  }
  std::memset(cells + done, 0, width - done);
}

void DecodeFourBit(const BYTE* src, size_t size, BYTE* cells, size_t width) {
  const size_t pairs = std::min(width / 2, size);
  for (size_t i = 0; i < pairs; ++i) {
    cells[2 * i] = src[i] >> 4;
    cells[2 * i + 1] = src[i] & 0x0F;
  }
  size_t done = pairs * 2;
  if (done < width && pairs < size && width % 2 == 1) {
    cells[done] = src[pairs] >> 4;
    ++done;
  }
  std::memset(cells + done, 0, width - done);
}

void DecodeEightBit(const BYTE* src, size_t size, BYTE* cells, size_t width) {
  const size_t copied = std::min(width, size);
  if (copied) std::memcpy(cells, src, copied);
  std::memset(cells + copied, 0, width - copied);
}

WORD BitCountOf(RowFormat format) {
  switch (format) {
    case RowFormat::kMonochrome:
      return 1;
    case RowFormat::kFourBit:
      return 4;
    default:
      return 8;
  }
}

// Progress for row counter n (from the bottom), then the pump when one is due; TRUE when the
// user aborted.
BOOL ReportAndPump(CProgressDlg& progress, int64_t n, LONG height) {
  const int row = static_cast<int>(std::min<int64_t>(n, height));
  progress.SetPercent(MulDiv(row, 100, height));
  return PumpMessagesWhenDue(progress);
}

}  // namespace

BOOL FillColorMapRows(CColorMap& map, RowFormat format, const BYTE* bits, size_t size,
                      CProgressDlg& progress) {
  const LONG width = map.Width();
  const LONG height = map.Height();
  const uint64_t stride = DibRowStride(width, BitCountOf(format));
  for (LONG n = 0; n < height; ++n) {
    const uint64_t start = static_cast<uint64_t>(n) * stride;
    const size_t available =
        start < size ? static_cast<size_t>(std::min<uint64_t>(stride, size - start)) : 0;
    const BYTE* row = available ? bits + start : nullptr;
    BYTE* cells = map.Row(height - 1 - n);
    switch (format) {
      case RowFormat::kMonochrome:
        DecodeMonochrome(row, available, cells, width);
        break;
      case RowFormat::kFourBit:
        DecodeFourBit(row, available, cells, width);
        break;
      case RowFormat::kEightBit:
        DecodeEightBit(row, available, cells, width);
        break;
    }
    if (ReportAndPump(progress, n, height)) return FALSE;
  }
  return TRUE;
}

namespace {

// Writes runs into the map, dropping what falls outside it. A stream writes in scan order
// (rows from the bottom, each left to right: x and n only grow), so the cells it skips are
// those between one write and the next; they are zeroed on the way, and the rest by Finish,
// so that each cell is stored once.
class RunWriter {
 public:
  RunWriter(CColorMap& map, RunLengthFormat format) : m_map(map), m_format(format) {}

  // `count` cells of one colour byte at (x, n); RLE4 alternates its high and low nibble.
  void Encoded(int64_t x, int64_t n, int count, BYTE colour) {
    BYTE* cells = Reach(x, n);
    if (!cells) return;
    const int64_t end = std::min<int64_t>(x + count, m_map.Width());
    if (x >= end) return;
    if (m_format == RunLengthFormat::kRle8) {
      std::memset(cells + x, colour, static_cast<size_t>(end - x));
    } else {
      const BYTE nibbles[2] = {static_cast<BYTE>(colour >> 4), static_cast<BYTE>(colour & 0x0F)};
      for (int64_t c = x; c < end; ++c) cells[c] = nibbles[(c - x) & 1];
    }
    Written(end);
  }

  // `count` cells from `data`, of which `size` bytes are present; cells without data are
  // skipped like the cells of a delta.
  void Absolute(int64_t x, int64_t n, int count, const BYTE* data, size_t size) {
    BYTE* cells = Reach(x, n);
    if (!cells) return;
    const int64_t present = m_format == RunLengthFormat::kRle8 ? static_cast<int64_t>(size)
                                                               : static_cast<int64_t>(size) * 2;
    const int64_t last = std::min<int64_t>(std::min<int64_t>(count, present), m_map.Width() - x);
    if (last <= 0) return;
    for (int64_t i = 0; i < last; ++i) {
      cells[x + i] = m_format == RunLengthFormat::kRle8
                         ? data[i]
                         : static_cast<BYTE>((i & 1) ? data[i / 2] & 0x0F : data[i / 2] >> 4);
    }
    Written(x + last);
  }

  // Zeroes every cell the stream did not reach.
  void Finish() { ZeroTo(m_map.Height(), 0); }

 private:
  // The row of (x, n) with everything before it zeroed; null when the cell is outside the map.
  BYTE* Reach(int64_t x, int64_t n) {
    if (n >= m_map.Height() || x >= m_map.Width()) return nullptr;
    ZeroTo(n, x);
    return m_map.Row(static_cast<LONG>(m_map.Height() - 1 - n));
  }

  void Written(int64_t end) { m_x = std::max(m_x, end); }

  // Zeroes from the frontier (m_n, m_x) up to (n, x) in scan order.
  void ZeroTo(int64_t n, int64_t x) {
    const int64_t width = m_map.Width();
    for (; m_n < n; ++m_n, m_x = 0) {
      if (m_x < width) {
        BYTE* row = m_map.Row(static_cast<LONG>(m_map.Height() - 1 - m_n));
        std::memset(row + m_x, 0, static_cast<size_t>(width - m_x));
      }
    }
    if (m_n < m_map.Height() && x > m_x) {
      BYTE* row = m_map.Row(static_cast<LONG>(m_map.Height() - 1 - m_n));
      std::memset(row + m_x, 0, static_cast<size_t>(std::min(x, width) - m_x));
      m_x = std::min(x, width);
    }
  }

  CColorMap& m_map;
  RunLengthFormat m_format;
  int64_t m_n = 0;  // the first cell not yet stored: row from the bottom, column
  int64_t m_x = 0;
};

}  // namespace

BOOL FillColorMapRuns(CColorMap& map, RunLengthFormat format, const BYTE* bits, size_t size,
                      CProgressDlg& progress) {
  const LONG height = map.Height();
  RunWriter writer(map, format);
  // The position only moves forward in scan order; past the top row nothing more is written.
  int64_t x = 0;
  int64_t n = 0;
  size_t pos = 0;
  while (n < height && size - pos >= 2) {
    const BYTE first = bits[pos];
    const BYTE second = bits[pos + 1];
    pos += 2;
    if (first != 0) {
      writer.Encoded(x, n, first, second);
      x += first;
    } else if (second == 0) {
      x = 0;
      ++n;
    } else if (second == 1) {
      break;
    } else if (second == 2) {
      if (size - pos < 2) break;
      x += bits[pos];
      n += bits[pos + 1];
      pos += 2;
    } else {
      const size_t dataBytes = format == RunLengthFormat::kRle8 ? second : (second + 1u) / 2;
      const size_t present = std::min(dataBytes, size - pos);
      writer.Absolute(x, n, second, bits + pos, present);
      x += second;
      pos += std::min((dataBytes + 1) & ~static_cast<size_t>(1), size - pos);
    }
    if (ReportAndPump(progress, n, height)) return FALSE;
  }
  writer.Finish();
  return TRUE;
}
