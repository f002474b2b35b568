// Commands find the handler of the most derived class that has one.
#include <gtest/gtest.h>

#include <string>

#include "platform/classlib/CCmdTarget.h"

namespace {
// Each handler appends its own word, so one comparison shows which handlers ran and in what order.
std::string g_trace;

class BaseTarget : public CCmdTarget {
 protected:
  void OnFirst() { g_trace += "base-first "; }
  void OnSecond() { g_trace += "base-second "; }
  DECLARE_MESSAGE_MAP()
};

class DerivedTarget : public BaseTarget {
 protected:
  void OnFirst() { g_trace += "derived-first "; }
  DECLARE_MESSAGE_MAP()
};

// OnFirst is not virtual, so the maps alone decide which version runs. 100 stands in both maps,
// 101 only in the base's and 102 in neither, which makes OnCmdMsg return false.
BEGIN_MESSAGE_MAP(BaseTarget, CCmdTarget)
  ON_COMMAND(100, OnFirst)
  ON_COMMAND(101, OnSecond)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(DerivedTarget, BaseTarget)
  ON_COMMAND(100, OnFirst)
END_MESSAGE_MAP()
}  // namespace

TEST(MessageMap, DerivedEntriesWinAndBasesAreSearchedAfter) {
  DerivedTarget target;
  g_trace.clear();
  EXPECT_TRUE(target.OnCmdMsg(100));
  EXPECT_TRUE(target.OnCmdMsg(101));
  EXPECT_FALSE(target.OnCmdMsg(102));
  EXPECT_EQ(g_trace, "derived-first base-second ");

  BaseTarget base;
  g_trace.clear();
  EXPECT_TRUE(base.OnCmdMsg(100));
  EXPECT_EQ(g_trace, "base-first ");
}
