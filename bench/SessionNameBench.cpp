// Prints how long a session whose first data set bears a name of 8, 16, 32 and 64 MB takes to
// open. Reading a string grows its buffer as the bytes arrive, so a linear read shows the time
// per MB staying flat as the name doubles.
#include <chrono>
#include <cstdio>
#include <string>

#include "bench/BenchSize.h"
#include "platform/classlib/CString.h"
#include "platform/classlib/ConsoleUserInterface.h"
#include "vellor/document/CMarqDoc.h"

namespace {

const int kRounds = BenchSize(3, 1);
// A tiny run counts in KB instead of MB.
const int kUnit = BenchSize(1024 * 1024, 1024);
const char* const kUnitName = kUnit == 1024 ? "KB" : "MB";

// The best of a few opens, in seconds; negative when the session did not open.
double BestOpen(const std::string& path) {
  double best = 1e300;
  for (int round = 0; round < kRounds; ++round) {
    CMarqDoc doc;
    const auto start = std::chrono::steady_clock::now();
    const BOOL opened = doc.OnOpenDocument(path.c_str());
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    // Sets take the names of their places when read; the long one must have been read whole
    // to reach the second set.
    if (!opened || doc.m_dataSets.GetCount() != 2) return -1.0;
    if (elapsed.count() < best) best = elapsed.count();
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  ConsoleUserInterface userInterface;
  InstallUserInterface(&userInterface);
  const std::string folder = argc > 1 ? argv[1] : ".";
  const std::string path = folder + "/session_name_bench.vlr";
  double firstPerUnit = 0.0;
  for (int size : {8, 16, 32, 64}) {
    const int length = size * kUnit;
    {
      CMarqDoc doc;
      doc.GetCurrentSet()->m_name = CString('n', length);
      doc.OnNewDataSet();  // the current set keeps a short name
      if (!doc.OnSaveDocument(path.c_str())) {
        std::printf("could not write %s\n", path.c_str());
        return 1;
      }
    }
    const double seconds = BestOpen(path);
    if (seconds < 0) {
      std::printf("the session with a name of %d bytes did not open\n", length);
      return 1;
    }
    const double perUnit = seconds / size;
    if (firstPerUnit == 0.0) firstPerUnit = perUnit;
    std::printf("name of %2d %s: open %8.1f ms   %6.2f ms per %s   x%.2f the rate at 8\n", size,
                kUnitName, seconds * 1e3, perUnit * 1e3, kUnitName, perUnit / firstPerUnit);
  }
  std::remove(path.c_str());
  return 0;
}
