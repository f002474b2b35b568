// A PCX file read by path, as the reader is given it.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "vellor/raster/PcxReader.h"

namespace {
// One file per process, rewritten for every input and removed at exit.
char g_inputPath[64];

void RemoveInput() { std::remove(g_inputPath); }
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::snprintf(g_inputPath, sizeof g_inputPath, "/tmp/pcx_fuzzer-%d.pcx",
                static_cast<int>(::getpid()));
  std::atexit(RemoveInput);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::FILE* file = std::fopen(g_inputPath, "wb");
  if (!file) return 0;
  const bool written = std::fwrite(data, 1, size, file) == size;
  std::fclose(file);
  if (!written) return 0;

  if (HGLOBAL dib = ReadPcxFile(g_inputPath)) GlobalFree(dib);
  return 0;
}
