// The scripted user interface that document tests rely on.
#include <gtest/gtest.h>

#include "platform/classlib/ConsoleUserInterface.h"
#include "platform/classlib/MessagePump.h"
#include "platform/classlib/UserInterface.h"
#include "tests/support/TestUserInterface.h"

// All tests share one TestUserInterface, so its records are reset before each test. The strings
// are cleared afterwards too, so that a title set in one test does not reach a test outside this
// fixture.
class UserInterfaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui.Reset();
    ui.ClearStrings();
  }
  void TearDown() override { ui.ClearStrings(); }
  TestUserInterface& ui = TestUserInterface::Instance();
};

TEST_F(UserInterfaceTest, MessageBoxesAreRecordedAndAnsweredFromTheScript) {
  ui.QueueMessageBoxAnswer(IDNO);
  // This box uses up the queued IDNO, so the next one finds the queue empty.
  EXPECT_EQ(AfxMessageBox("Save changes?", MB_YESNOCANCEL | MB_ICONQUESTION), IDNO);
  // Nothing queued: the first button answers.
  EXPECT_EQ(AfxMessageBox("Again?", MB_YESNOCANCEL), IDYES);
  EXPECT_EQ(AfxMessageBox("Done", MB_OK | MB_ICONINFORMATION), IDOK);

  ASSERT_EQ(ui.MessageBoxes().size(), 3u);
  const TestMessageBox& first = ui.MessageBoxes()[0];
  EXPECT_EQ(first.text, "Save changes?");
  // The flags word combines buttons and icon; buttons() and icon() must each return their own part
  // without the other.
  EXPECT_EQ(first.buttons(), MB_YESNOCANCEL);
  EXPECT_EQ(first.icon(), MB_ICONQUESTION);
  EXPECT_TRUE(first.owned);
  EXPECT_EQ(ui.MessageBoxes()[2].icon(), MB_ICONINFORMATION);
}

TEST_F(UserInterfaceTest, BoxesAreTitledWithTheApplicationName) {
  AfxMessageBox("x");
  EXPECT_EQ(ui.MessageBoxes().back().caption, "Vellor");
  // The title is looked up when a box is shown, so a string set between two calls affects the
  // second one.
  ui.SetString(kAppTitleStringId, "Other");
  AfxMessageBox("y");
  EXPECT_EQ(ui.MessageBoxes().back().caption, "Other");
}

TEST_F(UserInterfaceTest, StringTableMessagesAndOwnerlessBoxes) {
  ui.SetString(7, "Could not read PCX file.");
  // The unsigned literal selects the overload that takes a string number instead of text.
  AfxMessageBox(7u, MB_OK | MB_ICONINFORMATION);
  EXPECT_EQ(ui.MessageBoxes().back().text, "Could not read PCX file.");

  CString missing;
  // Number 8 was never set, so loading it returns false and leaves the string empty.
  EXPECT_FALSE(AfxLoadString(8, missing));
  EXPECT_TRUE(missing.IsEmpty());

  // A box without an owner and with a null caption is recorded with an empty caption; the
  // application name is not filled in.
  OwnerlessMessageBox("DIB is too large", nullptr, MB_ICONINFORMATION);
  const TestMessageBox& box = ui.MessageBoxes().back();
  EXPECT_FALSE(box.owned);
  EXPECT_EQ(box.caption, "");
  EXPECT_EQ(box.text, "DIB is too large");
}

TEST_F(UserInterfaceTest, WaitCursorNestsAndIsRemovedOnEveryWayOut) {
  try {
    CWaitCursor outer;
    {
      CWaitCursor inner;
      EXPECT_EQ(ui.WaitCursorDepth(), 2);
    }
    EXPECT_EQ(ui.WaitCursorDepth(), 1);
    // Leaving by an exception must still run the destructor of outer, which brings the depth from
    // 1 to 0. WaitCursorShows is a running total, so it stays at 2 after both cursors are gone.
    throw 1;
  } catch (int) {
  }
  EXPECT_EQ(ui.WaitCursorDepth(), 0);
  EXPECT_EQ(ui.WaitCursorShows(), 2);
}

// What reaches the user goes to the installed interface, and only to it; a program that
// installed none stops with a message saying so instead of running without a user.
TEST(InstalledUserInterfaceTest, CallsGoToTheInstalledInterface) {
  TestUserInterface& test = TestUserInterface::Instance();
  test.Reset();
  ConsoleUserInterface console;
  console.RegisterString(kAppTitleStringId, "Console");
  InstallUserInterface(&console);
  // No answer is queued here; for yes and no buttons the console interface itself answers IDNO.
  const int answer = AfxMessageBox("to standard error", MB_YESNO);
  CString title = AfxGetAppName();
  { CWaitCursor wait; }
  // The test interface is put back before the checks, as the rest of the test program expects it
  // to be installed. The answer and the title were saved first because they depend on the console
  // interface.
  InstallUserInterface(&test);

  EXPECT_EQ(answer, IDNO);
  EXPECT_EQ(title, "Console");
  EXPECT_EQ(console.MessageCount(), 1);
  EXPECT_TRUE(test.MessageBoxes().empty());
  EXPECT_EQ(test.WaitCursorShows(), 0);
}

TEST(InstalledUserInterfaceDeathTest, NoneInstalledIsAClearError) {
  // EXPECT_DEATH runs its statement in a child process, so installing null there does not touch
  // this process. The last check confirms that the test interface is still installed here.
  const auto withoutInterface = [](auto call) {
    InstallUserInterface(nullptr);
    call();
  };
  EXPECT_DEATH(withoutInterface([] { AfxMessageBox("x"); }), "no user interface is installed");
  EXPECT_DEATH(withoutInterface([] { CWaitCursor wait; }), "no user interface is installed");
  EXPECT_DEATH(withoutInterface([] { PumpPendingMessages(); }), "no user interface is installed");
  EXPECT_EQ(&InstalledUserInterface(), &TestUserInterface::Instance());
}
