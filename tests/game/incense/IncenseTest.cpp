// The incense played through its scene: the one-time hint, lighting by a press, one or three sticks and the
// candles kept in the encrypted preferences for the next visit, and the saved prayer line as the title.
#include <gtest/gtest.h>

#include <string>

#include "../ToyTestKit.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/incense/BurnIncense.h"

namespace Kestrune::Game::Testing {
namespace {

// Each test opens the scene, acts through taps, the dropdown or the prayer handler, and reads the
// result from the title, the burning state and which objects are active. What must outlast a visit
// is checked twice, once right after the change and again after the scene is loaded anew. The
// accessor asks for the current instance on every call, so no test holds on to one from before a
// reload.
class IncenseTest : public ToyTest {
 protected:
  static BurnIncense& incense() { return *BurnIncense::Inst(); }
  static std::string Title() { return incense().txtTitle->GetText(); }
  // A name that is not found also counts as not shown, so a false result cannot tell hidden from
  // absent.
  bool Shown(std::string_view name) const { return Find(name) && Find(name)->ActiveInHierarchy(); }
  bool Lit(std::string_view name) const { return Find(name) && Find(name)->GetComponent<Burnable>()->IsBurning(); }
  // A failed assertion here only leaves this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE
  // to stop the test as well.
  void Revisit() {
    Engine::SceneManager::LoadScene("Incense");
    Frames(3);
    ASSERT_NE(BurnIncense::Inst(), nullptr);
  }
};

TEST_F(IncenseTest, TheHintShowsOnEnteringAndGivesWayToTheTitleOnceSomethingIsLit) {
  ASSERT_NO_FATAL_FAILURE(Open("Incense"));
  EXPECT_EQ(Title(), BurnIncense::kStartTip);
  for (const char* name : {"Candle1", "Candle2", "Incense1", "Incense2", "Incense3"}) {
    EXPECT_TRUE(Shown(name)) << name;
    EXPECT_FALSE(Lit(name)) << name;
  }
  Tap("Incense2");
  Frames(2);
  EXPECT_TRUE(Lit("Incense2"));
  EXPECT_FALSE(Lit("Incense1"));
  EXPECT_EQ(Title(), "");
  Tap("Candle1");
  Frames(2);
  EXPECT_TRUE(Lit("Candle1"));
  // One sound for the stick and one for the candle.
  EXPECT_EQ(Count(Burnable::kLightSound), 2);
  Tap("Candle1");  // already burning: no second light
  EXPECT_EQ(Count(Burnable::kLightSound), 2);
}

TEST_F(IncenseTest, OneStickAndNoCandlesAreStillChosenOnTheNextVisit) {
  ASSERT_NO_FATAL_FAILURE(Open("Incense"));
  // The value is the option's index, not a number of sticks: 0 gives one stick, the middle one,
  // and 1 gives three.
  incense().dropIncenseCount->SetValue(0);
  Tap("TogUseCandle");
  Frames(2);
  EXPECT_EQ(BurnIncense::UseIncenseCount(), 1);
  EXPECT_FALSE(BurnIncense::UseCandle());
  EXPECT_FALSE(Shown("Incense1"));
  EXPECT_TRUE(Shown("Incense2"));
  EXPECT_FALSE(Shown("Incense3"));
  EXPECT_FALSE(Shown("Candle1"));
  ASSERT_NO_FATAL_FAILURE(Revisit());
  EXPECT_FALSE(Shown("Incense1"));
  EXPECT_FALSE(Shown("Incense3"));
  EXPECT_FALSE(Shown("Candle2"));
  EXPECT_EQ(incense().dropIncenseCount->Value(), 0);
  EXPECT_FALSE(incense().togUseCandle->IsOn());
  // The outer sticks return at once, without a reload or a frame in between.
  incense().dropIncenseCount->SetValue(1);
  EXPECT_EQ(BurnIncense::UseIncenseCount(), 3);
  EXPECT_TRUE(Shown("Incense1"));
}

TEST_F(IncenseTest, ASavedPrayerLineReplacesTheHintOnTheNextVisit) {
  ASSERT_NO_FATAL_FAILURE(Open("Incense"));
  incense().OnSubmitPrayText("good health");
  EXPECT_EQ(BurnIncense::IncensePrayText(), "good health");
  EXPECT_EQ(Title(), "good health");
  ASSERT_NO_FATAL_FAILURE(Revisit());
  EXPECT_EQ(Title(), "good health");
  EXPECT_EQ(incense().inputPrayText->GetText(), "good health");
}

}  // namespace
}  // namespace Kestrune::Game::Testing
