// The progress window of a real colour-map build: what it shows, that it is painted while the
// build runs, and that its Abort button ends the build.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/TestDib.h"
#include "vellor/analysis/BuildColorMap.h"
#include "vellor/resources/AnalysisResources.h"
#include "vellor/shell/CProgressWindow.h"

namespace {

// An RLE8 picture of one-pixel runs in two colours: millions of codes, so that the build lasts
// long enough for the timer below to look at the window several times.
std::vector<BYTE> SlowRle8Dib(LONG width, LONG height) {
  TestDib picture;
  picture.width = width;
  picture.height = height;
  picture.compression = BI_RLE8;
  picture.bits.reserve(static_cast<size_t>(width + 1) * height * 2 + 2);
  for (LONG y = 0; y < height; ++y) {
    for (LONG x = 0; x < width; ++x) {
      const BYTE colour = (x + y) % 2 ? 3 : 9;
      picture.bits.insert(picture.bits.end(), {1, colour});
    }
    picture.bits.insert(picture.bits.end(), {0, 0});
  }
  picture.bits.insert(picture.bits.end(), {0, 1});
  return picture.Bytes();
}

struct Observation {
  std::string percent;
  bool painted;  // nothing of the window waits to be painted, and the field shows ink
};

struct Watch {
  HWND window = nullptr;
  std::vector<Observation> seen;
  std::string caption;
  LONG style = 0;
  std::vector<std::string> texts;
  bool clicked = false;
} g_watch;

BOOL CALLBACK FindProgressWindow(HWND window, LPARAM) {
  if (::IsWindowVisible(window) && ::GetDlgItem(window, IDC_PROGRESS_ABORT)) {
    g_watch.window = window;
    return FALSE;
  }
  return TRUE;
}

BOOL CALLBACK CollectText(HWND child, LPARAM) {
  char text[64] = {};
  ::GetWindowTextA(child, text, sizeof text);
  g_watch.texts.push_back(text);
  return TRUE;
}

// Some pixel of the field differs from its corner: the digits are drawn.
bool FieldShowsInk(HWND field) {
  RECT client = {};
  ::GetClientRect(field, &client);
  HDC dc = ::GetDC(field);
  const COLORREF corner = ::GetPixel(dc, 0, 0);
  bool ink = false;
  for (LONG y = 0; y < client.bottom && !ink; ++y)
    for (LONG x = 0; x < client.right && !ink; ++x) ink = ::GetPixel(dc, x, y) != corner;
  ::ReleaseDC(field, dc);
  return ink;
}

// Runs inside the build's message pump, as a user's look at the screen would.
void CALLBACK LookAtTheWindow(HWND, UINT, UINT_PTR, DWORD) {
  if (!g_watch.window) {
    ::EnumThreadWindows(::GetCurrentThreadId(), &FindProgressWindow, 0);
    if (!g_watch.window) return;
    char caption[64] = {};
    ::GetWindowTextA(g_watch.window, caption, sizeof caption);
    g_watch.caption = caption;
    g_watch.style = ::GetWindowLongA(g_watch.window, GWL_STYLE);
    ::EnumChildWindows(g_watch.window, &CollectText, 0);
  }
  HWND field = ::GetDlgItem(g_watch.window, IDC_PROGRESS_PERCENT);
  char percent[16] = {};
  ::GetWindowTextA(field, percent, sizeof percent);
  RECT pending = {};
  const bool painted = !::GetUpdateRect(g_watch.window, &pending, FALSE) &&
                       !::GetUpdateRect(field, &pending, FALSE) && FieldShowsInk(field);
  g_watch.seen.push_back(Observation{percent, painted});
  // Once the build has visibly moved on, the user presses Abort.
  if (g_watch.seen.size() >= 3 && std::atoi(percent) > 0 && !g_watch.clicked) {
    g_watch.clicked = true;
    ::SendMessageA(::GetDlgItem(g_watch.window, IDC_PROGRESS_ABORT), BM_CLICK, 0, 0);
  }
}

TEST(ProgressWindow, ShowsThePercentWhileTheBuildRunsAndAbortEndsIt) {
  g_watch = Watch();
  const LONG width = 3000;
  const LONG height = 2000;
  const std::vector<BYTE> dib = SlowRle8Dib(width, height);
  const UINT_PTR timer = ::SetTimer(nullptr, 0, 20, &LookAtTheWindow);
  ASSERT_NE(timer, 0u);
  CProgressWindow progress;
  std::unique_ptr<CColorMap> map;
  const ColorMapBuild result = BuildColorMap(dib.data(), dib.size(), width, height, progress, map);
  ::KillTimer(nullptr, timer);

  ASSERT_NE(g_watch.window, nullptr) << "no progress window was seen during the build";
  EXPECT_EQ(result, ColorMapBuild::kAborted);
  EXPECT_FALSE(map);
  EXPECT_FALSE(::IsWindow(g_watch.window)) << "the window outlived the build";

  EXPECT_NE(g_watch.style & WS_CAPTION, static_cast<LONG>(WS_CAPTION))
      << "the window has a caption";
  EXPECT_EQ(g_watch.caption, "");
  EXPECT_EQ(g_watch.texts, (std::vector<std::string>{"Building color map", g_watch.seen[0].percent,
                                                     "% complete", "Abort"}));
  ASSERT_GE(g_watch.seen.size(), 3u);
  int previous = -1;
  for (const Observation& look : g_watch.seen) {
    EXPECT_TRUE(look.painted) << "at " << look.percent << " %";
    EXPECT_GE(std::atoi(look.percent.c_str()), previous);
    previous = std::atoi(look.percent.c_str());
  }
  EXPECT_NE(g_watch.seen.front().percent, g_watch.seen.back().percent)
      << "the percentage stood still";
  EXPECT_LT(previous, 100);
}

}  // namespace
