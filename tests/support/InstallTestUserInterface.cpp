// Linked into a host test program: the scriptable user interface answers from its start.
#include "tests/support/TestUserInterface.h"

namespace {

struct Installer {
  Installer() { InstallUserInterface(&TestUserInterface::Instance()); }
};

Installer g_installer;

}  // namespace
