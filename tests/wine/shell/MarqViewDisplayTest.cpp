// The picture view's drawing: the marks at magnification 1 and 3, the mask overlay, the area
// beyond the picture and the fallback when the off-screen bitmap is refused.
#include <gtest/gtest.h>

#include "tests/wine/shell/MemoryCanvas.h"
#include "tests/wine/shell/ModalScript.h"
#include "tests/wine/shell/ViewHost.h"
#include "vellor/document/ViewHints.h"
#include "vellor/shell/CMarqView.h"
#include "vellor/shell/CPixelList.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kMagenta = RGB(255, 0, 255);

class MarqViewDisplay : public ::testing::Test {
 protected:
  // Gives null when the host can't make the view, so each test asserts on the result before using
  // it. A factor of 1 leaves the new view's magnification untouched.
  CMarqView* View(unsigned int factor, int width = 400, int height = 300) {
    CMarqView* view = m_host.AddView<CMarqView>(width, height);
    if (view && factor != 1) view->SetMagnification(factor);
    return view;
  }
  // Marks and region off: only the picture and its overlay are drawn.
  static void HideMarks(CMarqView* view) {
    view->m_originSet = view->m_xLimitSet = view->m_yLimitSet = FALSE;
  }

  ViewHost m_host;
};

}  // namespace

TEST_F(MarqViewDisplay, CalibrationMarkAtFactorOne) {
  CMarqView* view = View(1);
  ASSERT_NE(view, nullptr);
  MemoryCanvas canvas(400, 300);
  view->DrawCalibrationMark(&canvas.dc(), 100, 50);
  // The cross: (90, 50) to (109, 50) and (100, 40) to (100, 59).
  EXPECT_EQ(canvas.Pixel(90, 50), kRed);
  EXPECT_EQ(canvas.Pixel(109, 50), kRed);
  EXPECT_EQ(canvas.Pixel(89, 50), kWhite);
  EXPECT_EQ(canvas.Pixel(110, 50), kWhite);
  EXPECT_EQ(canvas.Pixel(100, 40), kRed);
  EXPECT_EQ(canvas.Pixel(100, 59), kRed);
  EXPECT_EQ(canvas.Pixel(100, 39), kWhite);
  EXPECT_EQ(canvas.Pixel(100, 60), kWhite);
  // The circle in the box (92, 42) to (108, 58), hollow.
  int leftArc = 0, rightArc = 0, outside = 0;
  // Row 46 is 4 above the centre. A circle of radius 8 crosses it about 6.9 to either side, near x
  // = 93 and 107, and the two bands leave room for rounding. The red at x = 100 is the cross's
  // vertical arm, so it counts neither as arc nor as outside.
  for (int x = 85; x <= 115; ++x) {
    if (canvas.Pixel(x, 46) != kRed) continue;
    if (x >= 92 && x <= 95)
      ++leftArc;
    else if (x >= 105 && x <= 108)
      ++rightArc;
    else if (x != 100)
      ++outside;
  }
  EXPECT_GT(leftArc, 0);
  EXPECT_GT(rightArc, 0);
  EXPECT_EQ(outside, 0);
  // This point is inside the circle but off both arms, so a filled circle would colour it.
  EXPECT_EQ(canvas.Pixel(97, 47), kWhite);
}

TEST_F(MarqViewDisplay, MarksAreThreeTimesAsLargeAndWideAtFactorThree) {
  CMarqView* view = View(3);
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->m_factor, 3u);
  MemoryCanvas canvas(400, 300);
  view->DrawCalibrationMark(&canvas.dc(), 100, 50);  // at (300, 150)
  // The left arm now starts at 300 - 3 * 10 = 270, and a pen 3 wide covers rows 149 to 151. Column
  // 280 is well inside the arm, and there the enlarged circle is far from these rows.
  for (int y = 149; y <= 151; ++y) EXPECT_EQ(canvas.Pixel(280, y), kRed) << y;
  EXPECT_EQ(canvas.Pixel(280, 147), kWhite);
  EXPECT_EQ(canvas.Pixel(280, 153), kWhite);
  // The end checks keep a few pixels away from 270 on both sides, so the exact shape of the wide
  // pen's line end doesn't matter.
  EXPECT_EQ(canvas.Pixel(272, 150), kRed);
  EXPECT_EQ(canvas.Pixel(266, 150), kWhite);
  EXPECT_EQ(canvas.Pixel(300, 122), kRed);
  EXPECT_EQ(canvas.Pixel(300, 116), kWhite);

  MemoryCanvas points(400, 300);
  // The arm reaches 3 * 8 = 24 to the left of 300, hence 276. As above, the checks stay clear of
  // the exact ends.
  view->DrawPointMark(&points.dc(), 100, 50);  // (276, 150) to (327, 150)
  for (int y = 149; y <= 151; ++y) EXPECT_EQ(points.Pixel(290, y), kBlue) << y;
  EXPECT_EQ(points.Pixel(278, 150), kBlue);
  EXPECT_EQ(points.Pixel(325, 150), kBlue);
  EXPECT_EQ(points.Pixel(272, 150), kWhite);
  EXPECT_EQ(points.Pixel(331, 150), kWhite);
}

TEST_F(MarqViewDisplay, PointMarkAtFactorOne) {
  CMarqView* view = View(1);
  ASSERT_NE(view, nullptr);
  MemoryCanvas canvas(400, 300);
  view->DrawPointMark(&canvas.dc(), 100, 50);
  // Unlike the calibration cross, this one is symmetric: 8 pixels to each side of the centre, 17
  // in all.
  for (int x = 92; x <= 108; ++x) EXPECT_EQ(canvas.Pixel(x, 50), kBlue) << x;
  for (int y = 42; y <= 58; ++y) EXPECT_EQ(canvas.Pixel(100, y), kBlue) << y;
  EXPECT_EQ(canvas.Pixel(91, 50), kWhite);
  EXPECT_EQ(canvas.Pixel(109, 50), kWhite);
  EXPECT_EQ(canvas.Pixel(100, 41), kWhite);
  EXPECT_EQ(canvas.Pixel(100, 59), kWhite);
  // The diagonal neighbour of the centre stays white only if both arms are one pixel wide.
  EXPECT_EQ(canvas.Pixel(101, 51), kWhite);
}

TEST_F(MarqViewDisplay, MaskedPixelsAreMagentaSquaresOfTheFactor) {
  CMarqView* view = View(3, 100, 100);
  ASSERT_NE(view, nullptr);
  // The marks would otherwise be drawn over the picture and could cover pixels that are checked
  // below.
  HideMarks(view);
  CMarqDoc& document = m_host.m_document;
  document.m_dib = MakePicture(20, 20);
  document.PrepareBitmap();
  ASSERT_TRUE(document.m_mask.Allocate(20, 20, TRUE));
  // The cell is set without a mask hint, so the overlay has to take it from the document's mask
  // and not from a pixel list.
  document.m_mask.SetAt(4, 7, 1);
  document.UpdateAllViews(nullptr, HINT_NEW_PICTURE, nullptr);
  // Makes sure that what follows tests the off-screen path and not the direct-drawing fallback.
  ASSERT_FALSE(view->m_directDraw);

  MemoryCanvas canvas(100, 100);
  view->OnDraw(&canvas.dc());
  // Cell (4, 7) at factor 3 covers x from 4 * 3 = 12 to 14 and y from 7 * 3 = 21 to 23. The four
  // checks after the loop touch each side of that square.
  for (int y = 21; y <= 23; ++y)
    for (int x = 12; x <= 14; ++x) EXPECT_EQ(canvas.Pixel(x, y), kMagenta) << x << "," << y;
  EXPECT_EQ(canvas.Pixel(11, 21), kWhite);
  EXPECT_EQ(canvas.Pixel(15, 21), kWhite);
  EXPECT_EQ(canvas.Pixel(12, 20), kWhite);
  EXPECT_EQ(canvas.Pixel(12, 24), kWhite);
  // Beyond the 60 × 60 picture: the window's background.
  EXPECT_EQ(canvas.Pixel(70, 10), ::GetSysColor(COLOR_MENU));
  EXPECT_EQ(canvas.Pixel(10, 70), ::GetSysColor(COLOR_MENU));
  EXPECT_EQ(canvas.Pixel(59, 59), kWhite);

  // Mask edits change the overlay cell by cell: the first pixel and the last of a row.
  CPixelList added;
  // Column 19 is the last of 20, so its square is x 57 to 59 and y 21 to 23, ending exactly at the
  // picture's edge.
  added.m_pixels = {{0, 0}, {19, 7}};
  document.UpdateAllViews(nullptr, HINT_MASK_SET, &added);
  CPixelList removed;
  removed.m_pixels = {{4, 7}};
  document.UpdateAllViews(nullptr, HINT_MASK_CLEARED, &removed);
  // A new canvas starts white, so no magenta can be left over from the first drawing.
  MemoryCanvas edited(100, 100);
  view->OnDraw(&edited.dc());
  EXPECT_EQ(edited.Pixel(0, 0), kMagenta);
  EXPECT_EQ(edited.Pixel(2, 2), kMagenta);
  EXPECT_EQ(edited.Pixel(3, 3), kWhite);
  EXPECT_EQ(edited.Pixel(57, 21), kMagenta);
  EXPECT_EQ(edited.Pixel(59, 23), kMagenta);
  EXPECT_EQ(edited.Pixel(13, 22), kWhite);
}

TEST_F(MarqViewDisplay, RefusedOffscreenBitmapWarnsOnceAndDrawsDirectly) {
  CMarqView* main = View(1, 200, 200);
  CMarqView* magnified = View(3, 200, 200);
  ASSERT_TRUE(main && magnified);
  // At factor 1 the picture needs 6000 pixels a side, at factor 3 it needs 18000. Only the second
  // is refused, so one picture exercises both outcomes.
  HGLOBAL picture = MakeMonochromePicture(6000, 6000);
  ASSERT_NE(picture, nullptr);
  // The script has to exist before the picture is set: the warning is modal, and nothing else
  // would press its OK button.
  ModalScript boxes;
  m_host.SetPicture(picture);
  EXPECT_FALSE(main->m_directDraw);
  EXPECT_EQ(main->m_factor, 1u);
  EXPECT_TRUE(magnified->m_directDraw);
  EXPECT_EQ(magnified->m_factor, 1u);
  // The extent follows the factor the pane ended with.
  EXPECT_EQ(magnified->GetTotalSize().cx, 6000);
  ASSERT_EQ(boxes.MessageBoxTexts().size(), 1u);
  // rfind with position 0 can match only at the start, so this is a prefix check that leaves the
  // rest of the text open.
  EXPECT_EQ(boxes.MessageBoxTexts()[0].rfind("Warning: Your bitmap is too big for Vellor", 0), 0u);
  EXPECT_EQ(boxes.MessageBoxCaptions()[0], "Vellor");

  // Once more for the magnified pane alone: no second warning.
  magnified->BuildOffscreenBitmap();
  EXPECT_EQ(boxes.MessageBoxTexts().size(), 1u);
  // After the main pane succeeded again, a failure warns again.
  m_host.m_document.UpdateAllViews(nullptr, HINT_NEW_PICTURE, nullptr);
  EXPECT_EQ(boxes.MessageBoxTexts().size(), 2u);

  // A picture that fits brings the requested factor back.
  m_host.SetPicture(MakePicture(20, 20));
  EXPECT_FALSE(magnified->m_directDraw);
  // The fallback lowered m_factor to 1 but did not forget the requested 3, so the extent is 20 * 3
  // = 60 again.
  EXPECT_EQ(magnified->m_factor, 3u);
  EXPECT_EQ(magnified->GetTotalSize().cx, 60);
}
