// The reading of vellor-cli's -f text, a script or a list of jobs: any bytes, nothing run.
#include <cstddef>
#include <cstdint>
#include <string>

#include "vellor/cli/CliJobs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  CliJobs jobs;
  std::string error;
  if (ParseCliJobs(text, jobs, error)) {
    for (const CliJob& job : jobs.jobs) {
      if (job.commands.size() != job.lines.size()) __builtin_trap();
      if (!job.error.empty() && !job.commands.empty()) __builtin_trap();
    }
  } else if (error.empty()) {
    __builtin_trap();
  }
  return 0;
}
