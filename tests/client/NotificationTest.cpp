// Notification times and the daily reminders handed to the device only while the game is away.
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include "ServicesTestKit.h"
#include "client/ModNotification.h"

namespace Kestrune::GameClient::Testing {
namespace {

using NotificationTest = ServicesTest;
using Plugin::Util::DateTime;

// Checks how a partly set NotificationTime becomes a date and then milliseconds, and how the
// notification module holds repeating reminders until the game is paused. The time tests need no
// client: SetNow moves the clock and TZ picks the zone. The last test starts a client and reads
// what has reached the device.
TEST_F(NotificationTest, ATimeOfDayFillsItsUnsetPartsOnceAndKeepsThem) {
  struct Case {
    const char* name;
    NotificationTime time;
    DateTime first;   // read at 12:34:56
    DateTime second;  // read again at 14:10:00
  };
  NotificationTime eight;
  eight.Hour = 20;
  // With nothing set the current hour is taken with zero minutes and seconds: 12:34:56 gives
  // 12:00:00. The hour is then fixed, so the read at 14:10 still gives 12:00:00.
  NotificationTime unset;
  NotificationTime inAnHour;
  // An offset is not fixed by the first read but counts from the present each time: 12:34:56 gives
  // 13:34:56, and 14:10:00 gives 15:10:00.
  inAnHour.AddSecond = 3600;
  NotificationTime exact;
  // The hour is set beside a full date to show that the date wins: the result is 9:30, not 7:00.
  exact.Hour = 7;
  exact.Time = DateTime::From(2024, 5, 1, 9, 30, 0);
  const Case cases[] = {
      {"only the hour", eight, DateTime::From(2024, 3, 10, 20, 0, 0), DateTime::From(2024, 3, 10, 20, 0, 0)},
      {"nothing set", unset, DateTime::From(2024, 3, 10, 12, 0, 0), DateTime::From(2024, 3, 10, 12, 0, 0)},
      {"an offset", inAnHour, DateTime::From(2024, 3, 10, 13, 34, 56), DateTime::From(2024, 3, 10, 15, 10, 0)},
      {"an exact time", exact, DateTime::From(2024, 5, 1, 9, 30, 0), DateTime::From(2024, 5, 1, 9, 30, 0)},
  };
  // Copied by value because ToDateTime fills in the object it is called on; both reads must use
  // the same copy.
  for (Case test : cases) {
    SCOPED_TRACE(test.name);
    SetNow(DateTime::From(2024, 3, 10, 12, 34, 56));
    EXPECT_EQ(test.time.ToDateTime(), test.first);
    SetNow(DateTime::From(2024, 3, 10, 14, 10, 0));
    EXPECT_EQ(test.time.ToDateTime(), test.second);
  }
}

TEST_F(NotificationTest, TheDeviceGetsTheLocalTimeAsAnInstantInUniversalMilliseconds) {
  struct Case {
    const char* zone;
    DateTime local;
    int64_t millis;
  };
  // POSIX zone strings count westward, so "UTC-8" is eight hours ahead of UTC and 20:00 there is
  // 12:00 UTC.
  const Case cases[] = {
      {"UTC-8", DateTime::From(2024, 3, 10, 20, 0, 0), 1710072000000},            // 12:00 UTC
      {"CET-1CEST,M3.5.0,M10.5.0/3", DateTime::From(2024, 7, 1, 20, 0, 0), 1719856800000},  // summer: 18:00 UTC
      {"CET-1CEST,M3.5.0,M10.5.0/3", DateTime::From(2024, 1, 15, 8, 0, 0), 1705302000000},  // winter: 07:00 UTC
  };
  const char* saved = std::getenv("TZ");
  // The text is copied because setenv may invalidate the pointer that getenv returned.
  const std::optional<std::string> savedZone = saved ? std::optional<std::string>(saved) : std::nullopt;
  for (const Case& test : cases) {
    SCOPED_TRACE(test.zone);
    setenv("TZ", test.zone, 1);
    tzset();
    NotificationTime time;
    time.Time = test.local;
    EXPECT_EQ(time.ToTimeMillis(), test.millis);
  }
  // A variable that was unset has to be removed again, since an empty TZ is not the same as none.
  if (savedZone) setenv("TZ", savedZone->c_str(), 1);
  else unsetenv("TZ");
  tzset();
}

TEST_F(NotificationTest, DailyRemindersAreHandedOverOnlyWhileTheGameIsAway) {
  Client& c = StartClient();
  EXPECT_EQ(sdk->Sent("cleanNotification").size(), 1u) << "the last run's notifications go at start";
  auto water = std::make_shared<NotificationInfo>(NotificationInfo{"Water", "Time for a glass", {}});
  water->Time.Hour = 9;
  auto tea = std::make_shared<NotificationInfo>(NotificationInfo{"Tea", "Time for a cup", {}});
  tea->Time.Hour = 16;
  c.Notification->AddRepeat(water);
  c.Notification->AddRepeat(water);
  c.Notification->AddRepeat(tea);

  // The second round shows that coming back only withdraws the reminders from the device; the
  // module keeps them for the next pause.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    c.OnApplicationPause(true);
    ASSERT_EQ(desktop->Notifications().size(), 2u) << "each reminder once";
    EXPECT_EQ(desktop->Notifications()[0].title, "Water");
    EXPECT_TRUE(desktop->Notifications()[0].repeatDaily);
    EXPECT_EQ(desktop->Notifications()[1].title, "Tea");
    c.OnApplicationPause(false);
    EXPECT_TRUE(desktop->Notifications().empty());
  }

  NotificationInfo once{"Once", "Just once", {}};
  once.Time.AddSecond = 60;
  // Unlike AddRepeat, Send hands the notification over at once, while the game is in front.
  c.Notification->Send(once);
  ASSERT_EQ(desktop->Notifications().size(), 1u);
  EXPECT_FALSE(desktop->Notifications()[0].repeatDaily);
}

}  // namespace
}  // namespace Kestrune::GameClient::Testing
