/*
 * Tests how ParseCliJobs divides a text into jobs. An ordinary script holds one command per line
 * and is cut into jobs that follow each other in one session; a text in which a line holds a whole
 * command line becomes a list of separate sessions. The two forms also treat errors differently: a
 * bad line makes a script fail as a whole, but in a list it spoils only its own job.
 */
#include "vellor/cli/CliJobs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What is compared of a job: the line it starts on, the line of each of its commands, and its own
// error, empty when it parsed.
struct JobShape {
  int line;
  std::vector<int> commandLines;
  std::string error;
};

void ExpectJobs(const CliJobs& jobs, const std::vector<JobShape>& expected) {
  ASSERT_EQ(jobs.jobs.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(jobs.jobs[i].line, expected[i].line) << "job " << i;
    EXPECT_EQ(jobs.jobs[i].lines, expected[i].commandLines) << "job " << i;
    // The two lists run side by side, with one line number for each command.
    EXPECT_EQ(jobs.jobs[i].commands.size(), jobs.jobs[i].lines.size()) << "job " << i;
    EXPECT_EQ(jobs.jobs[i].error, expected[i].error) << "job " << i;
  }
}

TEST(CliJobs, ScriptFallsIntoJobsAtEachPictureOpenOrNew) {
  CliJobs jobs;
  std::string error;
  ASSERT_TRUE(
      ParseCliJobs("# two plots\nmode centroid\npicture my plots/a b.bmp\n"
                   "click 1,2\r\nexport a.txt\n\nnew\npicture b.bmp  # b\nexport b.txt\n"
                   "open s.vlr\npoints\n",
                   jobs, error))
      << error;
  EXPECT_FALSE(jobs.separateSessions);
  ExpectJobs(jobs, {{2, {2}, ""}, {3, {3, 4, 5}, ""}, {7, {7, 8, 9}, ""}, {10, {10, 11}, ""}});
  EXPECT_EQ(jobs.jobs[1].commands[0].path, "my plots/a b.bmp");
}

TEST(CliJobs, LineWithAWholeCommandLineMakesAListOfJobs) {
  CliJobs jobs;
  std::string error;
  ASSERT_TRUE(
      ParseCliJobs("picture \"my plots/a b.bmp\" mode centroid click 1,2 export a.txt\n"
                   "# a comment\n\ninfo\npicture b.bmp click 1;2\nbogus words\n",
                   jobs, error))
      << error;
  EXPECT_TRUE(jobs.separateSessions);
  ExpectJobs(jobs, {{1, {1, 1, 1, 1}, ""},
                    {4, {4}, ""},
                    {5, {}, "click 1;2: the pixel must be PX,PY"},
                    {6, {}, "unknown command: bogus"}});
  EXPECT_EQ(jobs.jobs[0].commands[0].path, "my plots/a b.bmp");
  EXPECT_EQ(jobs.jobs[0].commands[3].path, "a.txt");
}

// A script keeps its own errors: checked whole before anything runs.
TEST(CliJobs, MalformedScriptRunsNothing) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"new\nexport never.txt\nclick 1;2\n", "line 3: click 1;2: the pixel must be PX,PY"},
      {"picture a.bmp\nfrobnicate\n", "line 2: unknown command: frobnicate"},
  };
  for (const auto& c : cases) {
    CliJobs jobs;
    std::string error;
    EXPECT_FALSE(ParseCliJobs(c.text, jobs, error)) << c.text;
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
