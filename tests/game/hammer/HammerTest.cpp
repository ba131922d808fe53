// Hammer and nails through the scene: taps on the board and on a nail standing on its own, the hammer
// moved by hand over a nail, and a whole board of nails finished to see the next layout come.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <glm/geometric.hpp>

#include "../ToyTestKit.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/ui/Image.h"
#include "game/hammer/HammerManager.h"

namespace Kestrune::Game::Testing {
namespace {

class HammerTest : public ToyTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(Open("Hammer", 6));
    ASSERT_NE(HammerManager::Inst(), nullptr);
    Seconds(0.7f);  // the nails are out
  }
  static HammerManager& m() { return *HammerManager::Inst(); }
  // The first nail, with the others put away so the hammer meets only this one.
  static Nail& LoneNail() {
    for (size_t i = 1; i < m().nailLists.size(); ++i) m().nailLists[i]->gameObject().SetActive(false);
    return *m().nailLists.front();
  }
  // A board point at least 300 units from every nail still out.
  static glm::vec3 EmptyPoint() {
    for (float y = -850.0f; y <= 650.0f; y += 50.0f)
      for (float x = -400.0f; x <= 400.0f; x += 40.0f) {
        const bool clear = std::all_of(m().nailLists.begin(), m().nailLists.end(), [&](const auto& n) {
          return !n->gameObject().ActiveSelf() ||
                 glm::distance(glm::vec2(n->transform().Position()), glm::vec2(x, y)) > 300.0f;
        });
        if (clear) return {x, y, 0.0f};
      }
    ADD_FAILURE() << "no empty board with this seed";
    return glm::vec3(0.0f);
  }
  int Misses() const {
    return int(std::count_if(sounds.begin(), sounds.end(),
                             [](const std::string& s) { return s.rfind("Audio/Hammer/Miss", 0) == 0; }));
  }
  void Strike(const Nail& nail) {
    TapWorld(nail.transform().Position());
    Seconds(0.15f);
  }
};

TEST_F(HammerTest, TenNailsComeOutAndAnEmptyTapMissesWhileATapOnANailRings) {
  EXPECT_EQ(m().nailLists.size(), 10u);
  Nail& nail = LoneNail();
  TapWorld(EmptyPoint());
  Seconds(0.1f);
  EXPECT_EQ(Misses(), 1);
  EXPECT_TRUE(m().tsmHammer->GetComponent<Hammer>()->anitor2->gameObject().ActiveSelf());
  EXPECT_TRUE(m().isClick);  // nobody took that press
  Strike(nail);
  EXPECT_EQ(Count("Audio/Hammer/Ding"), 1);
  EXPECT_TRUE(m().tsmHammer->GetComponent<Hammer>()->anitor1->gameObject().ActiveSelf());
}

TEST_F(HammerTest, ANailNeedsOneStrikeFewerThanItsSpritesThenScoresAndIgnoresMore) {
  Nail& nail = LoneNail();
  const int strikes = int(nail.sprNail.size()) - 1;
  for (int i = 0; i < strikes; ++i) {
    EXPECT_FALSE(nail.isFinish);
    Strike(nail);
  }
  EXPECT_TRUE(nail.isFinish);
  EXPECT_FALSE(nail.box->IsActiveAndEnabled());
  EXPECT_EQ(m().score, 1);
  EXPECT_EQ(nail.sprRender->sprite(), nail.sprNail.back());
  Strike(nail);
  EXPECT_EQ(m().score, 1);
}

TEST_F(HammerTest, APressOnNoNailIsTakenByTheNextNailTheHammerMeets) {
  Nail& nail = LoneNail();
  TapWorld(EmptyPoint());
  Seconds(0.1f);
  ASSERT_TRUE(m().isClick);
  m().tsmHammer->transform().SetPosition(nail.transform().Position());
  Seconds(0.1f);
  EXPECT_FALSE(m().isClick);
  EXPECT_EQ(nail.count, 2);
}

TEST_F(HammerTest, TapsDuringASwingMoveTheHammerWithoutRestartingIt) {
  Hammer& hammer = *m().tsmHammer->GetComponent<Hammer>();
  LoneNail();
  TapWorld(EmptyPoint());
  Frames(2);
  const glm::vec3 second = EmptyPoint() + glm::vec3(0.0f, 40.0f, 0.0f);
  TapWorld(second);
  EXPECT_NEAR(m().tsmHammer->transform().Position().x, second.x, 1.0f);
  EXPECT_NEAR(m().tsmHammer->transform().Position().y, second.y, 1.0f);
  EXPECT_NE(hammer.sprRender->sprite(), hammer.sprHammer[0]);
  Seconds(0.1f);
  EXPECT_FALSE(hammer.isPlay);
  EXPECT_EQ(hammer.sprRender->sprite(), hammer.sprHammer[2]);
}

TEST_F(HammerTest, AllTenInFadeAndAFreshLayoutComesOneAndAHalfSecondsLaterWithTheScoreKept) {
  std::vector<Engine::Ref<Nail>> first = m().nailLists;
  for (const auto& nail : first)
    while (!nail->isFinish) nail->Strike();
  EXPECT_EQ(m().score, 10);
  Seconds(1.4f);
  EXPECT_TRUE(first.front());  // still the old board
  Seconds(0.2f);
  ASSERT_EQ(m().nailLists.size(), 10u);
  EXPECT_FALSE(first.front());
  EXPECT_FALSE(m().nailLists.front()->isFinish);
  EXPECT_EQ(m().score, 10);
}

}  // namespace
}  // namespace Kestrune::Game::Testing
