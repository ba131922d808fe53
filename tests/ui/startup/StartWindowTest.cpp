/*
 * Follows the start window from launch until the main window replaces it, and pins when it closes
 * and that it closes once. A test launches the client, steps frames until the start-up has
 * finished (isTryClose), then watches for isDoClose, the moment LoadEnd is sent. Two clocks take
 * part: start-up time is read from the wall clock, which moves only when a test moves it, while
 * the wait afterwards runs on frames of 0.1 s. Whether the splash has ended decides how long that
 * wait may last.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "StartupTestKit.h"
#include "client/ModEvent.h"
#include "client/ModPlayer.h"
#include "engine/scene/Scene.h"
#include "framework/ScreenView.h"

namespace Kestrune::GameUI::Testing {
namespace {

using GameClient::ScreenViewEnum;

TEST_F(StartupTest, StartWindowWaitsForTheSplashCountingWholeSecondsFromTheStart) {
  struct Case {
    const char* what;
    bool splashOver;      // the splash had ended by the time the client was ready
    int64_t initSeconds;  // whole seconds the start-up took on the wall clock
    float closesAfter;    // seconds after the start-up finished
  };
  // The window stays until 1 s from the start once the splash is over, or 8 s while it is not,
  // less the whole seconds already spent: 8 - 3 leaves 5 s, while 1 - 3 and 8 - 9 leave nothing.
  const Case cases[] = {
      {"splash over, ready within the first second", true, 0, 1.0f},
      {"splash not over, ready within the first second", false, 0, 8.0f},
      {"splash not over, ready after 3 s", false, 3, 5.0f},
      {"splash over, ready after 3 s", true, 3, 0.0f},
      {"splash not over, ready after 9 s", false, 9, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Launch(!c.splashOver);
    // Moved after Launch has set noon and before the start-up ends, so these seconds count as time
    // the start-up took.
    AddSeconds(c.initSeconds);
    UntilInitDone();
    EXPECT_EQ(client().Ad->IsShowSplashAd, c.splashOver);
    // With nothing left to wait, the close has already begun when UntilInitDone returns, with no
    // further frame.
    if (c.closesAfter == 0.0f) {
      EXPECT_TRUE(Start()->isDoClose);
      EXPECT_EQ(LoadEndSent(), 1);
      continue;
    }
    // Brackets the moment by 0.2 s on each side: for 5 s, 48 frames must leave the window waiting
    // and 4 more must see it closing.
    Seconds(c.closesAfter - 0.2f);
    EXPECT_FALSE(Start()->isDoClose);
    EXPECT_EQ(LoadEndSent(), 0) << "the start window's OnDone runs when it begins to close";
    Seconds(0.4f);
    EXPECT_TRUE(Start()->isDoClose);
    EXPECT_EQ(LoadEndSent(), 1);
  }
}

TEST_F(StartupTest, SplashEndingDuringTheWaitClosesAtOnceAndOnlyOnce) {
  Launch(true);
  UntilInitDone();
  Seconds(2.0f);
  ASSERT_TRUE(sdk->SplashHeld());
  EXPECT_FALSE(Start()->isDoClose);
  sdk->ReleaseSplash();
  Frames(1);
  EXPECT_TRUE(Start()->isDoClose);
  EXPECT_EQ(LoadEndSent(), 1);
  // The 8 s wait it replaced would have ended here.
  Seconds(7.0f);
  EXPECT_EQ(LoadEndSent(), 1);
  EXPECT_EQ(Reported("Game_Open"), 1);
  EXPECT_FALSE(Start()->IsOpen());
}

TEST_F(StartupTest, ClosingAgainWhileFadingOutDoesNotStartItAgain) {
  Launch();
  UntilInitDone();
  // 15 frames are 1.5 s, enough for the 1 s wait, and the loop stops on the first closing frame,
  // so the fade is still running below.
  ASSERT_TRUE(FramesUntil([this] { return Start()->isDoClose; }, 15));
  ASSERT_TRUE(Start()->IsOpen()) << "still fading out";
  // Both things that could close the window again arrive during the fade: a direct close and news
  // of the splash.
  Framework::WindowManager::Inst()->CloseWindow(WindowEnum::Start);
  client().Event->SendEvent(GameClient::EventEnum::SplashAdRefresh, {true});
  Seconds(2.0f);
  EXPECT_EQ(LoadEndSent(), 1);
  EXPECT_EQ(Reported("Game_Open"), 1);
  EXPECT_EQ(WindowsAsked(WindowEnum::Main), 1);
  EXPECT_FALSE(Start()->IsOpen());
}

TEST_F(StartupTest, TheWaitAndTheDotsRunOnRealTimeWhileTheGameIsPaused) {
  Launch(true);
  UntilInitDone();
  // Stopped only once the start-up is done, so just the wait and the dots have to manage without
  // game time.
  Engine::Time::SetTimeScale(0.0f);
  std::vector<std::string> typed;
  for (int frame = 0; frame < 30; ++frame) {
    Frames(1);
    const std::string text = Start()->txtLoading->GetText();
    // Keeps a text only when it differs from the last one, so typed holds the order of changes
    // rather than one entry per frame.
    if (typed.empty() || typed.back() != text) typed.push_back(text);
  }
  for (const std::string& text : typed) EXPECT_EQ(std::string("...").substr(0, text.size()), text);
  const auto full = std::find(typed.begin(), typed.end(), "...");
  ASSERT_NE(full, typed.end()) << "the dots are typed out within 2 s";
  // Searching from the first full text on means a shorter one can only come from a new round of
  // typing.
  EXPECT_TRUE(std::any_of(full, typed.end(), [](const std::string& t) { return t.size() < 3; }))
      << "and begin again";
  // The loop took 30 frames, or 3 s; 5.2 s more makes 8.2 s, just past the limit.
  Seconds(5.2f);
  EXPECT_TRUE(Start()->isDoClose) << "8 s of real time after the start-up, with the game's clock stopped";
}

TEST_F(StartupTest, StartUpEndsOnTheMainWindowHavingToldTheSdkAndAnalytics) {
  Launch();
  ASSERT_TRUE(FramesUntil([this] { return client().Ad->IsShowSplashAd; }));
  EXPECT_FALSE(Start()->isTryClose) << "the splash ended while the client was still starting";
  EXPECT_TRUE(Start()->IsOpen());
  EXPECT_EQ(LoadEndSent(), 0);

  UntilInitDone();
  ASSERT_TRUE(FramesUntil([this] { return Start()->isDoClose; }, 15));
  EXPECT_EQ(LoadEndSent(), 1);
  EXPECT_EQ(Reported("Game_Open"), 1);
  EXPECT_EQ(WindowsAsked(WindowEnum::Main), 1);
  EXPECT_EQ(WindowsAsked(WindowEnum::Start), 0) << "the start window is the main screen's own";

  Seconds(0.5f);
  EXPECT_FALSE(Start()->IsOpen());
  ASSERT_NE(Window_Loading::Inst(), nullptr);
  EXPECT_FALSE(Window_Loading::Inst()->gameObject().ActiveSelf()) << "the loading screen faded away";
  // The silent restore asks the store two seconds later.
  Seconds(2.0f);
  // Calls are recorded with their first argument appended, so this matches on the beginning
  // instead of the whole entry.
  EXPECT_EQ(std::count_if(sdk->calls.begin(), sdk->calls.end(),
                          [](const std::string& call) { return call.rfind("queryPurchases", 0) == 0; }),
            1);
  // The request for the main window is counted above even when no such window could be made, so
  // its state is checked only if it exists.
  if (Framework::WindowManager::Inst()->GetWindow(WindowEnum::Main)) {
    EXPECT_TRUE(Framework::WindowManager::Inst()->IsOpen(WindowEnum::Main));
  }
}

TEST_F(StartupTest, ComingBackFromAToyShowsTheMainWindowAndNeverTheStartWindow) {
  Launch();
  UntilInitDone();
  Seconds(2.0f);
  ASSERT_FALSE(Start()->IsOpen());
  Framework::ScreenManager& screens = *Framework::ScreenManager::Inst();

  ASSERT_TRUE(screens.Navigate(ScreenViewEnum::Game));
  EXPECT_EQ(client().Player->PlayGameCount, 1);
  Frames(2);
  ASSERT_TRUE(screens.Navigate(ScreenViewEnum::Main));
  EXPECT_FALSE(Start()->IsOpen());
  // One request came when the start window closed, the second from this return.
  EXPECT_EQ(WindowsAsked(WindowEnum::Main), 2);
  Frames(2);
  EXPECT_EQ(Engine::SceneManager::ActiveScene()->Name(), Engine::SceneRegistry::kEmptyScene)
      << "leaving the game screen drops the toy's scene";
  EXPECT_FALSE(Start()->IsOpen());
  EXPECT_EQ(LoadEndSent(), 1);
}

}  // namespace
}  // namespace Kestrune::GameUI::Testing
