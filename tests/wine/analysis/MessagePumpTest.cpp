// The Win32 message pump of the colour-map build, on the system's own queue.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <vector>

#include "platform/classlib/MessagePump.h"
#include "tests/support/TestDib.h"
#include "vellor/analysis/BuildColorMap.h"

namespace {

std::vector<WPARAM> g_received;

LRESULT CALLBACK CountingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_APP) {
    g_received.push_back(wParam);
    return 0;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

class Win32PumpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_received.clear();
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = CountingProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "VellorPumpTest";
    RegisterClassA(&windowClass);
    // A message-only window: it needs no display.
    m_window = CreateWindowA("VellorPumpTest", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                             GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(m_window, nullptr);
    Drain();
  }
  void TearDown() override {
    DestroyWindow(m_window);
    Drain();
  }
  // Empties the queue of whatever window creation left, a quit request included.
  static void Drain() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message != WM_QUIT) DispatchMessageA(&msg);
    }
  }
  // The quit requests waiting now, with their exit codes.
  static std::vector<WPARAM> TakeQuits() {
    std::vector<WPARAM> quits;
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
      if (msg.message == WM_QUIT) quits.push_back(msg.wParam);
    return quits;
  }

  HWND m_window = nullptr;
};

TEST_F(Win32PumpTest, DispatchesAllMessagesAndPostsTheQuitAgainOnce) {
  PostMessageA(m_window, WM_APP, 1, 0);
  PostQuitMessage(7);
  PostMessageA(m_window, WM_APP, 2, 0);
  PostMessageA(m_window, WM_APP, 3, 0);
  PumpPendingMessages();
  EXPECT_EQ(g_received, (std::vector<WPARAM>{1, 2, 3}));
  EXPECT_EQ(TakeQuits(), std::vector<WPARAM>{7});
}

TEST_F(Win32PumpTest, NoQuitRequestNoQuitPosted) {
  PostMessageA(m_window, WM_APP, 5, 0);
  PumpPendingMessages();
  EXPECT_EQ(g_received, std::vector<WPARAM>{5});
  EXPECT_TRUE(TakeQuits().empty());
}

// The portable build compiled for Windows, with the real pump: the map is built, the window's
// messages are answered and the quit request survives it.
TEST_F(Win32PumpTest, ColorMapBuildKeepsTheQuitRequest) {
  const int width = 5;
  const int height = 3;
  TestDib picture;
  picture.width = width;
  picture.height = height;
  picture.ZeroBits();
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) picture.SetIndex(x, y, y == height - 1 && x == 4 ? 9 : 2);
  const std::vector<BYTE> dib = picture.Bytes();

  PostMessageA(m_window, WM_APP, 11, 0);
  PostQuitMessage(3);
  CProgressDlg progress;
  std::unique_ptr<CColorMap> map;
  ASSERT_EQ(BuildColorMap(dib.data(), dib.size(), width, height, progress, map),
            ColorMapBuild::kBuilt);
  ASSERT_TRUE(map);
  EXPECT_EQ(map->Cell(4, height - 1), 9);  // the bottom row is stored first
  EXPECT_EQ(map->m_background, 2);
  EXPECT_EQ(g_received, std::vector<WPARAM>{11});
  EXPECT_EQ(TakeQuits(), std::vector<WPARAM>{3});
}

}  // namespace
