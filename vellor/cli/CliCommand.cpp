/*
 * Turns command words or a script into a list of checked CliCommand records, without running any
 * of them. A table gives each command's kind and word count; ParseCliArguments uses it to cut the
 * word list into commands, and ReadArguments then checks the words and fills the fields that
 * belong to the kind. ParseCliScript feeds the same parser one line at a time, after removing
 * comments and joining file names that contain blanks. The first failure stops the parse with a
 * message in `error`, and commands read before it stay in the output list.
 */
#include "vellor/cli/CliCommand.h"

#include <cerrno>
#include <cstdint>
#include <cstddef>
#include <cstdlib>
#include <sstream>

#include "platform/common/DecimalParse.h"

namespace {

// The command forms here repeat by hand the word counts of kSyntax and the keywords ReadArguments
// accepts, so a new or changed command has to be edited in all three places.
const char kUsage[] =
    "usage: vellor-cli COMMAND...\n"
    "       vellor-cli -f FILE      (one command per line, '-' for standard input, '#' comments)\n"
    "\n"
    "Coordinates are X,Y with no spaces: pixels PX,PY are whole numbers, values VX,VY numbers.\n"
    "\n"
    "  new                                   File New\n"
    "  open FILE                             File Open of a session file\n"
    "  save FILE                             File Save As\n"
    "  picture FILE                          Load Bitmap of FILE\n"
    "  calibrate PX,PY VX,VY PX,PY VX PX,PY VY\n"
    "                                        origin pixel and values, X limit pixel and value,\n"
    "                                        Y limit pixel and value, then Plot Axes Settings OK\n"
    "  log x on|off, log y on|off            the Log Axis boxes of Plot Axes Settings\n"
    "  mode manual|centroid|autoline         the Mode commands\n"
    "  ink any|curve                         Follow Curve Colour off or on: ink is every colour\n"
    "                                        but the paper, or only the clicked curve's colour\n"
    "  trace precise|classic                 Precise Tracing on or off: Auto Line, Centroid and\n"
    "                                        auto-x take the curve's centre between pixels\n"
    "  click PX,PY                           a right click in the current mode\n"
    "  auto-x X                              Restrict X's Auto at the X value X\n"
    "  mask PX,PY PX,PY                      erase the pixels x0 <= x < x1, y0 <= y < y1\n"
    "  unmask PX,PY PX,PY                    take those pixels out of the erase mask\n"
    "  region MINX MAXX MINY MAXY on         Region of Interest, Restrict Digitizing on\n"
    "  region off                            Region of Interest, Restrict Digitizing off\n"
    "  new-set                               New Data Set\n"
    "  set N                                 make data set N (from 1) current\n"
    "  undo                                  Edit Undo\n"
    "  export FILE                           Export Data to FILE\n"
    "  points                                SET, INDEX, PX, PY, X, Y of every point\n"
    "  info                                  picture, mask, sets and modified flag\n"
    "  to-plot PX,PY                         the plot values of a pixel\n"
    "  to-pixel X,Y                          the pixel of plot values\n"
    "  write-picture FILE                    the picture as the program holds it, as a BMP file\n"
    "  delete-rows ROW[,ROW...]              Edit Data: delete those rows (from 0) of the current\n"
    "                                        set, then OK\n"
    "  clear-set                             Edit Data: Clear All, then OK\n"
    "  set-value COL,ROW VALUE               Edit Data: cell COL (0 X, 1 Y), ROW (from 0; the row\n"
    "                                        below the last adds a point) becomes VALUE, then OK\n"
    "  copy                                  Edit Data's Copy text of the current set\n"
    "  erase-grid                            Erase Grid Lines: frame, axes, grid lines and ticks\n"
    "                                        into the erase mask\n"
    "  export-table FILE [csv|tsv] [header on|off] [numbers exact|g] [layout sets|function]\n"
    "      [at union|set N|step FROM TO STEP|count FROM TO N] [interpolate linear|monotone]\n"
    "      [outside empty|clamp] [sort on|off] [eol crlf|lf]\n"
    "                                        Export Table to FILE (no blanks in its name)\n"
    "\n"
    "Messages go to standard error. A command that fails ends the run with status 1; an unknown\n"
    "command or a malformed argument gives status 2.\n";

// What the parser must know of a command before it looks at the arguments. pathArgument matters
// only to scripts, where the file name may contain blanks; in a word list the name is one word
// already.
struct Syntax {
  const char* name;
  CliCommand::Kind kind;
  int arguments;  // -1: decided by the command's own rule
  bool pathArgument;
};

// The counts are what makes the args[...] indexing in ReadArguments valid: a count lowered here
// without changing the matching case would read past the end of the vector. export-table keeps
// pathArgument false because options follow its file name, so the rest of the line can't all be
// the name.
const Syntax kSyntax[] = {
    {"new", CliCommand::kNew, 0, false},
    {"open", CliCommand::kOpen, 1, true},
    {"save", CliCommand::kSave, 1, true},
    {"picture", CliCommand::kPicture, 1, true},
    {"calibrate", CliCommand::kCalibrate, 6, false},
    {"log", CliCommand::kLog, 2, false},
    {"mode", CliCommand::kMode, 1, false},
    {"click", CliCommand::kClick, 1, false},
    {"auto-x", CliCommand::kAutoX, 1, false},
    {"mask", CliCommand::kMask, 2, false},
    {"unmask", CliCommand::kUnmask, 2, false},
    {"region", CliCommand::kRegion, -1, false},
    {"new-set", CliCommand::kNewSet, 0, false},
    {"set", CliCommand::kSet, 1, false},
    {"undo", CliCommand::kUndo, 0, false},
    {"export", CliCommand::kExport, 1, true},
    {"points", CliCommand::kPoints, 0, false},
    {"info", CliCommand::kInfo, 0, false},
    {"to-plot", CliCommand::kToPlot, 1, false},
    {"to-pixel", CliCommand::kToPixel, 1, false},
    {"ink", CliCommand::kInk, 1, false},
    {"trace", CliCommand::kTrace, 1, false},
    {"write-picture", CliCommand::kWritePicture, 1, true},
    {"delete-rows", CliCommand::kDeleteRows, 1, false},
    {"clear-set", CliCommand::kClearSet, 0, false},
    {"set-value", CliCommand::kSetValue, 2, false},
    {"copy", CliCommand::kCopy, 0, false},
    {"erase-grid", CliCommand::kEraseGrid, 0, false},
    {"export-table", CliCommand::kExportTable, -1, false},
};

// Names match exactly, case included.
const Syntax* FindSyntax(const std::string& name) {
  for (const Syntax& syntax : kSyntax) {
    if (name == syntax.name) return &syntax;
  }
  // ParseCliScript lets a null result pass, since ParseCliArguments looks the name up again and
  // words the error.
  return nullptr;
}

// Reads a whole decimal number that fits 32 bits, with an optional sign and nothing around it.
// `value` is written only on success.
bool ParseInteger(const std::string& text, LONG& value) {
  // Eleven characters are enough for the longest value in range, -2147483648, and few enough that
  // strtoll below can't overflow. Leading zeros count towards the limit.
  if (text.empty() || text.size() > 11) return false;
  size_t i = (text[0] == '+' || text[0] == '-') ? 1 : 0;
  // A sign alone has no digits, and strtoll would read it as 0.
  if (i == text.size()) return false;
  for (size_t j = i; j < text.size(); ++j) {
    if (text[j] < '0' || text[j] > '9') return false;
  }
  const long long read = std::strtoll(text.c_str(), nullptr, 10);
  // Eleven digits can still be too large: 99999999999 fits long long but is refused here.
  if (read < INT32_MIN || read > INT32_MAX) return false;
  value = static_cast<LONG>(read);
  return true;
}

bool ParseNumber(const std::string& text, double& value) {
  // A whole decimal number with nothing around it.
  if (text.empty() || text[0] == ' ' || text[0] == '\t') return false;
  return ParseWholeTextDouble(text.c_str(), value);
}

// Requires exactly one comma. Either half may come out empty, as in "5,", and it is the number
// parsers that then refuse it.
bool SplitPair(const std::string& text, std::string& first, std::string& second) {
  const size_t comma = text.find(',');
  if (comma == std::string::npos || text.find(',', comma + 1) != std::string::npos) return false;
  first = text.substr(0, comma);
  second = text.substr(comma + 1);
  return true;
}

// The halves are read in turn, so when only y is bad, pixel.x has already been overwritten;
// callers give up the command on FALSE.
bool ParsePixel(const std::string& text, POINT& pixel) {
  std::string x;
  std::string y;
  return SplitPair(text, x, y) && ParseInteger(x, pixel.x) && ParseInteger(y, pixel.y);
}

// Whole numbers from 0, separated by commas.
bool ParseRowList(const std::string& text, std::vector<int>& rows) {
  // Each round takes the text up to the next comma, or to the end when there is none. "3,0,3"
  // gives 3, 0, 3: order and duplicates are kept for whoever carries out the deletion.
  size_t start = 0;
  for (;;) {
    const size_t comma = text.find(',', start);
    const std::string item =
        text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    LONG row = 0;
    // ParseInteger refuses an empty item, so "1,,2" and "1," fail, and item[0] is read only when
    // it exists. The plus sign it would accept is ruled out here.
    if (!ParseInteger(item, row) || row < 0 || item[0] == '+') return false;
    rows.push_back(static_cast<int>(row));
    if (comma == std::string::npos) return true;
    start = comma + 1;
  }
}

bool ParseValuePair(const std::string& text, double& x, double& y) {
  std::string first;
  std::string second;
  return SplitPair(text, first, second) && ParseNumber(first, x) && ParseNumber(second, y);
}

// Checks and stores the arguments of one command.
bool ReadArguments(CliCommand& command, const std::vector<std::string>& args, std::string& error) {
  // Returns false so that a case can report and leave in one statement. The message starts with
  // command.text, which therefore has to be set before ReadArguments is called.
  auto bad = [&](const std::string& what) {
    error = command.text + ": " + what;
    return false;
  };
  switch (command.kind) {
    case CliCommand::kOpen:
    case CliCommand::kSave:
    case CliCommand::kPicture:
    case CliCommand::kExport:
    case CliCommand::kWritePicture:
      if (args[0].empty()) return bad("a file name is needed");
      command.path = args[0];
      return true;
    case CliCommand::kCalibrate:
      // Slots are fixed by position: pixels 0, 1, 2 are origin, X limit and Y limit; values 0 and
      // 1 belong to the origin, 2 to the X limit, 3 to the Y limit. "calibrate 50,400 0,0 450,400
      // 10 50,100 5" thus stores values 0, 0, 10, 5.
      if (!ParsePixel(args[0], command.pixels[0])) return bad("the origin pixel must be PX,PY");
      if (!ParseValuePair(args[1], command.values[0], command.values[1]))
        return bad("the origin values must be VX,VY");
      if (!ParsePixel(args[2], command.pixels[1])) return bad("the X limit pixel must be PX,PY");
      if (!ParseNumber(args[3], command.values[2]))
        return bad("the X limit value must be a number");
      if (!ParsePixel(args[4], command.pixels[2])) return bad("the Y limit pixel must be PX,PY");
      if (!ParseNumber(args[5], command.values[3]))
        return bad("the Y limit value must be a number");
      return true;
    case CliCommand::kLog:
      if (args[0] != "x" && args[0] != "y") return bad("the axis must be x or y");
      if (args[1] != "on" && args[1] != "off") return bad("say on or off");
      // The whole word was compared above, so its first letter is the axis.
      command.axis = args[0][0];
      command.on = args[1] == "on";
      return true;
    case CliCommand::kMode:
      if (args[0] == "manual")
        command.mode = CliCommand::kManual;
      else if (args[0] == "centroid")
        command.mode = CliCommand::kCentroid;
      else if (args[0] == "autoline")
        command.mode = CliCommand::kAutoLine;
      else
        return bad("the mode must be manual, centroid or autoline");
      return true;
    case CliCommand::kInk:
      if (args[0] != "any" && args[0] != "curve") return bad("the ink must be any or curve");
      command.curveInk = args[0] == "curve";
      return true;
    case CliCommand::kTrace:
      if (args[0] != "precise" && args[0] != "classic")
        return bad("the tracing must be precise or classic");
      command.precise = args[0] == "precise";
      return true;
    case CliCommand::kClick:
      if (!ParsePixel(args[0], command.pixels[0])) return bad("the pixel must be PX,PY");
      return true;
    case CliCommand::kAutoX:
      if (!ParseNumber(args[0], command.values[0])) return bad("the X value must be a number");
      return true;
    case CliCommand::kMask:
    case CliCommand::kUnmask:
      // The corners are stored as typed; their order is not checked here.
      if (!ParsePixel(args[0], command.pixels[0]) || !ParsePixel(args[1], command.pixels[1]))
        return bad("the corners must be PX,PY PX,PY");
      return true;
    case CliCommand::kRegion:
      // ArgumentCount has already chosen the form: one word for "off", five for the limits and
      // "on".
      if (args.size() == 1) {
        if (args[0] != "off") return bad("say region MINX MAXX MINY MAXY on, or region off");
        command.on = false;
        return true;
      }
      // Stored in the order typed, MINX, MAXX, MINY, MAXY, in values 0 to 3. That a minimum lies
      // below its maximum is not checked here.
      for (int i = 0; i < 4; ++i) {
        if (!ParseNumber(args[static_cast<size_t>(i)], command.values[i]))
          return bad("the limits must be numbers");
      }
      if (args[4] != "on") return bad("say region MINX MAXX MINY MAXY on, or region off");
      command.on = true;
      return true;
    case CliCommand::kSet: {
      LONG number = 0;
      // Set numbers start at 1 in commands. Whether such a set exists can't be known while
      // parsing, so only the lower bound is tested.
      if (!ParseInteger(args[0], number) || number < 1)
        return bad("the set number must be 1 or more");
      command.setNumber = static_cast<int>(number);
      return true;
    }
    case CliCommand::kToPlot:
      if (!ParsePixel(args[0], command.pixels[0])) return bad("the pixel must be PX,PY");
      return true;
    case CliCommand::kToPixel:
      if (!ParseValuePair(args[0], command.values[0], command.values[1]))
        return bad("the values must be X,Y");
      return true;
    case CliCommand::kDeleteRows:
      if (!ParseRowList(args[0], command.rows))
        return bad("the rows must be whole numbers from 0, as ROW,ROW");
      return true;
    case CliCommand::kExportTable: {
      if (args[0].empty()) return bad("a file name is needed");
      command.path = args[0];
      std::string why;
      // The words after the file name go to the table option parser, whose own explanation becomes
      // the message. An empty option list is passed on as well.
      if (!ParseTableOptionWords(std::vector<std::string>(args.begin() + 1, args.end()),
                                 command.table, why))
        return bad(why);
      return true;
    }
    case CliCommand::kSetValue: {
      POINT cell = {};
      // The pixel parser is reused for COL,ROW: "1,4" puts column 1 in cell.x and row 4 in cell.y.
      // The row has no upper limit here, as the size of the set is not known.
      if (!ParsePixel(args[0], cell) || cell.x < 0 || cell.x > 1 || cell.y < 0)
        return bad("the cell must be COL,ROW with COL 0 or 1 and ROW from 0");
      if (!ParseNumber(args[1], command.value)) return bad("the value must be a number");
      command.column = static_cast<int>(cell.x);
      command.row = static_cast<int>(cell.y);
      return true;
    }
    // Commands that take no arguments have nothing to check.
    default:
      return true;
  }
}

// Joins up to `count` words with single blanks, stopping at the end of the list. The result serves
// messages, so the original spacing of a script line is not preserved.
std::string Joined(const std::vector<std::string>& words, size_t first, size_t count) {
  std::string text;
  for (size_t i = first; i < first + count && i < words.size(); ++i) {
    if (!text.empty()) text += ' ';
    text += words[i];
  }
  return text;
}

// The number of words after the command's name that belong to it; -1 when there are too few.
int ArgumentCount(const Syntax& syntax, const std::vector<std::string>& words, size_t at) {
  // `at` is the index of an existing word, so the subtraction can't wrap below zero.
  const size_t available = words.size() - at - 1;
  int needed = syntax.arguments;
  // The file name stands at at + 1 and the options start at at + 2. With no word left, the count
  // stays 1, which the last line turns into -1.
  if (needed < 0 && syntax.kind == CliCommand::kExportTable)
    needed = available >= 1 ? 1 + static_cast<int>(CountTableOptionWords(words, at + 2)) : 1;
  // Only region reaches this with a negative count. "region off undo" takes one word and leaves
  // undo as the next command; anything but "off" asks for five.
  if (needed < 0) needed = (available >= 1 && words[at + 1] == "off") ? 1 : 5;
  // Words beyond the needed ones are no error here: the caller takes them as the start of the next
  // command.
  return static_cast<size_t>(needed) <= available ? needed : -1;
}

// Splits at white space and never yields an empty word. Quotes have no special meaning.
std::vector<std::string> SplitWords(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream stream(line);
  std::string word;
  while (stream >> word) words.push_back(word);
  return words;
}

// The carriage return is included so that a file name taken from a script with CRLF line ends
// doesn't keep one.
std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return std::string();
  const size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

}  // namespace

bool ParseCliArguments(const std::vector<std::string>& words, std::vector<CliCommand>& commands,
                       std::string& error) {
  // `at` moves by a command's name plus its arguments. For "new click 10,20 undo" it goes 0, 1, 3,
  // 4, and the loop ends at the size of 4.
  for (size_t at = 0; at < words.size();) {
    const Syntax* syntax = FindSyntax(words[at]);
    // A surplus argument ends up here too: "undo 3" reports 3 as an unknown command.
    if (!syntax) {
      error = "unknown command: " + words[at];
      return false;
    }
    const int count = ArgumentCount(*syntax, words, at);
    CliCommand command;
    command.kind = syntax->kind;
    if (count < 0) {
      error = Joined(words, at, words.size() - at) + ": too few arguments";
      // The message quotes every word left, as the command took in all of them and still fell
      // short.
      return false;
    }
    // Set before ReadArguments, whose messages begin with it; the extra 1 covers the name itself.
    command.text = Joined(words, at, static_cast<size_t>(count) + 1);
    const std::vector<std::string> args(words.begin() + static_cast<std::ptrdiff_t>(at) + 1,
                                        words.begin() + static_cast<std::ptrdiff_t>(at) + 1 +
                                            count);
    // A command is appended only once its arguments have passed, so the list never holds a
    // half-filled one.
    if (!ReadArguments(command, args, error)) return false;
    commands.push_back(command);
    at += static_cast<size_t>(count) + 1;
  }
  return true;
}

bool ParseCliScript(const std::string& script, std::vector<CliCommand>& commands,
                    std::string& error) {
  std::istringstream stream(script);
  std::string line;
  int lineNumber = 0;
  while (std::getline(stream, line)) {
    // Counted before blank and comment lines are skipped, so that messages give the line's place
    // in the script.
    ++lineNumber;
    const size_t comment = line.find('#');
    // The cut comes before the file name is taken, so a name in a script can't contain '#'.
    if (comment != std::string::npos) line.erase(comment);
    std::vector<std::string> words = SplitWords(line);
    if (words.empty()) continue;
    const std::string where = "line " + std::to_string(lineNumber) + ": ";
    const Syntax* syntax = FindSyntax(words[0]);
    if (syntax && syntax->pathArgument) {
      // The file name is the rest of the line.
      const std::string rest = Trimmed(Trimmed(line).substr(words[0].size()));
      // The split words of the name are replaced by the text itself, inner blanks kept: "open my
      // plot.dat" becomes the two words "open" and "my plot.dat". Without a name only the command
      // remains, and the parser reports too few arguments.
      words.resize(1);
      if (!rest.empty()) words.push_back(rest);
    }
    // A separate list for each line lets the number of commands on it be checked before any is
    // passed on.
    std::vector<CliCommand> parsed;
    if (!ParseCliArguments(words, parsed, error)) {
      error = where + error;
      return false;
    }
    // "new undo" parses well as two commands but is refused here, although the same words are
    // accepted by ParseCliArguments.
    if (parsed.size() != 1) {
      error = where + "one command per line";
      return false;
    }
    commands.push_back(parsed[0]);
  }
  return true;
}

// The text has static storage: callers neither free it nor copy it to keep it.
const char* CliUsage() { return kUsage; }
