#include "vellor/cli/CliJobs.h"

#include <memory>
#include <sstream>

#include "vellor/cli/CliSession.h"

namespace {

constexpr int kFailed = 1;
constexpr int kUsageError = 2;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  std::string line;
  while (std::getline(stream, line)) lines.push_back(line);
  return lines;
}

// The words of a job line as the shell would hand them over: blanks separate them, double
// quotes keep a file name with blanks together, '#' outside quotes starts a comment.
std::vector<std::string> JobWords(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false, quoted = false;
  for (char c : line) {
    if (c == '"') {
      quoted = !quoted;
      inWord = true;
    } else if (!quoted && c == '#') {
      break;
    } else if (!quoted && (c == ' ' || c == '\t' || c == '\r')) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(word);
  return words;
}

bool StartsJob(const CliCommand& command) {
  return command.kind == CliCommand::kPicture || command.kind == CliCommand::kOpen ||
         command.kind == CliCommand::kNew;
}

// "new" and the picture after it are one job.
bool OnlyNew(const CliJob& job) {
  for (const CliCommand& command : job.commands)
    if (command.kind != CliCommand::kNew) return false;
  return true;
}

void ReadScriptJobs(const std::vector<std::string>& lines, CliJobs& jobs) {
  for (size_t i = 0; i < lines.size(); ++i) {
    std::vector<CliCommand> parsed;
    std::string unused;
    // The whole script has been read once already, so every line reads.
    if (!ParseCliScript(lines[i], parsed, unused) || parsed.empty()) continue;
    const int line = static_cast<int>(i) + 1;
    if (jobs.jobs.empty() || (StartsJob(parsed[0]) && !OnlyNew(jobs.jobs.back()))) {
      jobs.jobs.emplace_back();
      jobs.jobs.back().line = line;
    }
    jobs.jobs.back().commands.push_back(parsed[0]);
    jobs.jobs.back().lines.push_back(line);
  }
}

// A text is a list of jobs when one of its lines holds a whole command line: more than one
// command in words separated as on the command line.
bool ReadJobList(const std::vector<std::string>& lines, CliJobs& jobs) {
  bool wholeCommandLine = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::vector<std::string> words = JobWords(lines[i]);
    if (words.empty()) continue;
    CliJob job;
    job.line = static_cast<int>(i) + 1;
    if (ParseCliArguments(words, job.commands, job.error)) {
      job.lines.assign(job.commands.size(), job.line);
      wholeCommandLine = wholeCommandLine || job.commands.size() > 1;
    } else {
      job.commands.clear();
    }
    jobs.jobs.push_back(job);
  }
  jobs.separateSessions = true;
  return wholeCommandLine;
}

}  // namespace

bool ParseCliJobs(const std::string& text, CliJobs& jobs, std::string& error) {
  jobs = CliJobs();
  const std::vector<std::string> lines = Lines(text);
  if (ReadJobList(lines, jobs)) return true;
  jobs = CliJobs();
  std::vector<CliCommand> script;
  if (!ParseCliScript(text, script, error)) return false;
  ReadScriptJobs(lines, jobs);
  return true;
}

int RunCliJobs(const CliJobs& jobs, std::FILE* out) {
  int failed = 0;
  int status = 0;
  std::unique_ptr<CliSession> session;
  for (const CliJob& job : jobs.jobs) {
    if (!session || jobs.separateSessions) session = std::make_unique<CliSession>(out);
    if (!job.error.empty()) {
      std::fprintf(stderr, "vellor-cli: line %d: %s\n", job.line, job.error.c_str());
      ++failed;
      status = kUsageError;
      continue;
    }
    int failedLine = 0;
    for (size_t i = 0; i < job.commands.size() && failedLine == 0; ++i) {
      if (!session->Run(job.commands[i])) failedLine = job.lines[i];
    }
    if (failedLine == 0) continue;
    std::fflush(out);
    ++failed;
    if (status == 0) status = kFailed;
    // One job alone keeps the messages of a single run.
    if (jobs.jobs.size() > 1) std::fprintf(stderr, "vellor-cli: line %d: job failed\n", failedLine);
  }
  std::fflush(out);
  if (failed > 0 && jobs.jobs.size() > 1)
    std::fprintf(stderr, "vellor-cli: %d of %d jobs failed\n", failed,
                 static_cast<int>(jobs.jobs.size()));
  return status;
}
