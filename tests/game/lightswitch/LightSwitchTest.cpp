// The light switch: a press flips the lever, then the room and the crickets; presses during the flip are
// ignored; every flip counts.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace Kestrune::Game
