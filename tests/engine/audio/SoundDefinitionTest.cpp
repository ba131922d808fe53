#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundDefinition.h"
#include "engine/audio/Synth.h"
#include "engine/core/FileUtil.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "AudioTestUtil.h"

namespace Kestrune::Engine {
namespace {
namespace fs = std::filesystem;
using namespace AudioTest;

// Includes come from this map instead of the asset folder.
IncludeReader MapReader(std::map<std::string, std::string> files) {
  // The map is moved into the returned function, which can therefore be used after MapReader has
  // ended. The path of the including file is ignored here. The answer pairs the include's name
  // with its text, or with nullopt when the map doesn't have it.
  return [files = std::move(files)](const std::string&, const std::string& include) {
    const auto found = files.find(include);
    return std::make_pair(include, found == files.end() ? std::nullopt : std::optional<std::string>(found->second));
  };
}

// The name given here is the one that error messages start with. A definition with a mistake comes
// back as null, so a test that dereferences the result relies on its text being valid.
AudioClipPtr Synth(const std::string& text) { return SynthesizeText(text, "Test.sfx"); }

TEST(SoundDefinitionTest, MalformedDefinitionsAreSilentWithTheirFileAndLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"peak -6\nlayer\nosc sinus\n", "Test.sfx line 3: unknown oscillator 'sinus'"},
      {"layer\nosc sine\npitch # 4", "line 3: 'pitch' needs a frequency"},
      {"layer\nosc sine\npitch #4", "line 3: expected a frequency (Hz, a note like C4, or x2), got '#4'"},
      {"layer\nnoise purple", "line 2: unknown noise colour 'purple'"},
      {"layer\nosc sine\nvolume 3", "line 3: unknown statement 'volume'"},
      {"layer\nosc sine\npitch loud", "line 3: expected a frequency (Hz, a note like C4, or x2), got 'loud'"},
      {"layer\nosc sine\npitch H4", "line 3: expected a frequency"},
      {"layer\nosc sine\npitch 0.5", "line 3: a frequency must be between 1 and 20000 Hz"},
      {"layer\nosc square 1.5", "line 2: a duty must be between 0.01 and 0.99, got 1.5"},
      {"layer\nosc sine\nenv adsr 0.1 0.2", "line 3: 'env' needs a sustain level"},
      {"layer\nosc sine\nenv ahdsr 0.1", "line 3: unknown envelope 'ahdsr'"},
      {"layer\nosc sine 0.5 extra", "line 2: unexpected 'extra' after 'osc'"},
      {"osc sine\nlayer", "line 1: 'osc' belongs in a layer"},
      {"layer\nosc sine\nnoise white", "line 3: a layer has one 'osc' or 'noise'"},
      {"layer\nosc sine\npitch 440 -> 220 0.1", "line 3: a glide is written 'FROM -> TO in SECONDS'"},
      {"layer\nosc sine\ngain nan", "line 3: expected a gain in dB, got 'nan'"},
      {"layer\nosc sine\nlength 1e9", "line 3: a length in seconds must be between"},
      {"layer\nosc sine\nlength -1", "line 3: a length in seconds must be between"},
      {"layer\nosc sine\nscatter 5 1 loudness 3", "line 3: unexpected 'loudness' in 'scatter'"},
      {"layer\nosc sine\nat", "line 3: 'at' needs a time in seconds"},
      {"peak -6\n", "Test.sfx: no layers"},
      {"", "Test.sfx: no layers"},
      {"# only a comment\n\n", "Test.sfx: no layers"},
      {"layer\n  pitch 440\n", "Test.sfx line 1: layer has no 'osc' or 'noise'"},
      {"loop\nlayer\nosc sine", "line 1: 'loop' needs a 'length'"},
      {"length 1\nloop 0.8\nlayer\nosc sine", "line 2: the crossfade must be at most half"},
      {"length 2\nloop\necho 0.1 0.3\nlayer\nosc sine", "line 2: 'echo' cannot be used with 'loop'"},
      {"echo 0.1 1.5\nlayer\nosc sine", "line 1: an echo feedback must be between 0 and 0.95"},
      {"note x2\nlayer\nosc sine", "line 1: 'note' needs Hz or a note name"},
      {"include Missing.inc\n", "line 1: cannot include 'Missing.inc': file not found"},
      {"include Self.inc\n", "includes are nested too deeply"},
      {"peak -6\ninclude Broken.inc\n", "[Audio] Broken.inc line 2: unknown oscillator 'sinus'"},
  };
  const auto reader = MapReader({{"Self.inc", "include Self.inc\n"}, {"Broken.inc", "layer\nosc sinus\n"}});
  for (const Case& c : cases) {
    Log::Capture log;
    EXPECT_EQ(SynthesizeText(c.text, "Test.sfx", reader), nullptr) << c.text;
    ASSERT_EQ(log.Lines().size(), 1u) << c.text;
    EXPECT_TRUE(log.Lines()[0].starts_with("[Audio] ")) << log.Lines()[0];
    EXPECT_TRUE(log.Contains(c.error)) << "got: " << log.Lines()[0] << "\nwanted: " << c.error;
  }
}

TEST(SoundDefinitionTest, NotesAndPitchesPlayAtTheirFrequency) {
  struct Case {
    const char* lines;
    double hz;
  };
  const Case cases[] = {
      {"osc sine\npitch 440", 440.0},
      {"osc sine\npitch A4", 440.0},
      {"osc sine\npitch C5", 523.25},
      {"osc sine\npitch F#3", 185.0},
      {"osc sine\npitch Bb2", 116.54},
      {"osc triangle 0.3\npitch 300", 300.0},
      {"osc square 0.25\npitch 300", 300.0},
      {"osc saw\npitch 300", 300.0},
      {"osc sine\npitch 1000 -> 250 in 0.1", 250.0},  // measured after the glide
  };
  for (const Case& c : cases) {
    const auto clip = Synth(std::string("length 1\nlayer\n") + c.lines);
    ASSERT_NE(clip, nullptr) << c.lines;
    // The window leaves out the start, the glide and the end of the clip. Crossings are whole
    // numbers counted over 0.7 s, so one more or less shifts the result by about 1.4 Hz; the fixed
    // 2 Hz allows for that where 1 % would be too tight.
    EXPECT_NEAR(CrossingRate(*clip, 0.2, 0.9), c.hz, c.hz * 0.01 + 2.0) << c.lines;
  }
  // Multiples follow the sound's note, wherever the note is set.
  const auto octave = Synth("note C4\nlength 1\nlayer\nosc sine\npitch x2");
  // C4 is about 261.63 Hz, and doubled it gives 523.25.
  EXPECT_NEAR(CrossingRate(*octave, 0.2, 0.9), 523.25, 6.0);
}

TEST(SoundDefinitionTest, SquareDutyIsTheShareOfTheHighPart) {
  const auto clip = Synth("length 1\nlayer\nosc square 0.25\npitch 100");
  size_t high = 0, count = 0;
  // Frames 4800 to 43200 are 0.8 s, or 80 whole periods of 100 Hz, so no partial period tilts the
  // share.
  for (size_t i = 4800; i < 43200; ++i, ++count) high += clip->Sample(i, 0) > 0.0f;
  EXPECT_NEAR(double(high) / double(count), 0.25, 0.02);
}

TEST(SoundDefinitionTest, FiltersShapeTheSpectrum) {
  const double white = Brightness(*Synth("length 1\nlayer\nnoise white"));
  const double pink = Brightness(*Synth("length 1\nlayer\nnoise pink"));
  const double brown = Brightness(*Synth("length 1\nlayer\nnoise brown"));
  const double low = Brightness(*Synth("length 1\nlayer\nnoise white\nlowpass 500"));
  const double high = Brightness(*Synth("length 1\nlayer\nnoise white\nhighpass 8000"));
  EXPECT_GT(white, 1.3);
  EXPECT_LT(pink, white * 0.8);
  EXPECT_LT(brown, pink * 0.5);
  EXPECT_LT(low, white * 0.15);
  EXPECT_GT(high, white);

  // Tones through each filter: passed, or cut by 12 dB an octave (24 dB two octaves out).
  struct Response {
    const char* filter;
    double hz;
    double gain;
  };
  // 4000 Hz is two octaves above 1000 Hz, and 24 dB is a factor of about 16. For the band-pass,
  // two octaves off its centre gives 1 / sqrt(1 + (8 * 3.75)^2), which is about 1 / 30.
  const Response responses[] = {
      {"lowpass 1000", 250.0, 1.0},       {"lowpass 1000", 4000.0, 1.0 / 16.0},
      {"highpass 1000", 4000.0, 1.0},     {"highpass 1000", 250.0, 1.0 / 16.0},
      {"bandpass 2000 q 8", 2000.0, 1.0}, {"bandpass 2000 q 8", 500.0, 1.0 / 30.0},
      {"bandpass 2000 q 8", 8000.0, 1.0 / 30.0},
  };
  for (const Response& r : responses) {
    const std::string tone = "length 1\nlayer\nosc sine\npitch " + std::to_string(r.hz) + "\n";
    // Dividing by the same tone without the filter leaves the filter's gain alone. The definitions
    // must not contain a peak line: it would scale both clips to the same level and hide the cut.
    const double gain = Rms(*Synth(tone + r.filter), 0.2, 0.9) / Rms(*Synth(tone), 0.2, 0.9);
    EXPECT_NEAR(gain, r.gain, r.gain * 0.15) << r.filter << " at " << r.hz;
  }

  // A swept cutoff ends where it was sent.
  const auto swept = Synth("length 1\nlayer\nnoise white\nlowpass 8000 -> 300 in 0.2");
  const auto fixed = Synth("length 1\nlayer\nnoise white\nlowpass 300");
  // During the first 0.05 s the sweep is still far above 300 Hz, while after 0.5 s it has long
  // arrived.
  EXPECT_GT(Brightness(*swept, 0.0, 0.05), Brightness(*fixed, 0.0, 0.05) * 3);
  EXPECT_NEAR(Brightness(*swept, 0.5, 1.0), Brightness(*fixed, 0.5, 1.0), Brightness(*fixed, 0.5, 1.0) * 0.1);
}

TEST(SoundDefinitionTest, ModulationsChangeTheTone) {
  const auto plain = Synth("length 1\nlayer\nosc sine\npitch 500");
  // Both modulations add partials above the plain 500 Hz tone, which makes the change from sample
  // to sample larger in relation to the level.
  EXPECT_GT(Brightness(*Synth("length 1\nlayer\nosc sine\npitch 500\nfm 3.5 3")), Brightness(*plain) * 2);
  EXPECT_GT(Brightness(*Synth("length 1\nlayer\nosc sine\npitch 500\nring 2.5")), Brightness(*plain) * 2);

  // Vibrato moves the pitch up and down around the note.
  const auto vibrato = Synth("length 1\nlayer\nosc sine\npitch 500\nvibrato 2 3");
  // At 2 Hz one swing takes half a second, so the first quarter second is the raised half and the
  // second the lowered one. A window over the whole swing would average back to about 500 Hz.
  EXPECT_GT(CrossingRate(*vibrato, 0.0, 0.25), 540.0);
  EXPECT_LT(CrossingRate(*vibrato, 0.25, 0.5), 460.0);

  // Tremolo at 2 Hz is quietest at a quarter second.
  const auto tremolo = Synth("length 1\nlayer\nosc sine\npitch 500\ntremolo 2 0.8");
  // The window around 0.5 s is one full tremolo period after the start, where the level is back at
  // its height.
  EXPECT_LT(Rms(*tremolo, 0.24, 0.26), Rms(*tremolo, 0.49, 0.51) * 0.3);
}

TEST(SoundDefinitionTest, EnvelopesShapeTheLevel) {
  const auto adsr = Synth("layer\nosc sine\npitch 1000\nenv adsr 0.01 0.1 0.5 0.2\nlength 0.4");
  ASSERT_NE(adsr, nullptr);
  // 0.4 s held, 0.2 s of release and a tail of about 0.01 s.
  EXPECT_NEAR(adsr->Length(), 0.61, 0.01);
  // The ratio of the level at the top of the attack to the sustain. It would be 2 for the top
  // alone, but the window also takes in part of the rise and of the decay.
  const double full = Rms(*adsr, 0.005, 0.015) / Rms(*adsr, 0.2, 0.3);
  EXPECT_GT(full, 1.4);
  EXPECT_NEAR(Rms(*adsr, 0.2, 0.3), 0.5 * std::sqrt(0.5), 0.02);  // sustain at half of a full sine
  // The samples are interleaved stereo, so a frame number is doubled to give an index. By 0.6 s
  // the release has ended.
  EXPECT_LT(Peak(adsr->Samples(), size_t(0.6 * kMixRate) * 2), 0.002f);

  const auto exp = Synth("layer\nosc sine\npitch 1000\nenv exp 0.001 0.6");
  EXPECT_NEAR(exp->Length(), 0.611, 0.01);
  // -60 dB over 0.6 s: -20 dB after 0.2 s.
  EXPECT_NEAR(20 * std::log10(Rms(*exp, 0.2, 0.21) / Rms(*exp, 0.0, 0.01)), -20.0, 1.5);
}

TEST(SoundDefinitionTest, LayersStartAtTheirOffsetAndEchoRepeats) {
  const auto clip = Synth("echo 0.2 0.5\nlayer\nat 0.1\nosc sine\npitch 1000\nenv exp 0.001 0.05");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(Rms(*clip, 0.0, 0.099), 0.0);
  const double first = Rms(*clip, 0.1, 0.12);
  // The burst at 0.1 s returns every 0.2 s at half the level before: 0.5 at 0.3 s and 0.25 at 0.5
  // s. Its envelope of about 0.05 s ends well before the next repeat, so the windows don't mix two
  // of them.
  EXPECT_NEAR(Rms(*clip, 0.3, 0.32) / first, 0.5, 0.05);
  EXPECT_NEAR(Rms(*clip, 0.5, 0.52) / first, 0.25, 0.03);
  // The clip lasts until the echo has died away.
  EXPECT_GT(clip->Length(), 0.1 + 0.05 + 9 * 0.2);
  EXPECT_LT(Peak(clip->Samples(), clip->Samples().size() - 200), 1e-3f);
}

TEST(SoundDefinitionTest, PeakAndGainSetTheLevel) {
  // -6 dB is 10^(-6/20), about 0.5012.
  EXPECT_NEAR(Peak(Synth("peak -6\nlayer\nnoise white\nlength 0.5")->Samples()), 0.5012f, 1e-4f);
  // The gain comes on top of the peak level: -12 dB and 6 dB make -6 dB. If the peak were set
  // last, the gain would have no effect.
  EXPECT_NEAR(Peak(Synth("peak -12\ngain 6\nlayer\nosc sine\nlength 0.5")->Samples()), 0.5012f, 1e-4f);
  const float plain = Peak(Synth("layer\nosc sine\npitch 440\nlength 0.5")->Samples());
  // Without a peak line the sound isn't scaled, so a full sine stays near 1 and the layer gain
  // below can be measured against it.
  EXPECT_NEAR(plain, 1.0f, 0.02f);
  EXPECT_NEAR(Peak(Synth("layer\nosc sine\npitch 440\nlength 0.5\ngain -6")->Samples()), plain * 0.5012f, 0.01f);
  const auto panned = Synth("layer\nosc sine\npan -0.5\nlength 0.5");
  EXPECT_NEAR(Peak(panned->Samples()), 1.0f, 0.02f);
  // Panning half to the left keeps the left channel at full level and halves the right one.
  EXPECT_NEAR(panned->Sample(1000, 1), 0.5f * panned->Sample(1000, 0), 1e-6f);
}

TEST(SoundDefinitionTest, TheSameTextGivesTheSameSamplesAndTheSeedVariesThem) {
  const std::string text = "length 0.5\nlayer\nnoise pink\nlayer\nosc sine\nenv exp 0.001 0.02\nscatter 20 0.4 gain 6 pitch 3 pan 1\n";
  const auto a = Synth(text), b = Synth(text), c = Synth("seed 2\n" + text);
  // The samples are compared exactly, not within a tolerance: noise and scatter must draw their
  // random values from the seed alone. The definition sets no seed, so the default has to be a
  // fixed one, and different from 2.
  EXPECT_EQ(a->Samples(), b->Samples());
  EXPECT_NE(a->Samples(), c->Samples());
}

TEST(SoundDefinitionTest, ScatterPlaysTheLayerAtSeparateMoments) {
  const auto clip = Synth("length 2\nlayer\nosc sine\npitch 1000\nenv exp 0.001 0.01\nscatter 4 1.9");
  int bursts = 0;
  bool inBurst = false;
  for (double t = 0.0; t < 2.0; t += 0.002) {
    // A window of 2 ms holds two periods of the 1000 Hz tone, so the level doesn't drop between
    // the swings of one burst and split it in two.
    const bool loud = Rms(*clip, t, t + 0.002) > 0.01;
    // Counts the change from quiet to loud, so a burst that spans several windows counts once.
    if (loud && !inBurst) ++bursts;
    inBurst = loud;
  }
  EXPECT_EQ(bursts, 4);
}

TEST(SoundDefinitionTest, LoopsJoinWithoutASeam) {
  const auto clip = Synth(
      "length 2\nloop 0.4\nlayer\nnoise brown\nlowpass 800\nlayer\nosc saw\npitch 110\ntremolo 0.3 0.5\n"
      "layer\nosc sine\npitch 900\nenv exp 0.002 0.3\nat 1.9\n");  // a drop that rings past the end wraps round
  ASSERT_NE(clip, nullptr);
  EXPECT_TRUE(clip->SeamlessLoop());
  // The length is exact: neither the 0.4 s crossfade nor the drop, which starts at 1.9 s and rings
  // for 0.3 s, makes the loop longer.
  EXPECT_EQ(clip->Frames(), size_t(2 * kMixRate));
  // Joined end to start, the step across the seam is no bigger than the steps inside the loop.
  std::vector<float> joined(clip->Samples().end() - 2000, clip->Samples().end());
  // 2000 samples are 1000 stereo frames on either side of the seam. An even count keeps left and
  // right in place for MaxStep, which compares samples two apart.
  joined.insert(joined.end(), clip->Samples().begin(), clip->Samples().begin() + 2000);
  EXPECT_LE(MaxStep(joined), MaxStep(clip->Samples()));
  // The drop's ring is not cut at the end: it carries on at the start.
  const auto dry = Synth("length 2\nloop 0.4\nlayer\nnoise brown\nlowpass 800\nlayer\nosc saw\npitch 110\ntremolo 0.3 0.5\n");
  double difference = 0.0;
  // Both clips have the same noise and saw, so what differs in the first 0.1 s is the ring of the
  // drop carried over from the end.
  for (size_t i = 0; i < 4800; ++i) difference = std::max(difference, double(std::fabs(clip->Sample(i, 0) - dry->Sample(i, 0))));
  EXPECT_GT(difference, 0.05);
}

TEST(SoundDefinitionTest, IncludesReadRelativeToTheIncludingFile) {
  const auto reader = MapReader({{"Tone.inc", "layer\nosc sine\npitch x1\n"}});
  const auto clip = SynthesizeText("note A5\nlength 1\ninclude Tone.inc\n", "Test.sfx", reader);
  ASSERT_NE(clip, nullptr);
  // A5 is 880 Hz. The note is set in the outer text and x1 stands in the include, so the note must
  // reach the included layer.
  EXPECT_NEAR(CrossingRate(*clip, 0.2, 0.9), 880.0, 9.0);
}

// Gives a test an asset folder of its own on disk. The asset folder setting and the clip cache
// belong to the whole process, so the old folder is put back afterwards and the cache is emptied
// on both sides; otherwise a clip from one test could answer for the same path in another.
class ClipCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "kestrune-audio-XXXXXX").string();
    // mkdtemp replaces the X's in the string itself, so the final name can be copied to dir_ only
    // after the call.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    previous_ = Paths::AssetDir();
    Paths::SetAssetDir(dir_);
    fs::create_directories(dir_ / "Audio" / "UI");
    Audio::ClearClipCache();
  }
  void TearDown() override {
    Paths::SetAssetDir(previous_);
    Audio::ClearClipCache();
    std::error_code ec;
    // The overload with an error code doesn't throw, so a folder that can't be removed doesn't
    // fail the test.
    fs::remove_all(dir_, ec);
  }
  void Write(const std::string& relative, const std::string& text) {
    ASSERT_TRUE(FileUtil::WriteAllText(dir_ / relative, text));
  }

  fs::path dir_, previous_;
};

TEST_F(ClipCacheTest, ClipsAreMadeOnceAndSharedByPath) {
  Write("Audio/UI/Tap.sfx", "layer\nosc sine\nlength 0.1\n");
  Write("Audio/UI/Tone.inc", "layer\nosc sine\nlength 0.1\n");
  Write("Audio/UI/Tap2.sfx", "include Tone.inc\n");
  const auto clip = Audio::LoadClip("Audio/UI/Tap");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->Name(), "Audio/UI/Tap.sfx");
  // The path with and without the ending leads to the same clip object, not just to an equal one.
  EXPECT_EQ(Audio::LoadClip("Audio/UI/Tap.sfx"), clip);
  Write("Audio/UI/Tap.sfx", "layer\nosc sine\nlength 0.3\n");
  // The file has changed by now, but the cached clip is still handed out; the new text takes
  // effect after ClearClipCache.
  EXPECT_EQ(Audio::LoadClip("Audio/UI/Tap"), clip);
  // Tap2.sfx gives the bare name of Tone.inc, so the include has to be looked up beside the file
  // that names it.
  EXPECT_NE(Audio::LoadClip("Audio/UI/Tap2"), nullptr);
  Audio::ClearClipCache();
  EXPECT_NEAR(Audio::LoadClip("Audio/UI/Tap")->Length(), 0.31, 1e-3);  // held 0.3 s, then a short tail
}

TEST_F(ClipCacheTest, MissingOrBrokenClipsAreLoggedOnceAndPlayNothing) {
  Write("Audio/UI/Click.sfx", "peak -6\nlayer\nosc sinus\n");
  Log::Capture log;
  EXPECT_EQ(Audio::LoadClip("Audio/UI/Click"), nullptr);
  EXPECT_EQ(Audio::LoadClip("Audio/UI/Nope"), nullptr);
  EXPECT_EQ(Audio::LoadClip("Audio/UI/Click"), nullptr);
  EXPECT_EQ(Audio::LoadClip("Audio/UI/Nope"), nullptr);
  // Four loads give two lines: a failure is remembered like a clip, so a sound asked for again and
  // again doesn't flood the log.
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"[Audio] Audio/UI/Click.sfx line 3: unknown oscillator 'sinus'",
                                                   "[Audio] Audio/UI/Nope.sfx: file not found"}));

  auto mixer = std::make_shared<Mixer>();
  AudioSource source(mixer);
  // The null clip goes straight into the source, as a caller that doesn't check the result would
  // pass it. It must lead to silence, not to a crash.
  source.PlayOneShot(Audio::LoadClip("Audio/UI/Click"));
  source.SetClip(Audio::LoadClip("Audio/UI/Click"));
  source.Play();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(Peak(Render(*mixer, 1000)), 0.0f);
}

}  // namespace
}  // namespace Kestrune::Engine
