// One channel of the game's sound (music, effects or voice): a component that owns its audio source and
// keeps its volume in the player's preferences under `saveKey`, so each channel's switch survives a
// restart. A looping source switches tracks; any other plays overlapping one-shots.
#pragma once

#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"

namespace Kestrune::Audio {

class AudioPlayer : public Engine::Component {
 public:
  // Both are read when the component wakes: set them before its object is active.
  std::string saveKey = "Vol";
  float defalutVol = 1.0f;

  float Vol() const { return vol_; }
  // 0…1, applied to the source and written to the preferences at once.
  void SetVol(float v);
  bool IsMute() const { return vol_ == 0.0f; }
  void SetIsMute(bool mute) { SetVol(mute ? 0.0f : 1.0f); }

  Engine::AudioSource* Source() { return &source_; }

  // Loads "Audio/Merge" (an assets/Audio/*.sfx definition); a missing clip plays nothing.
  void Play(std::string_view clipPath);
  void Play(Engine::AudioClipPtr clip);
  // Nothing while the volume is 0.
  void Pause();
  void Resume();

 protected:
  void Awake() override;

 private:
  void applyVol();

  float vol_ = 1.0f;
  Engine::AudioSource source_;
};

}  // namespace Kestrune::Audio
