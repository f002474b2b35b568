// Keeps one program alive for the whole test run, so that Wine's own processes stay up between
// the test programs: each then starts in milliseconds, and none of Wine's processes is started
// by a test program, whose output pipe it would otherwise hold open.
#include <windows.h>

int main() {
  ::Sleep(INFINITE);
  return 0;
}
