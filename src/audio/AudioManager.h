// The game's one audio manager: a persistent object with the music, effects and voice players. It mutes
// and unmutes all three at once (telling OnChange), plays the background tracks, and silences every sound
// while a full-screen ad runs (the ad module's OnSilence).
#pragma once

#include <string>
#include <vector>

#include "audio/AudioPlayer.h"
#include "engine/scene/HookList.h"
#include "plugin/util/Singleton.h"

namespace Kestrune::Audio {

class AudioManager : public Plugin::Util::Singleton<AudioManager> {
 public:
  // The object "AudioManager", kept across scene loads, with children MusicPlayer (looping), SfxPlayer and
  // VoicePlayer keeping their volumes under "MusicVol", "SfxVol" and "VoiceVol"; the existing one if any.
  // Needs a running Runtime.
  static AudioManager& Create();

  AudioPlayer* MusicPlayer = nullptr;
  AudioPlayer* SfxPlayer = nullptr;
  AudioPlayer* VoicePlayer = nullptr;
  std::vector<std::string> MusicList;

  // All three players at volume 0.
  bool IsMute() const;
  // Muting remembers each player's volume (under its key + "BeforeMute", so a restart keeps it) and
  // unmuting gives those back; with nothing audible to give back, all three go to 1. Tells OnChange.
  void SetIsMute(bool mute);

  void PlayRandomMusic();
  void PauseMusic();
  void ResumeMusic();
  // Holds every sound of the game (one-shots too) or lets it go on.
  void Silence(bool silence);

  // The new mute state, after every SetIsMute.
  Engine::HookList<bool> OnChange;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Engine::HookList<bool>::Handle silenceHook_ = 0;
};

}  // namespace Kestrune::Audio
