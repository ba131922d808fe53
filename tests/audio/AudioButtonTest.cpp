/*
 * Checks what a press on a button with an AudioButton does: which sound it asks for, how often,
 * and whether it vibrates. The tests call the pointer handlers directly and judge by the mixer's
 * count of active voices, by the log, or by the calls recorded for the vibrator. The fixture opens
 * the null audio device but makes no manager, so each sound test creates one when it needs it.
 */
#include <gtest/gtest.h>

#include <string>

#include "AudioTestKit.h"
#include "audio/AudioButton.h"
#include "audio/AudioClipPath.h"
#include "client/ServicesTestKit.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"

namespace Kestrune::Audio::Testing {
namespace {

Engine::UI::Button& MakeButton(AudioButton** audio = nullptr) {
  Engine::GameObject* object = Engine::GameObject::Create("Btn");
  auto* button = object->AddComponent<Engine::UI::Button>();
  auto* added = object->AddComponent<AudioButton>();
  if (audio) *audio = added;
  return *button;
}

TEST_F(AudioTest, APressSoundsTheTapOrWhileInertTheDecline) {
  AudioManager::Create();
  struct Case {
    bool interactable;
    std::string tap, decline;
    std::string requested;      // a clip that does not exist names itself in the log
    std::string tapAfterwards;  // an empty tap takes the shared one and keeps it
  };
  // In the first two cases both paths are empty, yet a sound is heard. Only the tap path is filled
  // in by that: an empty decline still plays but stays empty, and an inert press leaves the tap
  // path alone.
  const Case cases[] = {
      {true, "", "", "", AudioClipPath::Button_Tap},
      {false, "", "", "", ""},
      {true, "Audio/Test/NoTap", "Audio/Test/NoDecline", "Audio/Test/NoTap", "Audio/Test/NoTap"},
      {false, "Audio/Test/NoTap", "Audio/Test/NoDecline", "Audio/Test/NoDecline", "Audio/Test/NoTap"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.interactable << " '" << c.tap << "' '" << c.decline << "'");
    AudioButton* audio = nullptr;
    Engine::UI::Button& button = MakeButton(&audio);
    button.SetInteractable(c.interactable);
    audio->AudioTap = c.tap;
    audio->AudioDecline = c.decline;
    // Sounds of earlier cases may still be active, so the test compares with the count just before
    // the press.
    const int voices = Mixer().ActiveVoices();

    Engine::Log::Capture log;
    audio->OnPointerDown({});
    if (c.requested.empty()) {
      EXPECT_TRUE(log.Lines().empty());
      EXPECT_EQ(Mixer().ActiveVoices(), voices + 1);
    } else {
      ASSERT_EQ(log.Lines().size(), 1u);
      EXPECT_TRUE(log.Contains(c.requested + ".sfx"));
    }
    EXPECT_EQ(audio->AudioTap, c.tapAfterwards);
    EXPECT_EQ(audio->AudioDecline, c.decline);
    Engine::DestroyImmediate(&button.gameObject());
  }
}

TEST_F(AudioTest, APressSoundsOnceHoweverManyFingersComeDown) {
  AudioManager::Create();
  AudioButton* audio = nullptr;
  Engine::UI::Button& button = MakeButton(&audio);
  const int voices = Mixer().ActiveVoices();
  audio->OnPointerDown({});
  audio->OnPointerDown({});
  EXPECT_EQ(Mixer().ActiveVoices(), voices + 1);
  // Lifting the finger arms the button again; without this the next press would be ignored like
  // the second one above.
  audio->OnPointerUp({});
  audio->OnPointerDown({});
  EXPECT_EQ(Mixer().ActiveVoices(), voices + 2);

  // Hidden under the finger, it never hears it lift; shown again, it sounds on the next press.
  button.gameObject().SetActive(false);
  button.gameObject().SetActive(true);
  audio->OnPointerDown({});
  EXPECT_EQ(Mixer().ActiveVoices(), voices + 3);
}

TEST_F(AudioTest, APressWithoutAManagerOrButtonStaysQuiet) {
  Engine::GameObject* bare = Engine::GameObject::Create("NoButton");
  auto* alone = bare->AddComponent<AudioButton>();
  AudioManager::Create();
  alone->OnPointerDown({});
  EXPECT_EQ(Mixer().ActiveVoices(), 0);
  EXPECT_TRUE(alone->AudioTap.empty());

  // Now the other way round: the button is complete, but the manager is gone.
  Engine::DestroyImmediate(&AudioManager::Inst()->gameObject());
  AudioButton* audio = nullptr;
  MakeButton(&audio);
  audio->OnPointerDown({});  // no player to play on
  EXPECT_EQ(Mixer().ActiveVoices(), 0);
}

using AudioButtonVibrationTest = GameClient::Testing::ServicesTest;

TEST_F(AudioButtonVibrationTest, APressVibratesBrieflyUnlessSwitchedOff) {
  StartClient();
  struct Case {
    bool isVibration;
    size_t vibrations;
  };
  for (const Case c : {Case{true, 1}, Case{false, 0}}) {
    SCOPED_TRACE(c.isVibration);
    SetNow(Now().AddSeconds(1));  // beyond the vibration rate limit
    AudioButton* audio = nullptr;
    MakeButton(&audio);
    audio->IsVibration = c.isVibration;
    // The record keeps the calls of earlier cases, so only the difference belongs to this press.
    const size_t before = sdk->Sent("vibrator").size();
    audio->OnPointerDown({});
    const auto sent = sdk->Sent("vibrator");
    // This must be an ASSERT: going on with an empty list would make sent.back() undefined.
    ASSERT_EQ(sent.size() - before, c.vibrations);
    if (c.vibrations == 0) continue;
    EXPECT_EQ(std::get<int32_t>(sent.back().args[0]), 15);
    EXPECT_EQ(std::get<int32_t>(sent.back().args[1]), -1);
  }
}

}  // namespace
}  // namespace Kestrune::Audio::Testing
