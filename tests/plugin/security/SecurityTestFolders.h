// A fresh data folder per test and the shipped assets, so no test touches the player's real data.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/core/Paths.h"

namespace Kestrune::Plugin::Security::Testing {

class SecurityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "kestrune-security-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so it needs a writable buffer, and pattern holds the
    // real folder name afterwards.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dataDir_ = pattern;
    Engine::Paths::SetDataDir(dataDir_);
    Engine::Paths::SetAssetDir(KESTRUNE_ASSET_DIR);
  }

  void TearDown() override {
    // A test may have redirected the asset folder, and the setting outlives the fixture object.
    Engine::Paths::SetAssetDir(KESTRUNE_ASSET_DIR);
    std::error_code ec;
    // With the error code, a failed removal does not throw.
    std::filesystem::remove_all(dataDir_, ec);
  }

  const std::filesystem::path& DataDir() const { return dataDir_; }

  void WriteFile(const std::filesystem::path& path, std::string_view text) {
    // The temporary stream closes at the end of the statement, so the text can be read at once.
    std::ofstream(path, std::ios::binary) << text;
  }

 private:
  std::filesystem::path dataDir_;
};

}  // namespace Kestrune::Plugin::Security::Testing
