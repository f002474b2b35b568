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
    const uint64_t size = kInfoHeaderSize + 4ull * colors.size() + static_cast<uint64_t>(stride) * height;
    if (stride == 0 || size > 0x7FFFFFFFu) return false;
    handle = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<SIZE_T>(size));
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
    for (size_t i = 0; i < colors.size(); ++i) {
      const RGBQUAD quad = Quad(colors[i]);
      std::memcpy(bytes + kInfoHeaderSize + 4 * i, &quad, sizeof quad);
    }
    return true;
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
  return (static_cast<uint32_t>(rgb[0] >> 3) << 10) | (static_cast<uint32_t>(rgb[1] >> 3) << 5) | (rgb[2] >> 3);
}

struct CellStats {
  std::vector<uint64_t> count = std::vector<uint64_t>(kCells, 0);
  std::vector<uint64_t> red = std::vector<uint64_t>(kCells, 0);
  std::vector<uint64_t> green = std::vector<uint64_t>(kCells, 0);
  std::vector<uint64_t> blue = std::vector<uint64_t>(kCells, 0);
};

uint32_t MeanColor(uint64_t n, uint64_t r, uint64_t g, uint64_t b) {
  if (n == 0) return 0;
  return static_cast<uint32_t>(((r + n / 2) / n) << 16 | ((g + n / 2) / n) << 8 | ((b + n / 2) / n));
}

// The cell of a grid with `bits` bits per channel holding the fine cell `cell`.
uint32_t CoarseCell(uint32_t cell, int shift, int bits) {
  const uint32_t r = (cell >> 10) >> shift, g = ((cell >> 5) & 31) >> shift, b = (cell & 31) >> shift;
  return r << (2 * bits) | g << bits | b;
}

int SquaredDistance(uint32_t a, uint32_t b) {
  const int dr = static_cast<int>((a >> 16) & 0xFF) - static_cast<int>((b >> 16) & 0xFF);
  const int dg = static_cast<int>((a >> 8) & 0xFF) - static_cast<int>((b >> 8) & 0xFF);
  const int db = static_cast<int>(a & 0xFF) - static_cast<int>(b & 0xFF);
  return dr * dr + dg * dg + db * db;
}

// The paper: the cell whose 3 x 3 x 3 neighbourhood holds the most pixels (the lowest cell of
// equal ones), and the mean colour of that neighbourhood.
uint32_t FindPaper(const CellStats& stats) {
  uint64_t best = 0;
  uint32_t bestColor = 0xFFFFFF;
  const int side = 1 << kCellBits;
  for (uint32_t cell = 0; cell < kCells; ++cell) {
    if (!stats.count[cell]) continue;
    const int r = static_cast<int>(cell >> 10), g = static_cast<int>((cell >> 5) & 31), b = static_cast<int>(cell & 31);
    uint64_t n = 0, sr = 0, sg = 0, sb = 0;
    for (int i = std::max(r - 1, 0); i <= std::min(r + 1, side - 1); ++i)
      for (int j = std::max(g - 1, 0); j <= std::min(g + 1, side - 1); ++j)
        for (int k = std::max(b - 1, 0); k <= std::min(b + 1, side - 1); ++k) {
          const uint32_t neighbour = static_cast<uint32_t>(i << 10 | j << 5 | k);
          n += stats.count[neighbour];
          sr += stats.red[neighbour];
          sg += stats.green[neighbour];
          sb += stats.blue[neighbour];
        }
    if (n > best) {
      best = n;
      bestColor = MeanColor(n, sr, sg, sb);
    }
  }
  return bestColor;
}

HGLOBAL ReducedPaletteDib(const DecodedPicture& picture) {
  std::unique_ptr<CellStats> stats(new (std::nothrow) CellStats);
  if (!stats) return nullptr;
  for (uint32_t y = 0; y < picture.height; ++y) {
    const uint8_t* rgb = picture.Row(y);
    for (uint32_t x = 0; x < picture.width; ++x, rgb += 3) {
      const uint32_t cell = CellOf(rgb);
      ++stats->count[cell];
      stats->red[cell] += rgb[0];
      stats->green[cell] += rgb[1];
      stats->blue[cell] += rgb[2];
    }
  }
  const uint32_t paper = FindPaper(*stats);

  // Which cells are paper; the ink goes on the finest grid whose occupied cells fit in 255
  // entries (at 2 bits per channel there are only 64).
  std::vector<bool> isPaper(kCells, false);
  for (uint32_t cell = 0; cell < kCells; ++cell) {
    if (!stats->count[cell]) continue;
    const uint32_t color = MeanColor(stats->count[cell], stats->red[cell], stats->green[cell], stats->blue[cell]);
    isPaper[cell] = SquaredDistance(color, paper) <= kPaperDistance * kPaperDistance;
  }
  int bits = kCellBits;
  std::vector<int> entryOfCoarse;
  for (;; --bits) {
    const int shift = kCellBits - bits;
    entryOfCoarse.assign(1u << (3 * bits), -1);
    for (uint32_t cell = 0; cell < kCells; ++cell) {
      if (stats->count[cell] && !isPaper[cell]) entryOfCoarse[CoarseCell(cell, shift, bits)] = 0;
    }
    int entries = 0;
    for (int& entry : entryOfCoarse) {
      if (entry == 0) entry = ++entries;
    }
    if (entries <= 255 || bits == 2) break;
  }

  // Entry 0 is the paper; each ink entry takes the mean colour of its pixels.
  const int shift = kCellBits - bits;
  std::vector<BYTE> entryOfCell(kCells, 0);
  int entries = 0;
  for (int entry : entryOfCoarse) entries = std::max(entries, entry);
  std::vector<uint64_t> n(entries + 1, 0), r(entries + 1, 0), g(entries + 1, 0), b(entries + 1, 0);
  for (uint32_t cell = 0; cell < kCells; ++cell) {
    if (!stats->count[cell] || isPaper[cell]) continue;
    const int entry = entryOfCoarse[CoarseCell(cell, shift, bits)];
    entryOfCell[cell] = static_cast<BYTE>(entry);
    n[entry] += stats->count[cell];
    r[entry] += stats->red[cell];
    g[entry] += stats->green[cell];
    b[entry] += stats->blue[cell];
  }
  std::vector<uint32_t> colors(1, paper);
  for (int entry = 1; entry <= entries; ++entry) colors.push_back(MeanColor(n[entry], r[entry], g[entry], b[entry]));
  stats.reset();

  DibBlock dib;
  if (!dib.Allocate(picture.width, picture.height, colors)) return nullptr;
  for (uint32_t y = 0; y < picture.height; ++y) {
    const uint8_t* in = picture.Row(y);
    BYTE* out = dib.PixelRow(y, picture.height);
    for (uint32_t x = 0; x < picture.width; ++x, in += 3) out[x] = entryOfCell[CellOf(in)];
  }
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
