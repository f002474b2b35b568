// The overview fits the whole picture into the pane in black and white.
#include <gtest/gtest.h>

#include <vector>

#include "tests/wine/shell/MemoryCanvas.h"
#include "tests/wine/shell/ViewHost.h"
#include "vellor/document/ViewHints.h"
#include "vellor/shell/CPixelList.h"
#include "vellor/shell/ZOutView.h"

namespace {

struct Rows {
  int white = 0;
  int black = 0;
};

// Pixels that are neither pure white nor pure black go into neither count, so the two add up to
// the height only if the column is strictly two-coloured.
Rows CountRows(const MemoryCanvas& canvas, int column, int height) {
  Rows rows;
  for (int y = 0; y < height; ++y) {
    const COLORREF pixel = canvas.Pixel(column, y);
    if (pixel == kWhite) ++rows.white;
    if (pixel == kBlack) ++rows.black;
  }
  return rows;
}

}  // namespace

TEST(Overview, WidePictureFillsTheTopOfTheSquarePane) {
  ViewHost host;
  ZOutView* view = host.AddView<ZOutView>(150, 150);
  ASSERT_NE(view, nullptr);
  // A thin dark line survives the shrinking from 1000 to 150 columns.
  std::vector<POINT> line;
  // Column 501 shrinks to 501 * 150 / 1000, about 75, which is why the test looks for it between
  // 70 and 80 and accepts any one dark column.
  for (LONG y = 0; y < 500; ++y) line.push_back(POINT{501, y});
  host.SetPicture(MakePicture(1000, 500, line));

  MemoryCanvas canvas(150, 150);
  view->OnDraw(&canvas.dc());
  const Rows left = CountRows(canvas, 10, 150);
  // The width sets the scale, 150 / 1000, so the 500 rows become 75: white in rows 0 to 74, black
  // below. Column 10 is far from the dark line.
  EXPECT_EQ(left.white, 75);
  EXPECT_EQ(left.black, 75);
  EXPECT_EQ(canvas.Pixel(10, 74), kWhite);
  EXPECT_EQ(canvas.Pixel(10, 75), kBlack);
  EXPECT_EQ(canvas.Pixel(149, 0), kWhite);
  int darkColumns = 0;
  for (int x = 70; x <= 80; ++x)
    if (canvas.Pixel(x, 30) == kBlack) ++darkColumns;
  EXPECT_GE(darkColumns, 1);
}

TEST(Overview, SmallPictureIsStretchedAndResizingRebuilds) {
  ViewHost host;
  ZOutView* view = host.AddView<ZOutView>(150, 150);
  ASSERT_NE(view, nullptr);
  host.SetPicture(MakePicture(50, 50));
  MemoryCanvas canvas(150, 150);
  view->OnDraw(&canvas.dc());
  EXPECT_EQ(CountRows(canvas, 149, 150).white, 150);

  view->MoveWindow(0, 0, 100, 60);
  // The overview bitmap has the pane's size, not the picture's. The 50 × 50 picture is now limited
  // by the height, 60 / 50 = 1.2, and fills columns 0 to 59, leaving black from column 60 on.
  const SIZE rebuilt = view->m_overview.GetSize();
  EXPECT_EQ(rebuilt.cx, 100);
  EXPECT_EQ(rebuilt.cy, 60);
  MemoryCanvas resized(100, 60);
  view->OnDraw(&resized.dc());
  EXPECT_EQ(resized.Pixel(59, 59), kWhite);
  EXPECT_EQ(resized.Pixel(60, 30), kBlack);
}

TEST(Overview, OnlyNewPicturesRebuildIt) {
  ViewHost host;
  ZOutView* view = host.AddView<ZOutView>(150, 150);
  ASSERT_NE(view, nullptr);
  host.SetPicture(MakePicture(50, 50));
  // An unchanged handle shows that the bitmap was not replaced by the hints below.
  const HGDIOBJ built = view->m_overview.GetSafeHandle();
  CPixelList pixels;
  pixels.m_pixels = {{1, 1}};
  for (LPARAM hint : {HINT_REDRAW, HINT_MASK_SET, HINT_MASK_CLEARED})
    host.m_document.UpdateAllViews(nullptr, hint, &pixels);
  EXPECT_EQ(view->m_overview.GetSafeHandle(), built);
  host.m_document.UpdateAllViews(nullptr, HINT_NEW_PICTURE, nullptr);
  // Only a valid handle is asked for, since GDI may reuse the old value for a new bitmap and a
  // comparison with built would be unreliable.
  EXPECT_NE(view->m_overview.GetSafeHandle(), nullptr);
}
