#pragma once
// Where the test programs find the deliverables: beside themselves, in the build's bin folder.
#include <string>

std::string ExecutableFolder();
std::string BesideExecutable(const char* fileName);
// A folder given as a Unix path by the test run (Wine's drive Z: is the Unix root).
std::string WindowsPathFromEnvironment(const char* variable);
