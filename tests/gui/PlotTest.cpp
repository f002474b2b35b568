/*
 * Gives each derived test a running program with the plot loaded and its panes found, and ends it
 * without saving. SetUp clears the settings before the start, so earlier runs have no influence,
 * and the probing helpers need the frame it stores.
 */
#include "tests/gui/PlotTest.h"

void PlotTest::SetUp() {
  RemoveProgramSettings();
  m_picture = CopyFixturePlot(m_folderName);
  ASSERT_FALSE(m_picture.empty());
  m_frame = StartUntitled(m_program);
  ASSERT_NE(m_frame, nullptr);
  m_panes = FindPanes(m_frame);
  ASSERT_TRUE(LoadPictureThroughMenu(m_program, m_frame, m_picture));
}

void PlotTest::TearDown() {
  // TearDown runs even after SetUp failed, possibly before a window existed.
  if (!m_frame) return;
  ::PostMessageA(m_frame, WM_SYSCOMMAND, SC_CLOSE, 0);
  if (HWND question = WaitForMessageBox(m_program, 1500)) PressButton(question, IDNO);
  DWORD code = 0;
  m_program.WaitForExit(kStartTimeoutMs, code);
}

WindowReport PlotTest::Probe() {
  WindowReport report;
  std::string error;
  EXPECT_TRUE(ProbeProgramWindows(m_program.ProcessHandle(), m_frame, report, error)) << error;
  return report;
}

bool PlotTest::Enabled(UINT id) {
  const WindowReport report = Probe();
  const ProbedMenuItem* item = report.Item(id);
  return item && item->enabled;
}

std::string PlotTest::Beside(const char* name) const {
  return m_picture.substr(0, m_picture.rfind('\\')) + "\\" + name;
}
