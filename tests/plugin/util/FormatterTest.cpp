/*
 * Covers the number, time and text formatters and the two shuffles. The formatters are driven from
 * tables of input and expected text. The shuffles draw from the engine's shared random source, so
 * each test seeds it first to be repeatable. The localizer is shared state as well and has to be
 * taken out again after use.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "plugin/util/Utility.h"

namespace Kestrune::Plugin::Util {
namespace {

namespace U = Utility;

TEST(FormatBigNumTest, PicksTheUnitBeforeRoundingAndRoundsHalvesToEven) {
  struct Case {
    double num;
    int fixNum;
    const char* text;
  };
  // The unit is chosen from the unrounded value: 999999 is 999.999K, which rounds to 1000K rather
  // than moving on to 1M. Halves go to the even neighbour, so 2.5M gives 2M and 3.5M gives 4M.
  // Below 1000 the result is whole whatever fixNum says. AE is the last unit, so 1e33 is written
  // as a million of them.
  const Case cases[] = {
      {0, 2, "0"},          {999, 2, "999"},      {999.5, 2, "1000"},   {998.5, 0, "998"},
      {1000, 2, "1K"},      {1234, 2, "1.23K"},   {1500, 1, "1.5K"},    {2500000, 0, "2M"},
      {3500000, 0, "4M"},   {1e9, 1, "1B"},       {7.25e12, 1, "7.2T"}, {1e15, 0, "1AA"},
      {1e18, 0, "1AB"},     {1e21, 0, "1AC"},     {1e24, 0, "1AD"},     {1e27, 0, "1AE"},
      {1e33, 0, "1000000AE"}, {-5000, 2, "-5000"}, {999999, 1, "1000K"},
  };
  for (const Case& c : cases) EXPECT_EQ(U::Kit_FormatBigNum(c.num, c.fixNum), c.text) << c.num;
}

TEST(NumToTimeTest, WritesMinutesAndSecondsOrHoursMinutesSeconds) {
  struct Case {
    float seconds;
    const char* text;
  };
  // Fractions are cut off, not rounded, so 59.9 stays at 59 seconds. Hours appear from 3600 on and
  // are not wrapped into days.
  const Case cases[] = {{0, "00:00"},        {59.9f, "00:59"},      {307, "05:07"},
                        {3599, "59:59"},     {3600, "01:00:00"},    {3725, "01:02:05"},
                        {360000, "100:00:00"}};
  for (const Case& c : cases) EXPECT_EQ(U::Kit_NumToTime(c.seconds), c.text) << c.seconds;
  EXPECT_EQ(U::Kit_NumToTime(int64_t{3725}), "01:02:05");
}

TEST(KitLocalTest, ReturnsTheTextUnchangedUntilALocalizerIsInstalled) {
  EXPECT_EQ(U::Kit_Local("Ad is not Ready"), "Ad is not Ready");
  U::SetLocalizer([](std::string_view text) { return "<" + std::string(text) + ">"; });
  EXPECT_EQ(U::Kit_Local("Ad is not Ready"), "<Ad is not Ready>");
  // An empty function removes the localizer; left installed, it would change the text in later
  // tests.
  U::SetLocalizer({});
  EXPECT_EQ(U::Kit_Local("Ad is not Ready"), "Ad is not Ready");
}

TEST(ShuffleTest, ShufflesArePermutationsAndRepeatWithTheSeed) {
  std::vector<int> items(20);
  std::iota(items.begin(), items.end(), 0);

  Engine::Random::Seed(7);
  auto shuffled = items;
  U::Shuffle(shuffled);
  auto sorted = U::RandomSortList(items);

  // The same seed repeats the results only if the calls also come in the same order, because each
  // shuffle moves the shared source on.
  Engine::Random::Seed(7);
  auto again = items;
  U::Shuffle(again);
  EXPECT_EQ(again, shuffled);
  EXPECT_EQ(U::RandomSortList(items), sorted);

  EXPECT_NE(shuffled, items);
  EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), items.begin()));
  EXPECT_TRUE(std::is_permutation(sorted.begin(), sorted.end(), items.begin()));

  std::vector<int> one{5}, none;
  U::Shuffle(one);
  U::Shuffle(none);
  EXPECT_EQ(one, std::vector<int>{5});
  EXPECT_TRUE(U::RandomSortList(none).empty());
}

TEST(ShuffleTest, EveryPositionIsReachable) {
  Engine::Random::Seed(11);
  std::vector<std::vector<int>> seen(4, std::vector<int>(4, 0));
  for (int round = 0; round < 400; ++round) {
    std::vector<int> items{0, 1, 2, 3};
    U::Shuffle(items);
    // Counts how often each value lands on each place. An even shuffle puts about 400 / 4 = 100 in
    // each cell, so a bound of 50 leaves ample room for chance.
    for (int pos = 0; pos < 4; ++pos) ++seen[size_t(items[size_t(pos)])][size_t(pos)];
  }
  for (const auto& row : seen)
    for (int count : row) EXPECT_GT(count, 50);
}

}  // namespace
}  // namespace Kestrune::Plugin::Util
