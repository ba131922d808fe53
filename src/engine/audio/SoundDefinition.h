// Sound definitions: the text files under assets/Audio/ (*.sfx) that the synthesiser turns into clips, so a
// sound is tuned by editing a few numbers. ParseSound reads one into a SoundDef; Synthesize renders it.
//
// One statement a line; a word starting with '#' starts a comment. Statements before the first `layer` describe the whole
// sound, the ones after a `layer` line describe that layer. Times are seconds, gains dB, frequencies Hz,
// a note name (C4, F#5, Bb3; A4 = 440 Hz) or a multiple of the sound's note (x2 is an octave above it).
// A value that glides is written `FROM -> TO in SECONDS`; pitch and cutoffs glide exponentially.
//
//   # A soft pop: a sine that drops in pitch, with a breath of noise on top.
//   peak -6
//   layer
//     osc sine
//     pitch 900 -> 300 in 0.06
//     env exp 0.002 0.12
//   layer
//     noise pink
//     bandpass 2000 q 1.5
//     env exp 0.001 0.03
//     gain -12
//
// The whole sound:
//   note PITCH          what x-multiples refer to (default A4)
//   seed N              seeds noise and scatter (default 1): the same text always gives the same samples
//   peak DB             scales the finished sound so its loudest sample is DB dBFS
//   gain DB             gain on the finished sound, after `peak` (default 0)
//   length S            clip length (default: until the last layer and the echo have died away)
//   loop [S]            a seamless loop of `length` seconds; layers held for the whole loop crossfade S
//                       seconds (default 0.5) of their end into their start, shorter ones wrap around
//   echo S FB [HZ]      repeats every S seconds, each FB (0..0.95) as loud as the last, darkened by a
//                       low-pass at HZ; not with `loop`
//   include FILE        the lines of FILE (relative to this file's folder), as if written here
//
// A layer (any number; they are mixed):
//   layer               starts a layer
//   osc WAVE [DUTY]     sine | triangle | square | saw; DUTY (0..1) shapes square and triangle
//   noise COLOUR        white | pink | brown
//   pitch F [-> F in S] oscillator frequency (default x1)
//   vibrato HZ SEMI     pitch wobble, SEMI semitones deep
//   fm RATIO INDEX      phase modulation by a sine at RATIO times the pitch; INDEX may glide (bells)
//   ring RATIO [MIX]    ring modulation by a sine at RATIO times the pitch, MIX 0..1 (default 1)
//   tremolo HZ DEPTH    volume wobble, DEPTH 0..1
//   env adsr A D S R    attack, decay, sustain level 0..1, release; held for `length` (default A+D)
//   env exp A D         attack, then an exponential fall to silence (-60 dB) over D
//                       (default: a plain gate held for `length` with 3 ms edges; attacks are at least 1 ms)
//   length S            how long the layer is held: a gate defaults to the sound's length (else 0.25),
//                       adsr to A+D; with exp it cuts the fall short
//   lowpass F [-> F in S] [q Q]    also highpass and bandpass: 12 dB/octave, applied in the order written
//   at S                start offset
//   gain DB             layer gain (default 0)
//   pan P               -1 left .. 1 right, as a balance: the far side fades, the near side stays
//   scatter N S [gain DB] [pitch SEMI] [pan P]
//                       plays the layer N times at random moments over S seconds, each up to DB quieter,
//                       up to SEMI semitones off (pitch and cutoffs) and up to P off its pan (applause, rain)
//
// Errors name the file and line: "[Audio] Audio/UI/Click.sfx line 3: unknown oscillator 'sinus'".
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Kestrune::Engine {

enum class Wave { Sine, Triangle, Square, Saw, WhiteNoise, PinkNoise, BrownNoise };
enum class EnvelopeKind { Gate, Adsr, Exp };
enum class FilterKind { LowPass, HighPass, BandPass };

// Hz, or a multiple of the sound's note.
struct Frequency {
  float value = 1.0f;
  bool relative = true;
  float Hz(float noteHz) const { return relative ? value * noteHz : value; }
};

struct FrequencySweep {
  Frequency from, to;
  float seconds = 0.0f;  // 0: no glide
};

struct ValueSweep {
  float from = 0.0f, to = 0.0f;
  float seconds = 0.0f;
};

struct Envelope {
  EnvelopeKind kind = EnvelopeKind::Gate;
  float attack = 0.003f;
  float decay = 0.0f;
  float sustain = 1.0f;
  float release = 0.003f;
};

struct Filter {
  FilterKind kind = FilterKind::LowPass;
  FrequencySweep cutoff;
  float q = 0.7071f;
};

struct Scatter {
  int count = 0;  // 0: the layer plays once
  float seconds = 0.0f;
  float gainDb = 0.0f;
  float semitones = 0.0f;
  float pan = 0.0f;
};

struct LayerDef {
  int line = 0;
  std::optional<Wave> wave;
  float duty = 0.5f;
  FrequencySweep pitch;
  float vibratoHz = 0.0f, vibratoSemitones = 0.0f;
  float fmRatio = 0.0f;
  ValueSweep fmIndex;
  float ringRatio = 0.0f, ringMix = 1.0f;
  float tremoloHz = 0.0f, tremoloDepth = 0.0f;
  Envelope envelope;
  std::optional<float> length;
  std::vector<Filter> filters;
  float at = 0.0f;
  float gainDb = 0.0f;
  float pan = 0.0f;
  Scatter scatter;
};

struct SoundDef {
  float noteHz = 440.0f;
  uint32_t seed = 1;
  std::optional<float> peakDb;
  float gainDb = 0.0f;
  std::optional<float> length;
  bool loop = false;
  float crossfade = 0.5f;
  float echoSeconds = 0.0f, echoFeedback = 0.0f, echoDampHz = 0.0f;
  std::vector<LayerDef> layers;
};

// Given the including file's name and the name written after `include`, returns the included file's name
// (as errors should show it) and its text, or no text when it cannot be read.
using IncludeReader =
    std::function<std::pair<std::string, std::optional<std::string>>(const std::string& from, const std::string& include)>;

// The definition in `text`; on the first error, logs it with `name` and the line and returns nothing.
std::optional<SoundDef> ParseSound(std::string_view text, const std::string& name, const IncludeReader& include = {});

// Frequency of a note name ("A4" = 440, "C#5", "Bb3"); nothing when it is not one.
std::optional<float> NoteFrequency(std::string_view name);

}  // namespace Kestrune::Engine
