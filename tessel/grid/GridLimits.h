#pragma once
// The table's capacity. Requests beyond it answer E_OUTOFMEMORY and change nothing, so that a
// hostile column count or a row number near 2^31 never starts a giant allocation.
#include <cstdint>

constexpr int32_t kMaxGridColumns = 65536;
// 2^25 cells of 8 bytes: 256 MiB, about what a 32-bit process can still find in one piece.
constexpr int64_t kMaxGridCells = int64_t{1} << 25;
// The longest text a cell shows or the Text property gives.
constexpr size_t kMaxCellTextLength = 79;
