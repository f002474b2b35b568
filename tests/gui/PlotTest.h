#pragma once
// The start of most digitizing tests: the program with the fixture plot loaded, waiting for its
// calibration clicks; at the end it is closed without saving.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "tests/gui/DigitizingDriver.h"
#include "tests/support/WindowProbe.h"

class PlotTest : public ::testing::Test {
 protected:
  // `folderName` is the test's own temporary folder, where the plot and its sessions go.
  explicit PlotTest(const char* folderName) : m_folderName(folderName) {}
  void SetUp() override;
  void TearDown() override;

  WindowReport Probe();
  // Whether the menu item of `id` is enabled now.
  bool Enabled(UINT id);
  // A path beside the plot.
  std::string Beside(const char* name) const;

  const char* m_folderName;
  std::string m_picture;
  ProgramUnderTest m_program;
  HWND m_frame = nullptr;
  Panes m_panes;
};
