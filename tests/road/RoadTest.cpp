// The game end to end, as a player goes through it: the real program, headless, on the scripts beside
// this file. What each road did is read from the stand-in SDK's analytics log, from the screenshots its
// script took and from the save archive.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "road/RoadKit.h"

namespace Kestrune::Road {
namespace {

constexpr size_t npos = std::string::npos;

// Regions of the list. The cards move as toys join the list: the roads find them by element and the log
// says where each was, so their regions are taken from there.
constexpr Box kIconMergeFruit{134.0f, 304.0f, 300.0f, 300.0f};  // the first card's picture, at the list's top
constexpr Box kListTitle{60.0f, 70.0f, 440.0f, 120.0f};

// A part of a card, from its top-left corner.
Box within(const Box& card, float x, float y, float width, float height) {
  return {card.x + x, card.y + y, width, height};
}
Box badgeOf(const Box& card) { return within(card, 322.0f, 8.0f, 124.0f, 96.0f); }  // the video badge's corner
Box iconOf(const Box& card) { return within(card, 90.0f, 34.0f, 300.0f, 300.0f); }

// Regions of the toys, under the in-game bar and above the banner.
constexpr Box kBlock2048Header{0.0f, 220.0f, 1080.0f, 260.0f};  // title, score and best, the hint
constexpr Box kBlock2048Board{44.0f, 516.0f, 992.0f, 1000.0f};
// The score and the box's rim, not the next fruits.
constexpr Box kMergeFruitScore{40.0f, 190.0f, 400.0f, 200.0f};
constexpr Box kMergeFruitFloor{44.0f, 1100.0f, 992.0f, 600.0f};  // the lower box, where dropped fruits settle

// Shares of changed pixels. Pictures of the same thing differ by soft edges and small animations only;
// another picture, or a text in another script, changes a good part of a region.
constexpr double kAlike = 0.05;
constexpr double kUnlike = 0.2;
// Tiles slid and fruits dropped cover less of their board than a whole other picture would.
constexpr double kMoved = 0.03;

std::optional<bool> unlockSaved(const RoadFolder& road, const char* level, std::string& error) {
  const auto archive = road.Archive(&error);
  return (*(*archive)["ModLevel"])[level]->GetBool();
}

TEST(RoadTest, LockedToyIsUnlockedByAVideoPlayedAndStillUnlockedAfterARestart) {
  RoadFolder road;
  const GameRun first = road.Road("first", "first_road.input", "en");
  ASSERT_EQ(first.exitCode, 0) << first.Tail();

  // The log tells the road's steps in order: the list came up, the unlock video was watched to the end,
  // the toy started and was left from the in-game bar.
  const auto events = road.Events();
  const size_t open = FindEvent(events, 0, "Game_Open");
  const size_t watched = FindEvent(events, open, "Ad_Finish", R"({"ad_adtype":"Video","ad_reason":"UnLock"})");
  const Box card = first.Where("Level1002");
  ASSERT_GT(card.width, 0.0f) << "the road did not find the 2048 card\n" << first.Tail();
  const Box badge = badgeOf(card);
  const size_t start = FindEvent(events, watched, "Game_Start", R"({"game_id":1002})");
  const size_t finish = FindEvent(events, start, "Game_Finish", R"({"game_id":1002})");
  EXPECT_NE(open, npos) << "no Game_Open: the start-up never reached the list\n" << first.Tail();
  EXPECT_NE(watched, npos) << "no finished unlock video: did the tap miss the 2048 card? See "
                           << first.folder / "list-locked.png";
  EXPECT_NE(start, npos) << "the second tap on the unlocked card did not start it";
  EXPECT_NE(finish, npos) << "the home button of the in-game bar did not leave the toy";
  // The tap that unlocked did not start the toy too, and the tap that started it asked for no video.
  EXPECT_EQ(FindEvent(events, 0, "Game_Start"), start);
  EXPECT_EQ(FindEvent(events, watched + 1, "Ad_View", R"({"ad_adtype":"Video"})"), npos);

  const Picture locked = first.Shot("list-locked.png");
  const Picture unlocked = first.Shot("list-unlocked.png");
  const Picture toy = first.Shot("toy.png");
  const Picture played = first.Shot("played.png");
  const Picture back = first.Shot("list-again.png");
  for (const Picture* shot : {&locked, &unlocked, &toy, &played, &back})
    ASSERT_FALSE(shot->Empty()) << "a screenshot is missing in " << first.folder;

  // The badge goes as soon as the video is over, with the list still open.
  EXPECT_GT(ChangedShare(locked, unlocked, badge), kUnlike);
  // The toy's scene is up: its header looks as when the scene is opened by name, and not like the list.
  const GameRun scene = road.Scene("block2048", "Block2048", "en");
  ASSERT_EQ(scene.exitCode, 0) << scene.Tail();
  EXPECT_LT(ChangedShare(toy, scene.Shot("shot.png"), kBlock2048Header), kAlike);
  EXPECT_GT(ChangedShare(toy, unlocked, kBlock2048Header), kUnlike);
  // The swipes reached the board and moved its tiles.
  EXPECT_GT(ChangedShare(toy, played, kBlock2048Board), kMoved);
  // Home: the list again, the 2048 card still without its badge.
  EXPECT_LT(ChangedShare(back, unlocked, iconOf(card)), kAlike);
  EXPECT_LT(ChangedShare(back, unlocked, badge), kAlike);

  // The archive keeps the unlock, and only that one: the other quiet toy stays locked.
  std::string error;
  EXPECT_EQ(unlockSaved(road, "1002", error), true) << error;
  EXPECT_EQ(unlockSaved(road, "1004", error), false) << error;

  // A second start on the same data folder.
  const size_t before = road.Events().size();
  const GameRun second = road.Road("second", "second_road.input", "en");
  ASSERT_EQ(second.exitCode, 0) << second.Tail();
  const Picture list = second.Shot("list.png");
  ASSERT_FALSE(list.Empty()) << "no list screenshot in " << second.folder;
  // The list shows the 2048 card as the first run left it, without a badge ...
  EXPECT_LT(ChangedShare(list, unlocked, badge), kAlike);
  EXPECT_GT(ChangedShare(list, locked, badge), kUnlike);
  // ... a tap starts the toy straight away ...
  const auto later = road.Events();
  EXPECT_NE(FindEvent(later, before, "Game_Start", R"({"game_id":1002})"), npos);
  EXPECT_EQ(FindEvent(later, before, "Ad_View", R"({"ad_adtype":"Video"})"), npos);
  // ... and the archive written by this run still has it unlocked.
  EXPECT_EQ(unlockSaved(road, "1002", error), true) << error;
}

TEST(RoadTest, ChineseListIsTranslatedAndStartsAToy) {
  RoadFolder road;
  const GameRun english = road.Road("english", "english_list.input", "en", road.Path() / "english-data");
  ASSERT_EQ(english.exitCode, 0) << english.Tail();
  const Box heading = english.Where("QuietTitle/Label");
  ASSERT_GT(heading.width, 0.0f) << "the road did not find the quiet pack's heading\n" << english.Tail();
  const size_t before = road.Events().size();
  const GameRun chinese = road.Road("chinese", "chinese_road.input", "zh");
  ASSERT_EQ(chinese.exitCode, 0) << chinese.Tail();

  const Picture englishList = english.Shot("list.png");
  const Picture englishQuiet = english.Shot("quiet.png");
  const Picture list = chinese.Shot("list.png");
  const Picture quiet = chinese.Shot("quiet.png");
  const Picture toy = chinese.Shot("toy.png");
  const Picture played = chinese.Shot("played.png");
  for (const Picture* shot : {&englishList, &englishQuiet, &list, &quiet, &toy, &played})
    ASSERT_FALSE(shot->Empty()) << "a screenshot is missing in " << road.Path();

  // The same list with its texts in Chinese.
  EXPECT_LT(ChangedShare(list, englishList, kIconMergeFruit), kAlike);
  EXPECT_GT(ChangedShare(list, englishList, kListTitle), kUnlike) << "the list's title is not translated";
  EXPECT_EQ(chinese.Where("QuietTitle/Label").y, heading.y) << "both lists were scrolled alike";
  // The heading's words, at the start of its label.
  EXPECT_GT(ChangedShare(quiet, englishQuiet, {heading.x, heading.y + 19.0f, 320.0f, 90.0f}), kUnlike)
      << "the quiet pack's heading is not translated";

  // The open toy starts on the first tap, with no video, and its scene comes up and takes the fruits.
  const auto events = road.Events();
  EXPECT_NE(FindEvent(events, before, "Game_Start", R"({"game_id":1001})"), npos)
      << "the tap on the Merge Fruit card did not start it";
  EXPECT_EQ(FindEvent(events, before, "Ad_View", R"({"ad_adtype":"Video"})"), npos);
  const GameRun scene = road.Scene("merge-fruit", "Watermelon", "zh");
  ASSERT_EQ(scene.exitCode, 0) << scene.Tail();
  EXPECT_LT(ChangedShare(toy, scene.Shot("shot.png"), kMergeFruitScore), kAlike);
  EXPECT_GT(ChangedShare(toy, list, kMergeFruitScore), kUnlike);
  EXPECT_GT(ChangedShare(toy, played, kMergeFruitFloor), kMoved);
}

}  // namespace
}  // namespace Kestrune::Road
