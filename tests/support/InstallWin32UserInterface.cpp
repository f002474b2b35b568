// Linked into a Wine test program: the system's windows answer from its start.
#include "platform/classlib/windows/Win32UserInterface.h"

namespace {

struct Installer {
  Installer() { InstallUserInterface(&m_ui); }
  Win32UserInterface m_ui;
};

Installer g_installer;

}  // namespace
