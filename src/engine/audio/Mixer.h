// The software mixer: up to kMaxVoices overlapping voices mixed to float stereo at 48 kHz, with per-voice
// volume, pan, pitch and loop, a master volume, mute and global pause, short gain ramps so nothing clicks,
// and a peak limiter so a crowd of voices never clips.
//
// Threads: every call except Mix() belongs to the main thread. Mix() runs on the device's thread (SDL's
// audio thread, or the main thread for the null device). The main thread hands commands over a fixed
// single-producer/single-consumer ring and reads positions back from atomics, so Mix() never locks or
// allocates. Clips stay alive on the main thread's side until the audio thread reports the voice done.
//
// Pan is a balance: 0 plays both channels at full volume, -1 only the left, +1 only the right.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/audio/AudioClip.h"

namespace Kestrune::Engine {

inline constexpr int kMixRate = 48000;
inline constexpr int kMaxVoices = 128;
// Every start, stop, pause and volume change is a linear ramp this long (3 ms).
inline constexpr int kRampFrames = 144;

// Names one voice; stale once that voice has ended and its slot was reused.
struct VoiceId {
  uint32_t slot = 0;
  uint32_t generation = 0;  // 0: no voice
  bool Valid() const { return generation != 0; }
};

struct VoiceParams {
  float volume = 1.0f;  // [0, 4]
  float pan = 0.0f;     // [-1, 1]
  float pitch = 1.0f;   // playback rate, [0, 8]
  bool loop = false;
};

class Mixer {
 public:
  Mixer();
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // ---- [Main thread] ----
  // Starts a voice (held while the mixer is paused); an invalid id when the clip is empty or every voice
  // is busy (logged).
  VoiceId Play(AudioClipPtr clip, const VoiceParams& params, double startSeconds = 0.0);
  void SetParams(VoiceId voice, const VoiceParams& params);
  void Pause(VoiceId voice);
  void Resume(VoiceId voice);
  // Fades the voice out; it counts as stopped at once.
  void Stop(VoiceId voice);
  void Seek(VoiceId voice, double seconds);
  // Started and neither stopped nor ended; paused voices are active.
  bool IsActive(VoiceId voice) const;
  bool IsPaused(VoiceId voice) const;
  // Seconds into the clip; 0 for a voice that is not active.
  double Position(VoiceId voice) const;
  int ActiveVoices() const;

  // Global pause holds every voice where it is, new ones too; mute silences but time goes on.
  void SetPaused(bool paused);
  bool Paused() const { return paused_; }
  void SetMute(bool mute);
  bool Mute() const { return mute_; }
  void SetMasterVolume(float volume);  // [0, 1]
  float MasterVolume() const { return masterVolume_; }

  // Drops the main thread's references to clips of voices that have ended.
  void Collect();

  // ---- [Device thread] ----
  // Fills `frames` interleaved stereo frames.
  void Mix(float* out, size_t frames);
  // Sees every block Mix() produces, on the device's thread. Set it before the device starts.
  using Tap = std::function<void(const float* samples, size_t frames)>;
  void SetTap(Tap tap) { tap_ = std::move(tap); }
  // Frames mixed so far; readable from any thread.
  uint64_t MixedFrames() const { return mixedFrames_.load(std::memory_order_relaxed); }

 private:
  enum class CommandKind : uint8_t { Start, Params, Pause, Resume, Stop, Seek };
  struct Command {
    CommandKind kind;
    uint32_t slot;
    uint32_t generation;
    uint32_t sequence;
    const AudioClip* clip;
    VoiceParams params;
    double position;  // frames
  };
  static constexpr size_t kQueueSize = 4096;  // a power of two

  // The main thread's view of a slot.
  struct Slot {
    uint32_t generation = 0;
    uint32_t sequence = 0;
    AudioClipPtr clip;
    bool stopped = false;
    bool paused = false;
    uint32_t seekSequence = 0;  // position is `seekSeconds` until the audio thread has seen this command
    double seekSeconds = 0.0;
  };

  // The audio thread's voice.
  enum class Pending : uint8_t { None, Stop, Pause, Seek };
  struct Voice {
    bool active = false;
    bool held = false;  // paused and faded out
    uint32_t generation = 0;
    uint32_t sequence = 0;
    const AudioClip* clip = nullptr;
    double position = 0.0;  // frames
    double rate = 1.0;
    bool loop = false;
    float gainL = 0.0f, gainR = 0.0f;
    float targetL = 0.0f, targetR = 0.0f;
    float stepL = 0.0f, stepR = 0.0f;
    int rampLeft = 0;
    float userL = 0.0f, userR = 0.0f;  // gains the voice returns to after a pause or seek
    Pending pending = Pending::None;
    double seekTo = 0.0;
  };

  bool push(const Command& command);
  bool send(VoiceId voice, CommandKind kind, const VoiceParams* params = nullptr, double position = 0.0);
  const Slot* slotOf(VoiceId voice) const;
  bool finished(uint32_t slot, uint32_t generation) const;
  void publishMasterTarget();

  void apply(const Command& command);
  void rampTo(Voice& voice, float left, float right);
  void finish(Voice& voice, uint32_t slot);
  bool settlePending(Voice& voice, uint32_t slot);
  void mixVoice(Voice& voice, uint32_t slot, float* out, size_t frames);

  // main thread
  std::array<Slot, kMaxVoices> slots_;
  uint32_t nextSlot_ = 0;
  bool paused_ = false;
  bool mute_ = false;
  float masterVolume_ = 1.0f;
  bool warnedFull_ = false;

  // shared
  std::array<Command, kQueueSize> queue_{};
  std::atomic<size_t> queueHead_{0};  // written by the main thread
  std::atomic<size_t> queueTail_{0};  // written by the audio thread
  std::array<std::atomic<uint32_t>, kMaxVoices> finishedGeneration_{};
  std::array<std::atomic<uint64_t>, kMaxVoices> reported_{};  // generation << 32 | sequence
  std::array<std::atomic<double>, kMaxVoices> position_{};   // seconds
  std::atomic<float> masterTarget_{1.0f};
  std::atomic<bool> holdTarget_{false};
  std::atomic<uint64_t> mixedFrames_{0};

  // audio thread
  std::array<Voice, kMaxVoices> voices_;
  float masterGain_ = 1.0f;
  float masterTargetSeen_ = 1.0f;
  float masterStep_ = 0.0f;
  int masterRampLeft_ = 0;
  float limiterGain_ = 1.0f;
  Tap tap_;
};

}  // namespace Kestrune::Engine
