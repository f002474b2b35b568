// What the grid's window shows, pixel for pixel, and what it draws for a container.
#include <gtest/gtest.h>

#include "ComRef.h"
#include "GridWindowTest.h"
#include "tests/support/Screenshot.h"

namespace {

class GridPaintTest : public GridWindowTest {
 protected:
  Pixels DrawForContainer(int width, int height) {
    Ref<IViewObject> view;
    EXPECT_EQ(container->Object()->QueryInterface(IID_IViewObject, view.ReceiveVoid()), S_OK);
    HRESULT hr = E_FAIL;
    Pixels pixels = DrawIntoBitmap(view.Get(), width, height, &hr);
    EXPECT_EQ(hr, S_OK);
    return pixels;
  }
};

TEST_F(GridPaintTest, LinesAtEveryColumnAndRowAndTheNumbersBelowAndRightOfThem) {
  FillTable(2, 3, 60);
  Activate();
  const Pixels pixels = CaptureClient(Control());
  SaveArtifactScreenshot("grid-control");
  const int h = rowHeight;
  ASSERT_EQ(pixels.width, 300);  // the table fits: no scroll bars
  ASSERT_EQ(pixels.height, 200);
  // Vertical lines at 1, 61 and 121, besides the table rectangle's own edges at 0 and 120.
  for (int x : {0, 1, 61, 120, 121}) {
    for (int y = 0; y <= 3 * h; ++y) EXPECT_EQ(pixels.At(x, y), kGridGrey) << x << "," << y;
  }
  // Horizontal lines at 0, h, 2h and 3h across the table.
  for (int y : {0, h, 2 * h, 3 * h}) {
    for (int x = 0; x <= 121; ++x) EXPECT_EQ(pixels.At(x, y), kGridGrey) << x << "," << y;
  }
  EXPECT_EQ(pixels.At(59, h + 1), kWhite);
  EXPECT_EQ(pixels.At(62, 2 * h - 1), kWhite);
  // Beyond the table: the grey background inside a black outline.
  EXPECT_EQ(pixels.At(122, 5), kLightGrey);
  EXPECT_EQ(pixels.At(30, 3 * h + 1), kLightGrey);
  EXPECT_EQ(pixels.At(299, 100), kBlack);
  EXPECT_EQ(pixels.At(200, 199), kBlack);
  EXPECT_EQ(pixels.At(200, 0), kBlack);

  // The number of cell (1, 2), "21", is drawn in the rectangle from (c·w + 2, r·h + 2), one
  // pixel right of the column's line and two below the row's, w - 1 by h - 1 pixels. Inside the
  // cell it looks exactly like the text drawn alone.
  const RECT box = {62, 2 * h + 2, 62 + 59, 2 * h + 2 + h - 1};
  const Pixels reference = DrawReferenceText("21", 300, 200, box);
  int ink = 0;
  for (int y = box.top; y < 3 * h; ++y) {
    for (int x = box.left; x < 120; ++x) {
      EXPECT_EQ(pixels.At(x, y), reference.At(x, y)) << x << "," << y;
      ink += reference.At(x, y) == kBlack;
    }
  }
  EXPECT_GT(ink, 0);
}

TEST_F(GridPaintTest, ColumnsWithoutRowsShowOneLineAndTheStubs) {
  FillTable(2, 0, 60);
  Activate();
  const Pixels pixels = CaptureClient(Control());
  for (int x = 0; x <= 121; ++x) EXPECT_EQ(pixels.At(x, 0), kGridGrey) << x;
  EXPECT_EQ(pixels.At(122, 0), kBlack);
  EXPECT_EQ(pixels.At(0, 1), kBlack);
  for (int x : {1, 61, 121}) EXPECT_EQ(pixels.At(x, 1), kLightGrey) << x;
}

TEST_F(GridPaintTest, ASelectedCellIsInvertedWithItsLeftAndTopLines) {
  FillTable(2, 3, 60);
  Activate();
  const Pixels before = CaptureClient(Control());
  Click(70, rowHeight + 5);
  const Pixels after = CopyClient(Control());
  // Shown at once by inversion, and the same after a repaint.
  EXPECT_TRUE(after == CaptureClient(Control()));
  const RECT selected = {61, rowHeight, 120, 2 * rowHeight};
  for (int y = 0; y < before.height; ++y) {
    for (int x = 0; x < before.width; ++x) {
      const POINT point = {x, y};
      const uint32_t expected =
          ::PtInRect(&selected, point) ? ~before.At(x, y) & 0xFFFFFF : before.At(x, y);
      ASSERT_EQ(after.At(x, y), expected) << x << "," << y;
    }
  }
  EXPECT_EQ(after.At(61, rowHeight + 3), ~kGridGrey & 0xFFFFFF);
  EXPECT_EQ(after.At(100, rowHeight), ~kGridGrey & 0xFFFFFF);
  EXPECT_EQ(after.At(119, 2 * rowHeight - 2), kBlack);
}

TEST_F(GridPaintTest, TheScrollOriginShiftsTheTable) {
  FillTable(2, 40, 60);
  Activate();
  const Pixels top = CaptureClient(Control());
  Scroll(WM_VSCROLL, SB_LINEDOWN);
  const Pixels scrolled = CaptureClient(Control());
  ASSERT_EQ(::GetScrollPos(Control(), SB_VERT), rowHeight);
  for (int y = 0; y + rowHeight < top.height; ++y) {
    for (int x = 0; x <= 121; ++x)
      ASSERT_EQ(scrolled.At(x, y), top.At(x, y + rowHeight)) << x << "," << y;
  }
}

TEST_F(GridPaintTest, RepaintingPartOfTheWindowGivesTheWholePicture) {
  FillTable(3, 60, 45);
  Activate();
  Click(50, 2 * rowHeight + 3);
  Scroll(WM_VSCROLL, SB_LINEDOWN);
  const Pixels whole = CaptureClient(Control());
  const RECT parts[] = {{37, 45, 90, 60},
                        {0, 0, 5, 5},
                        {44, rowHeight - 2, 47, rowHeight + 2},
                        {100, 120, 283, 183},
                        {130, 0, 140, 183}};
  HBRUSH magenta = ::CreateSolidBrush(RGB(255, 0, 255));
  for (const RECT& part : parts) {
    // Stale pixels in the part, then a paint of that part alone.
    HDC dc = ::GetDC(Control());
    ::FillRect(dc, &part, magenta);
    ::ReleaseDC(Control(), dc);
    ::InvalidateRect(Control(), &part, TRUE);
    ::UpdateWindow(Control());
    EXPECT_TRUE(CopyClient(Control()) == whole) << part.left << "," << part.top;
  }
  ::DeleteObject(magenta);
}

TEST_F(GridPaintTest, DrawingForTheContainerMatchesTheWindowsPaint) {
  FillTable(2, 30, 60);
  Activate();
  Click(20, 3 * rowHeight + 4);
  Scroll(WM_VSCROLL, SB_LINEDOWN);
  const Pixels window = CaptureClient(Control());
  const Pixels drawn = DrawForContainer(window.width, window.height);
  EXPECT_TRUE(drawn == window);
  // And what the drawing shows, known without the window: one row scrolled off, so the
  // selected cell (0, 3) is the second row's, 2h to 3h, inverted from x 1 up to 60 with its
  // left and top lines; the lines and cells around it as they are.
  const int h = rowHeight;
  const uint32_t inverted = ~kGridGrey & 0xFFFFFF;
  for (int y = 0; y <= 5 * h; ++y) {
    const bool inSelection = y >= 2 * h && y < 3 * h;
    EXPECT_EQ(drawn.At(0, y), kGridGrey) << y;
    EXPECT_EQ(drawn.At(1, y), inSelection ? inverted : kGridGrey) << y;
    for (int x : {61, 120, 121}) EXPECT_EQ(drawn.At(x, y), kGridGrey) << x << "," << y;
  }
  for (int x = 0; x <= 121; ++x) {
    for (int y : {0, h, 3 * h, 4 * h}) EXPECT_EQ(drawn.At(x, y), kGridGrey) << x << "," << y;
    const bool inSelection = x >= 1 && x < 60;
    EXPECT_EQ(drawn.At(x, 2 * h), inSelection ? inverted : kGridGrey) << x;
  }
  EXPECT_EQ(drawn.At(50, 2 * h + h / 2), kBlack);
  EXPECT_EQ(drawn.At(50, h + h / 2), kWhite);
  EXPECT_EQ(drawn.At(110, 2 * h + h / 2), kWhite);
  EXPECT_EQ(drawn.At(200, h / 2), kLightGrey);
}

TEST_F(GridPaintTest, WithoutAWindowOnlyTheBackgroundIsDrawn) {
  FillTable(2, 3, 60);
  const Pixels pixels = DrawForContainer(100, 50);
  for (int y = 0; y < 50; ++y) {
    for (int x = 0; x < 100; ++x) {
      const bool edge = x == 0 || y == 0 || x == 99 || y == 49;
      ASSERT_EQ(pixels.At(x, y), edge ? kBlack : kLightGrey) << x << "," << y;
    }
  }
  Ref<IViewObject> view;
  ASSERT_EQ(container->Object()->QueryInterface(IID_IViewObject, view.ReceiveVoid()), S_OK);
  HDC dc = ::CreateCompatibleDC(nullptr);
  EXPECT_EQ(view->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, dc, nullptr, nullptr,
                       nullptr, 0),
            E_INVALIDARG);
  const RECTL bounds = {0, 0, 10, 10};
  EXPECT_EQ(view->Draw(DVASPECT_ICON, -1, nullptr, nullptr, nullptr, dc, &bounds, nullptr, nullptr,
                       0),
            DV_E_DVASPECT);
  ::DeleteDC(dc);
}

}  // namespace
