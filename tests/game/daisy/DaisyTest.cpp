// The daisy through its scene: petals touched off the flower, and the new flower that grows once every
// petal has fallen out of the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "../ToyTestKit.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/scene/Transform.h"
#include "game/daisy/Margherita.h"

namespace Kestrune::Game::Testing {
namespace {

class DaisyTest : public ToyTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(Open("Daisy", 12));
    flower = Find<Margherita>("Margherita");
    ASSERT_NE(flower, nullptr);
  }
  MargheritaItem& petal(int i) const { return *flower->Margheritas[size_t(i)]; }
  // A tap on the outer part of a petal, clear of the flower's heart.
  void TapPetal(int i) {
    const Engine::Transform& t = petal(i).transform();
    TapWorld(t.Position() + t.Up() * 0.4f);
  }

  Margherita* flower = nullptr;
};

TEST_F(DaisyTest, ATouchedPetalFallsOnceWithASoundAndABuzzAndIsOutBelowTheScreen) {
  EXPECT_EQ(Engine::Physics2D::Gravity(), glm::vec2(0.0f, Margherita::kGravity));
  TapPetal(0);
  EXPECT_TRUE(petal(0).isSelected);
  EXPECT_EQ(petal(0).Rigidbody->BodyType(), Engine::RigidbodyType2D::Dynamic);
  EXPECT_EQ(Count("Audio/Daisy/Flick"), 1);
  EXPECT_EQ(vibrations, std::vector<int>{15});
  TapWorld(petal(0).transform().Position());  // caught again on its way down: nothing more
  EXPECT_EQ(Count("Audio/Daisy/Flick"), 1);
  for (int i = 1; i < int(flower->Margheritas.size()); ++i) EXPECT_FALSE(petal(i).isSelected) << i;

  ASSERT_TRUE(FramesUntil([&] { return petal(0).IsOut; }, 300));
  EXPECT_LT(petal(0).transform().Position().y, MargheritaItem::kOutY);
  EXPECT_EQ(petal(0).Rigidbody->BodyType(), Engine::RigidbodyType2D::Kinematic);
  EXPECT_EQ(flower->Flowers(), 0);
}

TEST_F(DaisyTest, AllFallenPetalsGrowBackAsOneFlowerInOneNewColourButAHangingPetalHoldsItBack) {
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < int(flower->Margheritas.size()); ++i) petal(i).Pick();
    // One caught on the way: it never drops below the screen, so nothing renews.
    petal(3).Rigidbody->SetBodyType(Engine::RigidbodyType2D::Kinematic);
    Seconds(2.0f);  // every other petal is out by now
    EXPECT_EQ(flower->Flowers(), round);
    EXPECT_TRUE(petal(0).IsOut);
    EXPECT_FALSE(petal(3).IsOut);
    petal(3).Rigidbody->SetBodyType(Engine::RigidbodyType2D::Dynamic);
    ASSERT_TRUE(FramesUntil([&] { return flower->Flowers() == round + 1; }, 300));

    EXPECT_LT(flower->Petalo->transform().LocalScale().x, 0.05f);  // grows from 0.005 this very frame
    const Engine::Color color = petal(0).Petalo->color;
    EXPECT_NE(std::find(flower->Colors.begin(), flower->Colors.end(), color), flower->Colors.end());
    for (int i = 0; i < int(flower->Margheritas.size()); ++i) {
      const MargheritaItem& p = petal(i);
      EXPECT_EQ(p.Petalo->color, color) << i;
      EXPECT_FALSE(p.isSelected);
      EXPECT_FALSE(p.IsOut);
      EXPECT_EQ(p.transform().LocalPosition(), p.OriginPos);
      EXPECT_NEAR(std::fmod(p.transform().LocalEulerAngles().z + 360.0f, 360.0f), 0.0f, 0.01f);
      EXPECT_EQ(p.Rigidbody->BodyType(), Engine::RigidbodyType2D::Kinematic);
    }
    Seconds(Margherita::kRegrowSeconds + 0.05f);
    EXPECT_FLOAT_EQ(flower->Petalo->transform().LocalScale().x, 1.0f);
    EXPECT_EQ(petal(5).transform().LocalPosition(), petal(5).OriginPos);  // hanging still, not falling
  }
}

}  // namespace
}  // namespace Kestrune::Game::Testing
