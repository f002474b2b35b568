#pragma once
#include "platform/classlib/CString.h"

// What the command line asks for: a new document, or the one file named (options, which
// start with '/' or '-', are passed over).
class CCommandLineInfo {
 public:
  enum ShellCommand { FileNew, FileOpen };

  // One argument, in the order of the command line.
  void ParseParam(const char* argument);

  ShellCommand m_command = FileNew;
  CString m_fileName;
};
