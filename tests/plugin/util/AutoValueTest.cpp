/*
 * Checks two values that are worked out from the clock: a counter that refills by one unit per
 * period and a countdown in seconds. Neither needs a timer, because they keep timestamps and
 * compute the current state when asked. The fixture therefore holds the clock still, and a test
 * moves it before it asks. Times are expected relative to the start.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "FixedClock.h"
#include "engine/core/Format.h"
#include "plugin/util/AutoRestoreValue.h"
#include "plugin/util/AutoTimingValue.h"
#include "plugin/util/DateTimeExt.h"

namespace Kestrune::Plugin::Util {
namespace {

class AutoValueTest : public Testing::FixedClockTest {
 protected:
  void SetUp() override {
    FixedClockTest::SetUp();
    SetNow(start_);
  }
  // Moves the standing clock to t + seconds.
  void At(int64_t seconds) { SetNow(start_.AddSeconds(seconds)); }
  int64_t T() const { return DateTimeExt::ToTimeStamp(start_); }

  const DateTime start_ = DateTime::From(2024, 5, 1, 12, 0, 0);
};

// Max 5, a unit every 600 s, value 2 and refilling since t.
AutoRestoreValue refillingFromTwo(int64_t t) {
  AutoRestoreValue value(5, 600, false);
  value.SetValue(2, t);
  return value;
}

TEST_F(AutoValueTest, RefillsOneUnitPerWholePeriodAndCarriesThePartialPeriod) {
  auto value = refillingFromTwo(T());
  // 1199 seconds hold one whole period of 600, so 2 becomes 3 and the refill start moves to 600.
  // The remaining 599 seconds count towards the next unit, due in 1 second; the fifth follows 600
  // later.
  At(1199);
  EXPECT_EQ(value.NowValue(), 3);
  EXPECT_EQ(value.RestoreNextTime(), 1);
  EXPECT_EQ(value.RestoreAllTime(), 1 + 600);
  EXPECT_EQ(value.RestoreStart(), T() + 600);
  EXPECT_TRUE(value.IsRestoring());
  EXPECT_FALSE(value.IsReachMax());
}

TEST_F(AutoValueTest, ReachingTheMaximumExactlyEndsTheRefill) {
  auto value = refillingFromTwo(T());
  // Three whole periods add 3 to 2 and give exactly 5. A full value has no refill running, which
  // both timestamps show as 0.
  At(1800);
  EXPECT_EQ(value.NowValue(), 5);
  EXPECT_EQ(value.RestoreStart(), 0);
  EXPECT_EQ(value.RestoreEndTime(), 0);
  EXPECT_EQ(value.ToJson()->ToString(), R"({"RestoreValue":5,"RestoreStart":0,"RestoreEnd":0})");
  EXPECT_EQ(value.RestoreNextTime(), 0);
  EXPECT_EQ(value.RestoreAllTime(), 0);
  EXPECT_TRUE(value.IsReachMax());
}

TEST_F(AutoValueTest, SpendingBelowZeroFailsAndSpendingFromFullStartsARefillNow) {
  auto value = refillingFromTwo(T());
  std::vector<std::pair<int, int>> changes;
  value.OnChange = [&](int from, int to) { changes.emplace_back(from, to); };
  // 2 - 3 would be negative, so the call is refused as a whole: the value stays and no change is
  // reported.
  EXPECT_FALSE(value.ChangeValue(-3));
  EXPECT_EQ(value.NowValue(), 2);
  EXPECT_TRUE(changes.empty());

  AutoRestoreValue full(5, 600, false);
  full.OnChange = value.OnChange;
  // A full value has no refill start, so the period begins at the moment of spending. Two missing
  // units take 1200 seconds from second 42.
  At(42);
  EXPECT_TRUE(full.ChangeValue(-2));
  EXPECT_EQ(full.NowValue(), 3);
  EXPECT_EQ(full.RestoreStart(), T() + 42);
  EXPECT_EQ(full.RestoreEndTime(), T() + 42 + 1200);
  EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{5, 3}}));
}

TEST_F(AutoValueTest, OverflowIsKeptOnlyWhenAllowed) {
  AutoRestoreValue overflowing(5, 600, true);
  EXPECT_TRUE(overflowing.ChangeValue(4));
  EXPECT_EQ(overflowing.NowValue(), 9);
  EXPECT_FALSE(overflowing.IsRestoring());

  AutoRestoreValue capped(5, 600, false);
  EXPECT_TRUE(capped.ChangeValue(4));
  EXPECT_EQ(capped.NowValue(), 5);
}

TEST_F(AutoValueTest, SettingTheClockBackRefillsCompletely) {
  auto value = refillingFromTwo(T());
  // The clock now stands before the refill start, and this negative elapsed time is answered with
  // a full value.
  At(-60);
  EXPECT_EQ(value.NowValue(), 5);
  EXPECT_EQ(value.RestoreStart(), 0);
}

TEST_F(AutoValueTest, SettersNotifyOnlyWhenTheValueChanges) {
  auto value = refillingFromTwo(T());
  int notified = 0;
  value.OnChange = [&](int, int) { ++notified; };
  value.SetRestoreTime(300);  // same value right now
  EXPECT_EQ(notified, 0);
  At(600);
  // 600 seconds at the new period of 300 add 2 to the value of 2. The cap then cuts 4 to 3, and
  // the listener hears of one change, not two.
  value.SetMaxValue(3);  // 4 by the new period, capped to 3
  EXPECT_EQ(notified, 1);
  EXPECT_EQ(value.NowValue(), 3);
}

TEST_F(AutoValueTest, AZeroPeriodNeverRefillsAndNeverDividesByZero) {
  AutoRestoreValue value(5, 0, false);
  value.SetValue(2, T());
  At(100000);
  EXPECT_EQ(value.NowValue(), 2);
  EXPECT_EQ(value.RestoreNextTime(), 0);
}

TEST_F(AutoValueTest, RestoreValueSurvivesItsJsonForm) {
  auto value = refillingFromTwo(T());
  At(700);
  // Brings the value to 3 and the refill start to second 600 before it is saved.
  value.NowValue();
  AutoRestoreValue loaded(5, 600, false);
  loaded.Init(value.ToJson());
  EXPECT_EQ(loaded.ToJson()->ToString(), value.ToJson()->ToString());
  EXPECT_EQ(loaded.NowValue(), 3);

  AutoRestoreValue empty(5, 600, false);
  empty.Init(std::make_shared<Json::JObject>());
  EXPECT_EQ(empty.NowValue(), 0);  // a missing value reads as 0 and starts refilling
  EXPECT_EQ(empty.RestoreEndTime(), T() + 700 + 3000);
}

TEST_F(AutoValueTest, CountdownsExtendWhileRunningAndRestartOnceExpired) {
  AutoTimingValue timing(100);
  EXPECT_EQ(timing.RemainTime(), 100);
  EXPECT_TRUE(timing.ChangeValue(300));
  EXPECT_EQ(timing.RemainTime(), 400);

  At(1000);
  EXPECT_FALSE(timing.IsRemain());
  std::vector<std::pair<int64_t, int64_t>> changes;
  timing.OnChange = [&](int64_t from, int64_t to) { changes.emplace_back(from, to); };
  // The countdown ended at second 400, so the 300 seconds run from now, not from the old end. The
  // listener gets remaining seconds, here 0 to 300.
  timing.ChangeValue(300);
  EXPECT_EQ(timing.TimingStart(), T() + 1000);
  EXPECT_EQ(timing.RemainTime(), 300);
  timing.ChangeValue(-100);
  EXPECT_EQ(timing.RemainTime(), 200);
  EXPECT_EQ(changes, (std::vector<std::pair<int64_t, int64_t>>{{0, 300}, {300, 200}}));

  AutoTimingValue loaded;
  loaded.Init(timing.ToJson());
  EXPECT_EQ(loaded.RemainTime(), 200);
  // Doubled braces stand for literal ones in the format text. The end is 1000 + 300 - 100 = 1200.
  EXPECT_EQ(timing.ToJson()->ToString(),
            Engine::Format(R"({{"TimingStart":{0},"TimingEnd":{1}}})", T() + 1000, T() + 1200));
}

}  // namespace
}  // namespace Kestrune::Plugin::Util
