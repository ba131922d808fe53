/*
 * Checks the conversions between DateTime values and second or day stamps for a local zone eight
 * hours ahead of UTC. SetNow pins the clock, so the helpers that ask for the current time can be
 * compared with exact values. The later cases check that DateTimeExt and Utility give the same
 * answers for the same pinned moment.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "FixedClock.h"
#include "plugin/util/DateTimeExt.h"
#include "plugin/util/Utility.h"

namespace Kestrune::Plugin::Util {
namespace {

using TimeStampTest = Testing::FixedClockTest;
namespace U = Utility;

TEST_F(TimeStampTest, StampsCountFromTheLocalEpoch) {
  EXPECT_EQ(U::EpochInLocalTime(), DateTime::From(1970, 1, 1, 8, 0, 0));
  EXPECT_EQ(U::Stamp_TimeToStamp(DateTime::From(1970, 1, 1, 8, 0, 30)), 30);
  EXPECT_EQ(U::Stamp_StampToTime(30), DateTime::From(1970, 1, 1, 8, 0, 30));
  // With an offset unchanged since 1970 a stamp is ordinary Unix time.
  EXPECT_EQ(U::Stamp_TimeToStamp(DateTime::From(2024, 2, 10, 8, 0, 0)), 1707523200);
}

TEST_F(TimeStampTest, FractionsAreDroppedTowardZero) {
  const auto epoch = DateTime::From(1970, 1, 1, 8, 0, 0);
  // The remainder is cut, not rounded: 1.999 s gives 1. Before the epoch, -1.999 s gives -1, where
  // rounding down would give -2.
  EXPECT_EQ(U::Stamp_TimeToStamp(DateTime{epoch.value + std::chrono::milliseconds(1999)}), 1);
  EXPECT_EQ(U::Stamp_TimeToStamp(DateTime{epoch.value - std::chrono::milliseconds(1999)}), -1);
}

TEST_F(TimeStampTest, DayStampsAreCalendarDaysWithoutZone) {
  // Only 23 hours have passed since the local epoch, yet the date has changed once, so the day
  // stamp is 1 and not 23 / 24 = 0.
  EXPECT_EQ(U::Stamp_TimeToDayStamp(DateTime::From(1970, 1, 2, 7, 0, 0)), 1);
  EXPECT_EQ(U::Stamp_TimeToDayStamp(DateTime::From(1970, 1, 1, 23, 59, 59)), 0);
  EXPECT_EQ(U::Stamp_TimeToDayStamp(DateTime::From(2024, 2, 10)), 19763);
}

TEST_F(TimeStampTest, TodayRunsFromMidnightTo235959) {
  SetNow(DateTime::From(2024, 2, 10, 15, 42, 7));
  // The last second of the day is 24 * 3600 - 1 after midnight.
  EXPECT_EQ(U::Stamp_Today_23_59_59() - U::Stamp_Today_00_00_00(), 86399);
  EXPECT_EQ(U::Stamp_Today_00_00_00(), U::Stamp_TimeToStamp(DateTime::From(2024, 2, 10)));
  EXPECT_EQ(U::Stamp_NowDateTime(), U::Stamp_TimeToStamp(DateTime::From(2024, 2, 10, 15, 42, 7)));
  EXPECT_EQ(U::Stamp_NowDateDay(), 19763);
  // The day comes from the argument, the 11th, and not from the pinned clock, which stands on the
  // 10th.
  EXPECT_EQ(U::Stamp_Date_23_59_59(DateTime::From(2024, 2, 11, 1, 0, 0)),
            U::Stamp_TimeToStamp(DateTime::From(2024, 2, 11, 23, 59, 59)));
}

TEST_F(TimeStampTest, DateTimeExtAgreesWithUtility) {
  SetNow(DateTime::From(2024, 2, 10, 15, 42, 7));
  const int64_t now = U::Stamp_NowDateTime();
  EXPECT_EQ(DateTimeExt::NowTimeStamp(), now);
  EXPECT_EQ(DateTimeExt::ToDateTime(now), DateTime::From(2024, 2, 10, 15, 42, 7));
  // The span is now minus the stamp, so a past moment gives a positive number.
  EXPECT_EQ(DateTimeExt::GetTimeSpan(now - 90), 90);
  EXPECT_EQ(DateTimeExt::GetDayStart(now), U::Stamp_Today_00_00_00());
}

TEST_F(TimeStampTest, DayOfWeekRunsFromMondayOneToSundaySeven) {
  EXPECT_EQ(DateTimeExt::GetDayOfWeek(DateTime::From(2024, 2, 11, 23, 0, 0)), 7);  // a Sunday
  EXPECT_EQ(DateTimeExt::GetDayOfWeek(DateTime::From(2024, 2, 12)), 1);
  EXPECT_EQ(DateTimeExt::GetDayOfWeek(DateTime::From(2024, 2, 17)), 6);
}

TEST_F(TimeStampTest, ClockTextsMeanThatTimeToday) {
  SetNow(DateTime::From(2024, 2, 10, 15, 42, 7));
  const int64_t midnight = U::Stamp_Today_00_00_00();
  EXPECT_EQ(DateTimeExt::GetTimestampFromString("21:30"), midnight + 21 * 3600 + 30 * 60);
  // 0:05 has already gone by at 15:42, but it still means today and does not roll over to
  // tomorrow.
  EXPECT_EQ(DateTimeExt::GetTimestampFromString("0:05"), midnight + 300);
  for (const char* bad : {"", "21", "21:", "ab:10", "10:xy"})
    EXPECT_THROW(DateTimeExt::GetTimestampFromString(bad), std::invalid_argument) << bad;
}

}  // namespace
}  // namespace Kestrune::Plugin::Util
