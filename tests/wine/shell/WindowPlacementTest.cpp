// "WinPos": the ten numbers of the window placement, exactly in their format.
#include <gtest/gtest.h>

#include <string>

#include "tests/wine/shell/TestApplication.h"
#include "vellor/shell/MainFrame.h"

// The order in the text is flags, show command, minimized x and y, maximized x and y, then left,
// top, right and bottom of the normal position.
TEST(WindowPlacement, IsWrittenAndReadInItsFormat) {
  // The frame is not handed this object, yet its values land in this object's store, so the
  // application must exist before the frame is used.
  TestApplication app;
  CMainFrame frame;
  WINDOWPLACEMENT placement = {};
  placement.flags = 0;
  placement.showCmd = 1;
  placement.ptMinPosition = POINT{-1, -1};
  placement.ptMaxPosition = POINT{-1, -1};
  placement.rcNormalPosition = RECT{100, 80, 740, 560};
  frame.WriteWindowPlacement(&placement);
  EXPECT_EQ(std::string(app.GetProfileString("Settings", "WinPos")),
            "0,1,-1,-1,-1,-1,100,80,740,560");

  WINDOWPLACEMENT read = {};
  // These values differ from the ones written above, so nothing left over can pass for a value
  // just read.
  app.WriteProfileString("Settings", "WinPos", "2,3,-1,-1,-8,-8,10,20,650,500");
  ASSERT_TRUE(frame.ReadWindowPlacement(&read));
  // The length is not among the ten numbers; the reader sets it itself.
  EXPECT_EQ(read.length, sizeof read);
  EXPECT_EQ(read.flags, 2u);
  EXPECT_EQ(read.showCmd, 3u);
  EXPECT_EQ(read.ptMaxPosition.x, -8);
  EXPECT_EQ(read.rcNormalPosition.left, 10);
  EXPECT_EQ(read.rcNormalPosition.bottom, 500);
}

TEST(WindowPlacement, MissingOrShortValuesAreIgnored) {
  TestApplication app;
  CMainFrame frame;
  WINDOWPLACEMENT read = {};
  EXPECT_FALSE(frame.ReadWindowPlacement(&read));
  // An empty text, nine numbers instead of ten, and a fifth field that is not a number: each is
  // refused as a whole.
  for (const char* value : {"", "0,1,-1,-1,-1,-1,100,80,740", "0,1,-1,-1,x,-1,100,80,740,560"}) {
    app.WriteProfileString("Settings", "WinPos", value);
    EXPECT_FALSE(frame.ReadWindowPlacement(&read)) << value;
  }
}
