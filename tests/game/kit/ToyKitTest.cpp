// The kit services every toy shares, on bare objects without a client: who a rewarded video pays and
// when, the looping sound on the music player and how it ends with its toy, the controller instance and
// the undo history.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "audio/AudioTestKit.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/LoopingSound.h"
#include "game/ToyInstance.h"
#include "game/ToyKit.h"
#include "game/UndoHistory.h"

namespace Kestrune::Game {
namespace {

// ---- [Rewarded video] ----

class RewardedVideoTest : public ::testing::Test {
 protected:
  // Nothing answers a request by itself here: the installed answer only parks the finish callback,
  // so a test decides when the video ends and whether it was watched. A second request replaces
  // the parked callback, so each must be finished before the next is made.
  void SetUp() override {
    hook_ = OnVideo().Add([this](const std::string& placement) { announced.push_back(placement); });
    SetVideoAnswer([this](const std::string&, VideoFinish finish) { pending = std::move(finish); });
  }
  // Both callbacks capture this fixture and are registered outside it, so they have to go before
  // the fixture does.
  void TearDown() override {
    OnVideo().Remove(hook_);
    SetVideoAnswer(VideoAnswer{});
  }

  Engine::Runtime runtime;
  std::vector<std::string> announced;
  VideoFinish pending;

 private:
  Engine::HookList<const std::string&>::Handle hook_ = 0;
};

// The two callbacks are paid under different rules: the last one follows the watched flag alone,
// while the toy's own part also needs the owner object to exist still. The table covers all four
// combinations of the two conditions.
TEST_F(RewardedVideoTest, PaysOnlyForAWatchedVideoAndTheToyPartOnlyWhileItsOwnerLives) {
  struct Case {
    bool watched;
    bool ownerGoneFirst;  // the player left the toy before the video ended
    bool granted, toyPaid;
  };
  const Case cases[] = {
      {true, false, true, true},
      {true, true, true, false},
      {false, false, false, false},
      {false, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "watched " << c.watched << ", owner gone " << c.ownerGoneFirst);
    Engine::GameObject* owner = Engine::GameObject::Create("Toy");
    bool granted = false, toyPaid = false;
    // The toy's part reads the owner itself, so running it after the owner was destroyed would
    // touch a dead object. Both lambdas also capture locals of this pass by reference, which is
    // why the finish callback is called before the pass ends.
    ShowRewardedVideo("shaver", owner, [&] { toyPaid = owner->ActiveSelf(); }, [&] { granted = true; });
    ASSERT_TRUE(pending);
    if (c.ownerGoneFirst) Engine::DestroyImmediate(owner);
    pending(c.watched);
    EXPECT_EQ(granted, c.granted);
    EXPECT_EQ(toyPaid, c.toyPaid);
    // An owner destroyed before the video ended must not be destroyed a second time.
    if (!c.ownerGoneFirst) Engine::DestroyImmediate(owner);
  }
  // The announcement comes with the request and not with the payment: four requests give four
  // entries, although two were refused.
  EXPECT_EQ(announced, std::vector<std::string>(4, "shaver"));
}

TEST_F(RewardedVideoTest, WithNoAnswerAtAllTheVideoIsRefused) {
  // An empty answer replaces the parking one from SetUp, so the request is settled inside the
  // call. Both callbacks set the same flag, so a payment by either would show.
  SetVideoAnswer(VideoAnswer{});
  Engine::GameObject* owner = Engine::GameObject::Create("Toy");
  bool paid = false;
  ShowRewardedVideo("Xray", owner, [&] { paid = true; }, [&] { paid = true; });
  EXPECT_FALSE(paid);
  // With a plain true the video counts as watched during the call itself, and no finish callback
  // has to be run.
  SetVideoAnswer(true);
  ShowRewardedVideo("Xray", owner, [&] { paid = true; });
  EXPECT_TRUE(paid);
  EXPECT_EQ(announced, (std::vector<std::string>{"Xray", "Xray"}));
}

// ---- [Looping sound] ----

class LoopingSoundTest : public Audio::Testing::AudioTest {
 protected:
  // The base fixture is set up first, then the manager whose music player the sounds share. Its
  // source is kept so that tests can compare what a toy asks for with what the player really does.
  void SetUp() override {
    AudioTest::SetUp();
    manager = &Audio::AudioManager::Create();
    music = manager->MusicPlayer->Source();
  }
  // Each sound sits on an object of its own in the current scene, so destroying that object or
  // loading another scene ends it.
  LoopingSound& MakeSound() {
    return *Engine::GameObject::Create("Saw")->AddComponent<LoopingSound>();
  }

  Audio::AudioManager* manager = nullptr;
  Engine::AudioSource* music = nullptr;
};

TEST_F(LoopingSoundTest, PlaysAtItsLevelUnderTheMusicVolumeAndFollowsMute) {
  LoopingSound& sound = MakeSound();
  sound.Play("Audio/Ambience/Calm", 0.5f);
  EXPECT_TRUE(sound.IsPlaying());
  EXPECT_TRUE(music->Loop());
  EXPECT_FLOAT_EQ(music->Volume(), 0.5f);
  EXPECT_GT(Listen(), 0.0f);

  manager->SetIsMute(true);
  Frames(1);
  EXPECT_TRUE(music->Mute());
  EXPECT_FLOAT_EQ(Listen(), 0.0f);

  manager->SetIsMute(false);  // the player puts its own 1 on the source
  // A frame has to pass after unmuting, because the looping sound puts its level back over the
  // player's 1 during the update.
  Frames(1);
  EXPECT_FALSE(music->Mute());
  EXPECT_FLOAT_EQ(music->Volume(), 0.5f) << "the toy's level comes back on top";

  // The level on the source is the product of the two volumes: 0.5 of the player times 0.8 of the
  // toy gives 0.4. No frame runs in between, so SetVolume has to take effect at once.
  manager->MusicPlayer->SetVol(0.5f);
  sound.SetVolume(0.8f);
  EXPECT_FLOAT_EQ(music->Volume(), 0.4f);
}

TEST_F(LoopingSoundTest, PauseHoldsThroughAnAdResumeAndStopEndIt) {
  LoopingSound& sound = MakeSound();
  sound.Play("Audio/Ambience/Calm", 0.3f);
  sound.Pause();
  EXPECT_FALSE(sound.IsPlaying());
  EXPECT_FLOAT_EQ(Listen(), 0.0f);
  // Silence(false) resumes the music, so a clip the toy had paused by itself must be told apart
  // from one held only for the ad.
  manager->Silence(true);  // an ad comes and goes
  manager->Silence(false);
  Frames(1);
  EXPECT_FALSE(sound.IsPlaying()) << "what the toy paused stays paused after the ad";
  sound.Resume();
  EXPECT_TRUE(sound.IsPlaying());
  sound.Stop();
  EXPECT_FALSE(music->IsPlaying());
  EXPECT_FLOAT_EQ(music->Volume(), 1.0f);
  sound.Resume();
  EXPECT_FALSE(music->IsPlaying()) << "a stopped sound stays stopped";
}

// The player goes home from a toy whose sound still loops (or only paused it): the list must be quiet, the
// music player at its own volume, and a paused clip must not come back when the music resumes after an ad.
TEST_F(LoopingSoundTest, LeavingTheToyStopsItsSoundAndGivesTheVolumeBack) {
  // Both passes share one manager, so the second also starts from whatever the first left on the
  // music player.
  for (const bool paused : {false, true}) {
    SCOPED_TRACE(paused ? "paused" : "playing");
    LoopingSound& sound = MakeSound();
    sound.Play("Audio/Ambience/Calm", 0.2f);
    if (paused) sound.Pause();
    Engine::SceneManager::LoadScene("EmptyScene");
    Frames(2);
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_FLOAT_EQ(music->Volume(), 1.0f);
    manager->Silence(true);
    manager->Silence(false);
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_FLOAT_EQ(Listen(), 0.0f);
  }
}

// Once other music has taken over the player, the end of the toy must neither stop it nor clear
// its clip. Ownership of the player therefore has to be checked when the sound is destroyed, not
// assumed from an earlier Play.
TEST_F(LoopingSoundTest, LeavesAloneWhatOthersPlayedOnTheMusicPlayerSince) {
  LoopingSound& sound = MakeSound();
  sound.Play("Audio/Ambience/Calm", 0.2f);
  manager->PlayRandomMusic();
  Engine::DestroyImmediate(&sound.gameObject());
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_NE(music->Clip(), nullptr);
}

// ---- [Controller instance] ----

class Controller : public ToyInstance<Controller> {};

// The instance follows the component's life without a frame in between: it is set as soon as
// AddComponent returns and cleared by the time DestroyImmediate does.
TEST(ToyInstanceTest, InstIsTheLiveControllerAndNullOnceItIsGone) {
  Engine::Runtime runtime;
  EXPECT_EQ(Controller::Inst(), nullptr);
  Engine::GameObject* object = Engine::GameObject::Create("Manager");
  auto* controller = object->AddComponent<Controller>();
  EXPECT_EQ(Controller::Inst(), controller);
  Engine::DestroyImmediate(object);
  EXPECT_EQ(Controller::Inst(), nullptr);
}

// ---- [Undo history] ----

TEST(UndoHistoryTest, KeepsTheNewestStepsUpToItsLimitAndGivesThemBackNewestFirst) {
  UndoHistory<int> history(3);
  EXPECT_FALSE(history.CanUndo());
  EXPECT_EQ(history.Pop(), std::nullopt);
  // With a limit of 3, pushing 1 to 5 leaves 3, 4, 5. Two pops give 5 and 4, pushing 6 leaves 3,
  // 6, and the last pops give 6 and 3.
  for (int step = 1; step <= 5; ++step) history.Push(step);
  EXPECT_EQ(history.size(), 3u);
  EXPECT_EQ(history.front(), 3) << "the two oldest are forgotten";
  EXPECT_EQ(history.Pop(), 5);
  EXPECT_EQ(history.Pop(), 4);
  history.Push(6);
  EXPECT_EQ(history.Pop(), 6);
  EXPECT_EQ(history.Pop(), 3);
  EXPECT_FALSE(history.CanUndo());

  history.Push(7);
  history.Clear();
  EXPECT_EQ(history.Pop(), std::nullopt);
  // A limit of zero is allowed and keeps nothing, so a push leaves the history empty.
  UndoHistory<int> none(0);
  none.Push(1);
  EXPECT_FALSE(none.CanUndo());
}

}  // namespace
}  // namespace Kestrune::Game
