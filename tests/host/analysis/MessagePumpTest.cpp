// The host message queue behind PumpMessages, and the progress window's state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/HostMessagePump.h"
#include "platform/classlib/MessagePump.h"
#include "vellor/analysis/PumpMessages.h"
#include "tests/support/TestProgressDlg.h"

namespace {

// The pump is one instance shared by the whole process, so it is reset before and after each test
// to keep a leftover message or quit from reaching the next one.
class MessagePumpTest : public ::testing::Test {
 protected:
  void SetUp() override { HostMessagePump::Instance().Reset(); }
  void TearDown() override { HostMessagePump::Instance().Reset(); }
  HostMessagePump& pump = HostMessagePump::Instance();
};

// A quit in the middle of the queue must not stop the pump: "b" and the message it posts still
// run, and the quit is put back afterwards with its code.
TEST_F(MessagePumpTest, DispatchesEverythingAndPostsTheQuitAgainOnce) {
  std::vector<std::string> order;
  pump.Post([&] { order.push_back("a"); });
  pump.PostQuit(7);
  pump.Post([&] {
    order.push_back("b");
    pump.Post([&] { order.push_back("posted by b"); });  // taken in the same pump
  });
  PumpPendingMessages();
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "posted by b"}));
  EXPECT_EQ(pump.RepostedQuits(), std::vector<int>{7});
  EXPECT_TRUE(pump.QuitPending());
  EXPECT_EQ(pump.PendingQuitCode(), 7);
  // The one entry left is the quit that was posted again.
  EXPECT_EQ(pump.PendingCount(), 1u);
}

TEST_F(MessagePumpTest, NoQuitNoRepost) {
  pump.Post([] {});
  PumpPendingMessages();
  EXPECT_TRUE(pump.RepostedQuits().empty());
  EXPECT_EQ(pump.PendingCount(), 0u);
  EXPECT_EQ(pump.DispatchedCount(), 1u);
}

TEST_F(MessagePumpTest, PumpMessagesAnswersTheAbortFlagAfterTheQueue) {
  TestProgressDlg progress;
  progress.Open();
  EXPECT_FALSE(PumpMessages(progress));
  // PumpMessages must empty the queue before it reads the flag, or this abort would be noticed one
  // call late.
  pump.Post([&] { progress.OnAbort(); });  // the click waits in the queue
  EXPECT_TRUE(PumpMessages(progress));
  progress.Open();  // a new window starts without the request
  EXPECT_FALSE(progress.m_abortRequested);
}

TEST_F(MessagePumpTest, ProgressTextStartsAt00AndFollowsSetPercent) {
  TestProgressDlg progress;
  EXPECT_EQ(progress.m_percentText, "00");
  progress.Open();
  progress.SetPercent(7);
  // Repeating a percentage shows nothing new, so "7" appears once in the shown texts.
  progress.SetPercent(7);
  progress.SetPercent(100);
  EXPECT_EQ(progress.m_percentText, "100");
  EXPECT_EQ(progress.m_shownTexts, (std::vector<std::string>{"00", "7", "100"}));
  progress.Close();
  // A second Close has no effect, and the count stays at 1.
  progress.Close();
  EXPECT_EQ(progress.m_closed, 1);
  progress.Open();
  EXPECT_EQ(progress.m_percentText, "00");
}

}  // namespace
