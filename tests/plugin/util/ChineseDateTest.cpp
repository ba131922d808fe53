/*
 * Checks a lunar calendar date for the years 1901 to 2100 against known Gregorian days, against
 * its own arithmetic and against its error texts. Dates are built from a DateTime or from year,
 * month and day, and ToDate leads back, so many checks are round trips. Months are numbered in two
 * ways: FromIndex and MonthIndex give the leap month a place of its own, up to 13, while From with
 * three numbers takes ordinary months 1 to 12. Comparisons mostly go through the month index,
 * because equality does not tell a leap month from its twin.
 */
#include "plugin/util/ChineseDate.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <unordered_set>
#include <vector>

namespace Kestrune::Plugin::Util {
namespace {

DateTime Day(int y, int m, int d) { return DateTime::From(y, m, d); }

// Whole days, negative when to is the earlier one. The cast cuts towards zero, so the result is a
// calendar difference just when both values have the same time of day.
int64_t DaysBetween(const DateTime& from, const DateTime& to) {
  return std::chrono::duration_cast<std::chrono::days>(to.value - from.value).count();
}

// Holds the month index and not the month, so 闰四 (5) and 四 (4) of 2020 differ here although the ==
// of ChineseDate calls them equal.
std::tuple<int, int, int> Position(const ChineseDate& c) { return {c.Year(), c.MonthIndex(), c.Day()}; }

// The message of the std::out_of_range thrown by the call, or a marker when it threw nothing or something else.
std::string RangeError(const std::function<void()>& call) {
  try {
    call();
  } catch (const std::out_of_range& e) {
    return e.what();
  } catch (...) {
    return "<other exception>";
  }
  return "<no exception>";
}

// The era comes from the lunar year: 2024 - 4 = 2020 leaves 0 by 10 and 4 by 12, giving 甲 and 辰. 9
// February 2024 still belongs to 癸卯, since the new year starts a day later. 闰 marks the leap
// month.
TEST(ChineseDateTest, TextsNameEraAnimalMonthAndDay) {
  struct Case {
    DateTime date;
    const char* text;
  };
  const std::vector<Case> cases = {
      {Day(2024, 2, 10), "甲辰[龙]年正月初一"},
      {Day(2024, 3, 1), "甲辰[龙]年正月廿一"},
      {Day(2023, 1, 22), "癸卯[兔]年正月初一"},
      {Day(2023, 3, 22), "癸卯[兔]年闰二月初一"},
      {Day(2024, 2, 9), "癸卯[兔]年腊月三十"},
      {Day(2033, 12, 22), "癸丑[牛]年闰冬月初一"},
      {Day(1984, 2, 2), "甲子[鼠]年正月初一"},
      {Day(1901, 2, 19), "辛丑[牛]年正月初一"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChineseDate::From(c.date).ToString(), c.text) << c.date.ToString();
  }

  const ChineseDate d = ChineseDate::From(Day(2024, 2, 10));
  EXPECT_EQ(d.CelestialStem(), "甲");
  EXPECT_EQ(d.TerrestrialBranch(), "辰");
  EXPECT_EQ(d.ChineseEra(), "甲辰");
  EXPECT_EQ(d.AnimalSign(), "龙");
  EXPECT_EQ(d.YearString(), "二〇二四");
  EXPECT_EQ(ChineseDate::MinValue().YearString(), "一九〇一");
  EXPECT_EQ(d.CalendarName(), "农历");
}

TEST(ChineseDateTest, NewYearsFallOnKnownGregorianDays) {
  const std::vector<DateTime> newYears = {Day(1901, 2, 19), Day(1950, 2, 17), Day(2000, 2, 5), Day(2020, 1, 25),
                                          Day(2023, 1, 22), Day(2024, 2, 10), Day(2033, 1, 31), Day(2100, 2, 9)};
  for (const DateTime& date : newYears) {
    const ChineseDate c = ChineseDate::From(date);
    EXPECT_EQ(Position(c), std::make_tuple(date.Year(), 1, 1)) << date.ToString();
    EXPECT_EQ(ChineseDate::FromIndex(date.Year(), 1, 1).ToDate(), date);
    // The day before a new year is the last day of the last month, reached with -1, -1. The first
    // supported year is left out, as the year before it would throw.
    if (date.Year() > ChineseDate::MinYear) {
      EXPECT_EQ(ChineseDate::FromIndex(date.Year() - 1, -1, -1).ToDate(), date.AddDays(-1)) << date.ToString();
    }
  }
}

// Dates as the published calendar gives them, where an astronomical computation goes astray.
TEST(ChineseDateTest, DatesFollowThePublishedCalendar) {
  struct Case {
    DateTime date;
    const char* text;
  };
  const std::vector<Case> cases = {
      {Day(1987, 7, 26), "丁卯[兔]年闰六月初一"},  // 1987 repeats the sixth month, not the seventh
      {Day(1987, 8, 24), "丁卯[兔]年七月初一"},
      {Day(2018, 10, 9), "戊戌[狗]年九月初一"},
      {Day(2018, 11, 7), "戊戌[狗]年九月三十"},    // 2018's ninth month has 30 days
      {Day(2018, 11, 8), "戊戌[狗]年十月初一"},
      {Day(2018, 2, 16), "戊戌[狗]年正月初一"},
      {Day(2100, 12, 31), "庚申[猴]年腊月初一"},
  };
  for (const Case& c : cases) EXPECT_EQ(ChineseDate::From(c.date).ToString(), c.text) << c.date.ToString();
  // Index 7 of 1987 is the repeated sixth month. In 2018, which has no leap month before it, index
  // 9 is simply the ninth.
  EXPECT_EQ(ChineseDate::FromIndex(1987, 7, 1).LeapMonthOfYear(), 6);
  EXPECT_EQ(ChineseDate::FromIndex(2018, 9, 1).DayInMonth(), 30);
}

TEST(ChineseDateTest, LeapMonthSitsRightAfterTheMonthItRepeats) {
  // 2020 runs 1, 2, 3, 4, 闰4, 5, so up to 4 the index equals the month, index 5 is the leap month,
  // and later months lie one higher.
  const ChineseDate leap = ChineseDate::FromIndex(2020, 5, 1);
  EXPECT_EQ(leap.MonthIndex(), 5);
  EXPECT_EQ(leap.Month(), 4);
  EXPECT_TRUE(leap.IsLeapMonth());
  EXPECT_EQ(leap.LeapMonthOfYear(), 4);
  EXPECT_EQ(leap.MonthString(), "闰四");
  EXPECT_EQ(leap.ToDate(), Day(2020, 5, 23));
  EXPECT_EQ(leap.MonthsInYear(), 13);

  // Ordinary month numbers step over the leap month.
  const ChineseDate fifth = ChineseDate::From(2020, 5, 1);
  EXPECT_EQ(fifth.MonthIndex(), 6);
  EXPECT_FALSE(fifth.IsLeapMonth());
  EXPECT_EQ(fifth.MonthString(), "五");
  EXPECT_EQ(fifth.ToDate(), Day(2020, 6, 21));
  EXPECT_EQ(ChineseDate::From(2020, 4, 1).MonthIndex(), 4);
  // The same three numbers mean different days: From takes the ordinary third month, FromIndex the
  // third place, which in 2023 is 闰二, 29 days earlier.
  EXPECT_EQ(ChineseDate::From(2023, 3, 1).ToDate(), Day(2023, 4, 20));
  EXPECT_EQ(ChineseDate::FromIndex(2023, 3, 1).ToDate(), Day(2023, 3, 22));

  struct Year {
    int year;
    int leapMonth;
  };
  // A leapMonth of 0 stands for a year without one, which then has 12 months.
  const std::vector<Year> years = {{2001, 4}, {2004, 2}, {2006, 7}, {2009, 5},  {2012, 4}, {2014, 9}, {2017, 6},
                                   {2020, 4}, {2023, 2}, {2025, 6}, {2028, 5}, {2033, 11}, {2024, 0}, {2100, 0}};
  for (const Year& y : years) {
    const ChineseDate first = ChineseDate::FromIndex(y.year, 1, 1);
    EXPECT_EQ(first.LeapMonthOfYear(), y.leapMonth) << y.year;
    EXPECT_EQ(first.MonthsInYear(), y.leapMonth ? 13 : 12) << y.year;
    if (y.leapMonth) {
      // The leap month has the index after the month it repeats, while From with the same month
      // number gives the ordinary one.
      const ChineseDate l = ChineseDate::FromIndex(y.year, y.leapMonth + 1, 1);
      EXPECT_TRUE(l.IsLeapMonth()) << y.year;
      EXPECT_EQ(l.Month(), y.leapMonth) << y.year;
      EXPECT_FALSE(ChineseDate::From(y.year, y.leapMonth, 1).IsLeapMonth()) << y.year;
    }
  }
}

// -1 is the last month or day. In 2020 FromIndex counts back over 13 places, so -9 is 13 - 9 + 1 =
// 5, the leap month; From counts over 12 ordinary months, so -9 is month 4 and -8 is month 5,
// which sits at index 6.
TEST(ChineseDateTest, NegativeMonthAndDayCountFromTheEnd) {
  EXPECT_EQ(ChineseDate::FromIndex(2023, -1, -1).ToDate(), Day(2024, 2, 9));
  EXPECT_EQ(Position(ChineseDate::FromIndex(2020, -1, -1)), std::make_tuple(2020, 13, 30));
  EXPECT_EQ(Position(ChineseDate::From(2020, -1, -1)), std::make_tuple(2020, 13, 30));
  EXPECT_EQ(Position(ChineseDate::FromIndex(2020, -9, -29)), std::make_tuple(2020, 5, 1));  // the leap month
  EXPECT_EQ(Position(ChineseDate::From(2020, -9, 1)), std::make_tuple(2020, 4, 1));
  EXPECT_EQ(Position(ChineseDate::From(2020, -8, 1)), std::make_tuple(2020, 6, 1));
  EXPECT_EQ(Position(ChineseDate::FromIndex(2100, -1, -1)), Position(ChineseDate::MaxValue()));
}

TEST(ChineseDateTest, RangeEndsAtTheFirstAndLastSupportedDays) {
  EXPECT_EQ(ChineseDate::MinValue().ToDate(), Day(1901, 2, 19));
  EXPECT_EQ(Position(ChineseDate::MinValue()), std::make_tuple(1901, 1, 1));
  // The last day falls in Gregorian 2101, because lunar 2100 runs until the day before the next
  // new year.
  EXPECT_EQ(ChineseDate::MaxValue().ToDate(), Day(2101, 1, 28));
  EXPECT_EQ(ChineseDate::MaxValue().Year(), 2100);

  // The time of day never moves the date.
  EXPECT_EQ(Position(ChineseDate::From(DateTime::From(2024, 2, 9, 23, 59, 59))), std::make_tuple(2023, 13, 30));
  EXPECT_EQ(ChineseDate::From(DateTime::From(2101, 1, 28, 23, 59, 59)).ToDate(), Day(2101, 1, 28));

  // Today is read between two looks at the clock, so the test also holds when midnight passes in
  // between.
  const DateTime before = DateTime::Now().Date();
  const DateTime today = ChineseDate::Today().ToDate();
  const DateTime after = DateTime::Now().Date();
  EXPECT_TRUE(today == before || today == after) << today.ToString();
}

// The month limit in the message depends on the way of counting: in the leap year 2020 FromIndex
// allows 13 and From 12. For negative arguments the limits are shown negative too. The INT32
// extremes must end in the same range errors and not overflow on the way.
TEST(ChineseDateTest, BadArgumentsThrowOutOfRangeWithTheirMessage) {
  const std::string years = "年份超出范围 1901 -- 2100";
  const std::string dates = "日期超出范围 1901-02-19(公历) -- 2101-01-28(公历)";
  struct Case {
    const char* what;
    // The call is stored and run later inside RangeError, so the exception is raised where it can
    // be caught.
    std::function<void()> call;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"FromIndex year 1900", [] { ChineseDate::FromIndex(1900, 1, 1); }, years},
      {"FromIndex year 2101", [] { ChineseDate::FromIndex(2101, 1, 1); }, years},
      {"From year 1900", [] { ChineseDate::From(1900, 1, 1); }, years},
      {"FromIndex month 0", [] { ChineseDate::FromIndex(2024, 0, 1); }, "2024年，月份允许范围为 1 -- 12"},
      {"FromIndex month 14 in leap year", [] { ChineseDate::FromIndex(2020, 14, 1); }, "2020年，月份允许范围为 1 -- 13"},
      {"FromIndex month 13 in common year", [] { ChineseDate::FromIndex(2024, 13, 1); },
       "2024年，月份允许范围为 1 -- 12"},
      {"FromIndex month -14", [] { ChineseDate::FromIndex(2020, -14, 1); }, "2020年，月份允许范围为 -1 -- -13"},
      {"From month 0", [] { ChineseDate::From(2020, 0, 1); }, "2020年，月份允许范围为 1 -- 12"},
      {"From month 13 in leap year", [] { ChineseDate::From(2020, 13, 1); }, "2020年，月份允许范围为 1 -- 12"},
      {"From month -13", [] { ChineseDate::From(2020, -13, 1); }, "2020年，月份允许范围为 -1 -- -12"},
      {"day 0", [] { ChineseDate::FromIndex(2024, 1, 0); }, "日期允许范围为 1 -- 29"},
      {"day 30 of a short month", [] { ChineseDate::FromIndex(2024, 1, 30); }, "日期允许范围为 1 -- 29"},
      {"day -30 of a short month", [] { ChineseDate::From(2024, 1, -30); }, "日期允许范围为 -1 -- -29"},
      {"day 31 of a long month", [] { ChineseDate::From(2024, 2, 31); }, "日期允许范围为 1 -- 30"},
      {"date before the range", [] { ChineseDate::From(Day(1901, 2, 18)); }, dates},
      {"date after the range", [] { ChineseDate::From(Day(2101, 1, 29)); }, dates},
      {"AddDays past the end", [] { ChineseDate::MaxValue().AddDays(1); }, dates},
      {"AddDays before the start", [] { ChineseDate::MinValue().AddDays(-1); }, dates},
      {"AddDays huge", [] { ChineseDate::MinValue().AddDays(INT32_MAX); }, dates},
      {"AddMonths past 2100", [] { ChineseDate::MaxValue().AddMonths(1); }, years},
      {"AddMonths before 1901", [] { ChineseDate::MinValue().AddMonths(-1); }, years},
      {"AddMonths huge", [] { ChineseDate::MaxValue().AddMonths(INT32_MIN); }, years},
      {"AddYears past 2100", [] { ChineseDate::From(2100, 1, 1).AddYears(1); }, years},
      {"AddYears huge", [] { ChineseDate::MaxValue().AddYears(INT32_MAX); }, years},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RangeError(c.call), c.message) << c.what;
  }
}

// Every day of the range: the lunar date converts back to the same Gregorian day and follows the day before.
TEST(ChineseDateTest, EveryDayRoundTripsAndFollowsThePreviousOne) {
  const DateTime first = ChineseDate::MinValue().ToDate();
  const DateTime last = ChineseDate::MaxValue().ToDate();
  ChineseDate previous = ChineseDate::MinValue();
  for (DateTime date = first; date <= last; date = date.AddDays(1)) {
    const ChineseDate c = ChineseDate::From(date);
    ASSERT_EQ(c.ToDate(), date) << date.ToString();
    ASSERT_EQ(c.DayOfYear(), DaysBetween(ChineseDate::FromIndex(c.Year(), 1, 1).ToDate(), date) + 1) << date.ToString();
    // The first day has none before it; previous already holds MinValue, so skipping the update
    // loses nothing.
    if (date == first) continue;

    const auto [py, pm, pd] = Position(previous);
    const bool lastOfMonth = pd == previous.DayInMonth();
    const bool lastOfYear = lastOfMonth && pm == previous.MonthsInYear();
    // Works on month indexes, so stepping from a month into its leap month is a plain pm + 1. The
    // end of the year is tested first, because it is also the end of a month.
    const auto expected = lastOfYear ? std::make_tuple(py + 1, 1, 1)
                          : lastOfMonth ? std::make_tuple(py, pm + 1, 1)
                                        : std::make_tuple(py, pm, pd + 1);
    ASSERT_EQ(Position(c), expected) << date.ToString();
    if (lastOfYear) {
      ASSERT_EQ(previous.DayOfYear(), previous.DayInYear()) << date.ToString();
      // The bounds hold for both kinds of year: twelve months make about 354 days, thirteen about
      // 384.
      ASSERT_GE(previous.DayInYear(), 353);
      ASSERT_LE(previous.DayInYear(), 385);
    }
    ASSERT_GE(c.DayInMonth(), 29);
    ASSERT_LE(c.DayInMonth(), 30);
    previous = c;
  }
  // Reaching MaxValue shows that the walk went through the whole range and did not end early.
  EXPECT_EQ(Position(previous), Position(ChineseDate::MaxValue()));
}

TEST(ChineseDateTest, DayQueriesDescribeTheDateAndItsYear) {
  const ChineseDate newYear = ChineseDate::From(Day(2024, 2, 10));  // a Saturday
  // Weekdays run from 1 for Monday to 7 for Sunday.
  EXPECT_EQ(newYear.DayOfWeek(), 6);
  EXPECT_EQ(newYear.AddDays(1).DayOfWeek(), 7);
  EXPECT_EQ(newYear.AddDays(2).DayOfWeek(), 1);
  EXPECT_EQ(newYear.DayInYear(), 354);
  EXPECT_EQ(newYear.DayInMonth(), 29);
  EXPECT_EQ(ChineseDate::From(2024, 2, 1).DayInMonth(), 30);
  EXPECT_EQ(ChineseDate::From(2023, 1, 1).DayInYear(), 384);
  EXPECT_EQ(ChineseDate::FromIndex(2023, -1, -1).DayOfYear(), 384);
  // Month one has 29 days, month two 30 and 闰二 29, so the third month starts on day 89; leaving
  // out the leap month would give 60.
  EXPECT_EQ(ChineseDate::From(2023, 3, 1).DayOfYear(), 29 + 30 + 29 + 1);
}

// A step moves one place in the month index, with the leap month counted. From month 1 of 2024, 14
// steps back pass the 13 months of 2023 and end at month 12 of 2022.
TEST(ChineseDateTest, AddMonthsCountsLeapMonthsAndCrossesYears) {
  struct Case {
    ChineseDate start;
    int months;
    std::tuple<int, int, int> expected;
  };
  const std::vector<Case> cases = {
      {ChineseDate::FromIndex(2020, 4, 30), 1, {2020, 5, 29}},  // into the short leap month, clamped
      {ChineseDate::FromIndex(2020, 4, 30), 2, {2020, 6, 30}},
      {ChineseDate::FromIndex(2020, 13, 1), 1, {2021, 1, 1}},
      {ChineseDate::FromIndex(2021, 1, 1), -1, {2020, 13, 1}},
      {ChineseDate::FromIndex(2019, 12, 1), 13, {2020, 13, 1}},
      {ChineseDate::FromIndex(2024, 1, 1), -14, {2022, 12, 1}},
      {ChineseDate::FromIndex(2024, 11, 30), 1, {2024, 12, 29}},
      {ChineseDate::FromIndex(2020, 5, 10), 0, {2020, 5, 10}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Position(c.start.AddMonths(c.months)), c.expected) << c.start.ToString() << " + " << c.months;
  }
}

// The ordinary month number is carried over and its index looked up in the target year: month 3 of
// 2024 becomes index 4 in 2023, behind 闰二. Adding 0 keeps even a leap month.
TEST(ChineseDateTest, AddYearsKeepsTheOrdinaryMonthAndClampsTheDay) {
  struct Case {
    ChineseDate start;
    int years;
    std::tuple<int, int, int> expected;
  };
  const std::vector<Case> cases = {
      {ChineseDate::From(2023, 12, 30), 1, {2024, 12, 29}},  // long 腊月 into a short one
      {ChineseDate::FromIndex(2020, 5, 10), 3, {2023, 5, 10}},  // 闰四 lands on ordinary 四, after 闰二
      {ChineseDate::FromIndex(2020, 5, 10), -1, {2019, 4, 10}},
      {ChineseDate::From(2024, 3, 1), -1, {2023, 4, 1}},
      {ChineseDate::From(2024, 2, 1), -1, {2023, 2, 1}},
      {ChineseDate::FromIndex(2020, 5, 10), 0, {2020, 5, 10}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Position(c.start.AddYears(c.years)), c.expected) << c.start.ToString() << " + " << c.years;
  }
  // Both years have index 5 here, so the position alone would not show that the leap month turned
  // into an ordinary one.
  EXPECT_FALSE(ChineseDate::FromIndex(2020, 5, 10).AddYears(3).IsLeapMonth());
}

TEST(ChineseDateTest, AddDaysGoesThroughTheGregorianDay) {
  const ChineseDate end = ChineseDate::FromIndex(2020, 4, 30);
  EXPECT_EQ(Position(end.AddDays(1)), std::make_tuple(2020, 5, 1));
  EXPECT_TRUE(end.AddDays(1).IsLeapMonth());
  EXPECT_EQ(ChineseDate::From(2024, 1, 1).AddDays(-1).ToString(), "癸卯[兔]年腊月三十");
  // A long jump in one call, ending 27 days before the last supported day.
  EXPECT_EQ(ChineseDate::MinValue().AddDays(73000).ToDate(), Day(1901, 2, 19).AddDays(73000));
}

// Equal values must have equal hashes, or the set would keep both twins. Year and day still count
// in the comparison.
TEST(ChineseDateTest, LeapMonthEqualsItsOrdinaryTwinAlsoInHashSets) {
  const ChineseDate leap = ChineseDate::FromIndex(2020, 5, 1);
  const ChineseDate ordinary = ChineseDate::From(2020, 4, 1);
  EXPECT_EQ(leap, ordinary);
  EXPECT_EQ(std::hash<ChineseDate>{}(leap), std::hash<ChineseDate>{}(ordinary));
  EXPECT_NE(ordinary, ChineseDate::From(2020, 4, 2));
  EXPECT_NE(ordinary, ChineseDate::From(2021, 4, 1));

  std::unordered_set<ChineseDate> set = {leap, ordinary};
  EXPECT_EQ(set.size(), 1u);
  for (int i = 0; i < 60; ++i) set.insert(ordinary.AddDays(i));
  EXPECT_EQ(set.size(), 31u);  // 30 days of 四月, 29 of 闰四 that equal them, then 五月初一
  EXPECT_TRUE(set.contains(ChineseDate::From(2020, 5, 1)));
}

}  // namespace
}  // namespace Kestrune::Plugin::Util
