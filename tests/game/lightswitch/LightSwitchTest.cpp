// The light switch: a press flips the lever, then the room and the crickets; presses during the flip are
// ignored; every flip counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "../ToyTestKit.h"
#include "audio/AudioManager.h"
#include "engine/components/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/LoopingSound.h"
#include "game/lightswitch/Rompitratta.h"

namespace Kestrune::Game {
namespace {

class LightSwitchTest : public Testing::ToyTest {};

TEST_F(LightSwitchTest, APressTurnsTheRoomToNightAndBackWithTheCrickets) {
  ASSERT_NO_FATAL_FAILURE(Open("LightSwitch"));
  // With the game's players, so the crickets have a music player to loop on.
  Audio::AudioManager::Create();
  Engine::SceneManager::LoadScene("LightSwitch");
  Frames(3);
  auto* toggle = Find<Rompitratta>("Switch");
  auto* crickets = Find<LoopingSound>("Switch");
  ASSERT_TRUE(toggle && crickets);
  ASSERT_FALSE(toggle->Meshs.empty());
  const Engine::Material& wall = *toggle->Meshs.front()->material;
  EXPECT_EQ(wall.color, toggle->DayColor);
  EXPECT_EQ(crickets->Volume(), 0.0f);

  const glm::vec2 lever = CanvasOf(Find("Switch")->transform().Position());
  Tap(lever);
  Frames(3);
  // During the turn, more presses do nothing.
  Tap(lever);
  Tap(lever);
  Seconds(0.5f);
  EXPECT_TRUE(toggle->isOff);
  EXPECT_EQ(toggle->Count, 1);
  EXPECT_EQ(Count("Audio/LightSwitch/Click"), 1);
  EXPECT_EQ(wall.color, toggle->NightColor);
  EXPECT_EQ(crickets->Volume(), 1.0f);
  EXPECT_EQ(toggle->tmCount->GetText(), "1");

  Tap(lever);
  Seconds(0.5f);
  EXPECT_FALSE(toggle->isOff);
  EXPECT_EQ(toggle->Count, 2);
  EXPECT_EQ(wall.color, toggle->DayColor);
  EXPECT_EQ(crickets->Volume(), 0.0f);
}

TEST_F(LightSwitchTest, TheSwitchIsABigTargetAndATapOnThePlatesEdgeStillFlipsIt) {
  ASSERT_NO_FATAL_FAILURE(Open("LightSwitch"));
  auto* toggle = Find<Rompitratta>("Switch");
  ASSERT_NE(toggle, nullptr);
  const glm::vec3 plate = Find("Plate")->transform().Position();
  const glm::vec3 half = Find("Plate")->transform().LocalScale() * 0.5f;
  const glm::vec2 low = CanvasOf(plate - glm::vec3(half.x, half.y, 0.0f));
  const glm::vec2 high = CanvasOf(plate + glm::vec3(half.x, half.y, 0.0f));
  EXPECT_GT(std::abs(high.x - low.x), 120.0f) << "a plate a thumb finds at once";
  EXPECT_GT(std::abs(high.y - low.y), 180.0f);
  EXPECT_LT(std::max(low.x, high.x), 1060.0f) << "wholly on screen";
  Tap(CanvasOf(plate + glm::vec3(half.x * 0.9f, -half.y * 0.9f, 0.0f)));
  Seconds(0.5f);
  EXPECT_EQ(toggle->Count, 1);
}

}  // namespace
}  // namespace Kestrune::Game
