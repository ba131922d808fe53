#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/SoundDefinition.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "AudioTestUtil.h"

namespace Kestrune::Engine {
namespace {
namespace fs = std::filesystem;
using namespace AudioTest;

const fs::path kAssets = KESTRUNE_ASSET_DIR;

std::vector<std::string> librarySounds() {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(kAssets / "Audio"))
    if (entry.path().extension() == ".sfx") names.push_back(fs::relative(entry.path(), kAssets).generic_string());
  std::sort(names.begin(), names.end());
  return names;
}

class SoundLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = Paths::AssetDir();
    Paths::SetAssetDir(kAssets);
    Audio::ClearClipCache();
  }
  void TearDown() override {
    Audio::ClearClipCache();
    Paths::SetAssetDir(previous_);
  }
  fs::path previous_;
};

TEST_F(SoundLibraryTest, TheFirstLibraryIsThere) {
  const auto names = librarySounds();
  std::vector<std::string> wanted = {"Audio/UI/Click.sfx",      "Audio/UI/SoftPop.sfx",      "Audio/UI/Error.sfx",
                                     "Audio/Toy/WoodKnock.sfx", "Audio/Toy/BubblePop.sfx",   "Audio/Toy/Merge.sfx",
                                     "Audio/Toy/Whoosh.sfx",    "Audio/Toy/Bell.sfx",        "Audio/Reward/Coin.sfx",
                                     "Audio/Reward/Star.sfx",   "Audio/Reward/Applause.sfx", "Audio/Ambience/Calm.sfx"};
  for (const char* note : {"C4", "D4", "E4", "F4", "G4", "A4", "B4", "C5", "D5", "E5", "F5", "G5", "A5", "B5", "C6"})
    wanted.push_back(std::string("Audio/Note/") + note + ".sfx");
  // Sounds beyond the wanted list are fine; just a missing one fails, and is named.
  for (const auto& name : wanted) EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
}

// Soft and clean: peaks near -6 dBFS, no offset, silence at both ends (or a seamless join for a loop).
TEST_F(SoundLibraryTest, EverySoundSynthesisesSoftlyAndCleanly) {
  for (const auto& name : librarySounds()) {
    Log::Capture log;
    const auto clip = Audio::LoadClip(name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_TRUE(log.Lines().empty()) << name << ": " << log.Lines().front();
    const auto& s = clip->Samples();
    const float peakDb = 20.0f * std::log10(Peak(s));
    EXPECT_GE(peakDb, -12.0f) << name;
    EXPECT_LE(peakDb, -5.0f) << name;
    EXPECT_GT(clip->Length(), 0.02) << name;
    // Effects stay short; a music loop may take a few bars more before it comes round.
    EXPECT_LT(clip->Length(), clip->SeamlessLoop() ? 30.0 : 10.0) << name;
    for (int c = 0; c < 2; ++c) {
      double sum = 0.0;
      for (size_t i = 0; i < clip->Frames(); ++i) sum += clip->Sample(i, c);
      EXPECT_LT(std::fabs(sum / double(clip->Frames())), 1e-3) << name;
    }
    if (clip->SeamlessLoop()) {
      std::vector<float> joined(s.end() - 200, s.end());
      joined.insert(joined.end(), s.begin(), s.begin() + 200);
      EXPECT_LE(MaxStep(joined), MaxStep(s)) << name;
    } else {
      EXPECT_LT(Peak(s, 0, 2), 1e-3f) << name;
      EXPECT_LT(Peak(s, s.size() - 2), 1e-3f) << name;
    }
  }
}

TEST_F(SoundLibraryTest, NotesSoundAtTheirNames) {
  for (const auto& name : librarySounds()) {
    if (!name.starts_with("Audio/Note/")) continue;
    const auto expected = NoteFrequency(fs::path(name).stem().string());
    ASSERT_TRUE(expected) << name;
    const auto clip = Audio::LoadClip(name);
    ASSERT_NE(clip, nullptr) << name;
    // The margin grows with pitch: an expected 440 allows 6.4 either way.
    EXPECT_NEAR(CrossingRate(*clip, 0.5, 1.0), *expected, *expected * 0.01 + 2.0) << name;
  }
}

}  // namespace
}  // namespace Kestrune::Engine
