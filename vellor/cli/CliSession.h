#pragma once
// Runs vellor-cli's commands on one document, as the program's windows would: the document's
// own operations, with the picture view's digitizing mode kept here.
#include <cstdio>
#include <memory>

#include "platform/classlib/CSingleDocTemplate.h"
#include "vellor/analysis/InkRule.h"
#include "vellor/cli/CliCommand.h"

class CMarqDoc;

class CliSession {
 public:
  // Points, info and conversions are printed to `out`.
  explicit CliSession(std::FILE* out);
  ~CliSession();

  // FALSE when the command failed; its messages have been shown.
  bool Run(const CliCommand& command);

 private:
  CMarqDoc& Document() const;
  // The failure of a command that the program's windows would not offer at this moment.
  bool Refuse(const CliCommand& command, const char* why) const;
  // A row the current set does not have.
  bool RefuseRow(const CliCommand& command) const;
  bool Calibrate(const CliCommand& command);
  bool SetLogAxis(const CliCommand& command);
  bool SetMode(const CliCommand& command);
  bool Click(const CliCommand& command);
  bool AutoX(const CliCommand& command);
  bool EditMask(const CliCommand& command);
  bool SetRegion(const CliCommand& command);
  void PrintPoints() const;
  void PrintInfo() const;
  bool WritePicture(const CliCommand& command) const;
  bool ExportTable(const CliCommand& command);

  std::FILE* m_out;
  CSingleDocTemplate m_template;
  CliCommand::Mode m_mode = CliCommand::kManual;
  // A setting of the program, not of the session: it outlives new and open.
  InkRule m_inkRule = InkRule::kAnyColour;
  BOOL m_precise = FALSE;
};
