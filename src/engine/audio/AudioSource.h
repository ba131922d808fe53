// A sound emitter the game code holds: one clip of its own (played, looped, paused, sought) plus any
// number of fire-and-forget one-shots, all following the source's volume, pan, pitch and mute.
// Main thread only. It refers to its mixer weakly, so a source that outlives the audio system goes quiet.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"

namespace Kestrune::Engine {

class AudioSource {
 public:
  // On the process-wide mixer, taken at first use (silent while audio is not open).
  AudioSource();
  explicit AudioSource(std::shared_ptr<Mixer> mixer);
  ~AudioSource();
  AudioSource(const AudioSource&) = delete;
  AudioSource& operator=(const AudioSource&) = delete;

  // Setting a clip stops the one that plays.
  void SetClip(AudioClipPtr clip);
  const AudioClipPtr& Clip() const { return clip_; }

  float Volume() const { return volume_; }
  void SetVolume(float volume);  // [0, 1]
  float Pan() const { return pan_; }
  void SetPan(float pan);  // [-1, 1]
  float Pitch() const { return pitch_; }
  void SetPitch(float pitch);  // playback rate, [0, 8]
  bool Loop() const { return loop_; }
  void SetLoop(bool loop);
  bool Mute() const { return mute_; }
  void SetMute(bool mute);

  // Plays the clip from the start (or from the time set before), replacing what the clip played.
  void Play();
  // Plays `clip` once on top of everything else; nothing when the clip is null.
  void PlayOneShot(AudioClipPtr clip, float volumeScale = 1.0f);
  // Stop, Pause and UnPause act on the clip and the one-shots alike.
  void Stop();
  void Pause();
  void UnPause();
  // Something of this source is sounding (paused counts as not playing).
  bool IsPlaying() const;

  // Seconds into the clip; setting it before Play chooses where Play starts.
  float Time() const;
  void SetTime(float seconds);

 private:
  struct OneShot {
    VoiceId voice;
    float scale;
  };

  std::shared_ptr<Mixer> currentMixer() const;
  VoiceParams params(float scale, bool loop) const;
  void updateVoices();
  void prune();

  // Once a source has played on a mixer it stays with it: its voice ids mean nothing to another.
  mutable std::weak_ptr<Mixer> mixer_;
  mutable bool bound_;
  AudioClipPtr clip_;
  float volume_ = 1.0f;
  float pan_ = 0.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;
  bool mute_ = false;
  float startTime_ = 0.0f;
  VoiceId main_;
  std::vector<OneShot> oneShots_;
};

}  // namespace Kestrune::Engine
