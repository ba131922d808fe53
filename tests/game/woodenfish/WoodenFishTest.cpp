// The wooden fish played through its scene: knocks by hand and by itself, the floating prayer line, and
// the settings kept in the encrypted preferences across visits and restarts.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "../ToyTestKit.h"
#include "engine/core/Paths.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/woodenfish/WoodenFish.h"
#include "plugin/security/PlayerPrefsAES.h"

namespace Kestrune::Game::Testing {
namespace {

class WoodenFishTest : public ToyTest {
 protected:
  static ToyOpen WithClient() {
    ToyOpen how;
    how.withClient = true;
    return how;
  }
  static WoodenFish& fish() { return *WoodenFish::Instance(); }
  // A tap beside the fish, away from the settings.
  void Knock() { Tap({300.0f, 1500.0f}); }
  // Copies of the hidden template that are on their way up.
  int FloatingLines() const {
    Engine::GameObject* area = Find("PrayTexts");
    int n = 0;
    for (int i = 0; area && i < area->transform().ChildCount(); ++i)
      n += area->transform().GetChild(i)->gameObject().ActiveSelf() ? 1 : 0;
    return n;
  }
  // The same data folder read again by a new process: only what was written to storage is left.
  void Restart() {
    const std::filesystem::path dir = Engine::Paths::DataDir();
    Engine::Paths::SetDataDir(dir / "elsewhere");
    Engine::PlayerPrefs::HasKey("");
    Engine::Paths::SetDataDir(dir);
    Revisit();
  }
  void Revisit() {
    Engine::SceneManager::LoadScene("WoodenFish");
    Frames(3);
    ASSERT_NE(WoodenFish::Instance(), nullptr);
  }
};

TEST_F(WoodenFishTest, TapsDuringAStrikeAreIgnoredAndEachStrikeKnocksAndBuzzesOnce) {
  ASSERT_NO_FATAL_FAILURE(Open("WoodenFish"));
  Knock();
  Seconds(0.1f);
  Knock();  // the stick is still on its way down
  Seconds(0.3f);
  EXPECT_EQ(fish().Knocks(), 1);
  EXPECT_FALSE(fish().IsKnocking());
  Knock();
  Seconds(0.4f);
  EXPECT_EQ(fish().Knocks(), 2);
  EXPECT_EQ(vibrations, (std::vector<int>{15, 15}));
  EXPECT_EQ(Count("Audio/WoodenFish/Knock1") + Count("Audio/WoodenFish/Knock2") + Count("Audio/WoodenFish/Knock3"), 2);
  EXPECT_EQ(FloatingLines(), 0) << "an empty prayer line floats nothing";
}

TEST_F(WoodenFishTest, TapsOnTheSettingsDoNotKnockAndThePanelOpensAtStart) {
  ASSERT_NO_FATAL_FAILURE(Open("WoodenFish"));
  EXPECT_TRUE(Find("Panel")->ActiveSelf());
  EXPECT_TRUE(Find("BtnCloseSetting")->ActiveSelf());
  EXPECT_FALSE(Find("BtnSetting")->ActiveSelf());
  Tap("Panel");
  Tap("BtnCloseSetting");
  Seconds(0.4f);
  EXPECT_EQ(fish().Knocks(), 0);
  EXPECT_FALSE(Find("Panel")->ActiveSelf());
  EXPECT_TRUE(Find("BtnSetting")->ActiveSelf());
}

TEST_F(WoodenFishTest, AutoKnockStrikesEveryEightTenthsOfASecondAndIgnoresTaps) {
  ASSERT_NO_FATAL_FAILURE(Open("WoodenFish"));
  Tap("TogAutoKnock");
  EXPECT_TRUE(WoodenFish::IsAutoKnock());
  Revisit();  // the loop knocks at once when the toy opens with the setting on
  std::vector<int64_t> knocksAt;
  const int64_t start = FramesRun();
  while (FramesRun() - start < 120) {
    const int before = fish().Knocks();
    if ((FramesRun() - start) % 10 == 5) Knock(); else Frames();
    if (fish().Knocks() > before) knocksAt.push_back(FramesRun() - start);
  }
  // Each strike lands 0.2 s after it starts: at 0.2, 1.0 and 1.8 s.
  ASSERT_EQ(knocksAt.size(), 3u);
  EXPECT_NEAR(knocksAt[1] - knocksAt[0], 48, 2);
  EXPECT_NEAR(knocksAt[2] - knocksAt[1], 48, 2);
  EXPECT_TRUE(Find("TogAutoKnock")->GetComponent<Engine::UI::Toggle>()->IsOn());
}

TEST_F(WoodenFishTest, APrayerLineIsFilteredSavedAndFloatsUpWithEveryStrikeAfterARestart) {
  ASSERT_NO_FATAL_FAILURE(Open("WoodenFish", WithClient()));
  fish().OnSubmitPrayText("peace and shit here");
  EXPECT_EQ(WoodenFish::WoodenFishPrayText(), "peace and **** here");
  EXPECT_EQ(fish().inputText->GetText(), "peace and **** here");
  ASSERT_NO_FATAL_FAILURE(Restart());
  EXPECT_EQ(fish().inputText->GetText(), "peace and **** here");
  fish().KnockOnce();
  Seconds(0.3f);
  ASSERT_EQ(FloatingLines(), 1);
  const auto* line = Find("PrayTexts")->transform().GetChild(1)->gameObject().GetComponent<Engine::UI::Text>();
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->GetText(), "peace and **** here");
  Seconds(1.2f);
  EXPECT_EQ(FloatingLines(), 0) << "the line is gone once it has risen and faded";
}

}  // namespace
}  // namespace Kestrune::Game::Testing
