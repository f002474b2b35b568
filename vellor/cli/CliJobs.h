#pragma once
// Many pictures in one run of vellor-cli. A script (one command per line) falls into jobs, one
// starting at each picture, open or new; a list of jobs holds one whole command line per line.
// A failed job is reported with its line and the run goes on with the next.
#include <cstdio>
#include <string>
#include <vector>

#include "vellor/cli/CliCommand.h"

struct CliJob {
  std::vector<CliCommand> commands;
  std::vector<int> lines;  // the line of each command
  int line = 0;            // where the job starts
  std::string error;       // a job line that could not be read
};

struct CliJobs {
  std::vector<CliJob> jobs;
  // A list of jobs runs each in a fresh session; a script's jobs share one, as its commands
  // always have (the mode and ink rule carry on).
  bool separateSessions = false;
};

// Reads the text of -f FILE. False with error set (and nothing to run) for a script with a
// malformed line; in a list of jobs a malformed line fails that job only.
bool ParseCliJobs(const std::string& text, CliJobs& jobs, std::string& error);

// Runs the jobs, printing to out; returns the exit status: 0, 1 when a job failed, 2 when a job
// line was malformed.
int RunCliJobs(const CliJobs& jobs, std::FILE* out);
