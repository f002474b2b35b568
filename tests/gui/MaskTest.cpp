// The erase mask by left drags on both panes: marked with the drag, cleared with SHIFT, right
// and bottom edges exclusive, a drag beyond the picture marking only what lies inside; seen on
// the screen and in the saved session file.
#include <gtest/gtest.h>
#include <windows.h>

#include <set>
#include <string>
#include <utility>

#include "tests/gui/DigitizingDriver.h"
#include "tests/gui/SessionFile.h"
#include "tests/support/Screenshot.h"
#include "vellor/resources/resource.h"

namespace {

constexpr COLORREF kMagenta = RGB(255, 0, 255);
using Pixels = std::set<std::pair<LONG, LONG>>;

void AddBlock(Pixels& pixels, LONG left, LONG top, LONG right, LONG bottom) {
  for (LONG x = left; x < right; ++x)
    for (LONG y = top; y < bottom; ++y) pixels.insert({x, y});
}

}  // namespace

TEST(Mask, DragsMarkAndShiftDragsClearOnBothPanes) {
  RemoveProgramSettings();
  const std::string picture = CopyFixturePlot("vellor-mask");
  ASSERT_FALSE(picture.empty());
  ProgramUnderTest program;
  HWND frame = StartUntitled(program);
  ASSERT_NE(frame, nullptr);
  const Panes panes = FindPanes(frame);
  ASSERT_TRUE(LoadPictureThroughMenu(program, frame, picture));
  // Drags work while the calibration waits for its clicks.
  ASSERT_NE(WaitForPrompt(program, kStartTimeoutMs), nullptr);

  Pixels expected;
  // Factor 1: (30, 30) to (40, 35) covers columns 30..39 and rows 30..34.
  PostDrag(panes.main, POINT{30, 30}, POINT{40, 35});
  AddBlock(expected, 30, 30, 40, 35);
  // Factor 3: (4, 4) to (5, 5) and (3, 3) to (6, 6) both mark picture pixel (1, 1) alone.
  PostDrag(panes.magnified, POINT{4, 4}, POINT{5, 5});
  PostDrag(panes.magnified, POINT{3, 3}, POINT{6, 6});
  expected.insert({1, 1});
  // Factor 3, dragged from the lower right to the upper left: pixels 10..19 by 10..14.
  PostDrag(panes.magnified, POINT{60, 45}, POINT{30, 30});
  AddBlock(expected, 10, 10, 20, 15);
  // A click without movement marks nothing.
  PostDrag(panes.main, POINT{120, 120}, POINT{120, 120});
  // Beyond the picture's right and bottom edges: only the pixels inside, and no message.
  PostDrag(panes.main, POINT{190, 140}, POINT{260, 220});
  AddBlock(expected, 190, 140, 200, 150);
  LetProgramSettle(program, 500);
  EXPECT_EQ(WaitForMessageBox(program, 300), nullptr);
  EXPECT_EQ(ScreenPixel(panes.main, POINT{39, 34}), kMagenta);
  EXPECT_EQ(ScreenPixel(panes.main, POINT{40, 34}), RGB(255, 255, 255))
      << "the right edge is exclusive";
  EXPECT_EQ(ScreenPixel(panes.main, POINT{39, 35}), RGB(255, 255, 255))
      << "the bottom edge is exclusive";
  EXPECT_EQ(ScreenPixel(panes.magnified, POINT{3, 3}), kMagenta);
  EXPECT_EQ(ScreenPixel(panes.magnified, POINT{5, 5}), kMagenta);
  EXPECT_EQ(ScreenPixel(panes.magnified, POINT{6, 6}), RGB(255, 255, 255));
  // Each pane shows the other's marks.
  EXPECT_EQ(ScreenPixel(panes.main, POINT{15, 12}), kMagenta);
  EXPECT_EQ(ScreenPixel(panes.magnified, POINT{35 * 3 + 1, 32 * 3 + 1}), kMagenta);
  SaveArtifactScreenshot("mask-set");

  // SHIFT clears: the right half of the first block.
  PostDrag(panes.main, POINT{35, 28}, POINT{45, 40}, MK_SHIFT);
  for (LONG x = 35; x < 40; ++x)
    for (LONG y = 30; y < 35; ++y) expected.erase({x, y});
  LetProgramSettle(program, 500);
  EXPECT_EQ(ScreenPixel(panes.main, POINT{34, 32}), kMagenta);
  EXPECT_EQ(ScreenPixel(panes.main, POINT{36, 32}), RGB(255, 255, 255));
  EXPECT_EQ(ScreenPixel(panes.magnified, POINT{36 * 3 + 1, 32 * 3 + 1}), RGB(255, 255, 255));
  SaveArtifactScreenshot("mask-cleared");

  const std::string session = picture.substr(0, picture.rfind('\\')) + "\\mask.vlr";
  ASSERT_TRUE(SaveSessionAs(program, frame, session));
  SessionFile saved;
  ASSERT_TRUE(ReadSessionFile(session, saved));
  Pixels stored;
  for (const POINT& pixel : saved.mask) stored.insert({pixel.x, pixel.y});
  EXPECT_EQ(stored.size(), saved.mask.size()) << "a pixel stored twice";
  EXPECT_EQ(stored, expected);
  EXPECT_TRUE(CloseProgram(program, frame));
}

// Marks that leave the document leave the screen: a pasted picture starts a session without
// marks, and the calibration of a newly loaded picture clears the marks made on the last one.
TEST(Mask, MarksThatLeaveTheDocumentLeaveBothPanes) {
  enum class Change { kPaste, kLoadAndCalibrate };
  const struct {
    const char* name;
    Change change;
  } cases[] = {{"paste", Change::kPaste}, {"load and calibrate", Change::kLoadAndCalibrate}};
  const POINT marked = {45, 15};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RemoveProgramSettings();
    const std::string picture = CopyFixturePlot("vellor-mask-stale");
    ASSERT_FALSE(picture.empty());
    ProgramUnderTest program;
    HWND frame = StartUntitled(program);
    ASSERT_NE(frame, nullptr);
    const Panes panes = FindPanes(frame);
    ASSERT_TRUE(LoadPictureThroughMenu(program, frame, picture));
    ASSERT_NE(WaitForPrompt(program, kStartTimeoutMs), nullptr);
    const COLORREF before = ScreenPixel(panes.main, marked);
    ASSERT_NE(before, kMagenta);
    PostDrag(panes.main, POINT{40, 10}, POINT{70, 25});
    LetProgramSettle(program, 500);
    ASSERT_EQ(ScreenPixel(panes.main, marked), kMagenta);

    if (c.change == Change::kPaste) {
      PostCommand(frame, ID_EDIT_COPY);
      LetProgramSettle(program);
      PostCommand(frame, ID_EDIT_PASTE);
      if (HWND question = WaitForMessageBox(program, kStartTimeoutMs)) PressButton(question, IDNO);
      ASSERT_NE(WaitForPrompt(program, kStartTimeoutMs), nullptr);
      LetProgramSettle(program, 500);
      EXPECT_EQ(ScreenPixel(panes.main, marked), before) << "the last session's marks";
    } else {
      ASSERT_TRUE(LoadPictureThroughMenu(program, frame, picture));
    }
    ASSERT_TRUE(CalibrateByClicks(program, panes.main, kPlotCalibration));
    LetProgramSettle(program, 500);
    EXPECT_EQ(ScreenPixel(panes.main, marked), before);
    EXPECT_EQ(ScreenPixel(panes.magnified, POINT{marked.x * 3 + 1, marked.y * 3 + 1}), before);
    SaveArtifactScreenshot("mask-gone-after-new-picture");

    const std::string session = picture.substr(0, picture.rfind('\\')) + "\\unmasked.vlr";
    ASSERT_TRUE(SaveSessionAs(program, frame, session));
    SessionFile saved;
    ASSERT_TRUE(ReadSessionFile(session, saved));
    EXPECT_TRUE(saved.mask.empty());
    EXPECT_TRUE(CloseProgram(program, frame));
  }
}
