/*
 * Keeps the first argument that is neither empty nor an option; m_command doubles as the mark that
 * a file was found.
 */
#include "platform/classlib/windows/CCommandLineInfo.h"

void CCommandLineInfo::ParseParam(const char* argument) {
  if (!argument || !*argument || argument[0] == '/' || argument[0] == '-') return;
  if (m_command == FileOpen) return;  // the first file counts
  m_command = FileOpen;
  m_fileName = argument;
}
