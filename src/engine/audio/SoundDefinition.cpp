// Sections:
//   Words          frequencies, glides and times (lines and plain words: StatementReader)
//   Statements     the whole sound's and a layer's statements, includes, checks at the end
//   Note names

#include "engine/audio/SoundDefinition.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/StatementReader.h"

namespace Kestrune::Engine {
namespace {

// Upper limit in seconds for the times and lengths a definition may give. Synthesize has its own
// limit for the finished clip, kMaxClipSeconds.
constexpr float kMaxSeconds = 60.0f;
constexpr int kMaxIncludeDepth = 8;

// ---- [Words] ----

std::string quoted(std::string_view text) { return Statement::Quoted(text); }

// The shared statement's words, and those only sounds have.
class SoundStatement : public Statement {
 public:
  using Statement::Statement;

  // Zero is accepted here. Statements that need a positive time, such as `length` or the decay of
  // `env exp`, call Number with their own lower bound instead.
  float Seconds(std::string_view what = "a time in seconds") { return Number(what, 0.0f, kMaxSeconds); }
  float Decibels() { return Number("a gain in dB", -120.0f, 24.0f); }

  // Hz, a note name or xRATIO.
  Frequency Pitch() {
    const std::string_view word = Word("a frequency");
    // Note names are tried first. They begin with a capital A to G, so they cannot be mistaken for
    // a multiple, which begins with a small x, or for a plain number.
    if (const auto hz = NoteFrequency(word)) return {*hz, false};
    const bool relative = word.starts_with('x');
    const std::string_view digits = relative ? word.substr(1) : word;
    float value = 0.0f;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars stops at the first character it cannot use, so `440Hz` would pass as 440 without
    // the check on `end`. It also reads `inf` and `nan`, and a NaN would slip through both range
    // checks below because its comparisons are false.
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value))
      Fail(Format("expected a frequency (Hz, a note like C4, or x2), got {0}", quoted(word)));
    // Zero is excluded because an exponential glide divides one end by the other. With the default
    // note of 440 Hz, x0.5 means 220 Hz.
    if (relative && (value <= 0.0f || value > 64.0f)) Fail(Format("a multiple must be above 0 and at most 64, got {0}", word));
    if (!relative && (value < 1.0f || value > 20000.0f)) Fail(Format("a frequency must be between 1 and 20000 Hz, got {0}", word));
    return {value, relative};
  }

  FrequencySweep PitchSweep() {
    FrequencySweep sweep;
    // Both ends start equal and `seconds` stays 0, so a value without an arrow is a sweep that
    // does not move.
    sweep.from = sweep.to = Pitch();
    if (Accept("->")) {
      sweep.to = Pitch();
      if (!Accept("in")) Fail("a glide is written 'FROM -> TO in SECONDS'");
      sweep.seconds = Seconds();
    }
    return sweep;
  }

  // Same syntax as PitchSweep for plain numbers. Both ends are held to the same range, which may
  // include zero because these values glide linearly.
  ValueSweep NumberSweep(std::string_view what, float low, float high) {
    ValueSweep sweep;
    sweep.from = sweep.to = Number(what, low, high);
    if (Accept("->")) {
      sweep.to = Number(what, low, high);
      if (!Accept("in")) Fail("a glide is written 'FROM -> TO in SECONDS'");
      sweep.seconds = Seconds();
    }
    return sweep;
  }
};

// ---- [Statements] ----

class Parser {
 public:
  explicit Parser(const IncludeReader& include) : include_(include) {}

  // Parses the text into sound_, following includes, then checks what no single statement can
  // decide, since `loop`, `length` and `echo` may come in any order. Problems are thrown as
  // StatementError for ParseSound to log. The result is moved out, so a Parser serves for one run.
  SoundDef Run(std::string_view text, const std::string& name) {
    parseFile(text, name, 0);
    if (sound_.layers.empty()) throw StatementError{name, 0, "no layers"};
    for (size_t i = 0; i < sound_.layers.size(); ++i)
      if (!sound_.layers[i].wave) throw StatementError{layerFiles_[i], sound_.layers[i].line, "layer has no 'osc' or 'noise'"};
    if (sound_.loop && !sound_.length) throw StatementError{loopFile_, loopLine_, "'loop' needs a 'length'"};
    // The fade reads past the loop's end and writes over its start, so it has to fit well inside
    // the loop. With the default crossfade of 0.5 s, a loop of 0.8 s is refused because 1.0 is
    // more than 0.8.
    if (sound_.loop && sound_.crossfade * 2.0f > *sound_.length)
      throw StatementError{loopFile_, loopLine_, "the crossfade must be at most half the loop's length"};
    // Synthesize does not run the echo on loops. An echo with a feedback of 0 is silent and
    // therefore accepted.
    if (sound_.loop && sound_.echoFeedback > 0.0f)
      throw StatementError{loopFile_, loopLine_, "'echo' cannot be used with 'loop'"};
    return std::move(sound_);
  }

 private:
  void parseFile(std::string_view text, const std::string& name, int depth) {
    ForEachStatement(text, [&](std::vector<std::string_view> words, int line) {
      statement(SoundStatement(std::move(words), name, line), name, depth);
    });
  }

  // The current layer is the last one added. The reference points into a vector, so it must not be
  // kept across another `layer` statement.
  LayerDef& layer(const SoundStatement& s) {
    if (sound_.layers.empty()) s.Fail(Format("'{0}' belongs in a layer: write 'layer' first", s.Keyword()));
    return sound_.layers.back();
  }

  void statement(SoundStatement s, const std::string& name, int depth) {
    const std::string_view key = s.Keyword();
    // `gain` and `length` exist at both levels, and this decides which one is meant. The other
    // statements for the whole sound are accepted after a `layer` line too.
    const bool inLayer = !sound_.layers.empty();
    if (key == "layer") {
      // layers and layerFiles_ grow together, so index i names the same layer in both. Run relies
      // on this to report the right file for a layer that came from an include.
      sound_.layers.emplace_back().line = s.Line();
      layerFiles_.push_back(s.File());
    } else if (key == "include") {
      includeFile(s, name, depth);
      // includeFile has already checked for the end of the line, before it read the other file.
      return;
    } else if (key == "note") {
      const Frequency f = s.Pitch();
      if (f.relative) s.Fail("'note' needs Hz or a note name");
      sound_.noteHz = f.value;
    } else if (key == "seed") {
      // Any fraction is dropped. The upper bound keeps the value within uint32_t.
      sound_.seed = uint32_t(s.Number("a seed", 0.0f, 1e9f));
    } else if (key == "peak") {
      sound_.peakDb = s.Number("a peak in dBFS", -60.0f, 0.0f);
    } else if (key == "loop") {
      sound_.loop = true;
      loopLine_ = s.Line();
      loopFile_ = s.File();
      if (!s.AtEnd()) sound_.crossfade = s.Number("a crossfade in seconds", 0.001f, 10.0f);
    } else if (key == "echo") {
      sound_.echoSeconds = s.Number("an echo delay in seconds", 0.005f, 2.0f);
      sound_.echoFeedback = s.Number("an echo feedback", 0.0f, 0.95f);
      if (!s.AtEnd()) sound_.echoDampHz = s.Number("a damping frequency in Hz", 100.0f, 20000.0f);
    } else if (key == "gain" && !inLayer) {
      sound_.gainDb = s.Decibels();
    } else if (key == "length" && !inLayer) {
      sound_.length = s.Number("a length in seconds", 0.001f, kMaxSeconds);
    } else {
      layerStatement(s, layer(s));
    }
    s.End();
  }

  void layerStatement(SoundStatement& s, LayerDef& l) {
    const std::string_view key = s.Keyword();
    if (key == "osc" || key == "noise") {
      // A second source would silently replace the first. Run checks the opposite case, a layer
      // with no source.
      if (l.wave) s.Fail("a layer has one 'osc' or 'noise': start another 'layer' for more");
      const std::string_view kind = s.Word(key == "osc" ? "a waveform" : "a noise colour");
      if (key == "osc") {
        if (kind == "sine") l.wave = Wave::Sine;
        else if (kind == "triangle") l.wave = Wave::Triangle;
        else if (kind == "square") l.wave = Wave::Square;
        else if (kind == "saw") l.wave = Wave::Saw;
        else s.Fail("unknown oscillator " + quoted(kind));
        // The bounds keep the triangle's divisions by duty and by 1 - duty away from zero. A sine
        // or saw accepts the word, but its waveform does not use it.
        if (!s.AtEnd()) l.duty = s.Number("a duty", 0.01f, 0.99f);
      } else {
        if (kind == "white") l.wave = Wave::WhiteNoise;
        else if (kind == "pink") l.wave = Wave::PinkNoise;
        else if (kind == "brown") l.wave = Wave::BrownNoise;
        else s.Fail("unknown noise colour " + quoted(kind));
      }
    } else if (key == "pitch") {
      l.pitch = s.PitchSweep();
    } else if (key == "vibrato") {
      l.vibratoHz = s.Number("a vibrato rate in Hz", 0.0f, 50.0f);
      l.vibratoSemitones = s.Number("a vibrato depth in semitones", 0.0f, 12.0f);
    } else if (key == "fm") {
      // The lower bound is above zero because a ratio of 0 means that the layer has no modulator.
      // The same holds for `ring`.
      l.fmRatio = s.Number("a modulator ratio", 0.01f, 32.0f);
      l.fmIndex = s.NumberSweep("a modulation index", 0.0f, 50.0f);
    } else if (key == "ring") {
      l.ringRatio = s.Number("a ring modulator ratio", 0.01f, 32.0f);
      if (!s.AtEnd()) l.ringMix = s.Number("a ring mix", 0.0f, 1.0f);
    } else if (key == "tremolo") {
      l.tremoloHz = s.Number("a tremolo rate in Hz", 0.0f, 50.0f);
      l.tremoloDepth = s.Number("a tremolo depth", 0.0f, 1.0f);
    } else if (key == "env") {
      const std::string_view kind = s.Word("an envelope kind");
      // Built from the defaults and assigned as a whole, so a second `env` keeps nothing of the
      // first.
      Envelope e;
      if (kind == "adsr") {
        e.kind = EnvelopeKind::Adsr;
        e.attack = s.Seconds("an attack in seconds");
        e.decay = s.Seconds("a decay in seconds");
        e.sustain = s.Number("a sustain level", 0.0f, 1.0f);
        e.release = s.Seconds("a release in seconds");
      } else if (kind == "exp") {
        e.kind = EnvelopeKind::Exp;
        e.attack = s.Seconds("an attack in seconds");
        // Unlike the adsr decay this cannot be 0, because the exponential fall divides by it
        // unconditionally.
        e.decay = s.Number("a decay in seconds", 0.001f, kMaxSeconds);
      } else {
        s.Fail("unknown envelope " + quoted(kind) + " (adsr or exp)");
      }
      l.envelope = e;
    } else if (key == "length") {
      l.length = s.Number("a length in seconds", 0.001f, kMaxSeconds);
    } else if (key == "lowpass" || key == "highpass" || key == "bandpass") {
      Filter f;
      f.kind = key == "lowpass" ? FilterKind::LowPass : key == "highpass" ? FilterKind::HighPass : FilterKind::BandPass;
      f.cutoff = s.PitchSweep();
      if (s.Accept("q")) f.q = s.Number("a Q", 0.1f, 30.0f);
      // Filters add up instead of replacing each other, and they run in this order.
      l.filters.push_back(f);
    } else if (key == "at") {
      l.at = s.Seconds();
    } else if (key == "gain") {
      l.gainDb = s.Decibels();
    } else if (key == "pan") {
      l.pan = s.Number("a pan", -1.0f, 1.0f);
    } else if (key == "scatter") {
      // At least 1, because a count of 0 means no scatter. Even a count of 1 gets a random start
      // within the given seconds.
      l.scatter.count = int(s.Number("a count", 1.0f, 2000.0f));
      l.scatter.seconds = s.Seconds();
      // The spreads may come in any order, and one that is left out stays 0.
      while (!s.AtEnd()) {
        if (s.Accept("gain")) l.scatter.gainDb = s.Number("a gain spread in dB", 0.0f, 60.0f);
        else if (s.Accept("pitch")) l.scatter.semitones = s.Number("a pitch spread in semitones", 0.0f, 24.0f);
        else if (s.Accept("pan")) l.scatter.pan = s.Number("a pan spread", 0.0f, 2.0f);
        else s.Fail(Format("unexpected {0} in 'scatter' (gain, pitch or pan)", quoted(s.Peek())));
      }
    } else {
      s.Fail("unknown statement " + quoted(key));
    }
  }

  void includeFile(SoundStatement& s, const std::string& name, int depth) {
    const std::string file(s.Word("a file name"));
    s.End();
    // The first file has depth 0, so includes may nest eight deep. This also ends the recursion
    // when a file includes itself.
    if (depth >= kMaxIncludeDepth) s.Fail("includes are nested too deeply (does a file include itself?)");
    // ParseSound's default reader is an empty function. Calling it would throw
    // std::bad_function_call, which ParseSound does not catch.
    if (!include_) s.Fail("cannot include " + quoted(file) + " here");
    const auto [included, text] = include_(name, file);
    if (!text) s.Fail("cannot include " + quoted(file) + ": file not found");
    // The included file adds to the same sound_, so its lines continue the current layer, and a
    // `layer` in it stays current afterwards. `text` lives until this call returns, so nothing
    // kept may be a view into it.
    parseFile(*text, included, depth + 1);
  }

  // A reference, so the reader must outlive the parser. ParseSound creates and runs the parser
  // within one expression.
  const IncludeReader& include_;
  SoundDef sound_;
  std::vector<std::string> layerFiles_;
  std::string loopFile_;
  int loopLine_ = 0;
};

}  // namespace

// ---- [Note names] ----

std::optional<float> NoteFrequency(std::string_view name) {
  if (name.size() < 2) return std::nullopt;
  // Semitones above C, indexed by letter. Octaves start at C, which is why A and B have the
  // highest offsets.
  static constexpr int kOffsets[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name[0] < 'A' || name[0] > 'G') return std::nullopt;
  int semitone = kOffsets[name[0] - 'A'];
  size_t i = 1;
  // The offset may leave 0..11 here: Cb4 becomes -1 and so lands on B3.
  if (name[i] == '#') ++semitone, ++i;
  else if (name[i] == 'b') --semitone, ++i;
  int octave = 0;
  const auto [end, ec] = std::from_chars(name.data() + i, name.data() + name.size(), octave);
  // The whole rest of the name must be the octave, so `C#` and `A4x` are not notes.
  if (i >= name.size() || ec != std::errc() || end != name.data() + name.size() || octave < -1 || octave > 9)
    return std::nullopt;
  // Counts semitones so that A4 is 69: (4 + 1) * 12 + 9. Bb3 gives 4 * 12 + 10 = 58, eleven
  // semitones lower, or about 233 Hz.
  const int midi = (octave + 1) * 12 + semitone;
  return float(440.0 * std::pow(2.0, (midi - 69) / 12.0));
}

std::optional<SoundDef> ParseSound(std::string_view text, const std::string& name, const IncludeReader& include) {
  try {
    // A failed parse returns nothing, even if several layers had already been read.
    return Parser(include).Run(text, name);
  } catch (const StatementError& e) {
    if (e.line > 0)
      Log::Error(Format("[Audio] {0} line {1}: {2}", e.file, e.line, e.message));
    else
      Log::Error(Format("[Audio] {0}: {1}", e.file, e.message));
    return std::nullopt;
  }
}

}  // namespace Kestrune::Engine
