// Sections:
//   Helpers        random numbers, decibels, glides, band-limited edges
//   Layer voice    one layer played once: source, modulation, filters, envelope
//   Timing         how long layers and sounds last
//   Sound          layers mixed (or folded into a loop), echo, clean-up, normalising

#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace Kestrune::Engine {
namespace {

// A double, so that phase and time arithmetic is done in double precision.
constexpr double kRate = kMixRate;
constexpr double kTwoPi = 6.283185307179586;
constexpr float kEdgeSeconds = 0.003f;   // gate edges and the shortest release
constexpr float kMinAttack = 0.001f;     // so no layer starts with a step
constexpr float kEndFadeSeconds = 0.005f;
constexpr double kMaxClipSeconds = 60.0;

// ---- [Helpers] ----

// splitmix64: small, fast and the same on every platform.
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}
  uint64_t Next() {
    uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }
  // Keeps the top 24 bits, as many as a float holds exactly. The largest result is 16777215 /
  // 16777216, so rounding never produces 1.
  float Uniform() { return float(Next() >> 40) / float(1 << 24); }  // [0, 1)
  float Signed() { return Uniform() * 2.0f - 1.0f; }                  // [-1, 1)

 private:
  uint64_t state_;
};

// Amplitude decibels: -20 dB is a gain of 0.1 and -6 dB about 0.5.
float dbToGain(float db) { return std::pow(10.0f, db / 20.0f); }

float glide(const FrequencySweep& sweep, float noteHz, float t) {
  const float from = sweep.from.Hz(noteHz);
  if (sweep.seconds <= 0.0f) return from;
  const float to = sweep.to.Hz(noteHz);
  if (t >= sweep.seconds) return to;
  return from * std::pow(to / from, t / sweep.seconds);
}

// Linear, because an index may start or end at 0, where a ratio has no meaning.
float glide(const ValueSweep& sweep, float t) {
  if (sweep.seconds <= 0.0f) return sweep.from;
  if (t >= sweep.seconds) return sweep.to;
  return sweep.from + (sweep.to - sweep.from) * (t / sweep.seconds);
}

// Smooths the step of a square or saw edge over one sample, which keeps them from sounding harsh.
double polyBlep(double t, double dt) {
  if (dt <= 0.0) return 0.0;
  // `t` is the phase since the edge and `dt` the phase step per sample. Just after the edge the
  // correction starts at -1, and just before it reaches +1. A saw subtracts it, so both sides meet
  // at 0 instead of jumping from 1 to -1.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// Taking the floor also brings a negative phase back, so -0.25 becomes 0.75. Phase modulation can
// push the phase below zero.
double wrap(double phase) { return phase - std::floor(phase); }

// ---- [Layer voice] ----

// A 12 dB/octave state-variable filter; stays stable while its cutoff moves every sample.
struct FilterState {
  float ic1 = 0.0f, ic2 = 0.0f;
  // No clamped cutoff is negative, so the first sample always computes the coefficients.
  float cutoff = -1.0f;
  float a1 = 0.0f, a2 = 0.0f, a3 = 0.0f, k = 1.0f;

  float Process(FilterKind kind, float x, float hz, float q) {
    // tan() below grows without limit as the cutoff nears half the sample rate. The clamp stops at
    // 21600 Hz.
    hz = std::clamp(hz, 10.0f, float(kRate * 0.45));
    // Recomputes only when the cutoff moves, which spares a tan() per sample for a fixed filter. A
    // change of `q` alone would go unnoticed, so one state must serve one filter.
    if (hz != cutoff) {
      cutoff = hz;
      const auto g = float(std::tan(kTwoPi / 2.0 * hz / kRate));
      k = 1.0f / q;
      a1 = 1.0f / (1.0f + g * (g + k));
      a2 = g * a1;
      a3 = g * a2;
    }
    const float v3 = x - ic2;
    const float v1 = a1 * ic1 + a2 * v3;
    const float v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2.0f * v1 - ic1;
    ic2 = 2.0f * v2 - ic2;
    switch (kind) {
      case FilterKind::LowPass: return v2;
      // What remains of the input once the band and low parts are taken away.
      case FilterKind::HighPass: return x - k * v1 - v2;
      case FilterKind::BandPass: return k * v1;  // unity gain at the centre whatever the Q
    }
    return x;
  }
};

// Computed by timingOf and read by envelope. The two values differ for Adsr, where the release
// follows the hold.
struct LayerTiming {
  float hold;      // seconds the layer is held
  float duration;  // seconds until it is silent
};

float envelope(const Envelope& e, float t, const LayerTiming& timing) {
  // timingOf applies the same minimum. If the two disagreed, the envelope would not fit the
  // computed duration.
  const float attack = std::max(e.attack, kMinAttack);
  switch (e.kind) {
    case EnvelopeKind::Gate: {
      if (t < attack) return t / attack;
      const float toEnd = timing.duration - t;
      return toEnd < kEdgeSeconds ? std::max(0.0f, toEnd / kEdgeSeconds) : 1.0f;
    }
    case EnvelopeKind::Adsr: {
      const auto held = [&](float time) {
        if (time < attack) return time / attack;
        if (time < attack + e.decay) {
          // Falls as a square, fast at first. With sustain 0.5, halfway through the decay the
          // level is 0.5 + 0.5 * 0.25 = 0.625. A decay of 0 never gets here, so nothing is divided
          // by zero.
          const float x = 1.0f - (time - attack) / e.decay;
          return e.sustain + (1.0f - e.sustain) * x * x;
        }
        return e.sustain;
      };
      if (t < timing.hold) return held(t);
      const float release = std::max(e.release, kEdgeSeconds);
      const float x = std::min(1.0f, (t - timing.hold) / release);
      // Fades from the level actually reached at the end of the hold, so a hold that ends during
      // the attack or decay does not jump to the sustain level.
      return held(timing.hold) * (1.0f - x) * (1.0f - x);
    }
    case EnvelopeKind::Exp: {
      if (t < attack) return t / attack;
      const float x = (t - attack) / e.decay;
      // exp(-6.9078) is 0.001. Subtracting that and rescaling makes the fall run from 1 to 0
      // instead of ending on a small step.
      float level = std::max(0.0f, (std::exp(-6.9078f * x) - 0.001f) / 0.999f);
      const float toEnd = timing.duration - t;
      // Matters when `length` cuts the fall short while it is still audible.
      if (toEnd < kEndFadeSeconds) level *= std::max(0.0f, toEnd / kEndFadeSeconds);
      return level;
    }
  }
  return 0.0f;
}

// One playing of a layer, sample by sample.
class LayerVoice {
 public:
  LayerVoice(const LayerDef& layer, float noteHz, float rate, uint64_t seed)
      : layer_(layer), noteHz_(noteHz), rate_(rate), noise_(seed), filters_(layer.filters.size()) {}

  // Call once per sample with `t` rising by one sample: the phases advance per call, while glides
  // and envelope follow `t`. The envelope comes after the filters, so it also silences their
  // ringing at the end.
  float Next(float t, const LayerTiming& timing) {
    float hz = glide(layer_.pitch, noteHz_, t) * rate_;
    if (layer_.vibratoSemitones > 0.0f)
      hz *= std::exp2(layer_.vibratoSemitones / 12.0f * float(std::sin(kTwoPi * layer_.vibratoHz * t)));
    // The phase step in cycles per sample; 480 Hz gives 0.01. The upper limit keeps it below one
    // half, so the corrections on either side of an edge do not overlap.
    const double dt = std::clamp(double(hz), 0.1, kRate * 0.45) / kRate;

    float s = source(dt, t);
    if (layer_.ringRatio > 0.0f) {
      // A mix of 0 leaves the source alone and 1 multiplies it fully by the sine. The modulator
      // follows the pitch, also when the source is noise.
      s *= 1.0f - layer_.ringMix + layer_.ringMix * float(std::sin(kTwoPi * ringPhase_));
      ringPhase_ = wrap(ringPhase_ + layer_.ringRatio * dt);
    }
    for (size_t i = 0; i < filters_.size(); ++i) {
      const Filter& f = layer_.filters[i];
      s = filters_[i].Process(f.kind, s, glide(f.cutoff, noteHz_, t) * rate_, f.q);
    }
    float amp = envelope(layer_.envelope, t, timing);
    if (layer_.tremoloDepth > 0.0f)
      amp *= 1.0f - layer_.tremoloDepth * (0.5f - 0.5f * float(std::cos(kTwoPi * layer_.tremoloHz * t)));
    return s * amp;
  }

 private:
  float source(double dt, float t) {
    // The wave must be set. Run refuses sounds that have a layer without one.
    switch (*layer_.wave) {
      case Wave::WhiteNoise: return noise_.Signed();
      case Wave::PinkNoise: return pink();
      case Wave::BrownNoise: {
        // A leaky sum of white noise. The division pulls it back a little each step, so it stays
        // within -1..1 instead of drifting away.
        brown_ = (brown_ + 0.02f * noise_.Signed()) / 1.02f;
        return brown_ * 3.5f;
      }
      default: break;
    }
    double p = phase_;
    if (layer_.fmRatio > 0.0f) {
      // The index is in radians, hence the division to get cycles. It offsets a copy of the phase,
      // so the carrier's own pitch does not drift.
      p += glide(layer_.fmIndex, t) * std::sin(kTwoPi * modPhase_) / kTwoPi;
      modPhase_ = wrap(modPhase_ + layer_.fmRatio * dt);
      p = wrap(p);
    }
    phase_ = wrap(phase_ + dt);
    const double duty = layer_.duty;
    switch (*layer_.wave) {
      case Wave::Sine: return float(std::sin(kTwoPi * p));
      // `duty` is the part of the cycle spent rising. At 0.5 the wave is symmetrical; near 1 it
      // approaches a rising saw.
      case Wave::Triangle: return float(p < duty ? -1.0 + 2.0 * p / duty : 1.0 - 2.0 * (p - duty) / (1.0 - duty));
      case Wave::Saw: return float(2.0 * p - 1.0 - polyBlep(p, dt));
      case Wave::Square: {
        double v = p < duty ? 1.0 : -1.0;
        // A square has two edges: up at phase 0 and down at `duty`. The second call shifts the
        // phase so that the falling edge lies at 0.
        v += polyBlep(p, dt) - polyBlep(wrap(p + 1.0 - duty), dt);
        // With a duty of 0.25 the levels 1 and -1 become 1.5 and -0.5, which average to zero.
        return float(v - (2.0 * duty - 1.0));  // a narrow pulse would otherwise sit off centre
      }
      default: return 0.0f;
    }
  }

  // Pink noise from white through a bank of one-pole filters (Kellet's approximation, within 0.05 dB).
  float pink() {
    const float w = noise_.Signed();
    float* b = pink_;
    b[0] = 0.99886f * b[0] + w * 0.0555179f;
    b[1] = 0.99332f * b[1] + w * 0.0750759f;
    b[2] = 0.96900f * b[2] + w * 0.1538520f;
    b[3] = 0.86650f * b[3] + w * 0.3104856f;
    b[4] = 0.55000f * b[4] + w * 0.5329522f;
    b[5] = -0.7616f * b[5] - w * 0.0168980f;
    const float out = b[0] + b[1] + b[2] + b[3] + b[4] + b[5] + b[6] + w * 0.5362f;
    // Set after the sum, so the sum uses the value from the previous sample.
    b[6] = w * 0.115926f;
    return out * 0.2f;
  }

  // A reference, so the layer must outlive the voice.
  const LayerDef& layer_;
  float noteHz_;
  float rate_;
  Rng noise_;
  std::vector<FilterState> filters_;
  double phase_ = 0.0, modPhase_ = 0.0, ringPhase_ = 0.0;
  float pink_[7] = {};
  float brown_ = 0.0f;
};

// ---- [Timing] ----

LayerTiming timingOf(const LayerDef& layer, const SoundDef& sound) {
  const Envelope& e = layer.envelope;
  switch (e.kind) {
    case EnvelopeKind::Gate: {
      float hold = 0.25f;
      // Without its own length a gate fills the sound, plus the crossfade when it loops. A 2 s
      // loop with a 0.5 s crossfade holds 2.5 s, just enough for Synthesize to treat the layer as
      // held throughout.
      if (layer.length) hold = *layer.length;
      else if (sound.length) hold = std::max(0.01f, *sound.length + (sound.loop ? sound.crossfade : 0.0f) - layer.at);
      return {hold, hold};
    }
    case EnvelopeKind::Adsr: {
      const float hold = layer.length ? *layer.length : std::max(e.attack, kMinAttack) + e.decay;
      return {hold, hold + std::max(e.release, kEdgeSeconds)};
    }
    case EnvelopeKind::Exp: {
      const float full = std::max(e.attack, kMinAttack) + e.decay;
      // A length can shorten the fall but not extend it.
      const float duration = layer.length ? std::min(*layer.length, full) : full;
      return {duration, duration};
    }
  }
  return {0.0f, 0.0f};
}

float echoTail(const SoundDef& sound) {
  if (sound.echoFeedback <= 0.0f) return 0.0f;
  // Counts the repeats until they are 60 dB down. Feedback 0.5 needs 10, so a delay of 0.3 s adds
  // 3 s. The cap of 4 s matters for high feedback.
  const float repeats = std::ceil(std::log(0.001f) / std::log(sound.echoFeedback));
  return std::min(4.0f, repeats * sound.echoSeconds);
}

float naturalLength(const SoundDef& sound) {
  float end = 0.0f;
  for (const LayerDef& layer : sound.layers)
    end = std::max(end, layer.at + layer.scatter.seconds + timingOf(layer, sound).duration);
  // The extra 10 ms is longer than the end fade, so without an echo the fade falls after the last
  // layer has ended.
  return end + echoTail(sound) + 0.01f;
}

// ---- [Sound] ----

struct Placement {
  float start;  // seconds into the sound
  float gain;
  float pan;
  float rate;
  uint64_t seed;
};

std::vector<Placement> placementsOf(const LayerDef& layer, size_t index, uint32_t seed) {
  // Each layer draws from its own sequence, so a layer added at the end leaves the noise and
  // scatter of the earlier ones unchanged.
  Rng rng(uint64_t(seed) * 1000003ull + index);
  const float gain = dbToGain(layer.gainDb);
  if (layer.scatter.count == 0) return {{layer.at, gain, layer.pan, 1.0f, rng.Next()}};
  std::vector<Placement> placements;
  const Scatter& s = layer.scatter;
  for (int i = 0; i < s.count; ++i) {
    Placement p;
    // The order of these draws is part of the sound. Swapping, adding or removing one changes
    // existing scattered sounds.
    p.start = layer.at + rng.Uniform() * s.seconds;
    p.gain = gain * dbToGain(-rng.Uniform() * s.gainDb);
    // A spread of 12 semitones gives rates from 0.5 to almost 2.
    p.rate = std::exp2(rng.Signed() * s.semitones / 12.0f);
    p.pan = std::clamp(layer.pan + rng.Signed() * s.pan, -1.0f, 1.0f);
    p.seed = rng.Next();
    placements.push_back(p);
  }
  return placements;
}

// Adds one playing of a layer into `out` (stereo, `frames` long). With `wrapFrames` the writes wrap around,
// so a loop's events that run past its end continue at its start.
void render(const LayerDef& layer, const SoundDef& sound, const Placement& p, std::vector<float>& out,
            size_t frames, size_t wrapFrames) {
  const LayerTiming timing = timingOf(layer, sound);
  const auto length = size_t(std::ceil(timing.duration * kRate));
  const auto start = size_t(std::llround(p.start * kRate));
  // A balance, as the mixer pans: the centre keeps full level on both sides.
  const float left = p.gain * (p.pan > 0.0f ? 1.0f - p.pan : 1.0f);
  const float right = p.gain * (p.pan < 0.0f ? 1.0f + p.pan : 1.0f);
  LayerVoice voice(layer, sound.noteHz, p.rate, p.seed);
  for (size_t n = 0; n < length; ++n) {
    size_t at = start + n;
    // In a loop of 48000 frames, an event that starts at 47000 writes its frame 1500 to position
    // 500.
    if (wrapFrames) at %= wrapFrames;
    else if (at >= frames) break;
    // Time is derived from the frame number instead of being summed, so rounding errors do not
    // build up.
    const float s = voice.Next(float(double(n) / kRate), timing);
    out[at * 2] += s * left;
    out[at * 2 + 1] += s * right;
  }
}

void applyEcho(const SoundDef& sound, std::vector<float>& out, size_t frames) {
  if (sound.echoFeedback <= 0.0f) return;
  const auto delay = size_t(std::llround(sound.echoSeconds * kRate));
  // Smoothing factor of a one-pole low-pass. A factor of 1 passes the signal unchanged.
  const float damp = sound.echoDampHz > 0.0f ? float(1.0 - std::exp(-kTwoPi * sound.echoDampHz / kRate)) : 1.0f;
  for (int c = 0; c < 2; ++c) {
    float z = 0.0f;
    for (size_t i = delay; i < frames; ++i) {
      // Reads samples that already contain earlier echoes, so the repeats feed themselves and are
      // darkened again each time. This needs the loop to run forwards.
      z += damp * (out[(i - delay) * 2 + c] - z);
      out[i * 2 + c] += sound.echoFeedback * z;
    }
  }
}

// A gentle high-pass far below hearing removes any offset that noise or a lopsided wave left.
void removeOffset(std::vector<float>& out, size_t frames) {
  const auto r = float(1.0 - kTwoPi * 15.0 / kRate);
  for (int c = 0; c < 2; ++c) {
    float x1 = 0.0f, y1 = 0.0f;
    for (size_t i = 0; i < frames; ++i) {
      const float x = out[i * 2 + c];
      // A constant input gives no difference, and what is left of it decays through `r`, about
      // 0.998.
      y1 = x - x1 + r * y1;
      x1 = x;
      out[i * 2 + c] = y1;
    }
  }
}

void fadeEnd(std::vector<float>& out, size_t frames) {
  // The minimum covers clips shorter than the fade.
  const auto fade = std::min(frames, size_t(kEndFadeSeconds * kRate));
  for (size_t i = 0; i < fade; ++i) {
    const size_t at = frames - fade + i;
    // Half a cosine that reaches exactly 0 on the last frame.
    const auto w = float(0.5 + 0.5 * std::cos(kTwoPi / 2.0 * double(i + 1) / double(fade)));
    out[at * 2] *= w;
    out[at * 2 + 1] *= w;
  }
}

void subtractMean(std::vector<float>& out, size_t frames) {
  for (int c = 0; c < 2; ++c) {
    double sum = 0.0;
    for (size_t i = 0; i < frames; ++i) sum += out[i * 2 + c];
    const auto mean = float(sum / double(std::max<size_t>(frames, 1)));
    for (size_t i = 0; i < frames; ++i) out[i * 2 + c] -= mean;
  }
}

// A layer held over the whole loop: rendered a crossfade longer, its end laid over its start.
void renderHeldLoopLayer(const LayerDef& layer, const SoundDef& sound, const Placement& p, std::vector<float>& out,
                         size_t loopFrames, size_t fadeFrames) {
  std::vector<float> full((loopFrames + fadeFrames) * 2, 0.0f);
  // Passing 0 for `wrapFrames` keeps the tail in the extra frames instead of folding it over the
  // start.
  render(layer, sound, p, full, loopFrames + fadeFrames, 0);
  for (size_t i = 0; i < loopFrames; ++i) {
    for (int c = 0; c < 2; ++c) {
      float s = full[i * 2 + c];
      if (i < fadeFrames) {
        const double x = double(i) / double(fadeFrames) * kTwoPi / 4.0;
        // At i = 0 the output is purely the frame that follows the loop's last one, so the seam
        // continues without a jump. The sine and cosine keep the combined power level; halfway,
        // both are about 0.707.
        s = float(s * std::sin(x) + full[(loopFrames + i) * 2 + c] * std::cos(x));
      }
      out[i * 2 + c] += s;
    }
  }
}

}  // namespace

// Renders the placements of each layer into one stereo buffer, cleans that up and then scales it.
// Loops wrap or crossfade so that end and start join, while other sounds get echo and an end fade.
AudioClipPtr Synthesize(const SoundDef& sound, const std::string& name) {
  double seconds = sound.length ? *sound.length : naturalLength(sound);
  if (seconds > kMaxClipSeconds) {
    Log::Warning(Format("[Audio] {0}: cut to {1} seconds", name, kMaxClipSeconds));
    seconds = kMaxClipSeconds;
  }
  const auto frames = std::max<size_t>(1, size_t(std::llround(seconds * kRate)));
  const auto fadeFrames = size_t(std::llround(sound.crossfade * kRate));
  std::vector<float> out(frames * 2, 0.0f);

  for (size_t i = 0; i < sound.layers.size(); ++i) {
    const LayerDef& layer = sound.layers[i];
    for (const Placement& p : placementsOf(layer, i, sound.seed)) {
      if (!sound.loop) {
        render(layer, sound, p, out, frames, 0);
        continue;
      }
      // Scattered layers start at random moments, so they wrap instead. The 0.001 absorbs float
      // rounding where the sums should be equal.
      const bool heldThroughout =
          layer.scatter.count == 0 && layer.at + timingOf(layer, sound).duration >= seconds + sound.crossfade - 0.001;
      if (heldThroughout)
        renderHeldLoopLayer(layer, sound, p, out, frames, fadeFrames);
      else
        render(layer, sound, p, out, frames, frames);
    }
  }

  if (sound.loop) {
    // A constant shift leaves the seam intact. The high-pass starts from silence and the fade ends
    // in it, so either would break the join.
    subtractMean(out, frames);
  } else {
    applyEcho(sound, out, frames);
    // Runs before the fade, because the filter's own tail could lift the last frames off zero
    // again.
    removeOffset(out, frames);
    fadeEnd(out, frames);
  }

  float gain = dbToGain(sound.gainDb);
  if (sound.peakDb) {
    float peak = 0.0f;
    for (float s : out) peak = std::max(peak, std::fabs(s));
    // A measured peak of 2 with `peak -6` gives about 0.501 / 2 = 0.25, on top of `gain`. A silent
    // sound is left alone, as there is nothing to divide by.
    if (peak > 0.0f) gain *= dbToGain(*sound.peakDb) / peak;
  }
  // Without `peak`, layers may add up to more than 1, and a positive `gain` can push even a
  // normalised sound past it.
  for (float& s : out) s = std::clamp(s * gain, -1.0f, 1.0f);
  return std::make_shared<AudioClip>(name, 2, kMixRate, std::move(out), sound.loop);
}

AudioClipPtr SynthesizeText(std::string_view text, const std::string& name, const IncludeReader& include) {
  const auto sound = ParseSound(text, name, include);
  // Null when the text does not parse; ParseSound has logged the reason.
  return sound ? Synthesize(*sound, name) : nullptr;
}

}  // namespace Kestrune::Engine
