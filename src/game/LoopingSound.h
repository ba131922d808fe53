// LoopingSound: a toy's one looping clip on the music player (a saw's whine, crickets, a spinner's hum).
// The clip plays at the toy's own level times the music player's volume, so the music switch and mute
// still hold while it plays; when its object goes it stops the clip and gives the player its own volume
// back, so nothing of the toy keeps sounding in the list or in the next toy.
#pragma once

#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace Kestrune::Engine {
class AudioSource;
}

namespace Kestrune::Game {

class LoopingSound : public Engine::Component {
 public:
  // Replaces whatever the music player plays (the list's background track included) with `clip`, looping,
  // at `volume` (the toy's level, 0…1). A missing clip or audio manager plays nothing.
  void Play(std::string_view clipPath, float volume = 1.0f);
  void Play(const Engine::AudioClipPtr& clip, float volume = 1.0f);
  void Pause();
  void Resume();
  void Stop();

  float Volume() const { return volume_; }
  void SetVolume(float volume);
  // The clip is still the music player's and sounding (not paused or stopped).
  bool IsPlaying() const;

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  // The music player's source while it still carries this component's clip; null otherwise.
  Engine::AudioSource* ownSource() const;
  void applyVolume();

  Engine::AudioClipPtr clip_;
  float volume_ = 1.0f;
  bool paused_ = false;
};

}  // namespace Kestrune::Game
