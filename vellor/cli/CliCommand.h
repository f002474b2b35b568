#pragma once
// The commands of vellor-cli, as read from the command line or from a script, checked for their
// syntax before anything runs.
#include <string>
#include <vector>

#include "platform/common/Win32Base.h"
#include "vellor/document/TableOptions.h"

struct CliCommand {
  enum Kind {
    kNew,
    kOpen,
    kSave,
    kPicture,
    kCalibrate,
    kLog,
    kMode,
    kClick,
    kAutoX,
    kMask,
    kUnmask,
    kRegion,
    kNewSet,
    kSet,
    kUndo,
    kExport,
    kPoints,
    kInfo,
    kToPlot,
    kToPixel,
    kInk,
    kWritePicture,
    kDeleteRows,
    kClearSet,
    kSetValue,
    kCopy,
    kTrace,
    kEraseGrid,
    kExportTable,
  };
  enum Mode { kManual, kCentroid, kAutoLine };

  Kind kind = kNew;
  std::string text;       // the words as written, for messages
  std::string path;       // open, save, picture, export, write-picture
  POINT pixels[3] = {};   // calibrate: origin, X limit, Y limit; click; mask: corners
  double values[4] = {};  // calibrate: origin X, origin Y, X limit, Y limit; region: min X,
                          // max X, min Y, max Y; to-pixel: X, Y; auto-x: X
  bool on = false;        // log, region
  char axis = 'x';        // log
  Mode mode = kManual;    // mode
  int setNumber = 0;      // set, from 1
  bool curveInk = false;  // ink
  bool precise = false;   // trace
  std::vector<int> rows;  // delete-rows, from 0
  int column = 0;         // set-value: 0 X, 1 Y
  int row = 0;            // set-value, from 0
  double value = 0.0;     // set-value
  TableOptions table;     // export-table
};

// Reads the commands in `words` (the program's arguments), each taking as many words as it
// needs. False with `error` set for an unknown command or a malformed argument.
bool ParseCliArguments(const std::vector<std::string>& words, std::vector<CliCommand>& commands,
                       std::string& error);

// Reads a script: one command per line, '#' starts a comment, blank lines are skipped. The file
// argument of open, save, picture, export and write-picture is the rest of the line, so it may hold
// blanks.
bool ParseCliScript(const std::string& script, std::vector<CliCommand>& commands,
                    std::string& error);

// The list of commands for --help and for usage errors.
const char* CliUsage();
