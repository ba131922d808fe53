/*
 * Checks a loop over items in which each step receives a next callback and the loop advances when
 * that is called. The steps may call it at once or keep it for later, and the final callback runs
 * after the last step's next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "plugin/util/AsyncExt.h"

namespace Kestrune::Plugin::Util {
namespace {

TEST(ForEachAsyncTest, SynchronousStepsRunEveryItemThenDoneWithinTheFirstCall) {
  std::vector<std::string> log;
  AsyncExt::ForEachAsync<std::string>(
      {"ModA", "ModB", "ModC"},
      [&](const std::string& item, std::function<void()> next) {
        log.push_back(item);
        next();
      },
      [&] { log.push_back("done"); });
  EXPECT_EQ(log, (std::vector<std::string>{"ModA", "ModB", "ModC", "done"}));
}

TEST(ForEachAsyncTest, LaterStepsWaitForNext) {
  std::vector<int> started;
  std::function<void()> pending;
  bool done = false;
  AsyncExt::ForEachAsync<int>(
      {1, 2},
      [&](const int& item, std::function<void()> next) {
        started.push_back(item);
        pending = std::move(next);
      },
      [&] { done = true; });
  EXPECT_EQ(started, std::vector<int>{1});
  // Moved out first because the call starts the following step, which assigns pending again while
  // this function is still running.
  auto first = std::move(pending);
  first();
  EXPECT_EQ(started, (std::vector<int>{1, 2}));
  EXPECT_FALSE(done);
  auto second = std::move(pending);
  second();
  EXPECT_TRUE(done);
}

TEST(ForEachAsyncTest, EmptySequenceIsDoneAtOnceAndAStepWithoutNextStops) {
  bool done = false;
  AsyncExt::ForEachAsync<int>({}, [](const int&, std::function<void()>) { FAIL(); }, [&] { done = true; });
  EXPECT_TRUE(done);

  done = false;
  int calls = 0;
  // The step drops next without calling it, so items 2 and 3 and the final callback are not
  // reached.
  AsyncExt::ForEachAsync<int>({1, 2, 3}, [&](const int&, std::function<void()>) { ++calls; }, [&] { done = true; });
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(done);
}

}  // namespace
}  // namespace Kestrune::Plugin::Util
