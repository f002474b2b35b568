// vellor-cli: the digitizer's document driven from the command line or a script.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "platform/classlib/ConsoleUserInterface.h"
#include "vellor/cli/CliCommand.h"
#include "vellor/cli/CliJobs.h"
#include "vellor/cli/CliSession.h"
#include "vellor/resources/ProgramStrings.h"

namespace {

// Exit code when the script file cannot be opened or a command fails; a script that parses returns
// the result of RunCliJobs instead.
constexpr int kFailed = 1;
constexpr int kUsageError = 2;

int UsageError(const std::string& error) {
  std::fprintf(stderr, "vellor-cli: %s\n\n%s", error.c_str(), CliUsage());
  return kUsageError;
}

// Reads the whole script into memory, from standard input when the name is "-". Only a file that
// cannot be opened gives false, so an empty one comes back as empty text.
bool ReadScript(const char* name, std::string& script) {
  std::ostringstream text;
  if (std::strcmp(name, "-") == 0) {
    text << std::cin.rdbuf();
  } else {
    std::ifstream file(name, std::ios::binary);
    if (!file) return false;
    text << file.rdbuf();
  }
  script = text.str();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // Messages go to standard error, and nothing is ever asked.
  ConsoleUserInterface userInterface;
  // The string table is filled before the interface is installed, so it is complete once other
  // code can reach it.
  for (size_t i = 0; i < kProgramStringCount; ++i)
    userInterface.RegisterString(kProgramStrings[i].id, kProgramStrings[i].text);
  InstallUserInterface(&userInterface);

#ifdef _WIN32
  // The same bytes as on every other system: LF line ends, no translation.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
#endif
  std::vector<std::string> words(argv + 1, argv + argc);
  if (words.size() == 1 && (words[0] == "--help" || words[0] == "-h")) {
    std::fputs(CliUsage(), stdout);
    return 0;
  }
  if (words.empty()) return UsageError("no command given");

  std::vector<CliCommand> commands;
  std::string error;
  if (words[0] == "-f") {
    if (words.size() != 2) return UsageError("-f takes one file name");
    std::string script;
    if (!ReadScript(words[1].c_str(), script)) {
      std::fprintf(stderr, "vellor-cli: cannot read %s\n", words[1].c_str());
      return kFailed;
    }
    CliJobs jobs;
    // The whole script is parsed before its first job runs, so a mistake on its last line is
    // reported with nothing done yet.
    if (!ParseCliJobs(script, jobs, error)) return UsageError(error);
    return RunCliJobs(jobs, stdout);
  } else if (!ParseCliArguments(words, commands, error)) {
    return UsageError(error);
  }

  // One session serves all the commands, so each works on the document the earlier ones left. The
  // first failure ends the run and the rest are skipped.
  CliSession session(stdout);
  for (const CliCommand& command : commands) {
    if (!session.Run(command)) {
      std::fflush(stdout);
      return kFailed;
    }
  }
  std::fflush(stdout);
  return 0;
}
