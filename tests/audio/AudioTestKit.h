// What the audio tests share: a fresh data folder for the preferences, the shipped sounds, audio mixed
// by the null device as the test asks, a runtime, and an audio manager that can be restarted.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <vector>

#include "audio/AudioManager.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Paths.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

namespace Kestrune::Audio::Testing {

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "kestrune-audio-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dataDir_ = pattern;
    Engine::Paths::SetDataDir(dataDir_ / "data");
    Engine::Paths::SetAssetDir(KESTRUNE_ASSET_DIR);
    Engine::Audio::Open(Engine::Audio::Output::Null);
    Engine::Audio::ClearClipCache();
    runtime_.SetFixedTimeStep(kStep);
  }

  void TearDown() override {
    if (AudioManager* manager = AudioManager::Inst()) Engine::DestroyImmediate(&manager->gameObject());
    Engine::Audio::Close();
    Engine::Audio::ClearClipCache();
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }

  // The game quits and starts again: the preferences come back from their file only.
  AudioManager& Restart() {
    if (AudioManager* manager = AudioManager::Inst()) Engine::DestroyImmediate(&manager->gameObject());
    Engine::Paths::SetDataDir(dataDir_ / "elsewhere");
    Engine::PlayerPrefs::HasKey("");  // drops the live store
    Engine::Paths::SetDataDir(dataDir_ / "data");
    return AudioManager::Create();
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) runtime_.Step(kStep);
  }

  Engine::Mixer& Mixer() { return *Engine::Audio::CurrentMixer(); }

  // The loudest sample of the next 50 ms of output, once the 3 ms ramps of anything that just started,
  // paused or resumed are over.
  float Listen() {
    auto* device = dynamic_cast<Engine::NullAudioDevice*>(Engine::Audio::CurrentDevice());
    Engine::Audio::Update(0.01);
    Engine::Audio::Update(0.05);
    float peak = 0.0f;
    for (const float s : device->LastBlock()) peak = std::max(peak, std::abs(s));
    return peak;
  }

  static constexpr float kStep = 0.02f;

 private:
  std::filesystem::path dataDir_;
  Engine::Runtime runtime_;
};

}  // namespace Kestrune::Audio::Testing
