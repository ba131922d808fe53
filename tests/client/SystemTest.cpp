/*
 * Checks the one-shot and repeating timers, the once-a-day refresh event and the event bus that
 * carries it. The timer tests build a bare ModSystem and call its update after each frame
 * themselves, while the refresh tests run a whole client and listen on its bus. A client keeps the
 * end of the last refreshed day in its save, so these tests write that value before the start or
 * play past midnight. A listener has to be added before the moment under test, since an event
 * already sent is not repeated for it.
 */
#include <string>
#include <vector>

#include "ClientTestKit.h"
#include "client/ModEvent.h"
#include "client/ModSystem.h"
#include "plugin/util/Utility.h"

namespace Kestrune::GameClient::Testing {
namespace {

using Plugin::Util::Utility::Stamp_Date_23_59_59;
using Plugin::Util::Utility::Stamp_NowDateTime;
using Plugin::Util::Utility::Stamp_TimeToStamp;

// Removing a timer takes its due second as well as its handle. Two timers due in the same second
// fire in the order they were added.
TEST_F(ClientTest, OneShotTimersFireAtTheFirstCheckAfterTheyAreDueEarliestFirst) {
  ModSystem system;
  std::vector<std::string> fired;
  const int64_t now = Stamp_NowDateTime();
  system.AddTimer(now + 3, [&fired] { fired.push_back("late"); });
  system.AddTimer(now + 2, [&fired] { fired.push_back("early"); });
  system.AddTimer(now + 2, [&fired] { fired.push_back("early too"); });
  const TimerHandle removed = system.AddTimer(now + 2, [&fired] { fired.push_back("removed"); });
  system.RemoveTimer(now + 2, removed);
  system.AddTimer(now + 60, [&fired] { fired.push_back("later"); });

  for (int frame = 0; frame < 25; ++frame) {
    Frames(1);
    system.OnUpdate();
  }
  // Checks about once a second: by 2.5 s both due timers have fired together, at the same check.
  EXPECT_EQ(fired, (std::vector<std::string>{"early", "early too"}));
  // This run does not update the local system, so the timer due at 3 s stays waiting until the 12
  // frames below, 1.2 s, bring the next check. The one due at 60 s is still pending at the end.
  Seconds(3.0f);
  for (int frame = 0; frame < 12; ++frame) {
    Frames(1);
    system.OnUpdate();
  }
  EXPECT_EQ(fired, (std::vector<std::string>{"early", "early too", "late"}));
}

TEST_F(ClientTest, ARepeatingTimerFiresAtTheFirstCheckMoreThanItsIntervalAfterTheLast) {
  ModSystem system;
  std::vector<int> firedAt;  // tenths of a second
  int tenth = 0;
  system.AddUpdateTimer(2.0f, [&] { firedAt.push_back(tenth); });
  const TimerHandle gone = system.AddUpdateTimer(0.5f, [] { ADD_FAILURE() << "removed timer ran"; });
  system.RemoveUpdateTimer(0.5f, gone);
  for (tenth = 1; tenth <= 100; ++tenth) {
    Frames(1);
    system.OnUpdate();
  }
  // With gaps of at most 3.2 s, three firings fit in the 10 s run. Fewer than two would leave the
  // loop below nothing to compare.
  ASSERT_GE(firedAt.size(), 3u);
  for (size_t i = 1; i < firedAt.size(); ++i) {
    EXPECT_GT(firedAt[i] - firedAt[i - 1], 20) << i;  // more than 2 s apart
    EXPECT_LE(firedAt[i] - firedAt[i - 1], 32) << i;  // and fired at the next check after that
  }
}

TEST_F(ClientTest, TheDailyRefreshIsSentOnceAtTheEndOfTheFirstStartOfADay) {
  const auto day = Plugin::Util::DateTime::From(2024, 3, 10);
  const int64_t yesterdayEnd = Stamp_Date_23_59_59(day.AddDays(-1));
  const int64_t todayEnd = Stamp_Date_23_59_59(day);
  struct Case {
    const char* name;
    std::optional<int64_t> savedGap;
    int events;
    int64_t gapAfter;
  };
  // DailyGapTime is the last second of a day already refreshed. At 09:30 on 10 March a saved end
  // of 9 March has passed, so one event is sent and the value moves to the end of the 10th; a
  // saved end of 11 March is still ahead, so nothing is sent or moved.
  const Case cases[] = {
      {"fresh install", std::nullopt, 1, todayEnd},
      {"last played yesterday", yesterdayEnd, 1, todayEnd},
      {"already refreshed today", todayEnd, 0, todayEnd},
      {"clock set back a day", Stamp_Date_23_59_59(day.AddDays(1)), 0, Stamp_Date_23_59_59(day.AddDays(1))},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    std::filesystem::remove(MainFile());
    if (test.savedGap)
      WriteFile(MainFile(), Encrypted(R"({"ModSystem":{"DailyGapTime":)" + std::to_string(*test.savedGap) + "}}"));
    SetNow(Plugin::Util::DateTime::From(2024, 3, 10, 9, 30, 0));
    // The client is started in two steps so that the listener is in place before InitStart, during
    // which the refresh is sent.
    Client& c = NewClient();
    c.PreLoad();
    int events = 0;
    c.Event->AddEvent(EventEnum::DailyRefresh, [&events](EventEnum, const EventArgs& args) {
      EXPECT_TRUE(args.empty());
      ++events;
    });
    bool done = false;
    c.InitStart([&done] { done = true; });
    for (int frame = 0; frame < 200 && !done; ++frame) Frames(1);
    ASSERT_TRUE(done);
    EXPECT_EQ(events, test.events);
    EXPECT_EQ(c.System->DailyGapTime, test.gapAfter);
    Seconds(5.0f);  // the two-second check finds nothing more to do today
    EXPECT_EQ(events, test.events);
  }
}

TEST_F(ClientTest, PlayingAcrossMidnightSendsTheDailyRefreshOnceSoonAfter) {
  SetNow(Plugin::Util::DateTime::From(2024, 3, 10, 23, 59, 50));
  Client& c = StartClient();
  std::vector<int64_t> sentAt;
  // Added after the start, so a refresh sent by the start itself is not counted.
  c.Event->AddEvent(EventEnum::DailyRefresh, [&sentAt](EventEnum, const EventArgs&) {
    sentAt.push_back(Stamp_NowDateTime());
  });
  Seconds(20.0f);
  const int64_t midnight = Stamp_TimeToStamp(Plugin::Util::DateTime::From(2024, 3, 11));
  ASSERT_EQ(sentAt.size(), 1u);
  EXPECT_GE(sentAt[0], midnight);
  EXPECT_LE(sentAt[0], midnight + 3);
  EXPECT_EQ(c.System->DailyGapTime, Stamp_Date_23_59_59(Plugin::Util::DateTime::From(2024, 3, 11)));
  // The move of the threshold was saved.
  Seconds(2.0f);
  EXPECT_EQ(ReadObject(MainFile())->Get("ModSystem.DailyGapTime")->OptLong(0), c.System->DailyGapTime);
}

TEST(EventTest, ListenersRunInTheOrderAddedUntilRemovedOrReset) {
  ModEvent bus;
  std::string heard;
  const auto first = bus.AddEvent(EventEnum::SplashAdRefresh, [&heard](EventEnum type, const EventArgs& args) {
    heard += "first(" + std::to_string(int(type)) + "," + std::to_string(args.size()) + ") ";
  });
  auto second = [&heard](EventEnum, const EventArgs&) { heard += "second "; };
  bus.AddEvent(EventEnum::SplashAdRefresh, second);
  // Adding the same function twice makes two entries with their own handles: both are heard, and
  // removing one leaves the other.
  const auto again = bus.AddEvent(EventEnum::SplashAdRefresh, second);
  bus.SendEvent(EventEnum::SplashAdRefresh, {std::any(1), std::any(std::string("x"))});
  EXPECT_EQ(heard, "first(2,2) second second ");

  heard.clear();
  bus.RemoveEvent(EventEnum::SplashAdRefresh, again);
  bus.RemoveEvent(EventEnum::SplashAdRefresh, first);
  bus.RemoveEvent(EventEnum::BannerAdRefresh, first);  // no entry: ignored
  bus.SendEvent(EventEnum::SplashAdRefresh);
  bus.SendEvent(EventEnum::DailyRefresh);
  EXPECT_EQ(heard, "second ");

  heard.clear();
  bus.ResetInfo();
  bus.SendEvent(EventEnum::SplashAdRefresh);
  EXPECT_EQ(heard, "");
}

TEST(EventTest, RemovingTheOnlyListenerLeavesTheEventSilent) {
  ModEvent bus;
  int calls = 0;
  const auto only = bus.AddEvent(EventEnum::DailyRefresh, [&calls](EventEnum, const EventArgs&) { ++calls; });
  bus.RemoveEvent(EventEnum::DailyRefresh, only);
  bus.SendEvent(EventEnum::DailyRefresh);
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace Kestrune::GameClient::Testing
