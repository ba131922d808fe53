// Small clips and measurements shared by the audio tests.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"

namespace Kestrune::Engine::AudioTest {

// A mono clip whose frame i is value(i).
inline AudioClipPtr MonoClip(size_t frames, const std::function<double(size_t)>& value) {
  std::vector<float> samples(frames);
  for (size_t i = 0; i < frames; ++i) samples[i] = float(value(i));
  return std::make_shared<AudioClip>("test", 1, kMixRate, std::move(samples));
}

inline AudioClipPtr ConstantClip(float value, size_t frames = 48000) {
  return MonoClip(frames, [&](size_t) { return value; });
}

// Frame i holds i / 10000, so a sample tells which frame was played.
inline AudioClipPtr RampClip(size_t frames) {
  return MonoClip(frames, [](size_t i) { return double(i) / 10000.0; });
}

// Interleaved stereo output of `frames` frames.
inline std::vector<float> Render(Mixer& mixer, size_t frames) {
  std::vector<float> out(frames * 2);
  mixer.Mix(out.data(), frames);
  return out;
}

inline float Left(const std::vector<float>& out, size_t frame) { return out[frame * 2]; }
inline float Right(const std::vector<float>& out, size_t frame) { return out[frame * 2 + 1]; }

// Largest change between neighbouring frames of either channel: a click shows as a big step.
inline float MaxStep(const std::vector<float>& stereo) {
  float step = 0.0f;
  for (size_t i = 2; i < stereo.size(); ++i) step = std::max(step, std::fabs(stereo[i] - stereo[i - 2]));
  return step;
}

inline float Peak(const std::vector<float>& samples, size_t from = 0, size_t to = SIZE_MAX) {
  float peak = 0.0f;
  for (size_t i = from; i < std::min(to, samples.size()); ++i) peak = std::max(peak, std::fabs(samples[i]));
  return peak;
}

// Rising zero crossings per second of the left channel between two times: the pitch of a simple tone.
inline double CrossingRate(const AudioClip& clip, double from, double to) {
  const auto a = size_t(from * clip.SampleRate()), b = std::min(clip.Frames(), size_t(to * clip.SampleRate()));
  int crossings = 0;
  for (size_t i = a + 1; i < b; ++i)
    if (clip.Sample(i - 1, 0) < 0.0f && clip.Sample(i, 0) >= 0.0f) ++crossings;
  return crossings / (double(b - a) / clip.SampleRate());
}

// RMS of the left channel over a window of seconds.
inline double Rms(const AudioClip& clip, double from, double to) {
  const auto a = size_t(from * clip.SampleRate()), b = std::min(clip.Frames(), size_t(to * clip.SampleRate()));
  double sum = 0.0;
  for (size_t i = a; i < b; ++i) sum += double(clip.Sample(i, 0)) * clip.Sample(i, 0);
  return b > a ? std::sqrt(sum / double(b - a)) : 0.0;
}

// How rough the left channel is over a window: RMS of its sample-to-sample change over its own RMS
// (white noise ≈ 1.4, a pure tone of f Hz ≈ 2π f / rate).
inline double Brightness(const AudioClip& clip, double from = 0.0, double to = 1e9) {
  const auto a = std::max<size_t>(1, size_t(from * clip.SampleRate()));
  const auto b = std::min(clip.Frames(), size_t(std::min(to, 1e6) * clip.SampleRate()));
  double level = 0.0, change = 0.0;
  for (size_t i = a; i < b; ++i) {
    const double d = double(clip.Sample(i, 0)) - clip.Sample(i - 1, 0);
    change += d * d;
    level += double(clip.Sample(i, 0)) * clip.Sample(i, 0);
  }
  return level > 0.0 ? std::sqrt(change / level) : 0.0;
}

}  // namespace Kestrune::Engine::AudioTest
