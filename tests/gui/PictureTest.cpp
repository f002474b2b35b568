// Load Bitmap: the picture in the main pane, three times larger in the magnified pane and
// whole, in black and white, in the overview.
#include <gtest/gtest.h>
#include <windows.h>

#include "tests/gui/DigitizingDriver.h"
#include "tests/support/Screenshot.h"
#include "vellor/resources/resource.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Polls every 50 ms for up to 100 rounds, about five seconds, because the program paints in its
// own time. The match is exact, so a colour blended by scaling would not count.
bool WaitForColour(HWND window, POINT point, COLORREF colour) {
  for (int i = 0; i < 100; ++i) {
    if (ScreenPixel(window, point) == colour) return true;
    ::Sleep(50);
  }
  return false;
}

}  // namespace

TEST(Picture, LoadedBitmapShowsInAllThreePanes) {
  RemoveProgramSettings();
  const std::string picture = WriteTestPicture("vellor-picture");
  ProgramUnderTest program;
  HWND frame = StartUntitled(program);
  ASSERT_NE(frame, nullptr);
  ASSERT_TRUE(LoadPictureThroughMenu(program, frame, picture));

  // The ids nest and repeat: 0xE900 under the frame is the outer splitter, 0xE900 inside that is a
  // second container, and 0xE900 inside the container is the overview, with the magnified pane
  // beside it as 0xE910. Each lookup therefore has to start from the right parent.
  HWND splitter = ::GetDlgItem(frame, 0xE900);
  HWND mainPane = ::GetDlgItem(splitter, 0xE901);
  HWND overview = ::GetDlgItem(::GetDlgItem(splitter, 0xE900), 0xE900);
  HWND magnified = ::GetDlgItem(::GetDlgItem(splitter, 0xE900), 0xE910);
  // Wait here first: the colour checks that follow read the screen a single time and would fail on
  // a pane not yet painted.
  ASSERT_TRUE(WaitForColour(mainPane, POINT{20, 20}, kRed));
  SaveArtifactScreenshot("picture-loaded");

  EXPECT_EQ(ScreenPixel(mainPane, POINT{125, 75}), kBlack);
  EXPECT_EQ(ScreenPixel(mainPane, POINT{200, 150}), kBlue);
  EXPECT_EQ(ScreenPixel(mainPane, POINT{200, 100}), kWhite);
  EXPECT_EQ(ScreenPixel(mainPane, POINT{299, 199}), kWhite);
  // Beyond the picture: the window's background.
  EXPECT_EQ(ScreenPixel(mainPane, POINT{350, 50}), ::GetSysColor(COLOR_MENU));
  EXPECT_EQ(ScreenPixel(mainPane, POINT{50, 250}), ::GetSysColor(COLOR_MENU));

  // Three screen pixels per picture pixel: the red square from 30 to 89.
  EXPECT_EQ(ScreenPixel(magnified, POINT{30, 30}), kRed);
  // The square covers picture pixels 10 to 29, so at factor 3 it ends at 29 * 3 + 2 = 89. Columns
  // 29 and 90 belong to picture columns 9 and 30, which are white.
  EXPECT_EQ(ScreenPixel(magnified, POINT{89, 89}), kRed);
  EXPECT_EQ(ScreenPixel(magnified, POINT{29, 60}), kWhite);
  EXPECT_EQ(ScreenPixel(magnified, POINT{90, 60}), kWhite);

  // The overview: 300 × 200 fitted into the pane's width, black below the picture.
  RECT client = {};
  ::GetClientRect(overview, &client);
  // Picture coordinates times this factor give overview coordinates. In a pane 150 wide the factor
  // is 0.5, and picture point (125, 75) is read at (62, 37).
  const double scale = static_cast<double>(client.right) / 300.0;
  EXPECT_EQ(ScreenPixel(overview,
                        POINT{static_cast<LONG>(125 * scale), static_cast<LONG>(75 * scale)}),
            kBlack);
  EXPECT_EQ(ScreenPixel(overview,
                        POINT{static_cast<LONG>(250 * scale), static_cast<LONG>(30 * scale)}),
            kWhite);
  // Three pixels under the picture's last row, which keeps the sample clear of rounding at the
  // edge.
  EXPECT_EQ(ScreenPixel(overview, POINT{client.right / 2, static_cast<LONG>(200 * scale) + 3}),
            kBlack);

  // Ctrl+L opens the same dialog.
  ::SetForegroundWindow(frame);
  // Simulated keys go to the foreground window, so the frame needs time to come to the front
  // before they are sent.
  LetProgramSettle(program, 200);
  ::keybd_event(VK_CONTROL, 0, 0, 0);
  ::keybd_event('L', 0, 0, 0);
  ::keybd_event('L', 0, KEYEVENTF_KEYUP, 0);
  ::keybd_event(VK_CONTROL, 0, KEYEVENTF_KEYUP, 0);
  HWND dialog = WaitForDialog(program, "Open", 5000);
  EXPECT_NE(dialog, nullptr) << "Ctrl+L did not open the dialog";
  if (dialog) ::PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
  LetProgramSettle(program);
  EXPECT_TRUE(CloseProgram(program, frame));
}

TEST(Picture, FileNewClearsEveryPaneAndItsScrollBars) {
  RemoveProgramSettings();
  const std::string picture = WriteTestPicture("vellor-new-session");
  ProgramUnderTest program;
  HWND frame = StartUntitled(program);
  ASSERT_NE(frame, nullptr);
  ASSERT_TRUE(LoadPictureThroughMenu(program, frame, picture));
  const Panes panes = FindPanes(frame);
  HWND mainPane = panes.main;
  HWND overview = panes.overview;
  HWND magnified = panes.magnified;
  const DWORD bars = WS_HSCROLL | WS_VSCROLL;
  // 900 x 600 at factor 3 does not fit the magnified pane.
  ASSERT_EQ(static_cast<DWORD>(::GetWindowLongA(magnified, GWL_STYLE)) & bars, bars);
  RECT client = {};
  ::GetClientRect(overview, &client);
  // Halfway between the picture's lower edge and the pane's bottom. A client area of 150 x 200
  // gives a picture 100 high and the point (75, 150).
  const POINT belowPicture = {client.right / 2, (client.right * 200 / 300 + client.bottom) / 2};
  // Seeing black here proves that the overview has drawn its picture. Without it the check after
  // File New could pass on a pane that had not been painted at all.
  ASSERT_TRUE(WaitForColour(overview, belowPicture, kBlack));
  ASSERT_EQ(ScreenPixel(mainPane, POINT{125, 75}), kBlack);

  ::PostMessageA(frame, WM_COMMAND, MAKEWPARAM(ID_FILE_NEW, 0), 0);
  LetProgramSettle(program);
  SaveArtifactScreenshot("file-new-after-picture");
  // Zero means that both bars are gone, while the earlier comparison with the full mask required
  // both to be present.
  EXPECT_EQ(static_cast<DWORD>(::GetWindowLongA(magnified, GWL_STYLE)) & bars, 0u);
  EXPECT_EQ(static_cast<DWORD>(::GetWindowLongA(mainPane, GWL_STYLE)) & bars, 0u);
  EXPECT_NE(ScreenPixel(overview, belowPicture), kBlack) << "the overview still shows the picture";
  EXPECT_NE(ScreenPixel(mainPane, POINT{125, 75}), kBlack);
  EXPECT_TRUE(CloseProgram(program, frame));
}
