// "WinPos": the window comes back where it was closed, maximized or not, and a value that is
// not ten numbers is passed over.
#include <gtest/gtest.h>
#include <windows.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/gui/GuiDriver.h"

namespace {

// Splits at commas and keeps the fields as text, so the tests compare exactly what was written. An
// empty value gives an empty list, and an empty field between two commas still counts.
std::vector<std::string> Numbers(const std::string& value) {
  std::vector<std::string> numbers;
  std::stringstream in(value);
  std::string number;
  while (std::getline(in, number, ',')) numbers.push_back(number);
  return numbers;
}

// Tests the condition up to 100 times, 50 ms apart, since a posted system command takes effect
// some time after the call returns.
bool WaitUntil(bool (*condition)(HWND), HWND window) {
  for (int i = 0; i < 100; ++i) {
    if (condition(window)) return true;
    ::Sleep(50);
  }
  return false;
}

bool Zoomed(HWND window) { return ::IsZoomed(window) != FALSE; }
bool NotZoomed(HWND window) { return ::IsZoomed(window) == FALSE; }

RECT WindowRect(HWND window) {
  RECT rect = {};
  ::GetWindowRect(window, &rect);
  return rect;
}

// The last four numbers are left, top, right and bottom, so the window is 740 - 100 = 640 wide and
// 560 - 80 = 480 high.
const char kNormal[] = "0,1,-1,-1,-1,-1,100,80,740,560";

}  // namespace

TEST(Placement, NormalWindowReturnsToItsPlaceAndIsWrittenBackAtClose) {
  RemoveProgramSettings();
  SetProgramSetting("Settings", "WinPos", kNormal);
  ProgramUnderTest program;
  HWND frame = StartUntitled(program);
  ASSERT_NE(frame, nullptr);
  LetProgramSettle(program);
  const RECT rect = WindowRect(frame);
  EXPECT_EQ(rect.left, 100);
  EXPECT_EQ(rect.top, 80);
  EXPECT_EQ(rect.right - rect.left, 640);
  EXPECT_EQ(rect.bottom - rect.top, 480);
  EXPECT_FALSE(::IsZoomed(frame));
  ASSERT_TRUE(CloseProgram(program, frame));

  const std::vector<std::string> saved = Numbers(ProgramSetting("Settings", "WinPos"));
  ASSERT_EQ(saved.size(), 10u) << ProgramSetting("Settings", "WinPos");
  EXPECT_EQ(saved[0], "0");
  EXPECT_EQ(saved[1], "1");
  // The four numbers in the middle are left unchecked; the state and the rectangle are what the
  // test pins down.
  EXPECT_EQ(saved[6] + "," + saved[7] + "," + saved[8] + "," + saved[9], "100,80,740,560");
}

TEST(Placement, MaximizedWindowComesBackMaximizedAndRestoresToItsRectangle) {
  RemoveProgramSettings();
  SetProgramSetting("Settings", "WinPos", kNormal);
  {
    // This scope ends the first program object before the second run starts.
    ProgramUnderTest program;
    HWND frame = StartUntitled(program);
    ASSERT_NE(frame, nullptr);
    ::PostMessageA(frame, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    // Closing must wait until the window is really maximized, or the normal state could be saved
    // instead.
    ASSERT_TRUE(WaitUntil(&Zoomed, frame));
    ASSERT_TRUE(CloseProgram(program, frame));
  }
  const std::vector<std::string> saved = Numbers(ProgramSetting("Settings", "WinPos"));
  ASSERT_EQ(saved.size(), 10u);
  EXPECT_EQ(saved[0], "2");
  EXPECT_EQ(saved[1], "3");
  // Even when closed maximized, the value holds the normal rectangle; the second run needs it to
  // restore the window to that place.
  EXPECT_EQ(saved[6] + "," + saved[7] + "," + saved[8] + "," + saved[9], "100,80,740,560");

  ProgramUnderTest program;
  HWND frame = StartUntitled(program);
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(WaitUntil(&Zoomed, frame));
  ::PostMessageA(frame, WM_SYSCOMMAND, SC_RESTORE, 0);
  ASSERT_TRUE(WaitUntil(&NotZoomed, frame));
  LetProgramSettle(program);
  const RECT rect = WindowRect(frame);
  EXPECT_EQ(rect.left, 100);
  EXPECT_EQ(rect.top, 80);
  EXPECT_EQ(rect.right, 740);
  EXPECT_EQ(rect.bottom, 560);
  EXPECT_TRUE(CloseProgram(program, frame));
}

TEST(Placement, ValueOfNineNumbersIsIgnored) {
  RemoveProgramSettings();
  SetProgramSetting("Settings", "WinPos", "0,1,-1,-1,-1,-1,300,280,700");
  ProgramUnderTest program;
  HWND frame = StartUntitled(program);
  ASSERT_NE(frame, nullptr);
  LetProgramSettle(program);
  const RECT rect = WindowRect(frame);
  // The default position is not fixed, so the test rejects just the exact pair from the short
  // value. One coordinate may match by chance.
  EXPECT_FALSE(rect.left == 300 && rect.top == 280) << "the short value was used";
  EXPECT_TRUE(::IsWindowVisible(frame));
  EXPECT_TRUE(CloseProgram(program, frame));
}
