#include "vellor/raster/PictureToDib.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "vellor/raster/Dib.h"

namespace {

constexpr uint32_t kNoColor = 0xFFFFFFFFu;

uint32_t PackColor(const uint8_t* rgb) {
  return (static_cast<uint32_t>(rgb[0]) << 16) | (static_cast<uint32_t>(rgb[1]) << 8) | rgb[2];
}

RGBQUAD Quad(uint32_t color) {
  RGBQUAD quad{};
  quad.rgbRed = static_cast<BYTE>(color >> 16);
  quad.rgbGreen = static_cast<BYTE>(color >> 8);
  quad.rgbBlue = static_cast<BYTE>(color);
  return quad;
}

// A block holding an 8-bit bottom-up DIB of the picture's size with `colors` entries; the
// colour table and the pixel rows are filled by the caller.
struct DibBlock {
  HGLOBAL handle = nullptr;
  BYTE* bytes = nullptr;
  uint32_t stride = 0;
  size_t bitsOffset = 0;

  bool Allocate(uint32_t width, uint32_t height, const std::vector<uint32_t>& colors) {
    stride = DibRowStride(static_cast<LONG>(width), 8);
    const uint64_t size =
        kInfoHeaderSize + 4ull * colors.size() + static_cast<uint64_t>(stride) * height;
    if (stride == 0 || size > 0x7FFFFFFFu) return false;
    // Every byte is written below or by the caller: zeroing the rows first would only cost.
    handle = GlobalAlloc(GMEM_MOVEABLE, static_cast<SIZE_T>(size));
    if (!handle) return false;
    bytes = static_cast<BYTE*>(GlobalLock(handle));
    if (!bytes) {
      GlobalFree(handle);
      handle = nullptr;
      return false;
    }
    BITMAPINFOHEADER header{};
    header.biSize = kInfoHeaderSize;
    header.biWidth = static_cast<LONG>(width);
    header.biHeight = static_cast<LONG>(height);
    header.biPlanes = 1;
    header.biBitCount = 8;
    header.biCompression = BI_RGB;
    header.biSizeImage = static_cast<DWORD>(static_cast<uint64_t>(stride) * height);
    header.biClrUsed = static_cast<DWORD>(colors.size());
    std::memcpy(bytes, &header, sizeof header);
    bitsOffset = kInfoHeaderSize + 4 * colors.size();
    for (uint32_t y = 0; y < height && stride > width; ++y)
      std::memset(bytes + bitsOffset + static_cast<size_t>(y) * stride + width, 0, stride - width);
    for (size_t i = 0; i < colors.size(); ++i) {
      const RGBQUAD quad = Quad(colors[i]);
      std::memcpy(bytes + kInfoHeaderSize + 4 * i, &quad, sizeof quad);
    }
    return true;
  }
  // The colour table once the pixels are known, in less room than was made for it: the rows
  // move up to follow it and the block shrinks to fit.
  void ShrinkColorTable(const std::vector<uint32_t>& colors, uint32_t height) {
    const size_t newOffset = kInfoHeaderSize + 4 * colors.size();
    const size_t rows = static_cast<size_t>(stride) * height;
    std::memmove(bytes + newOffset, bytes + bitsOffset, rows);
    for (size_t i = 0; i < colors.size(); ++i) {
      const RGBQUAD quad = Quad(colors[i]);
      std::memcpy(bytes + kInfoHeaderSize + 4 * i, &quad, sizeof quad);
    }
    const DWORD used = static_cast<DWORD>(colors.size());
    std::memcpy(bytes + 32, &used, sizeof used);
    bitsOffset = newOffset;
    GlobalUnlock(handle);
    if (HGLOBAL smaller = GlobalReAlloc(handle, newOffset + rows, GMEM_MOVEABLE)) handle = smaller;
    bytes = static_cast<BYTE*>(GlobalLock(handle));
  }
  BYTE* PixelRow(uint32_t y, uint32_t height) {
    return bytes + bitsOffset + static_cast<size_t>(height - 1 - y) * stride;
  }
  HGLOBAL Release() {
    GlobalUnlock(handle);
    return handle;
  }
};

// --- Exact colours ---

// Open addressing over 512 slots: room for 256 colours at half load.
class SmallColorSet {
 public:
  SmallColorSet() { m_keys.fill(kNoColor); }
  // The slot of `color`, adding it; -1 once more than 256 colours were seen.
  int Add(uint32_t color) {
    uint32_t slot = Hash(color);
    while (m_keys[slot] != kNoColor) {
      if (m_keys[slot] == color) return static_cast<int>(slot);
      slot = (slot + 1) & (kSlots - 1);
    }
    if (m_size == 256) return -1;
    m_keys[slot] = color;
    ++m_size;
    return static_cast<int>(slot);
  }
  int Find(uint32_t color) const {
    uint32_t slot = Hash(color);
    while (m_keys[slot] != color) slot = (slot + 1) & (kSlots - 1);
    return static_cast<int>(slot);
  }
  uint32_t Key(int slot) const { return m_keys[slot]; }
  static constexpr uint32_t kSlots = 512;

 private:
  static uint32_t Hash(uint32_t color) { return (color * 2654435761u) >> 23; }
  std::array<uint32_t, kSlots> m_keys;
  uint32_t m_size = 0;
};

HGLOBAL ExactPaletteDib(const DecodedPicture& picture, bool& tooManyColors) {
  tooManyColors = false;
  SmallColorSet set;
  std::vector<uint64_t> counts(SmallColorSet::kSlots, 0);
  const uint64_t pixels = static_cast<uint64_t>(picture.width) * picture.height;
  const uint8_t* rgb = picture.rgb.get();
  uint32_t last = kNoColor;
  int lastSlot = -1;
  for (uint64_t i = 0; i < pixels; ++i, rgb += 3) {
    const uint32_t color = PackColor(rgb);
    if (color != last) {
      lastSlot = set.Add(color);
      if (lastSlot < 0) {
        tooManyColors = true;
        return nullptr;
      }
      last = color;
    }
    ++counts[lastSlot];
  }
  // The most frequent first, equal counts by colour value, so the paper is entry 0.
  std::vector<int> slots;
  for (int slot = 0; slot < static_cast<int>(SmallColorSet::kSlots); ++slot) {
    if (counts[slot]) slots.push_back(slot);
  }
  std::sort(slots.begin(), slots.end(), [&](int a, int b) {
    if (counts[a] != counts[b]) return counts[a] > counts[b];
    return set.Key(a) < set.Key(b);
  });
  std::vector<uint32_t> colors;
  std::vector<BYTE> indexOfSlot(SmallColorSet::kSlots, 0);
  for (size_t i = 0; i < slots.size(); ++i) {
    colors.push_back(set.Key(slots[i]));
    indexOfSlot[slots[i]] = static_cast<BYTE>(i);
  }
  DibBlock dib;
  if (!dib.Allocate(picture.width, picture.height, colors)) return nullptr;
  for (uint32_t y = 0; y < picture.height; ++y) {
    const uint8_t* in = picture.Row(y);
    BYTE* out = dib.PixelRow(y, picture.height);
    last = kNoColor;
    BYTE index = 0;
    for (uint32_t x = 0; x < picture.width; ++x, in += 3) {
      const uint32_t color = PackColor(in);
      if (color != last) {
        index = indexOfSlot[set.Find(color)];
        last = color;
      }
      out[x] = index;
    }
  }
  return dib.Release();
}

// --- Reduction for digitizing ---

// Colours are first counted in cells of 5 bits per channel.
constexpr int kCellBits = 5;
constexpr uint32_t kCells = 1u << (3 * kCellBits);

inline uint32_t CellOf(const uint8_t* rgb) {
  return (static_cast<uint32_t>(rgb[0] >> 3) << 10) | (static_cast<uint32_t>(rgb[1] >> 3) << 5) |
         (rgb[2] >> 3);
}

// The middle colour of a cell.
uint32_t CellCentre(uint32_t cell) {
  return ((cell >> 10) << 3 | 4) << 16 | (((cell >> 5) & 31) << 3 | 4) << 8 |
         ((cell & 31) << 3 | 4);
}

uint32_t MeanColor(uint64_t n, uint64_t r, uint64_t g, uint64_t b) {
  if (n == 0) return 0;
  return static_cast<uint32_t>(((r + n / 2) / n) << 16 | ((g + n / 2) / n) << 8 |
                               ((b + n / 2) / n));
}

// The cell of a grid with `bits` bits per channel holding the fine cell `cell`.
uint32_t CoarseCell(uint32_t cell, int shift, int bits) {
  const uint32_t r = (cell >> 10) >> shift, g = ((cell >> 5) & 31) >> shift,
                 b = (cell & 31) >> shift;
  return r << (2 * bits) | g << bits | b;
}

int SquaredDistance(uint32_t a, uint32_t b) {
  const int dr = static_cast<int>((a >> 16) & 0xFF) - static_cast<int>((b >> 16) & 0xFF);
  const int dg = static_cast<int>((a >> 8) & 0xFF) - static_cast<int>((b >> 8) & 0xFF);
  const int db = static_cast<int>(a & 0xFF) - static_cast<int>(b & 0xFF);
  return dr * dr + dg * dg + db * db;
}

// Pixel count and sums of red, green and blue of each cell.
using CellSums = std::vector<std::array<uint64_t, 4>>;

// The paper: the cell whose 3 x 3 x 3 neighbourhood holds the most pixels (the lowest cell of
// equal ones), and the mean colour of the pixels of that neighbourhood.
uint32_t FindPaper(const CellSums& sums) {
  uint64_t best = 0;
  uint32_t bestColor = 0xFFFFFF;
  const int side = 1 << kCellBits;
  for (uint32_t cell = 0; cell < kCells; ++cell) {
    if (!sums[cell][0]) continue;
    const int r = static_cast<int>(cell >> 10), g = static_cast<int>((cell >> 5) & 31),
              b = static_cast<int>(cell & 31);
    std::array<uint64_t, 4> total = {};
    for (int i = std::max(r - 1, 0); i <= std::min(r + 1, side - 1); ++i)
      for (int j = std::max(g - 1, 0); j <= std::min(g + 1, side - 1); ++j)
        for (int k = std::max(b - 1, 0); k <= std::min(b + 1, side - 1); ++k) {
          const std::array<uint64_t, 4>& sum = sums[static_cast<uint32_t>(i << 10 | j << 5 | k)];
          for (int c = 0; c < 4; ++c) total[c] += sum[c];
        }
    if (total[0] > best) {
      best = total[0];
      bestColor = MeanColor(total[0], total[1], total[2], total[3]);
    }
  }
  return bestColor;
}

// The paper is found on every sixteenth row of a tall picture: it covers most of a plot.
uint32_t PaperRowStep(uint32_t height) { return height >= 1024 ? 16 : 1; }
// An entry of the cell table not decided yet.
constexpr BYTE kUndecided = 0xFF;
constexpr int kMaxEntries = 255;  // paper and ink; 0xFF marks a cell still undecided

// One pass over the pixels with the ink on a grid of `bits` bits per channel: each cell is
// decided when first met (paper, or the ink entry of its grid cell, new ones numbered as they
// come). FALSE when the ink needs more entries than there are.
bool MapPixels(const DecodedPicture& picture, uint32_t paper, int bits, DibBlock& dib,
               std::vector<uint32_t>& colors) {
  const int shift = kCellBits - bits;
  std::vector<BYTE> entryOfCell(kCells, kUndecided);
  std::vector<int> entryOfCoarse(1u << (3 * bits), -1);
  std::vector<std::array<uint64_t, 4>> sums(kMaxEntries, std::array<uint64_t, 4>{});
  // Plain pointers: the byte stores below could otherwise alias the tables' own storage.
  BYTE* const table = entryOfCell.data();
  std::array<uint64_t, 4>* const sum = sums.data();
  int entries = 1;
  // Decides a cell met for the first time; FALSE when the ink has no entry left.
  auto decide = [&](uint32_t cell, BYTE& entry) {
    if (SquaredDistance(CellCentre(cell), paper) <= kPaperDistance * kPaperDistance) {
      entry = 0;
    } else {
      int& coarse = entryOfCoarse[CoarseCell(cell, shift, bits)];
      if (coarse < 0) {
        if (entries == kMaxEntries) return false;
        coarse = entries++;
      }
      entry = static_cast<BYTE>(coarse);
    }
    table[cell] = entry;
    return true;
  };
  // One pixel the slow way: a cell not decided yet, or ink, whose colour is summed.
  auto map = [&](uint32_t cell, const uint8_t* in, BYTE& out) {
    BYTE entry = table[cell];
    if (entry == kUndecided && !decide(cell, entry)) return false;
    out = entry;
    if (entry) {
      std::array<uint64_t, 4>& s = sum[entry];
      ++s[0];
      s[1] += in[0];
      s[2] += in[1];
      s[3] += in[2];
    }
    return true;
  };
  for (uint32_t y = 0; y < picture.height; ++y) {
    const uint8_t* in = picture.Row(y);
    BYTE* const out = dib.PixelRow(y, picture.height);
    uint32_t x = 0;
    // Four pixels from three little-endian words; paper, the common case, is written at once.
    for (; x + 4 <= picture.width; x += 4, in += 12) {
      uint32_t w0, w1, w2;
      std::memcpy(&w0, in, 4);
      std::memcpy(&w1, in + 4, 4);
      std::memcpy(&w2, in + 8, 4);
      const uint32_t cells[4] = {
          ((w0 >> 3) & 31) << 10 | ((w0 >> 11) & 31) << 5 | ((w0 >> 19) & 31),
          ((w0 >> 27) & 31) << 10 | ((w1 >> 3) & 31) << 5 | ((w1 >> 11) & 31),
          ((w1 >> 19) & 31) << 10 | ((w1 >> 27) & 31) << 5 | ((w2 >> 3) & 31),
          ((w2 >> 11) & 31) << 10 | ((w2 >> 19) & 31) << 5 | ((w2 >> 27) & 31),
      };
      if ((table[cells[0]] | table[cells[1]] | table[cells[2]] | table[cells[3]]) == 0) {
        std::memset(out + x, 0, 4);
        continue;
      }
      for (int i = 0; i < 4; ++i) {
        if (!map(cells[i], in + 3 * i, out[x + i])) return false;
      }
    }
    for (; x < picture.width; ++x, in += 3) {
      if (!map(CellOf(in), in, out[x])) return false;
    }
  }
  // Each ink entry takes the mean colour of its pixels.
  colors.assign(static_cast<size_t>(entries), paper);
  for (int entry = 1; entry < entries; ++entry)
    colors[entry] = MeanColor(sum[entry][0], sum[entry][1], sum[entry][2], sum[entry][3]);
  return true;
}

HGLOBAL ReducedPaletteDib(const DecodedPicture& picture) {
  // Runs of one cell are summed in registers: most of a plot is paper, and adding each of its
  // pixels to the same counters in memory would wait on them every time.
  CellSums sampled(kCells, std::array<uint64_t, 4>{});
  const uint32_t step = PaperRowStep(picture.height);
  for (uint32_t y = 0; y < picture.height; y += step) {
    const uint8_t* rgb = picture.Row(y);
    uint32_t runCell = CellOf(rgb);
    uint64_t n = 0, r = 0, g = 0, b = 0;
    for (uint32_t x = 0; x < picture.width; ++x, rgb += 3) {
      const uint32_t cell = CellOf(rgb);
      if (cell != runCell) {
        std::array<uint64_t, 4>& sum = sampled[runCell];
        sum[0] += n;
        sum[1] += r;
        sum[2] += g;
        sum[3] += b;
        runCell = cell;
        n = r = g = b = 0;
      }
      ++n;
      r += rgb[0];
      g += rgb[1];
      b += rgb[2];
    }
    std::array<uint64_t, 4>& sum = sampled[runCell];
    sum[0] += n;
    sum[1] += r;
    sum[2] += g;
    sum[3] += b;
  }
  const uint32_t paper = FindPaper(sampled);
  sampled = CellSums();

  // The finest grid whose ink fits; the colour table is written once the pixels are.
  DibBlock dib;
  if (!dib.Allocate(picture.width, picture.height, std::vector<uint32_t>(kMaxEntries, 0)))
    return nullptr;
  std::vector<uint32_t> colors;
  for (int bits = kCellBits; bits >= 2; --bits) {
    if (MapPixels(picture, paper, bits, dib, colors)) break;
  }
  dib.ShrinkColorTable(colors, picture.height);
  return dib.Release();
}

}  // namespace

HGLOBAL PictureToDib(const DecodedPicture& picture) {
  if (!picture.rgb || picture.width == 0 || picture.height == 0) return nullptr;
  if (!picture.lossy) {
    bool tooManyColors = false;
    HGLOBAL dib = ExactPaletteDib(picture, tooManyColors);
    if (!tooManyColors) return dib;
  }
  return ReducedPaletteDib(picture);
}
