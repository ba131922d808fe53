// The chicken played through its scene: taps laying eggs named by their number, eggs rolling to the nest,
// hatching chicks that count and walk off to the right, skins chosen mid-game, and a skin without eggs of
// its own.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../ToyTestKit.h"
#include "client/ModGame.h"
#include "game/ToolSetBar.h"
#include "game/chicken/Chicken.h"

namespace Kestrune::Game::Testing {
namespace {

// Each test drives the hen through finger taps or direct calls to Lay, finds the eggs by their
// number and steps the clock to the stage it checks. The hen counts eggs as they are laid, while
// the manager counts chicks once they hatch, so the two counts differ until hatching.
class ChickenTest : public ToyTest {
 protected:
  void SetUp() override {
    // The record outlives a scene, so it is reset before Open; otherwise a skin chosen in one test
    // could carry into the next.
    ToolSetRecord(ToolSetKind::Chicken) = {};
    ToolSetRecord(ToolSetKind::Chicken).adList = {1, 1, -1, -1, -1};
    ASSERT_NO_FATAL_FAILURE(Open("Chicken", 4));
  }
  static ChickenManager& manager() { return *ChickenManager::Inst(); }
  static ChickenControl& hen() { return *manager().chickenControl; }
  // Searches only the direct children of the egg place, by name, and returns null when no egg has
  // that number, so a test can also use it to see that an egg is gone.
  Engine::GameObject* Egg(int n) const {
    Engine::Transform* eggs = &hen().rect_eggPlace->transform();
    for (int i = 0; i < eggs->ChildCount(); ++i)
      if (eggs->GetChild(i)->gameObject().Name() == std::to_string(n)) return &eggs->GetChild(i)->gameObject();
    return nullptr;
  }
  static std::string EggArt(Engine::GameObject& egg) {
    return egg.GetComponent<ChickenEgg>()->imgEgg_1->sprite()->name;
  }
  static ChickControl* ChickOf(Engine::GameObject& egg) { return egg.GetComponentInChildren<ChickControl>(); }
};

TEST_F(ChickenTest, FiveQuickTapsLayFiveNumberedEggsThatHatchFiveChicks) {
  const glm::vec2 taps[5] = {{300, 900}, {500, 1100}, {700, 800}, {800, 1200}, {400, 1300}};
  for (const glm::vec2& at : taps) Tap(at);
  EXPECT_EQ(hen().count, 5);
  EXPECT_EQ(Count(hen().ac_1), 5);
  for (int n = 1; n <= 5; ++n) ASSERT_NE(Egg(n), nullptr) << "egg " << n;
  Seconds(0.6f);
  EXPECT_NEAR(glm::distance(hen().objChicken->transform().Position(), WorldOf(taps[4])), 0.0f, 1.0f)
      << "the hen hopped to the last tap";
  for (int n = 1; n <= 5; ++n)
    EXPECT_NEAR(glm::distance(Egg(n)->transform().Position(), hen().rect_chickenPlace->transform().Position()), 0.0f,
                0.5f)
        << "egg " << n << " rolled to the nest";
  EXPECT_EQ(manager().count, 0);
  Seconds(2.0f);
  EXPECT_EQ(manager().count, 5);
  EXPECT_EQ(manager().textCount->GetText(), "5");
  EXPECT_EQ(Count("Audio/Chicken/Hatch"), 5);
  // 0.6 + 2.0 + 7.5 makes 10.1 seconds since the last tap, just past an egg's life.
  Seconds(7.5f);
  EXPECT_EQ(Egg(1), nullptr) << "eggs live ten seconds";
}

TEST_F(ChickenTest, ChicksWalkRightAtTheirSpeed) {
  hen().Lay(WorldOf({540, 1000}));
  // Long enough to hatch, yet with the second measured below it ends at 3.4 seconds, well before
  // the egg expires, so the chick pointer stays usable.
  Seconds(2.4f);
  ASSERT_NE(Egg(1), nullptr);
  ChickControl* chick = ChickOf(*Egg(1));
  ASSERT_NE(chick, nullptr);
  const float x = chick->transform().Position().x;
  Seconds(1.0f);
  EXPECT_NEAR(chick->transform().Position().x - x, chick->speed * ChickControl::kStride, 3.0f);
}

TEST_F(ChickenTest, ASkinChosenMidGameDressesOnlyTheEggsLaidAfterIt) {
  hen().Lay(WorldOf({400, 1000}));
  manager().SetChickenSkin(1);
  hen().Lay(WorldOf({700, 1000}));
  // Both eggs are checked after the skin change, so this also shows that the first egg kept its
  // art.
  EXPECT_EQ(EggArt(*Egg(1)), "Hen1_1");
  EXPECT_EQ(EggArt(*Egg(2)), "Hen2_1");
  EXPECT_EQ(hen().imgChicken->sprite()->name, "Hen2");
  Seconds(2.5f);
  ASSERT_NE(ChickOf(*Egg(1)), nullptr);
  // The chick takes the skin its egg was laid with, not the one the hen wears at hatching.
  EXPECT_EQ(ChickOf(*Egg(1))->imagChicken->sprite()->name, "Hen1Chick");
  EXPECT_EQ(ChickOf(*Egg(2))->imagChicken->sprite()->name, "Hen2Chick");
}

TEST_F(ChickenTest, ASkinWithoutEggsOfItsOwnLaysTheFirstSkinsEggs) {
  EXPECT_EQ(hen().eaaSkin.size(), 5u);
  EXPECT_EQ(hen().eaaSkin.at("Hen3").size(), 3u);
  // A copy of the hen's sprite that differs only in name, which is enough to miss the egg sets,
  // since they are keyed by sprite name.
  auto stranger = std::make_shared<Engine::Sprite>(*hen().sprChicken);
  stranger->name = "Goose";
  hen().SetSkin(stranger);
  hen().Lay(WorldOf({540, 1000}));
  ASSERT_NE(Egg(1), nullptr);
  EXPECT_EQ(EggArt(*Egg(1)), "Hen1_1");
}

}  // namespace
}  // namespace Kestrune::Game::Testing
