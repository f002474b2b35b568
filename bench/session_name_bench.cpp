// Prints how long a session whose first data set bears a name of 8, 16, 32 and 64 MB takes to
// open. Reading a string grows its buffer as the bytes arrive, so a linear read shows the time
// per MB staying flat as the name doubles.
#include <chrono>
#include <cstdio>
#include <string>

#include "platform/classlib/CString.h"
#include "vellor/document/CMarqDoc.h"

namespace {

constexpr int kRounds = 3;

// The best of a few opens, in seconds.
double BestOpen(const std::string& path, int expectedLength) {
  double best = 1e300;
  for (int round = 0; round < kRounds; ++round) {
    CMarqDoc doc;
    const auto start = std::chrono::steady_clock::now();
    const BOOL opened = doc.OnOpenDocument(path.c_str());
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    // Sets take the names of their places when read; the long one must have been read whole
    // to reach the second set.
    if (!opened || doc.m_dataSets.GetCount() != 2) std::printf("the session did not open (%d)\n", expectedLength);
    if (elapsed.count() < best) best = elapsed.count();
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : ".";
  const std::string path = folder + "/session_name_bench.vlr";
  double firstPerMegabyte = 0.0;
  for (int megabytes : {8, 16, 32, 64}) {
    const int length = megabytes * 1024 * 1024;
    {
      CMarqDoc doc;
      doc.GetCurrentSet()->m_name = CString('n', length);
      doc.OnNewDataSet();  // the current set keeps a short name
      if (!doc.OnSaveDocument(path.c_str())) {
        std::printf("could not write %s\n", path.c_str());
        return 1;
      }
    }
    const double seconds = BestOpen(path, length);
    const double perMegabyte = seconds / megabytes;
    if (firstPerMegabyte == 0.0) firstPerMegabyte = perMegabyte;
    std::printf("name of %2d MB: open %8.1f ms   %6.2f ms per MB   x%.2f the 8 MB rate\n", megabytes,
                seconds * 1e3, perMegabyte * 1e3, perMegabyte / firstPerMegabyte);
  }
  std::remove(path.c_str());
  return 0;
}
