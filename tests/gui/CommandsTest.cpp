// The menus item by item with their enabled states, the tool bar's buttons and tool tips, and
// the status bar's panes, in a fresh program and with a picture loaded.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/gui/DigitizingDriver.h"
#include "tests/support/Screenshot.h"
#include "tests/support/WindowProbe.h"
#include "vellor/resources/resource.h"

namespace {

// The states: a fresh program; a picture just loaded, the main pane waiting for its calibration
// clicks; the same picture calibrated.
enum State { kFresh, kWithPicture, kCalibrated };

// One menu line with its enabled state in each of the three States. EnabledIn picks the flag that
// applies, so one table serves every state.
struct ExpectedItem {
  UINT id;  // 0: separator
  const char* text;
  bool enabledFresh;
  bool enabledWithPicture;
  bool enabledCalibrated;
};

// Menu 2, popup by popup.
const std::vector<std::vector<ExpectedItem>> kMenu = {
    {{57600, "&New\\tCtrl+N", true, true, true},
     {57601, "&Open...\\tCtrl+O", true, true, true},
     {57603, "&Save\\tCtrl+S", true, true, true},
     {57604, "Save &As...", true, true, true},
     {32770, "&Load Bitmap\\tCtrl+L", true, true, true},
     {0, "", false, false, false},
     {57616, "Recent File", false, false, false},
     {0, "", false, false, false},
     {57665, "E&xit", true, true, true}},
    {{57643, "&Undo\\tCtrl+Z", false, false, false},
     {0, "", false, false, false},
     {57634, "&Copy Bitmap\\tCtrl+C", false, true, true},
     {57637, "&Paste Bitmap\\tCtrl+V", false, false, false},
     {32793, "Copy &Table", false, false, false}},
    {{32778, "&Export Data", false, false, false},
     {32792, "Export &Table...", false, false, false},
     {32785, "&New Data Set", true, true, true},
     {0, "", false, false, false},
     {32768, "&Axis Settings", false, true, true},
     {32769, "Edit &Data", true, true, true},
     {32775, "Restrict &X", false, false, true},
     {32777, "&Region of Interest...", false, false, true},
     {32791, "Erase &Grid Lines", false, true, true}},
    {{32773, "&Manual\\tF3", false, false, true},
     {32772, "&Auto Line\\tF4", false, false, true},
     {32771, "&Centroid\\tF5", false, false, true},
     {0, "", false, false, false},
     {32786, "Follow Curve &Colour", true, true, true},
     {32790, "&Precise Tracing", true, true, true}},
    {{59392, "&Toolbar", true, true, true}, {59393, "&Status Bar", true, true, true}},
    {{57666, "&Index", true, true, true},
     {57668, "&Using Help", true, true, true},
     {0, "", false, false, false},
     {57664, "&About VELLOR...", true, true, true}},
};

// Parallel to kMenu: kPopups[p] is the title of the popup whose items are kMenu[p], so a popup
// added to one must be added to the other at the same place.
const char* const kPopups[] = {"&File", "&Edit", "&Data", "&Mode", "&View", "&Help"};

struct ExpectedButton {
  UINT id;
  const char* tip;
  bool enabledFresh;
  bool enabledWithPicture;
  bool enabledCalibrated;
};

// In the order of the bar, separators included: 20 entries less 4 separators leave the 16 buttons
// that ExpectToolBar counts. The tips are compared letter for letter, "Edit Axies" included.
const ExpectedButton kButtons[] = {
    {57600, "New", true, true, true},
    {57601, "Open Session", true, true, true},
    {57603, "Save", true, true, true},
    {32770, "Load bitmap", true, true, true},
    {0, "", false, false, false},
    {32769, "Edit Data", true, true, true},
    {32768, "Edit Axies", false, true, true},
    {0, "", false, false, false},
    {32773, "Manual", false, false, true},
    {32771, "Centroid", false, false, true},
    {32772, "AutoLine", false, false, true},
    {32777, "Region of Interest", false, false, true},
    {32775, "Restrict X", false, false, true},
    {0, "", false, false, false},
    {57634, "Copy bitmap", false, true, true},
    {57637, "Paste Bitmap", false, false, false},
    {57643, "Undo", false, false, false},
    {0, "", false, false, false},
    {57664, "About", true, true, true},
    {57669, "Help", true, true, true},
};

// For example Manual, with false, false, true, is expected disabled for kFresh and kWithPicture
// and enabled for kCalibrated.
bool EnabledIn(State state, bool fresh, bool withPicture, bool calibrated) {
  return state == kFresh ? fresh : state == kWithPicture ? withPicture : calibrated;
}

// The size checks are ASSERTs because the loops index kMenu and the report side by side. A failed
// ASSERT leaves this function only; the calling test goes on to its next check.
void ExpectMenu(const WindowReport& report, State state) {
  ASSERT_EQ(report.popups.size(), kMenu.size());
  for (size_t p = 0; p < kMenu.size(); ++p) {
    EXPECT_EQ(report.popups[p], kPopups[p]);
    const std::vector<ProbedMenuItem> items = report.ItemsOf(static_cast<int>(p));
    ASSERT_EQ(items.size(), kMenu[p].size()) << kPopups[p];
    for (size_t i = 0; i < items.size(); ++i) {
      const ExpectedItem& expected = kMenu[p][i];
      EXPECT_EQ(items[i].id, expected.id) << kPopups[p] << " item " << i;
      // A separator is compared by its id 0 alone; its text and flags in the table are fillers.
      if (!expected.id) continue;
      EXPECT_EQ(items[i].text, expected.text) << expected.id;
      EXPECT_EQ(items[i].enabled,
                EnabledIn(state, expected.enabledFresh, expected.enabledWithPicture,
                          expected.enabledCalibrated))
          << items[i].text;
    }
  }
  // Both bars are shown: their items are checked.
  EXPECT_TRUE(report.Item(59392) && report.Item(59392)->checked);
  EXPECT_TRUE(report.Item(59393) && report.Item(59393)->checked);
}

void ExpectToolBar(const WindowReport& report, State state) {
  // Must hold before the loop, which uses the report's index on kButtons.
  ASSERT_EQ(report.buttons.size(), sizeof kButtons / sizeof kButtons[0]);
  // Sixteen buttons between the separators, as the program shows them.
  EXPECT_EQ(std::count_if(report.buttons.begin(), report.buttons.end(),
                          [](const ProbedButton& button) { return button.id != 0; }),
            16);
  for (size_t i = 0; i < report.buttons.size(); ++i) {
    const ExpectedButton& expected = kButtons[i];
    EXPECT_EQ(report.buttons[i].id, expected.id) << "item " << i;
    if (!expected.id) continue;
    EXPECT_EQ(report.buttons[i].tip, expected.tip) << expected.id;
    EXPECT_EQ(report.buttons[i].enabled,
              EnabledIn(state, expected.enabledFresh, expected.enabledWithPicture,
                        expected.enabledCalibrated))
        << expected.id;
  }
}

// The lock panes show their text while their key is on, and nothing while it is off.
void ExpectLockPanes(const WindowReport& report) {
  // Pane 0 holds the message, 1 and 2 the coordinates, and 3 to 5 the lock keys in the order of
  // the table below, hence the index 3 + i.
  ASSERT_EQ(report.panes.size(), 6u);
  const struct {
    int key;
    const char* text;
  } locks[] = {{VK_CAPITAL, "CAP"}, {VK_NUMLOCK, "NUM"}, {VK_SCROLL, "SCRL"}};
  for (int i = 0; i < 3; ++i) {
    // The low bit of GetKeyState is the toggle state; the high bit would only say whether the key
    // is held down. The expected text follows the real keyboard, so the test needs no particular
    // lock state to start from.
    const bool on = (::GetKeyState(locks[i].key) & 1) != 0;
    EXPECT_EQ(report.panes[3 + i].text, on ? locks[i].text : "") << locks[i].text;
  }
}

// Presses and releases a key, as the user does.
void TapKey(WORD key) {
  // Press and release go in with one SendInput call, so no other input can fall between them. For
  // a lock key one tap flips the state, and a second tap restores it.
  INPUT input[2] = {};
  input[0].type = input[1].type = INPUT_KEYBOARD;
  input[0].ki.wVk = input[1].ki.wVk = key;
  input[1].ki.dwFlags = KEYEVENTF_KEYUP;
  ::SendInput(2, input, sizeof(INPUT));
}

// Each test gets its own fixture object and so its own program, started without a picture; nothing
// a test loads or calibrates carries over to the next.
class Commands : public ::testing::Test {
 protected:
  void SetUp() override {
    // Before the start, so that settings kept from an earlier run cannot change the states the
    // tables expect.
    RemoveProgramSettings();
    // Paste Bitmap stays disabled while the clipboard holds no picture.
    if (::OpenClipboard(nullptr)) {
      ::EmptyClipboard();
      ::CloseClipboard();
    }
    m_frame = StartUntitled(m_program);
    ASSERT_NE(m_frame, nullptr);
    LetProgramSettle(m_program);
  }
  void TearDown() override {
    // GoogleTest runs TearDown even after a fatal failure in SetUp, when m_frame can still be
    // null.
    if (m_frame) CloseProgram(m_program, m_frame);
  }
  // Returns a snapshot: it does not follow later changes, so tests probe again after each command.
  // If the probe fails, the failure is recorded and the report is returned as it stands.
  WindowReport Probe() {
    WindowReport report;
    std::string error;
    EXPECT_TRUE(ProbeProgramWindows(m_program.ProcessHandle(), m_frame, report, error)) << error;
    return report;
  }

  ProgramUnderTest m_program;
  HWND m_frame = nullptr;
};

}  // namespace

TEST_F(Commands, FreshProgram) {
  const WindowReport report = Probe();
  ExpectMenu(report, kFresh);
  ExpectToolBar(report, kFresh);

  ASSERT_EQ(report.panes.size(), 6u);
  EXPECT_EQ(report.panes[0].text, "For Help, press F1");
  EXPECT_EQ(report.panes[1].text, "X: 0.00000000");
  EXPECT_EQ(report.panes[2].text, "Y: 0.00000000");
  ExpectLockPanes(report);
  // The coordinate panes are as wide as their texts, which differ in their first letter only;
  // the lock panes as wide as theirs.
  const int x = report.panes[1].rightEdge - report.panes[0].rightEdge;
  // A pane's width is its right edge less that of the pane before it: edges at 300 and 400 would
  // make it 100 wide.
  const int y = report.panes[2].rightEdge - report.panes[1].rightEdge;
  const int caps = report.panes[3].rightEdge - report.panes[2].rightEdge;
  const int num = report.panes[4].rightEdge - report.panes[3].rightEdge;
  // The letters X and Y may differ slightly in width, so three pixels are allowed.
  EXPECT_LE(std::abs(x - y), 3);
  EXPECT_GT(x, 2 * caps);
  EXPECT_GT(caps, 0);
  EXPECT_GT(num, 0);
  EXPECT_GT(report.panes[0].rightEdge, x);
}

TEST_F(Commands, LockPanesFollowTheirKeys) {
  // Read before the tap, because the expected text is the opposite of the starting state: on
  // before means an empty pane after.
  const bool wasOn = (::GetKeyState(VK_CAPITAL) & 1) != 0;
  ::SetForegroundWindow(m_frame);
  TapKey(VK_CAPITAL);
  LetProgramSettle(m_program);
  const WindowReport report = Probe();
  TapKey(VK_CAPITAL);  // back as it was
  LetProgramSettle(m_program);
  // Checked only after the second tap, so that a failure here cannot leave Caps Lock switched over
  // for the user or later tests.
  ASSERT_EQ(report.panes.size(), 6u);
  EXPECT_EQ(report.panes[3].text, wasOn ? "" : "CAP");
}

TEST_F(Commands, WithAPictureLoadedAndCalibrated) {
  const std::string picture = WriteTestPicture("vellor-commands");
  ASSERT_TRUE(LoadPictureThroughMenu(m_program, m_frame, picture));
  ExpectMenu(Probe(), kWithPicture);
  ExpectToolBar(Probe(), kWithPicture);
  // F3 to F5 do nothing while the Mode commands are disabled.
  ::PostMessageA(m_frame, WM_COMMAND, MAKEWPARAM(32771, 1), 0);
  LetProgramSettle(m_program);
  EXPECT_FALSE(Probe().Item(32771)->checked);

  // With the overview active the document decides: Restrict X and Region of Interest need a
  // picture only, while the view's Mode commands are disabled.
  const Panes panes = FindPanes(m_frame);
  // The commands are posted, not sent, so the program has to settle before a probe can show their
  // effect.
  PostCommand(m_frame, ID_NEXT_PANE);
  LetProgramSettle(m_program);
  WindowReport overview = Probe();
  // This differs from the kWithPicture column, where both are disabled: that column holds while
  // the main pane is active.
  EXPECT_TRUE(overview.Item(32775)->enabled);
  EXPECT_TRUE(overview.Item(32777)->enabled);
  EXPECT_FALSE(overview.Item(32773)->enabled);
  PostCommand(m_frame, ID_PREV_PANE);
  LetProgramSettle(m_program);
  // Disabled again, which shows that the main pane is active once more before the calibration.
  EXPECT_FALSE(Probe().Item(32775)->enabled);

  // An ASSERT, since every expectation for kCalibrated below depends on it.
  ASSERT_TRUE(CalibrateByClicks(m_program, panes.main, kPlotCalibration));
  const WindowReport report = Probe();
  ExpectMenu(report, kCalibrated);
  ExpectToolBar(report, kCalibrated);
  // The three modes exclude each other, so the other two must be unchecked.
  EXPECT_TRUE(report.Item(32773)->checked) << "Manual after a calibration";
  EXPECT_FALSE(report.Item(32771)->checked);
  EXPECT_FALSE(report.Item(32772)->checked);
}

TEST_F(Commands, AboutAndTheDocumentsDialogsOpenOnTheirTemplates) {
  ::PostMessageA(m_frame, WM_COMMAND, MAKEWPARAM(57664, 0), 0);
  HWND about = WaitForDialog(m_program, "About VELLOR", kStartTimeoutMs);
  ASSERT_NE(about, nullptr);
  char version[64] = {};
  HWND child = nullptr;
  // Passing the last child found continues the search behind it, and null starts it at the first.
  // If no text matches, version keeps the last one read, and the check after the loop shows it in
  // its failure message.
  while ((child = ::FindWindowExA(about, child, "Static", nullptr)) != nullptr) {
    ::GetWindowTextA(child, version, sizeof version);
    if (lstrcmpA(version, "Vellor Version 2.0d") == 0) break;
  }
  EXPECT_STREQ(version, "Vellor Version 2.0d");
  ::PostMessageA(about, WM_COMMAND, IDOK, 0);
  LetProgramSettle(m_program);
  EXPECT_FALSE(::IsWindow(about));

  const std::string picture = WriteTestPicture("vellor-dialogs");
  ASSERT_TRUE(LoadPictureThroughMenu(m_program, m_frame, picture));
  // Region of Interest and Restrict X are disabled in the main pane until the calibration is
  // complete, so this comes before their commands.
  ASSERT_TRUE(CalibrateByClicks(m_program, FindPanes(m_frame).main, kPlotCalibration));
  ::PostMessageA(m_frame, WM_COMMAND, MAKEWPARAM(32768, 0), 0);  // Axis Settings
  HWND axes = WaitForDialog(m_program, "Plot Axes Settings", kStartTimeoutMs);
  ASSERT_NE(axes, nullptr);
  SaveArtifactScreenshot("commands-axis-settings");
  ::PostMessageA(axes, WM_COMMAND, IDCANCEL, 0);
  // Lets the posted Cancel take effect before the next command is posted.
  LetProgramSettle(m_program);

  ::PostMessageA(m_frame, WM_COMMAND, MAKEWPARAM(32777, 0), 0);  // Region of Interest
  HWND region = WaitForDialog(m_program, "Region of Interest", kStartTimeoutMs);
  ASSERT_NE(region, nullptr);
  ::PostMessageA(region, WM_COMMAND, IDCANCEL, 0);
  LetProgramSettle(m_program);

  // Restrict X builds the colour map first, then stays open beside the frame until asked again.
  ::PostMessageA(m_frame, WM_COMMAND, MAKEWPARAM(32775, 0), 0);
  HWND restrict = WaitForDialog(m_program, "Restrict X Value", kStartTimeoutMs);
  ASSERT_NE(restrict, nullptr);
  EXPECT_TRUE(::IsWindowEnabled(m_frame)) << "the window is modeless";
  SaveArtifactScreenshot("commands-restrict-x");
  ::PostMessageA(m_frame, WM_COMMAND, MAKEWPARAM(32775, 0), 0);
  LetProgramSettle(m_program);
  // IsWindow stays true for a window that is merely hidden, so this demands that the second
  // command destroyed it.
  EXPECT_FALSE(::IsWindow(restrict));
}
