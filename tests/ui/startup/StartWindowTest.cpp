/*
 * Runs the whole start-up headless, one 0.1 s frame at a time, and checks when the start window
 * closes and what is sent when it does. Launch comes first, since it builds the App, the client
 * and the SDK gate that the other helpers read. Three states then follow in order: isTryClose once
 * initialisation is over, isDoClose when the wait ends, and IsOpen turning false after the fade.
 * LoadEnd, Game_Open and the request for the main window are each counted, so a second close would
 * show up as a 2.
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
#include "ui/main/Window_Main.h"

namespace Kestrune::GameUI::Testing {
namespace {

using GameClient::ScreenViewEnum;

// The waits count whole seconds of the game's clock from the start, so the wall clock jumping changes
// nothing and the same run closes on the same frame every time.
TEST_F(StartupTest, StartWindowWaitsForTheSplashOnTheGameClockClosingOnTheSameFrameEveryRun) {
  struct Case {
    const char* what;
    bool splashOver;                  // the splash ends by itself during the start-up
    float earliest, latest;           // game seconds from the launch to the close
  };
  const Case cases[] = {
      {"splash over: the short wait after it", true, 1.0f, 2.0f},
      {"splash not over: the full splash wait", false, 8.0f, 9.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<int> closedOn;
    for (int run = 0; run < 3; ++run) {
      Launch(!c.splashOver);
      // Launch puts the wall clock back to noon, so the three runs go on from 12:00, 13:00 and
      // 14:00.
      AddSeconds(run * 3600);  // the wall clock plays no part
      int frames = 0;
      // The cap of 200 frames is 20 s, beyond both ranges, so a window that never closes fails the
      // upper bound instead of hanging the test.
      while (!(Start() && Start()->isDoClose) && frames < 200) {
        Frames(1);
        ++frames;
        // Only the long case gets this far: the short one has to close by frame 20.
        if (frames == 30) AddSeconds(7);
      }
      EXPECT_EQ(LoadEndSent(), 1);
      closedOn.push_back(frames);
    }
    // The 0.01 s of slack absorbs float rounding and is far less than a frame: against a limit of
    // 2 s, 20 frames pass and 21 fail.
    EXPECT_GE(float(closedOn[0]) * kStep, c.earliest - 0.01f);
    EXPECT_LE(float(closedOn[0]) * kStep, c.latest + 0.01f);
    EXPECT_EQ(closedOn[1], closedOn[0]);
    EXPECT_EQ(closedOn[2], closedOn[0]);
  }
}

TEST_F(StartupTest, SplashEndingDuringTheWaitClosesAtOnceAndOnlyOnce) {
  Launch(true);
  UntilInitDone();
  Seconds(2.0f);
  // Without a held event ReleaseSplash would deliver nothing, and the close below would prove
  // nothing.
  ASSERT_TRUE(sdk->SplashHeld());
  EXPECT_FALSE(Start()->isDoClose);
  sdk->ReleaseSplash();
  Frames(1);
  EXPECT_TRUE(Start()->isDoClose);
  EXPECT_EQ(LoadEndSent(), 1);
  // The 8 s wait it replaced would have ended here.
  Seconds(7.0f);
  // 2.0 + 0.1 + 7.0 = 9.1 s have now passed since initialisation ended.
  EXPECT_EQ(LoadEndSent(), 1);
  EXPECT_EQ(Reported("Game_Open"), 1);
  EXPECT_FALSE(Start()->IsOpen());
}

TEST_F(StartupTest, ClosingAgainWhileFadingOutDoesNotStartItAgain) {
  Launch();
  UntilInitDone();
  ASSERT_TRUE(FramesUntil([this] { return Start()->isDoClose; }, 15));
  ASSERT_TRUE(Start()->IsOpen()) << "still fading out";
  // Both triggers have to land during the fade, so no frame runs between the check above and these
  // two calls.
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
  Engine::Time::SetTimeScale(0.0f);
  std::vector<std::string> typed;
  for (int frame = 0; frame < 30; ++frame) {
    Frames(1);
    const std::string text = Start()->txtLoading->GetText();
    // Only changes are kept, so a text that stays for several frames counts once.
    if (typed.empty() || typed.back() != text) typed.push_back(text);
  }
  // Each text must be a prefix of "...", the empty one included.
  for (const std::string& text : typed) EXPECT_EQ(std::string("...").substr(0, text.size()), text);
  const auto full = std::find(typed.begin(), typed.end(), "...");
  ASSERT_NE(full, typed.end()) << "the dots are typed out within 2 s";
  // The search starts at the full "...", so a shorter text can only be a later one.
  EXPECT_TRUE(std::any_of(full, typed.end(), [](const std::string& t) { return t.size() < 3; }))
      << "and begin again";
  // With the 30 frames above this makes 8.2 s, two frames past the wait.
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
  // The recorder sees only windows requested through ClientUi.
  EXPECT_EQ(WindowsAsked(WindowEnum::Start), 0) << "the start window is the main screen's own";

  Seconds(0.5f);
  EXPECT_FALSE(Start()->IsOpen());
  ASSERT_NE(Window_Loading::Inst(), nullptr);
  EXPECT_FALSE(Window_Loading::Inst()->gameObject().ActiveSelf()) << "the loading screen faded away";
  // The silent restore asks the store two seconds later.
  Seconds(2.0f);
  // rfind at position 0 is a prefix test, needed because a recorded call may carry its first
  // argument after the name.
  EXPECT_EQ(std::count_if(sdk->calls.begin(), sdk->calls.end(),
                          [](const std::string& call) { return call.rfind("queryPurchases", 0) == 0; }),
            1);
  if (Framework::WindowManager::Inst()->GetWindow(WindowEnum::Main)) {
    EXPECT_TRUE(Framework::WindowManager::Inst()->IsOpen(WindowEnum::Main));
  }
}

// The list opens the moment the wait is over: the pictures of its first screen are drawn while the start
// window waits for the splash, so the list's first frame has nothing left to rasterise.
TEST_F(StartupTest, TheListsFirstScreenIsDrawnWhileTheStartWindowWaits) {
  Launch(true);
  UntilInitDone();
  const std::vector<std::shared_ptr<const Engine::Sprite>> art = Window_Main::FirstViewArt();
  // An empty list would let the loop below pass without checking anything.
  ASSERT_GE(art.size(), Window_Main::FirstViewCards);
  Seconds(2.0f);
  ASSERT_FALSE(Start()->isDoClose) << "still waiting for the splash";
  EXPECT_FALSE(Framework::WindowManager::Inst()->IsOpen(WindowEnum::Main));
  for (const auto& sprite : art) {
    ASSERT_TRUE(sprite && sprite->texture);
    EXPECT_TRUE(sprite->texture->Realized()) << sprite->name;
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
  // One request came from the start-up, the second from returning to the main screen.
  EXPECT_EQ(WindowsAsked(WindowEnum::Main), 2);
  Frames(2);
  EXPECT_EQ(Engine::SceneManager::ActiveScene()->Name(), Engine::SceneRegistry::kEmptyScene)
      << "leaving the game screen drops the toy's scene";
  EXPECT_FALSE(Start()->IsOpen());
  EXPECT_EQ(LoadEndSent(), 1);
}

}  // namespace
}  // namespace Kestrune::GameUI::Testing
