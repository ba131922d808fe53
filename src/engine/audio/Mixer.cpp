// Sections:
//   Main thread    voice slots, commands onto the ring, reading positions back, global state
//   Audio thread   applying commands, ramps and their pending actions, mixing voices, master and limiter

#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"

namespace Kestrune::Engine {
namespace {

// The limiter lets peaks up to about -1 dBFS through untouched and recovers over a tenth of a second.
constexpr float kLimitThreshold = 0.89f;
// The share of the missing gain won back in each frame. A tenth of a second is 4800 frames at 48
// kHz, which makes this about 0.0002; after that time roughly 37% of the reduction is left.
const float kLimitRelease = float(1.0 - std::exp(-1.0 / (0.1 * kMixRate)));

// An atomic that is not lock-free may hide a lock, and the audio thread must not wait on one held
// by the main thread.
static_assert(std::atomic<double>::is_always_lock_free);
static_assert(std::atomic<float>::is_always_lock_free);
static_assert(std::atomic<uint64_t>::is_always_lock_free);

// std::clamp lets NaN through, because its comparisons with NaN are false, so such values are
// replaced before clamping.
float finiteOr(float value, float fallback) { return std::isfinite(value) ? value : fallback; }

VoiceParams sanitize(const VoiceParams& p) {
  VoiceParams out = p;
  out.volume = std::clamp(finiteOr(p.volume, 0.0f), 0.0f, 4.0f);
  out.pan = std::clamp(finiteOr(p.pan, 0.0f), -1.0f, 1.0f);
  out.pitch = std::clamp(finiteOr(p.pitch, 1.0f), 0.0f, 8.0f);
  return out;
}

void balance(const VoiceParams& p, float& left, float& right) {
  left = p.volume * (p.pan > 0.0f ? 1.0f - p.pan : 1.0f);
  right = p.volume * (p.pan < 0.0f ? 1.0f + p.pan : 1.0f);
}

// Packs both numbers into one word so that a single atomic load reads a matching pair.
uint64_t tag(uint32_t generation, uint32_t sequence) { return (uint64_t(generation) << 32) | sequence; }

}  // namespace

Mixer::Mixer() = default;
Mixer::~Mixer() = default;

// ---- [Main thread] ----
//
// A slot is free once the audio thread has reported its last voice finished; only then is its clip
// released and the slot handed out again under a new generation.

bool Mixer::push(const Command& command) {
  // Both counters only grow and are masked when used as an index, so their difference is the
  // number of commands waiting. The acquire pairs with the release in Mix(): an entry is
  // overwritten only after the audio thread is done with it.
  const size_t head = queueHead_.load(std::memory_order_relaxed);
  const size_t tail = queueTail_.load(std::memory_order_acquire);
  if (head - tail >= kQueueSize) return false;
  queue_[head & (kQueueSize - 1)] = command;
  // Published after the entry is written, so the audio thread never sees a head that covers a
  // half-written command.
  queueHead_.store(head + 1, std::memory_order_release);
  return true;
}

bool Mixer::finished(uint32_t slot, uint32_t generation) const {
  return finishedGeneration_[slot].load(std::memory_order_acquire) == generation;
}

// Gives null for an id whose slot has been reused, whose voice has ended, or which was told to
// stop, even while that voice is still fading out.
const Mixer::Slot* Mixer::slotOf(VoiceId voice) const {
  if (!voice.Valid() || voice.slot >= uint32_t(kMaxVoices)) return nullptr;
  const Slot& slot = slots_[voice.slot];
  if (slot.generation != voice.generation || slot.stopped || finished(voice.slot, voice.generation)) return nullptr;
  return &slot;
}

// Does not check the voice, so callers go through slotOf() first. The sequence moves on only when
// the command was queued; Position() relies on each number up to it reaching the audio thread.
bool Mixer::send(VoiceId voice, CommandKind kind, const VoiceParams* params, double position) {
  Slot& slot = slots_[voice.slot];
  Command command{kind, voice.slot, voice.generation, slot.sequence + 1, nullptr,
                  params ? sanitize(*params) : VoiceParams{}, position};
  if (!push(command)) {
    Log::Warning("[Audio] mixer command queue is full, a command was dropped");
    return false;
  }
  ++slot.sequence;
  return true;
}

VoiceId Mixer::Play(AudioClipPtr clip, const VoiceParams& params, double startSeconds) {
  if (!clip || clip->Frames() == 0) return {};
  for (int i = 0; i < kMaxVoices; ++i) {
    // The search begins after the slot handed out last and goes round once, taking the first slot
    // whose voice has finished.
    const uint32_t index = (nextSlot_ + uint32_t(i)) % uint32_t(kMaxVoices);
    Slot& slot = slots_[index];
    if (!finished(index, slot.generation)) continue;
    uint32_t generation = slot.generation + 1;
    // On wraparound 0 is skipped, so no voice started here carries generation 0.
    if (generation == 0) generation = 1;
    if (!std::isfinite(startSeconds) || startSeconds < 0.0) startSeconds = 0.0;
    startSeconds = std::min(startSeconds, clip->Length());
    // The command carries a bare clip pointer; the shared pointer kept in the slot holds the clip
    // alive until the voice is reported finished. Positions travel in clip frames: 0.5 s at 44100
    // Hz is 22050.
    const Command command{CommandKind::Start, index, generation, 1, clip.get(), sanitize(params),
                          startSeconds * clip->SampleRate()};
    if (!push(command)) {
      Log::Warning("[Audio] mixer command queue is full, a sound was dropped");
      return {};
    }
    // The slot changes only once the start is queued, so after a full queue it is still free.
    // Start counts as sequence 1 and as the first seek, which lets Position() give startSeconds
    // until the audio thread reports.
    slot = Slot{generation, 1, std::move(clip), false, false, 1, startSeconds};
    nextSlot_ = (index + 1) % uint32_t(kMaxVoices);
    return {index, generation};
  }
  if (!warnedFull_) {
    Log::Warning("[Audio] all voices are busy, a sound was dropped");
    warnedFull_ = true;
  }
  return {};
}

void Mixer::SetParams(VoiceId voice, const VoiceParams& params) {
  if (slotOf(voice)) send(voice, CommandKind::Params, &params);
}

void Mixer::Pause(VoiceId voice) {
  if (!slotOf(voice) || slots_[voice.slot].paused) return;
  if (send(voice, CommandKind::Pause)) slots_[voice.slot].paused = true;
}

void Mixer::Resume(VoiceId voice) {
  if (!slotOf(voice) || !slots_[voice.slot].paused) return;
  if (send(voice, CommandKind::Resume)) slots_[voice.slot].paused = false;
}

void Mixer::Stop(VoiceId voice) {
  if (!slotOf(voice)) return;
  // If even the stop cannot be queued, the voice plays on: keep reporting it so the caller can retry.
  if (send(voice, CommandKind::Stop)) slots_[voice.slot].stopped = true;
}

void Mixer::Seek(VoiceId voice, double seconds) {
  if (!slotOf(voice)) return;
  Slot& slot = slots_[voice.slot];
  if (!std::isfinite(seconds) || seconds < 0.0) seconds = 0.0;
  seconds = std::min(seconds, slot.clip->Length());
  if (send(voice, CommandKind::Seek, nullptr, seconds * slot.clip->SampleRate())) {
    // Remembers which command carried the seek. Until a report reaches that number, Position()
    // answers with the target and not with a place from before the jump.
    slot.seekSequence = slot.sequence;
    slot.seekSeconds = seconds;
  }
}

bool Mixer::IsActive(VoiceId voice) const { return slotOf(voice) != nullptr; }

bool Mixer::IsPaused(VoiceId voice) const {
  const Slot* slot = slotOf(voice);
  return slot && slot->paused;
}

double Mixer::Position(VoiceId voice) const {
  const Slot* slot = slotOf(voice);
  if (!slot) return 0.0;
  // The tag is read before the position, the reverse of the order Mix() writes them in, so the
  // position is at least as new as its tag. With a seek sent as sequence 4 and a report at 3, the
  // seek target is returned.
  const uint64_t reported = reported_[voice.slot].load(std::memory_order_acquire);
  const double position = position_[voice.slot].load(std::memory_order_relaxed);
  if (uint32_t(reported >> 32) != voice.generation || uint32_t(reported) < slot->seekSequence)
    return slot->seekSeconds;
  return position;
}

int Mixer::ActiveVoices() const {
  int count = 0;
  for (uint32_t i = 0; i < uint32_t(kMaxVoices); ++i)
    if (slotOf({i, slots_[i].generation})) ++count;
  return count;
}

void Mixer::publishMasterTarget() {
  // Pause and mute both fade the master to zero, but only pause sets the hold flag, so muted
  // voices keep moving through their clips.
  masterTarget_.store(paused_ || mute_ ? 0.0f : masterVolume_, std::memory_order_relaxed);
  holdTarget_.store(paused_, std::memory_order_relaxed);
}

void Mixer::SetPaused(bool paused) {
  paused_ = paused;
  publishMasterTarget();
}

void Mixer::SetMute(bool mute) {
  mute_ = mute;
  publishMasterTarget();
}

void Mixer::SetMasterVolume(float volume) {
  masterVolume_ = std::clamp(finiteOr(volume, 0.0f), 0.0f, 1.0f);
  publishMasterTarget();
}

// Drops the clips of finished voices on the calling thread, so the audio thread never frees sample
// memory.
void Mixer::Collect() {
  for (uint32_t i = 0; i < uint32_t(kMaxVoices); ++i)
    if (slots_[i].clip && finished(i, slots_[i].generation)) slots_[i].clip.reset();
}

// ---- [Audio thread] ----

void Mixer::rampTo(Voice& voice, float left, float right) {
  // A new ramp starts from the gain reached so far, so turning round in the middle of a fade makes
  // no jump. When the gain is already there, rampLeft is 0 and apply() settles the waiting action
  // at once.
  voice.targetL = left;
  voice.targetR = right;
  if (voice.gainL == left && voice.gainR == right) {
    voice.rampLeft = 0;
    return;
  }
  voice.stepL = (left - voice.gainL) / kRampFrames;
  voice.stepR = (right - voice.gainR) / kRampFrames;
  voice.rampLeft = kRampFrames;
}

void Mixer::finish(Voice& voice, uint32_t slot) {
  voice.active = false;
  voice.clip = nullptr;
  // This store comes last: once the main thread sees it, the clip may be released and the slot
  // reused.
  finishedGeneration_[slot].store(voice.generation, std::memory_order_release);
}

// Runs the action that waited for the voice to fade out; true when it moved the voice to a new position.
bool Mixer::settlePending(Voice& voice, uint32_t slot) {
  const Pending pending = voice.pending;
  voice.pending = Pending::None;
  switch (pending) {
    case Pending::None: break;
    case Pending::Stop: finish(voice, slot); break;
    case Pending::Pause: voice.held = true; break;
    case Pending::Seek:
      voice.position = voice.seekTo;
      rampTo(voice, voice.userL, voice.userR);
      return true;
  }
  return false;
}

void Mixer::apply(const Command& c) {
  Voice& voice = voices_[c.slot];
  if (c.kind == CommandKind::Start) {
    voice = Voice{};
    voice.active = true;
    voice.generation = c.generation;
    voice.clip = c.clip;
    voice.position = c.position;
    voice.loop = c.params.loop;
    // Clip frames per output frame: pitch 2 on a 44100 Hz clip mixed at 48000 Hz steps by 1.8375.
    voice.rate = double(c.params.pitch) * c.clip->SampleRate() / kMixRate;
    balance(c.params, voice.userL, voice.userR);
    rampTo(voice, voice.userL, voice.userR);
  }
  // Drops commands that arrive after their voice ended by itself or whose slot now plays a later
  // generation.
  if (!voice.active || voice.generation != c.generation) return;
  // Noted even when the command is ignored below, so that reports catch up with the main thread's
  // count.
  voice.sequence = c.sequence;
  switch (c.kind) {
    case CommandKind::Start: break;
    case CommandKind::Params:
      voice.loop = c.params.loop;
      voice.rate = double(c.params.pitch) * voice.clip->SampleRate() / kMixRate;
      balance(c.params, voice.userL, voice.userR);
      // While fading out or held, only the wanted gains are stored; a ramp here would bring the
      // sound back early. Resume and a settled seek ramp to them later.
      if (voice.pending == Pending::None && !voice.held) rampTo(voice, voice.userL, voice.userR);
      break;
    case CommandKind::Pause:
      if (voice.pending == Pending::Stop || voice.held) break;
      // Only one action can wait, so the jump is made now or the pause would overwrite it.
      if (voice.pending == Pending::Seek) voice.position = voice.seekTo;
      voice.pending = Pending::Pause;
      rampTo(voice, 0.0f, 0.0f);
      break;
    case CommandKind::Resume:
      if (voice.pending == Pending::Stop) break;
      voice.held = false;
      voice.pending = Pending::None;
      rampTo(voice, voice.userL, voice.userR);
      break;
    case CommandKind::Stop:
      voice.pending = Pending::Stop;
      // A held voice is already at zero gain, so this leaves no ramp and the stop settles right
      // below. mixVoice() skips held voices and would never finish it.
      rampTo(voice, 0.0f, 0.0f);
      break;
    case CommandKind::Seek:
      if (voice.pending == Pending::Stop) break;
      if (voice.held || voice.pending == Pending::Pause) {
        voice.position = c.position;  // silent anyway: jump now
        break;
      }
      voice.seekTo = c.position;
      voice.pending = Pending::Seek;
      rampTo(voice, 0.0f, 0.0f);
      break;
  }
  // Already silent: nothing to fade.
  if (voice.pending != Pending::None && voice.rampLeft == 0) settlePending(voice, c.slot);
}

void Mixer::mixVoice(Voice& voice, uint32_t slot, float* out, size_t frames) {
  const AudioClip& clip = *voice.clip;
  const size_t length = clip.Frames();
  const bool stereo = clip.Channels() == 2;
  const float* data = clip.Samples().data();
  for (size_t f = 0; f < frames; ++f) {
    // Tested per frame because a pause can settle in the middle of a block.
    if (voice.held) return;
    if (voice.position >= double(length)) {  // a start or seek at the very end
      if (!voice.loop) {
        finish(voice, slot);
        return;
      }
      voice.position = std::fmod(voice.position, double(length));
    }
    const auto index = size_t(voice.position);
    // Position 10.25 mixes three quarters of frame 10 with one quarter of frame 11.
    const float frac = float(voice.position - double(index));
    size_t next = index + 1;
    const bool pastEnd = next >= length;
    // Keeps the read inside the data: a loop blends its last frame into its first, while a single
    // play blends into silence.
    if (pastEnd) next = 0;
    float left, right;
    if (stereo) {
      const float l0 = data[index * 2], r0 = data[index * 2 + 1];
      const float l1 = pastEnd && !voice.loop ? 0.0f : data[next * 2];
      const float r1 = pastEnd && !voice.loop ? 0.0f : data[next * 2 + 1];
      left = l0 + (l1 - l0) * frac;
      right = r0 + (r1 - r0) * frac;
    } else {
      const float s0 = data[index];
      const float s1 = pastEnd && !voice.loop ? 0.0f : data[next];
      left = right = s0 + (s1 - s0) * frac;
    }
    out[f * 2] += left * voice.gainL;
    out[f * 2 + 1] += right * voice.gainR;

    if (voice.rampLeft > 0) {
      voice.gainL += voice.stepL;
      voice.gainR += voice.stepR;
      if (--voice.rampLeft == 0) {
        // Removes the rounding left by the steps; rampTo() compares gains exactly.
        voice.gainL = voice.targetL;
        voice.gainR = voice.targetR;
        if (settlePending(voice, slot)) continue;  // the next frame plays the new position
        if (!voice.active) return;
      }
    }

    voice.position += voice.rate;
    if (voice.position >= double(length)) {
      if (!voice.loop) {
        finish(voice, slot);
        return;
      }
      // One step can be longer than the clip, so a single subtraction would not do: with length 3,
      // position 2 plus rate 8 is 10, which wraps to 1.
      voice.position = std::fmod(voice.position, double(length));
    }
  }
}

void Mixer::Mix(float* out, size_t frames) {
  std::memset(out, 0, frames * 2 * sizeof(float));

  const size_t head = queueHead_.load(std::memory_order_acquire);
  size_t tail = queueTail_.load(std::memory_order_relaxed);
  // Takes only the commands queued before head was read; later ones wait for the next block.
  for (; tail != head; ++tail) apply(queue_[tail & (kQueueSize - 1)]);
  queueTail_.store(tail, std::memory_order_release);

  const float target = masterTarget_.load(std::memory_order_relaxed);
  if (target != masterTargetSeen_) {
    masterTargetSeen_ = target;
    masterStep_ = (target - masterGain_) / kRampFrames;
    masterRampLeft_ = kRampFrames;
  }
  // Voices stand still only after the master fade has reached zero; until then they play on so
  // that the fade can be heard.
  const bool hold = holdTarget_.load(std::memory_order_relaxed) && masterGain_ == 0.0f && masterRampLeft_ == 0;

  for (uint32_t i = 0; i < uint32_t(kMaxVoices); ++i) {
    Voice& voice = voices_[i];
    if (!voice.active) continue;
    if (hold) {
      // Nothing is heard while held, so fades that were waiting finish at once.
      if (voice.pending != Pending::None) {
        voice.gainL = voice.targetL;
        voice.gainR = voice.targetR;
        voice.rampLeft = 0;
        settlePending(voice, i);
      }
    } else {
      mixVoice(voice, i, out, frames);
    }
    if (voice.active) {
      // During the fade before a seek, the target is reported, because the sequence already
      // includes that seek.
      const double frames = voice.pending == Pending::Seek ? voice.seekTo : voice.position;
      position_[i].store(frames / voice.clip->SampleRate(), std::memory_order_relaxed);
      reported_[i].store(tag(voice.generation, voice.sequence), std::memory_order_release);
    }
  }

  for (size_t f = 0; f < frames; ++f) {
    if (masterRampLeft_ > 0) {
      masterGain_ += masterStep_;
      if (--masterRampLeft_ == 0) masterGain_ = masterTargetSeen_;
    }
    float left = out[f * 2] * masterGain_;
    float right = out[f * 2 + 1] * masterGain_;
    // Both channels share one gain taken from the louder, so limiting does not shift the stereo
    // image.
    const float peak = std::max(std::fabs(left), std::fabs(right));
    const float wanted = peak > kLimitThreshold ? kLimitThreshold / peak : 1.0f;
    // The gain drops at once and recovers slowly: a peak of 1.78 asks for 0.5 and leaves at 0.89,
    // and the following frames creep back towards 1.
    limiterGain_ = std::min(wanted, limiterGain_ + (1.0f - limiterGain_) * kLimitRelease);
    left *= limiterGain_;
    right *= limiterGain_;
    out[f * 2] = std::isfinite(left) ? left : 0.0f;
    out[f * 2 + 1] = std::isfinite(right) ? right : 0.0f;
  }
  mixedFrames_.fetch_add(frames, std::memory_order_relaxed);
  // The tap gets the finished samples, after master gain and limiter, on the thread that mixes.
  if (tap_) tap_(out, frames);
}

}  // namespace Kestrune::Engine
