#pragma once
// Counts read from a file are checked against the bytes that remain in it before anything is
// allocated for them, so that a corrupt count costs no more than the file holds.
#include <cstdint>

class CArchive;

// Throws CArchiveException endOfFile when `count` items of `itemSize` bytes cannot be in the
// rest of the file the loading archive reads.
void CheckCountFits(CArchive& archive, uint64_t count, uint64_t itemSize);
