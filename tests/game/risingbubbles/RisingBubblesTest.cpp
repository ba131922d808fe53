// Rising bubbles played through its scene: taps and slides pop bubbles once each, a burst bubble comes back
// lower down, and none is lost above the view.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "../ToyTestKit.h"
#include "engine/components/CameraComponent.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/SideBoxCollider2D.h"
#include "game/risingbubbles/Bolla.h"

namespace Kestrune::Game::Testing {
namespace {

class RisingBubblesTest : public ToyTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(Open("RisingBubbles", 5));
    ASSERT_NE(Bolla::Inst(), nullptr);
    // The loop has no upper bound and stops at the first missing name, so the scene must number
    // its bubbles from 0 without a gap. Any bubble after a gap would silently escape these tests.
    for (int i = 0;; ++i) {
      Engine::GameObject* object = Engine::SceneManager::ActiveScene()->Find("Bubble" + std::to_string(i));
      if (!object) break;
      bubbles.push_back(object->GetComponent<BollaItem>());
    }
    // The slide test lays three bubbles in a row and needs at least one more below the view to
    // prove that it stays untouched.
    ASSERT_GE(bubbles.size(), 4u);
  }
  // Holds every bubble still: the first `row` in a line across the middle, the rest far below the view.
  void Line(size_t row) {
    for (size_t i = 0; i < bubbles.size(); ++i) {
      // Without gravity and speed a bubble stays where it is put, so the taps and slides below can
      // aim at fixed points.
      auto* body = bubbles[i]->gameObject().GetComponent<Engine::Rigidbody2D>();
      body->SetGravityScale(0.0f);
      body->SetVelocity({0.0f, 0.0f});
      // The row stands at x = -3, 0 and 3 for i = 0, 1 and 2. With row = 3, bubble 3 goes to y =
      // -75 and bubble 4 to y = -80, out of any finger's reach.
      body->SetPosition(i < row ? glm::vec2(-3.0f + 3.0f * float(i), 0.0f) : glm::vec2(0.0f, -60.0f - 5.0f * float(i)));
    }
    Frames(2);
  }
  int Pops() const {
    int pops = 0;
    // Matches the start of the name, so every sound whose path begins with this prefix counts as a
    // pop.
    for (const std::string& s : sounds) pops += s.find("Audio/RisingBubbles/Pop") == 0 ? 1 : 0;
    return pops;
  }
  std::vector<BollaItem*> bubbles;
};

TEST_F(RisingBubblesTest, TheyRiseBetweenWallsAtTheViewsEdges) {
  EXPECT_EQ(Engine::Physics2D::Gravity(), Bolla::kGravity);
  const Bolla& bolla = *Bolla::Inst();
  const std::optional<glm::vec2> half = OrthographicHalfView(*bolla.GameCamera, "test");
  ASSERT_TRUE(half.has_value());
  const float halfWidth = half->x;
  EXPECT_NEAR(bolla.WallLeft->transform().Position().x, -halfWidth, 1e-3f);
  EXPECT_NEAR(bolla.WallRight->transform().Position().x, halfWidth, 1e-3f);
  const float before = bubbles[0]->transform().Position().y;
  Seconds(0.5f);
  EXPECT_GT(bubbles[0]->transform().Position().y, before);
}

TEST_F(RisingBubblesTest, ATapBurstsABubbleOnceAndItComesBackLowerBreathingDeeper) {
  Line(1);
  BollaItem& bubble = *bubbles[0];
  // Position and scale are copied before the tap because the burst and the return change both, and
  // the checks below measure against the old values.
  const glm::vec3 at = bubble.transform().Position();
  const glm::vec3 origin = bubble.OriginScale;
  TapWorld(at);
  EXPECT_TRUE(bubble.isBursting);
  EXPECT_TRUE(bubble.srBolla->gameObject().ActiveSelf());
  EXPECT_FALSE(bubble.Point->ActiveSelf());
  EXPECT_FALSE(bubble.Shadow->ActiveSelf());
  EXPECT_GE(bubble.Progress(), 0.5f);
  TapWorld(at);  // mid-burst: nothing more
  EXPECT_EQ(Pops(), 1);
  // The list must hold exactly one entry: a second pop would have added another 15.
  EXPECT_EQ(vibrations, std::vector<int>{15});

  Seconds(BollaItem::kBurstSeconds + 0.05f);
  EXPECT_FALSE(bubble.isBursting);
  EXPECT_FALSE(bubble.srBolla->gameObject().ActiveSelf());
  EXPECT_TRUE(bubble.Point->ActiveSelf());
  // Line switched gravity off, so the bubble hasn't drifted and the whole drop comes from the
  // reset.
  EXPECT_NEAR(bubble.transform().Position().y, at.y - BollaItem::kDropAfterReset, 0.05f);
  Seconds(BollaItem::kBreathSeconds * 0.75f);
  // Dividing by the original scale gives the growth alone, whatever the bubble's own size. A value
  // above kBreathFirst can only come from the deeper breath that follows a reset.
  const float grown = bubble.transform().LocalScale().x / origin.x;
  EXPECT_GT(grown, BollaItem::kBreathFirst);  // on its way to 1.5 now
  EXPECT_LE(grown, BollaItem::kBreathAfterReset + 1e-3f);
}

TEST_F(RisingBubblesTest, AHeldSlidePopsEveryBubbleItEntersOnceAndAStillFingerIsSilent) {
  Line(3);
  Hold(CanvasOf(glm::vec3(0.0f, 6.0f, 0.0f)), 0.3f);  // a finger resting on the sky
  EXPECT_EQ(Pops(), 0);
  EXPECT_TRUE(vibrations.empty());

  // The last argument keeps the finger down at the end, so the way back starts while the three
  // bubbles are still bursting.
  Drag(CanvasOf(glm::vec3(-5.0f, 0.0f, 0.0f)), CanvasOf(glm::vec3(5.0f, 0.0f, 0.0f)), 20, true);
  for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(bubbles[i]->isBursting) << i;
  for (size_t i = 3; i < bubbles.size(); ++i) EXPECT_FALSE(bubbles[i]->isBursting) << i;
  // Back again while they burst: none pops twice.
  Drag(CanvasOf(glm::vec3(5.0f, 0.0f, 0.0f)), CanvasOf(glm::vec3(-5.0f, 0.0f, 0.0f)), 8);
  // Both passes are counted together: three pops in all, where a second pop on the way back would
  // give up to six.
  EXPECT_EQ(Pops(), 3);
  EXPECT_EQ(vibrations, std::vector<int>(3, 15));
}

TEST_F(RisingBubblesTest, ABubbleRisenOutOfViewComesBackBelowIt) {
  const Engine::Camera& camera = Bolla::Inst()->GameCamera->camera;
  auto* body = bubbles[1]->gameObject().GetComponent<Engine::Rigidbody2D>();
  // orthographicSize is half the view's height, so this is 6 units above the top edge of a view
  // centred on y = 0. With a size of 5 the bubble starts at 11 and must end below -5.
  body->SetPosition({1.0f, camera.orthographicSize + 6.0f});
  Frames(2);
  EXPECT_LT(bubbles[1]->transform().Position().y, -camera.orthographicSize);
}

}  // namespace
}  // namespace Kestrune::Game::Testing
