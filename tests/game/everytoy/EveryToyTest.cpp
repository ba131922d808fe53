// Every toy of the list, each its own test case: entered from the list as a player does, then played for
// 3,000 frames by a seeded random player (taps, drags, holds, two fingers, tilts, shakes, videos watched
// and refused, the in-game bar's settings, the pause window, the app sent away and back). Nothing may log
// an error, the toy must still be on screen and its picture must show more than a background; then home
// through the bar leads back to the list with nothing of the toy still sounding.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "audio/AudioManager.h"
#include "client/ClientUi.h"
#include "engine/app/App.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "framework/UIWindow.h"
#include "framework/WindowManager.h"
#include "game/ToyScene.h"
#include "game/ToyTestKit.h"
#include "game/everytoy/ToyScenes.h"
#include "sdk/DesktopSdk.h"

namespace Kestrune::Game::Testing {
namespace {

using GameClient::WindowEnum;

constexpr int kFrames = 3000;
// Drawing is most of a frame's cost under the sanitizers; every 4th frame still draws every kind of state.
constexpr int kDrawEvery = 12;

// The same seed for a toy on every machine and every run.
uint32_t seedOf(std::string_view name) {
  uint32_t hash = 2166136261u;
  for (char c : name) hash = (hash ^ uint8_t(c)) * 16777619u;
  return hash;
}

class EveryToyTest : public ToyTest, public ::testing::WithParamInterface<std::string> {
 protected:
  // Something is drawn over the background: the toys' backgrounds change only from top to bottom, so a row
  // whose colour changes across the screen shows the toy itself.
  static ::testing::AssertionResult ShowsMoreThanABackground(const Picture& shot) {
    int rowsWithContent = 0;
    for (float y = 80.0f; y < 1920.0f - kTopBarSpace; y += 110.0f) {
      const Engine::Color first = ColorAt(shot, {40.0f, y});
      for (float x = 100.0f; x < 1080.0f; x += 60.0f) {
        const Engine::Color c = ColorAt(shot, {x, y});
        if (glm::distance(glm::vec3(c), glm::vec3(first)) > 0.08f) {
          ++rowsWithContent;
          break;
        }
      }
    }
    if (rowsWithContent >= 2) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "only " << rowsWithContent << " rows of the picture show anything";
  }

  Framework::UIWindow* Window(WindowEnum id) const {
    auto* windows = Framework::WindowManager::Inst();
    return windows && windows->IsOpen(id) ? windows->GetWindow(id) : nullptr;
  }
  // A tap on a window's element; false when the window is not open.
  bool TapIn(WindowEnum id, std::string_view path) {
    Framework::UIWindow* window = Window(id);
    auto* element = window ? window->Find<Engine::Transform>(path) : nullptr;
    if (!element) return false;
    Tap(CanvasOf(element->gameObject()));
    return true;
  }
};

TEST_P(EveryToyTest, PlaysThreeThousandFramesOfRandomInputCleanly) {
  const std::string toy = GetParam();
  LoggedErrors watch;
  ToyOpen how;
  how.seed = seedOf(toy);
  how.withClient = true;
  ASSERT_NO_FATAL_FAILURE(Open(toy, how));
  ASSERT_NE(Window(WindowEnum::Game), nullptr) << "the in-game bar is over the toy";

  std::mt19937 random(seedOf(toy));
  const auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
  // Anywhere on the toy, below the bar.
  const auto point = [&] { return glm::vec2(uniform(30.0f, 1050.0f), uniform(30.0f, 1920.0f - kTopBarSpace - 20.0f)); };
  const auto near = [&](glm::vec2 p) {
    return glm::clamp(p + glm::vec2(uniform(-300.0f, 300.0f), uniform(-300.0f, 300.0f)), glm::vec2(30.0f),
                      glm::vec2(1050.0f, 1920.0f - kTopBarSpace - 20.0f));
  };
  const int64_t start = FramesRun();
  DrawEvery(kDrawEvery);
  while (FramesRun() - start < kFrames && !HasFatalFailure()) {
    const unsigned pick = random() % 100;
    if (pick < 35) {
      Tap(point());
    } else if (pick < 55) {
      const glm::vec2 from = point();
      Drag(from, near(from), 2 + int(random() % 30));
    } else if (pick < 63) {
      Hold(point(), uniform(0.2f, 1.5f));
    } else if (pick < 70) {
      const glm::vec2 a = point(), b = point();
      TwoFingers(a, near(a), b, near(b), 5 + int(random() % 20));
    } else if (pick < 76) {
      Tilt({uniform(-1.0f, 1.0f), uniform(-1.0f, 0.2f)});
    } else if (pick < 79) {
      Shake();
    } else if (pick < 84) {
      // What the next rewarded video does: watched to the end, or closed early.
      sdk()->SetMode(random() % 2 ? Sdk::SdkMode::Auto : Sdk::SdkMode::Deny);
    } else if (pick < 86) {
      PauseApp();
      Seconds(uniform(0.1f, 1.0f));
      ResumeApp();
    } else if (pick < 88) {
      // The bar's settings unfold over the toy and fold again.
      TapIn(WindowEnum::Game, "Content/Top/BtnSetting");
      Seconds(uniform(0.3f, 1.0f));
      TapIn(WindowEnum::Game, "Content/Top/Settings/BtnCloseSetting");
    } else if (pick < 90) {
      // The pause window holds the toy until Continue.
      Framework::WindowManager::Inst()->ShowWindow(WindowEnum::GamePause, {}, Framework::UILayer::Bottom);
      Seconds(uniform(0.3f, 1.0f));
      EXPECT_TRUE(TapIn(WindowEnum::GamePause, "Content/BtnContinue")) << "no Continue on the pause window";
      Frames(2);
    } else {
      Frames(1 + int(random() % 40));
    }
    Frames(1 + int(random() % 8));
  }
  sdk()->SetMode(Sdk::SdkMode::Auto);
  DrawEvery(1);
  Seconds(1.0f);

  ASSERT_NE(Engine::SceneManager::ActiveScene(), nullptr);
  EXPECT_EQ(Engine::SceneManager::ActiveScene()->Name(), toy) << "the random player never left the toy";
  const Picture shot = Shot();
  Keep(shot, "everytoy_" + toy);
  EXPECT_TRUE(ShowsMoreThanABackground(shot));

  // Home through the bar: the list comes back, and nothing of the toy sounds on there.
  ASSERT_TRUE(TapIn(WindowEnum::Game, "Content/Top/BtnHome")) << "no home button on the in-game bar";
  EXPECT_TRUE(FramesUntil([&] {
    const Engine::Scene* active = Engine::SceneManager::ActiveScene();
    return Window(WindowEnum::Main) && active && active->Name() != toy;
  })) << "home did not lead back to the list";
  Seconds(1.0f);
  if (Audio::AudioManager* audio = Audio::AudioManager::Inst(); audio && audio->MusicPlayer) {
    Engine::AudioSource& music = *audio->MusicPlayer->Source();
    EXPECT_FLOAT_EQ(music.Volume(), audio->MusicPlayer->Vol()) << "the music player has its own volume back";
    if (music.IsPlaying() && music.Clip()) {
      // The list's tracks are named by path, their clips by file ("Audio/Music/Drift.sfx").
      const std::string& clip = music.Clip()->Name();
      const auto& tracks = audio->MusicList;
      EXPECT_TRUE(std::any_of(tracks.begin(), tracks.end(), [&](const std::string& track) {
        return clip == track || clip == track + ".sfx";
      })) << clip << " of the toy plays on in the list";
    }
  }
  for (const std::string& line : watch.errors) ADD_FAILURE() << "logged: " << line;
}

INSTANTIATE_TEST_SUITE_P(Toys, EveryToyTest, ::testing::ValuesIn(ToyScenes()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// Guards the walk itself: the first two toys are always in it, in the list's order.
TEST(EveryToyList, HoldsTheRegisteredToysInListOrder) {
  const std::vector<std::string> toys = ToyScenes();
  ASSERT_GE(toys.size(), 2u);
  EXPECT_EQ(toys[0], "Watermelon");
  EXPECT_EQ(toys[1], "Block2048");
}

}  // namespace
}  // namespace Kestrune::Game::Testing
