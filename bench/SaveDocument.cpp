/*
 * Builds a synthetic save document in memory and returns it as JSON text for the benchmarks to
 * work on. SaveDocumentText makes one Sequence and passes it by reference through the section
 * builders, each of which returns an object that goes under its own key in the root. Because these
 * builders draw from the same sequence, the order of calls is part of the result: one extra draw
 * in Levels shifts the numbers for the sections built after it. System and Player take no Sequence
 * and hold fixed values.
 */
#include "SaveDocument.h"

#include <array>
#include <cstdint>
#include <string>

#include "plugin/json/Json.h"

namespace Kestrune::Bench {

namespace {

using namespace Kestrune::Plugin::Json;

// A fixed linear congruential sequence keeps the document identical on every machine and every run.
class Sequence {
 public:
  // Unsigned arithmetic wraps modulo 2^64, which the recurrence relies on. The shift by 33 keeps
  // the top 31 bits, as the low bits of such a generator repeat after short periods. Results
  // therefore lie in 0 to 2^31 - 1 and also fit an int32_t.
  uint32_t Next() {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<uint32_t>(state_ >> 33);
  }
  // Gives 0 to bound - 1. The bound must be positive: zero would divide by zero.
  int32_t Below(int32_t bound) { return static_cast<int32_t>(Next() % static_cast<uint32_t>(bound)); }
  // Uses one draw; Chance(30) is true for the values 0 to 29 out of 0 to 99.
  bool Chance(int32_t percent) { return Below(100) < percent; }
  // Dividing a 31-bit value by 2^31 gives a result from 0 up to but not including 1.
  double Fraction() { return Next() / 2147483648.0; }

 private:
  uint64_t state_ = 20240210;
};

// Base for the timestamps, in seconds. The 64-bit type matters where Levels multiplies by 1000,
// since the product is far beyond 32 bits.
constexpr int64_t kStart = 1707552000;  // first launch

const std::array<const char*, 8> kTaskTexts = {"每日登录",     "观看一次视频", "合成一个西瓜", "敲木鱼一百下",
                                                "点亮三根蜡烛", "捏爆所有泡泡", "转动指尖陀螺", "完成一局2048"};

// Makes 132 levels, with ids 1001 to 1096 and 2001 to 2036. Locked levels keep zero times and
// counts and have no FirstPlayMs, so the objects differ in shape as well as in values.
JObjectPtr Levels(Sequence& s) {
  auto levels = std::make_shared<JObject>();
  for (int32_t type : {1000, 2000}) {
    for (int32_t i = 1; i <= (type == 1000 ? 96 : 36); ++i) {
      const int32_t id = type + i;
      auto level = std::make_shared<JObject>();
      // The first six levels of each type are open without using a draw, because the || stops
      // early. Changing the 6 therefore also shifts the draws that follow.
      const bool unlocked = i <= 6 || s.Chance(55);
      level->Set("Id", id);
      level->Set("UnLock", unlocked);
      level->Set("UnLockTime", unlocked ? kStart + s.Below(3'000'000) : int64_t{0});
      level->Set("PlayCount", unlocked ? s.Below(300) : 0);
      // Starts where the UnLockTime range ends, so a level is never last played before it was
      // unlocked.
      level->Set("LastPlayTime", unlocked ? kStart + 3'000'000 + s.Below(600'000) : int64_t{0});
      if (unlocked) level->Set("FirstPlayMs", (kStart + s.Below(3'000'000)) * 1000 + s.Below(1000));
      level->Set("IsNew", !unlocked && s.Chance(30));
      if (s.Chance(40)) level->Set("BestScore", s.Below(100'000));
      if (s.Chance(20)) level->Set("VideoProgress", JArray::From(std::vector<int32_t>{s.Below(3), 3}));
      levels->Set(std::to_string(id), level);
    }
  }
  auto mod = std::make_shared<JObject>();
  mod->Set("Levels", levels);
  mod->Set("LastLevelId", 1007);
  mod->Set("UnLockVideoCount", 23);
  return mod;
}

JObjectPtr Ads(Sequence& s) {
  auto mod = std::make_shared<JObject>();
  mod->Set("DayInterCount", 4);
  mod->Set("DayVideoCount", 7);
  mod->Set("LastInterTime", kStart + 3'500'123);
  mod->Set("LastVideoTime", kStart + 3'499'870);
  mod->Set("TotalInterCount", 812);
  mod->Set("TotalVideoCount", 241);
  mod->Set("FirstInterShown", true);
  auto placements = std::make_shared<JObject>();
  for (const char* name : {"UnLock", "Undo", "Clean", "Tool", "Shaver", "Lighter", "ElectricSaw", "Chicken", "Xray",
                           "Reward", "Bank", "Banner", "Native", "Floating", "Inter_Home", "Inter_Pause"}) {
    auto placement = std::make_shared<JObject>();
    placement->Set("Show", s.Below(400));
    placement->Set("Finish", s.Below(300));
    placement->Set("Click", s.Below(20));
    // A full-precision fraction, unlike the short decimals used for prices, so number parsing and
    // formatting get long digits too.
    placement->Set("FillRate", s.Fraction());
    placements->Set(name, placement);
  }
  mod->Set("Placements", placements);
  mod->Set("InterIntervals", JArray::From(std::vector<int32_t>{30, 45, 60, 90, 120}));
  return mod;
}

JObjectPtr Shop(Sequence& s) {
  auto items = std::make_shared<JObject>();
  for (int32_t i = 1; i <= 48; ++i) {
    auto item = std::make_shared<JObject>();
    item->Set("Id", 3000 + i);
    item->Set("BuyCount", s.Below(5));
    item->Set("DailyFree", s.Chance(50));
    item->Set("VideoCount", s.Below(4));
    item->Set("LastBuyTime", s.Chance(60) ? kStart + s.Below(3'500'000) : int64_t{0});
    // Ranges from 0.99 to 19.99 in whole steps.
    item->Set("Price", 0.99 + s.Below(20));
    item->Set("Discount", s.Chance(25) ? -0.25 : 0.0);
    items->Set(std::to_string(3000 + i), item);
  }
  auto mod = std::make_shared<JObject>();
  mod->Set("Items", items);
  mod->Set("NoAd", false);
  mod->Set("RestoreTime", kStart + 3'500'000);
  mod->Set("Receipts", JArray::From(std::vector<std::string>{"GPA.3341-2210-9921-00417", "GPA.3341-5521-0034-71122"}));
  return mod;
}

JObjectPtr Tasks(Sequence& s) {
  auto tasks = std::make_shared<JObject>();
  for (int32_t i = 1; i <= 72; ++i) {
    auto task = std::make_shared<JObject>();
    const int32_t target = 1 + s.Below(100);
    task->Set("Id", 4000 + i);
    // The + 1 lets progress reach the target itself: with a target of 50 the draw is 0 to 50. Done
    // and Rewarded are drawn separately and do not follow from it.
    task->Set("Progress", s.Below(target + 1));
    task->Set("Target", target);
    task->Set("Done", s.Chance(40));
    task->Set("Rewarded", s.Chance(30));
    task->Set("Desc", kTaskTexts[static_cast<size_t>(s.Below(static_cast<int32_t>(kTaskTexts.size())))]);
    // A whole number of days after kStart, 0 to 39, so it stays before the DailyResetTime below,
    // which is 40 days after.
    task->Set("RefreshTime", kStart + 86400 * s.Below(40));
    tasks->Set(std::to_string(4000 + i), task);
  }
  auto mod = std::make_shared<JObject>();
  mod->Set("Tasks", tasks);
  mod->Set("DailyResetTime", kStart + 3'456'000);
  return mod;
}

JObjectPtr Analytics(Sequence& s) {
  auto counters = std::make_shared<JObject>();
  for (const char* event : {"Game_Start", "Game_Finish", "Ad_View", "Ad_Finish", "UnLock_Click"}) {
    // Five events times 48 ids give 240 flat keys such as "Game_Start_1001".
    for (int32_t id = 1001; id <= 1048; ++id)
      counters->Set(std::string(event) + "_" + std::to_string(id), s.Below(500));
  }
  auto mod = std::make_shared<JObject>();
  mod->Set("LoginDays", 41);
  mod->Set("FirstOpenTime", kStart);
  mod->Set("LastLoginTime", kStart + 3'500'000);
  // Too large for 32 bits, so the document also exercises 64-bit integers.
  mod->Set("TotalPlaySeconds", int64_t{6'543'210'987});
  mod->Set("Counters", counters);
  mod->Set("UserProperty", "player_group_b");
  return mod;
}

JObjectPtr Game(Sequence& s) {
  auto mod = std::make_shared<JObject>();
  for (const char* tool :
       {"ShaverInfo", "LighterInfo", "ElectricSawInfo", "ChickenInfo", "XrayInfo", "CloseToolInfo"}) {
    auto info = std::make_shared<JObject>();
    info->Set("Select", s.Below(6));
    // Elements of a braced list are evaluated left to right, so these three draws have a fixed
    // order. The same holds for the three in UseCount.
    const std::vector<bool> unlocked = {true, s.Chance(50), s.Chance(50), false, s.Chance(20), false};
    info->Set("UnLocked", JArray::From(unlocked));
    info->Set("UseCount", JArray::From(std::vector<int32_t>{s.Below(99), s.Below(99), s.Below(99), 0, 0, 0}));
    mod->Set(tool, info);
  }
  auto fruits = std::make_shared<JArray>();
  for (int32_t i = 0; i < 90; ++i) {
    auto fruit = std::make_shared<JObject>();
    fruit->Set("Type", s.Below(11));
    // Centres the fraction on zero, giving X from -3.2 up to 3.2; the next line gives Y from -4 up
    // to 5.
    fruit->Set("X", (s.Fraction() - 0.5) * 6.4);
    fruit->Set("Y", -4.0 + s.Fraction() * 9.0);
    fruit->Set("Rot", s.Fraction() * 6.283185307179586);
    fruit->Set("Sleep", s.Chance(70));
    fruits->Add(fruit);
  }
  auto merge = std::make_shared<JObject>();
  merge->Set("Fruits", fruits);
  merge->Set("Score", 18'442);
  merge->Set("BestScore", 51'260);
  merge->Set("NextType", 3);
  mod->Set("MergeFruit", merge);
  auto board = std::make_shared<JArray>();
  for (int32_t row = 0; row < 4; ++row) {
    auto cells = std::make_shared<JArray>();
    // About 30 percent of the cells are empty. The others hold a power of two from 1 << 1 = 2 to 1
    // << 10 = 1024. An empty cell takes one draw and a filled one takes two.
    for (int32_t column = 0; column < 4; ++column) cells->Add(s.Chance(30) ? 0 : 1 << (1 + s.Below(10)));
    board->Add(cells);
  }
  auto game2048 = std::make_shared<JObject>();
  game2048->Set("Board", board);
  game2048->Set("Score", 23'116);
  game2048->Set("Best", 40'972);
  game2048->Set("UndoCount", 2);
  mod->Set("Game2048", game2048);
  mod->Set("WoodenFishCount", int64_t{5'000'000'123});
  mod->Set("IncenseBurnt", 117);
  return mod;
}

JObjectPtr Player() {
  auto mod = std::make_shared<JObject>();
  mod->Set("NickName", "小明的玩具箱");
  mod->Set("IsNewPlayer", false);
  mod->Set("FirstInter", true);
  mod->Set("FreeTrialEnd", kStart + 259'200);
  mod->Set("Vibrate", true);
  mod->Set("MusicVolume", 0.75);
  mod->Set("EffectVolume", 1.0);
  mod->Set("Language", "zh-Hans");
  // An empty optional, so the key is set without a string value.
  mod->Set("SupportMailSent", std::optional<std::string>());
  return mod;
}

JObjectPtr Bag(Sequence& s) {
  auto items = std::make_shared<JObject>();
  for (int32_t id : {1001, 1002, 1003, 2001, 2002, 2003, 2004, 5001}) {
    auto item = std::make_shared<JObject>();
    item->Set("Id", id);
    // Id 5001 has a fixed count of zero and skips the draw, so the document holds an item that is
    // present but used up.
    item->Set("Count", id == 5001 ? 0 : s.Below(5000));
    item->Set("GetTime", kStart + s.Below(3'000'000));
    items->Set(std::to_string(id), item);
  }
  auto mod = std::make_shared<JObject>();
  mod->Set("Items", items);
  return mod;
}

JObjectPtr Bank(Sequence& s) {
  auto history = std::make_shared<JArray>();
  for (int32_t i = 0; i < 30; ++i) {
    auto entry = std::make_shared<JObject>();
    // Entry i falls within day i after kStart, so the times always ascend. For i = 2 the offset
    // lies between 172,800 and 259,199 seconds.
    entry->Set("Time", kStart + 86'400 * i + s.Below(86'400));
    // Ranges from -50 to 149, which puts negative integers in the document.
    entry->Set("Coins", s.Below(200) - 50);
    history->Add(entry);
  }
  auto mod = std::make_shared<JObject>();
  mod->Set("Coins", 3456);
  mod->Set("Tier", 2);
  mod->Set("Full", false);
  mod->Set("History", history);
  return mod;
}

JObjectPtr System() {
  auto mod = std::make_shared<JObject>();
  mod->Set("LastDay", kStart + 3'456'000);
  mod->Set("TimeOffset", -28'800);
  mod->Set("Timers", JArray::From(std::vector<int64_t>{kStart + 3'500'060, kStart + 3'503'600, kStart + 3'586'400}));
  return mod;
}

}  // namespace

std::string SaveDocumentText() {
  // A new Sequence for each call restarts from the same state, so repeated calls in one run return
  // the same text.
  Sequence s;
  auto all = std::make_shared<JObject>();
  all->Set("ModSystem", System());
  all->Set("ModPlayer", Player());
  all->Set("ModLevel", Levels(s));
  all->Set("ModAd", Ads(s));
  all->Set("ModAnalytics", Analytics(s));
  all->Set("ModBag", Bag(s));
  all->Set("ModShop", Shop(s));
  all->Set("ModBank", Bank(s));
  all->Set("ModTask", Tasks(s));
  all->Set("ModGame", Game(s));
  return all->ToString();
}

}  // namespace Kestrune::Bench
