// vellor-cli's syntax and its number text.
#include <gtest/gtest.h>

#include <cmath>

#include "vellor/cli/CliCommand.h"
#include "platform/common/ShortestNumberText.h"

namespace {

// Uses EXPECT_TRUE because an ASSERT cannot be used in a function that returns a value. After a
// failure the caller still receives whatever was parsed, so callers check the size before they
// index.
std::vector<CliCommand> Parsed(const std::vector<std::string>& words) {
  std::vector<CliCommand> commands;
  std::string error;
  EXPECT_TRUE(ParseCliArguments(words, commands, error)) << error;
  return commands;
}

// The words carry no separators between commands; the parser has to know how many each one takes.
// "region off" takes one word, while the other region takes four numbers and "on", and the word
// after that starts the next command.
TEST(CliCommand, ArgumentsSplitIntoCommandsByTheirOwnCounts) {
  const std::vector<CliCommand> commands =
      Parsed({"picture", "plot.bmp", "calibrate", "5,45",   "0,-1.5", "75,45",    "7",      "5,5",
              "4e1",     "log",      "y",         "on",     "region", "off",      "region", "0",
              "1",       "-2",       "3.5",       "on",     "mode",   "autoline", "click",  "-3,+4",
              "set",     "2",        "to-pixel",  "1e-3,2", "points"});
  ASSERT_EQ(commands.size(), 10u);
  EXPECT_EQ(commands[0].path, "plot.bmp");
  const CliCommand& calibrate = commands[1];
  EXPECT_EQ(calibrate.kind, CliCommand::kCalibrate);
  EXPECT_EQ(calibrate.pixels[0].x, 5);
  EXPECT_EQ(calibrate.pixels[2].y, 5);
  // The values of calibrate are stored flat in the order typed: "0,-1.5" fills 0 and 1, "7" fills
  // 2 and "4e1" fills 3 as 40. The three pixels are kept apart from them.
  EXPECT_EQ(calibrate.values[1], -1.5);
  EXPECT_EQ(calibrate.values[3], 40.0);
  EXPECT_EQ(commands[2].axis, 'y');
  EXPECT_TRUE(commands[2].on);
  EXPECT_FALSE(commands[3].on);
  // A region's numbers are MINX, MAXX, MINY, MAXY, so index 2 is the lower Y limit. Its leading
  // minus is read as a sign and not as the start of an option.
  EXPECT_EQ(commands[4].values[2], -2.0);
  EXPECT_TRUE(commands[4].on);
  EXPECT_EQ(commands[5].mode, CliCommand::kAutoLine);
  // A pixel coordinate may carry either sign: "-3,+4" gives -3 and 4.
  EXPECT_EQ(commands[6].pixels[0].x, -3);
  EXPECT_EQ(commands[6].pixels[0].y, 4);
  EXPECT_EQ(commands[7].setNumber, 2);
  EXPECT_EQ(commands[8].values[0], 1e-3);
  EXPECT_EQ(commands[9].kind, CliCommand::kPoints);
}

TEST(CliCommand, TraceChoosesThePreciseOrTheClassicTracer) {
  const std::vector<CliCommand> commands = Parsed({"trace", "precise", "trace", "classic"});
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[0].kind, CliCommand::kTrace);
  EXPECT_TRUE(commands[0].precise);
  // Both words give the same kind of command and differ only in this flag.
  EXPECT_FALSE(commands[1].precise);
}

TEST(CliCommand, EditDataCommandsTakeRowsCellsAndValues) {
  const std::vector<CliCommand> commands =
      Parsed({"delete-rows", "3,0,3", "set-value", "1,12", "-2.5e3", "clear-set", "copy"});
  ASSERT_EQ(commands.size(), 4u);
  EXPECT_EQ(commands[0].kind, CliCommand::kDeleteRows);
  // The rows are kept as typed, unsorted and with the repeated 3, so code that deletes them must
  // cope with both.
  EXPECT_EQ(commands[0].rows, (std::vector<int>{3, 0, 3}));
  EXPECT_EQ(commands[1].kind, CliCommand::kSetValue);
  // A cell is written as column, then row: "1,12" is column 1, row 12.
  EXPECT_EQ(commands[1].column, 1);
  EXPECT_EQ(commands[1].row, 12);
  EXPECT_EQ(commands[1].value, -2500.0);
  EXPECT_EQ(commands[2].kind, CliCommand::kClearSet);
  EXPECT_EQ(commands[3].kind, CliCommand::kCopy);
}

TEST(CliCommand, ExportTableTakesTheTableOptionsThatFollowItsFile) {
  // After the file name the parser goes on taking words as long as they are table options. In this
  // list "points" is not one, so it becomes a command of its own, and a further "export-table"
  // ends the options of the one before.
  const std::vector<CliCommand> commands = Parsed({"export-table",
                                                   "a.csv",
                                                   "export-table",
                                                   "b.txt",
                                                   "tsv",
                                                   "layout",
                                                   "function",
                                                   "at",
                                                   "step",
                                                   "0",
                                                   "1",
                                                   "0.5",
                                                   "sort",
                                                   "off",
                                                   "points",
                                                   "export-table",
                                                   "c.csv",
                                                   "at",
                                                   "set",
                                                   "2"});
  ASSERT_EQ(commands.size(), 4u);
  EXPECT_EQ(commands[0].path, "a.csv");
  // Without options the command holds the defaults. Both sides are turned into text, so one
  // comparison covers the options that the text shows.
  EXPECT_EQ(TableOptionText(commands[0].table), TableOptionText(TableOptions()));
  // The text is the command's words joined by single blanks, ending before "points".
  EXPECT_EQ(commands[1].text, "export-table b.txt tsv layout function at step 0 1 0.5 sort off");
  EXPECT_EQ(commands[1].table.fileType, TableOptions::kTsv);
  EXPECT_EQ(commands[1].table.xValues, TableOptions::kSteps);
  EXPECT_EQ(commands[1].table.step, 0.5);
  EXPECT_FALSE(commands[1].table.sort);
  EXPECT_EQ(commands[2].kind, CliCommand::kPoints);
  // Within the options "at set 2" chooses the set that gives the X values; the word "set" does not
  // start a set command here, so the count of commands stays at four.
  EXPECT_EQ(commands[3].table.xSet, 2);

  struct Bad {
    std::vector<std::string> words;
    const char* error;
  };
  // The errors quote the words taken so far, then the option at fault. "at count" needs one value
  // more than the 0 and 1 given, which shows that running out of words in an option is an error
  // and does not fall back to a default.
  const Bad bad[] = {
      {{"export-table"}, "export-table: too few arguments"},
      {{"export-table", "a.csv", "header", "maybe"},
       "export-table a.csv header maybe: header: say on or off"},
      {{"export-table", "a.csv", "at", "count", "0", "1"},
       "export-table a.csv at count 0 1: at: too few values"},
  };
  for (const Bad& b : bad) {
    std::vector<CliCommand> commands;
    std::string error;
    EXPECT_FALSE(ParseCliArguments(b.words, commands, error));
    EXPECT_EQ(error, b.error);
  }
}

TEST(CliCommand, MalformedCommandsAreRefusedWithTheirWords) {
  // Each message repeats the command's words before the reason, except for an unknown command,
  // where the word comes last. The cases also fix how strict the numbers are: 4294967296 is 2 to
  // the power of 32 and would become 0 if cut to 32 bits, so it must be refused, as are
  // hexadecimal text, "nan", a blank inside a pixel and an empty entry in a list of rows.
  const struct {
    std::vector<std::string> words;
    const char* error;
  } cases[] = {
      {{"frobnicate"}, "unknown command: frobnicate"},
      {{"click", "3, 4"}, "click 3, 4: the pixel must be PX,PY"},
      {{"click", "3.5,4"}, "click 3.5,4: the pixel must be PX,PY"},
      {{"click", "1,2,3"}, "click 1,2,3: the pixel must be PX,PY"},
      {{"click", "4294967296,0"}, "click 4294967296,0: the pixel must be PX,PY"},
      {{"auto-x", "0x10"}, "auto-x 0x10: the X value must be a number"},
      {{"auto-x", "nan"}, "auto-x nan: the X value must be a number"},
      {{"log", "z", "on"}, "log z on: the axis must be x or y"},
      {{"mode", "fast"}, "mode fast: the mode must be manual, centroid or autoline"},
      {{"trace", "Precise"}, "trace Precise: the tracing must be precise or classic"},
      {{"trace"}, "trace: too few arguments"},
      {{"set", "0"}, "set 0: the set number must be 1 or more"},
      {{"region", "1", "2", "3", "4", "yes"},
       "region 1 2 3 4 yes: say region MINX MAXX MINY MAXY on, or region off"},
      {{"calibrate", "1,1", "0,0"}, "calibrate 1,1 0,0: too few arguments"},
      {{"open"}, "open: too few arguments"},
      {{"delete-rows", "1,,2"},
       "delete-rows 1,,2: the rows must be whole numbers from 0, as ROW,ROW"},
      {{"delete-rows", "-1"}, "delete-rows -1: the rows must be whole numbers from 0, as ROW,ROW"},
      {{"delete-rows", "2,"}, "delete-rows 2,: the rows must be whole numbers from 0, as ROW,ROW"},
      {{"set-value", "2,0", "1"},
       "set-value 2,0 1: the cell must be COL,ROW with COL 0 or 1 and ROW from 0"},
      {{"set-value", "0,-1", "1"},
       "set-value 0,-1 1: the cell must be COL,ROW with COL 0 or 1 and ROW from 0"},
      {{"set-value", "0,1", "1,5"}, "set-value 0,1 1,5: the value must be a number"},
      {{"set-value", "0,1"}, "set-value 0,1: too few arguments"},
  };
  for (const auto& c : cases) {
    std::vector<CliCommand> commands;
    std::string error;
    EXPECT_FALSE(ParseCliArguments(c.words, commands, error));
    EXPECT_EQ(error, c.error);
  }
}

TEST(CliCommand, ScriptsTakeOneCommandPerLineWithCommentsAndFileNamesWithBlanks) {
  std::vector<CliCommand> commands;
  std::string error;
  // The script mixes both kinds of line end, a comment line, a comment after a command, empty
  // lines and a line of blanks. Only three lines hold commands.
  ASSERT_TRUE(ParseCliScript(
      "# a session\r\n\n  open my plots/a b.vlr  # the old one\nnew-set\n  \nundo\r\n", commands,
      error))
      << error;
  ASSERT_EQ(commands.size(), 3u);
  // The file name runs to the end of the line, blanks included, once the comment and the blanks
  // before it are taken off. No quotes are needed in a script.
  EXPECT_EQ(commands[0].path, "my plots/a b.vlr");
  EXPECT_EQ(commands[1].kind, CliCommand::kNewSet);
  EXPECT_EQ(commands[2].kind, CliCommand::kUndo);

  commands.clear();
  EXPECT_FALSE(ParseCliScript("new\nnew-set undo\n", commands, error));
  EXPECT_EQ(error, "line 2: one command per line");
  EXPECT_FALSE(ParseCliScript("new\n\nclick 1\n", commands, error));
  EXPECT_EQ(error, "line 3: click 1: the pixel must be PX,PY");
}

TEST(CliCommand, NumbersArePrintedInTheShortestTextThatReadsBack) {
  // Some values need more than 15 digits: 0.7000000000000002 would turn into 0.7 if cut there. The
  // table also fixes the form: 1e18 is written with a three-digit exponent, while the 18-digit
  // 123456789012345680 is written out in full.
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.0, "0"},
      {3.5, "3.5"},
      {0.1, "0.1"},
      {-12.25, "-12.25"},
      {1.0 / 3.0, "0.3333333333333333"},
      {0.7000000000000002, "0.7000000000000002"},
      {2.5e10, "2.5e+010"},
      {1e-300, "1e-300"},
      {123456789012345680.0, "123456789012345680"},
      {1e18, "1e+018"},
      {10.0, "10"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ShortestNumberText(c.value), c.text);
    // The text must give back exactly the same double, so this compares without a tolerance.
    EXPECT_EQ(std::strtod(ShortestNumberText(c.value).c_str(), nullptr), c.value);
  }
}

}  // namespace
