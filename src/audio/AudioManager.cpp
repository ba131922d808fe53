/*
 * Builds one root object with three player children and works on them as a group. Waking hooks
 * Silence to the ad module's signal, and destruction unhooks it. No mute flag is kept: IsMute
 * reads the players' volumes, and SetIsMute changes them through SetVol, which also stores them.
 * The volumes to return to wait under separate preference keys until the next unmute.
 */
#include "audio/AudioManager.h"

#include <array>
#include <optional>

#include "client/ModAd.h"
#include "engine/audio/Audio.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Kestrune::Audio {
namespace {

constexpr const char* kBeforeMute = "BeforeMute";

std::string beforeMuteKey(const AudioPlayer& player) { return player.saveKey + kBeforeMute; }

AudioPlayer* addPlayer(Engine::GameObject& root, const char* name, const char* saveKey) {
  Engine::GameObject* object = Engine::GameObject::Create(name, &root.transform());
  auto* player = object->AddComponent<AudioPlayer>();
  player->saveKey = saveKey;
  return player;
}

}  // namespace

AudioManager& AudioManager::Create() {
  if (AudioManager* existing = Inst()) return *existing;
  Engine::GameObject* root = Engine::GameObject::Create("AudioManager");
  // The players read their volumes when they wake: they get their keys first.
  root->SetActive(false);
  auto* manager = root->AddComponent<AudioManager>();
  manager->MusicPlayer = addPlayer(*root, "MusicPlayer", "MusicVol");
  // AudioPlayer::Play looks at this flag: a looping source swaps its track, while without it each
  // new track would sound over the last.
  manager->MusicPlayer->Source()->SetLoop(true);
  manager->SfxPlayer = addPlayer(*root, "SfxPlayer", "SfxVol");
  manager->VoicePlayer = addPlayer(*root, "VoicePlayer", "VoiceVol");
  manager->MusicList = {"Audio/Music/Meadow", "Audio/Music/Pebbles", "Audio/Music/Drift"};
  Engine::DontDestroyOnLoad(root);
  root->SetActive(true);
  return *manager;
}

void AudioManager::Awake() {
  silenceHook_ = GameClient::ModAd::OnSilence().Add([this](bool silence) { Silence(silence); });
}

// The hooked lambda holds this, so it has to leave the list before the manager is gone.
void AudioManager::OnDestroy() { GameClient::ModAd::OnSilence().Remove(silenceHook_); }

bool AudioManager::IsMute() const {
  for (const AudioPlayer* player : {VoicePlayer, SfxPlayer, MusicPlayer})
    if (player && player->Vol() != 0.0f) return false;
  return true;
}

void AudioManager::SetIsMute(bool mute) {
  const std::array players{VoicePlayer, SfxPlayer, MusicPlayer};
  if (mute) {
    // Muting again keeps what the first mute remembered.
    if (!IsMute())
      for (const AudioPlayer* player : players)
        if (player) Engine::PlayerPrefs::SetFloat(beforeMuteKey(*player), player->Vol());
    // Has to follow the loop above, which reads the volumes that this one sets to 0.
    for (AudioPlayer* player : players)
      if (player) player->SetVol(0.0f);
  } else {
    std::array<std::optional<float>, 3> remembered;
    bool anyAudible = false;
    for (size_t i = 0; i < players.size(); ++i) {
      if (!players[i] || !Engine::PlayerPrefs::HasKey(beforeMuteKey(*players[i]))) continue;
      remembered[i] = Engine::PlayerPrefs::GetFloat(beforeMuteKey(*players[i]), 1.0f);
      anyAudible = anyAudible || *remembered[i] > 0.0f;
    }
    // Starts once all keys are read, since anyAudible depends on the players together. Remembered
    // 0.4 and 0 with the third key absent give 0.4, 0 and 1; remembered zeros alone give 1 for
    // all.
    for (size_t i = 0; i < players.size(); ++i) {
      if (!players[i]) continue;
      Engine::PlayerPrefs::DeleteKey(beforeMuteKey(*players[i]));
      players[i]->SetVol(anyAudible ? remembered[i].value_or(1.0f) : 1.0f);
    }
  }
  OnChange.Run(IsMute());
}

void AudioManager::PlayRandomMusic() {
  if (!MusicPlayer || MusicList.empty()) return;
  MusicPlayer->Play(MusicList[size_t(Engine::Random::Range(0, int(MusicList.size())))]);
}

void AudioManager::PauseMusic() {
  if (MusicPlayer) MusicPlayer->Pause();
}

void AudioManager::ResumeMusic() {
  if (MusicPlayer) MusicPlayer->Resume();
}

void AudioManager::Silence(bool silence) {
  // Without a current mixer the music is still held through its own player.
  if (const auto mixer = Engine::Audio::CurrentMixer()) mixer->SetPaused(silence);
  if (silence)
    PauseMusic();
  else
    ResumeMusic();
}

}  // namespace Kestrune::Audio
