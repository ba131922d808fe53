// The circuit breaker through its scene: drags up and down over the panel, with the game's audio manager
// there so the crickets really play on the music player.
#include <gtest/gtest.h>

#include "../ToyTestKit.h"
#include "audio/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "game/LoopingSound.h"
#include "game/circuitbreaker/CircuitBreaker.h"

namespace Kestrune::Game::Testing {
namespace {

constexpr glm::vec2 kMiddle{540.0f, 900.0f};

// Each test drags vertically from the middle of the panel, waits briefly, then reads the switch
// state, the count and the music player that carries the night loop.
class CircuitBreakerTest : public ToyTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(Open("CircuitBreaker", 2));
    // The manager has to exist before a test reads music(), which dereferences it.
    Audio::AudioManager::Create();
    Frames(1);
    ASSERT_NE(CircuitBreaker::Inst(), nullptr);
  }
  static CircuitBreaker& breaker() { return *CircuitBreaker::Inst(); }
  static Engine::AudioSource& music() { return *Audio::AudioManager::Inst()->MusicPlayer->Source(); }
  void DragBy(float dy, int frames = 10) { Drag(kMiddle, kMiddle + glm::vec2(0.0f, dy), frames); }
  // Needs all three objects in their off state, so a false result alone does not prove the breaker
  // is on; the test for switching on checks objOn as well.
  static bool Off() { return breaker().objOff->ActiveSelf() && breaker().objlight->ActiveSelf() && !breaker().objOn->ActiveSelf(); }
};

TEST_F(CircuitBreakerTest, UpSwitchesOffCountsAndPlaysTheNightLoop) {
  DragBy(300.0f);
  Seconds(0.4f);
  EXPECT_TRUE(Off());
  EXPECT_EQ(breaker().count, 1);
  EXPECT_EQ(Count("Audio/CircuitBreaker/Switch"), 1);
  EXPECT_TRUE(breaker().night->IsPlaying());
  EXPECT_GT(breaker().lever->transform().LocalPosition().y, 0.0f);
}

TEST_F(CircuitBreakerTest, UpAgainWhileOffCountsButKeepsTheLoopGoing) {
  DragBy(300.0f);
  Seconds(0.2f);
  // Moves the playhead ahead as a marker: a loop restarted by the second drag would read well
  // under 2 seconds after this short wait.
  music().SetTime(2.0f);
  DragBy(300.0f);
  Seconds(0.2f);
  EXPECT_EQ(breaker().count, 2);
  EXPECT_TRUE(breaker().night->IsPlaying());
  EXPECT_GE(music().Time(), 2.0f);
}

TEST_F(CircuitBreakerTest, DownSwitchesOnAndPausesTheLoopWhichComesBackOnTheNextUp) {
  DragBy(300.0f);
  Seconds(0.4f);
  DragBy(-300.0f);
  Seconds(0.4f);
  EXPECT_FALSE(Off());
  EXPECT_TRUE(breaker().objOn->ActiveSelf());
  EXPECT_FALSE(breaker().night->IsPlaying());
  EXPECT_LT(breaker().lever->transform().LocalPosition().y, 0.0f);
  // Switching on adds nothing to the count; only the next upward drag makes it 2.
  EXPECT_EQ(breaker().count, 1);
  DragBy(300.0f);
  Seconds(0.2f);
  EXPECT_TRUE(breaker().night->IsPlaying());
  EXPECT_EQ(breaker().count, 2);
}

TEST_F(CircuitBreakerTest, ALongDragSwitchesOnceAndAShortOneNotAtAll) {
  // 1200 units in one press, four times what DragBy(300) needs to switch, so a breaker that
  // switched repeatedly within a press would count more than 1.
  Drag(kMiddle + glm::vec2(0.0f, -500.0f), kMiddle + glm::vec2(0.0f, 700.0f), 40);
  Seconds(0.2f);
  EXPECT_EQ(breaker().count, 1);
  EXPECT_EQ(Count("Audio/CircuitBreaker/Switch"), 1);
  // Downwards on purpose: the breaker is off by now, so if this drag registered it would switch on
  // and Off() would fail.
  DragBy(-60.0f);  // under the threshold
  Seconds(0.2f);
  EXPECT_TRUE(Off());
}

}  // namespace
}  // namespace Kestrune::Game::Testing
