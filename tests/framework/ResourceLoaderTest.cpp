/*
 * Checks how a resource path becomes a file's bytes: which extension is tried first, when the
 * cache answers, and which paths are refused. The asset folder and the cache are shared by the
 * whole process, so the fixture points them at a temporary folder and resets them around each
 * test.
 */
#include "framework/ResourceLoader.h"

#include <gtest/gtest.h>

#include <string>

#include "TempFolder.h"
#include "engine/core/FileUtil.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace Kestrune::Framework {
namespace {
namespace fs = std::filesystem;
using namespace std::string_literals;

// An asset folder of its own inside a temporary folder, so a file beside it can stand for one outside.
class ResourceLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = Engine::Paths::AssetDir();
    fs::create_directories(Assets());
    Engine::Paths::SetAssetDir(Assets());
    ResourceLoader::ClearCache();
  }
  void TearDown() override {
    // Without this the next user of the loader could be given bytes cached from this temporary
    // folder.
    ResourceLoader::ClearCache();
    Engine::Paths::SetAssetDir(previous_);
  }
  fs::path Assets() const { return temp_ / "assets"; }
  // Paths are relative to the temporary folder and not to the asset folder, so assets need the
  // "assets/" prefix. Without it a file lands outside.
  void Put(const std::string& relative, const std::string& bytes) {
    const fs::path file = temp_.Path() / relative;
    fs::create_directories(file.parent_path());
    ASSERT_TRUE(Engine::FileUtil::WriteAllText(file, bytes));
  }
  static std::string Loaded(std::string_view path) {
    auto bytes = ResourceLoader::Load(path);
    return bytes ? *bytes : "(nothing)";
  }

  TempFolder temp_;
  fs::path previous_;
};

TEST_F(ResourceLoaderTest, PathWithoutExtensionFindsTheFileInLookupOrder) {
  Put("assets/Client/Config.json", "{\"LogEnable\":true}");
  Put("assets/Client/Config.txt", "shadowed by .json");
  Put("assets/Client/WordFilter.txt", "bad\nworse");
  Put("assets/AESKey", "key bytes");
  // The s suffix keeps the zero byte inside the string. A plain literal would end there and lose
  // the last two of the six bytes.
  Put("assets/Sprite.bin", "\x89PNG\0\x01"s);
  Put("assets/Atlas.json", "beside a folder of the same name");
  Put("assets/Atlas/Fruit.json", "{}");

  struct Case {
    const char* path;
    std::string expected;
  };
  // A path that names its extension gets exactly that file, even where .json would win without
  // one. A folder of the same name does not hide Atlas.json.
  const Case cases[] = {
      {"Client/Config", "{\"LogEnable\":true}"},
      {"Client/Config.txt", "shadowed by .json"},
      {"Client/WordFilter", "bad\nworse"},
      {"AESKey", "key bytes"},
      {"Sprite", "\x89PNG\0\x01"s},
      {"Atlas", "beside a folder of the same name"},
      {"./Atlas/Fruit", "{}"},
  };
  for (const Case& c : cases) EXPECT_EQ(Loaded(c.path), c.expected) << c.path;
}

TEST_F(ResourceLoaderTest, LoadedAssetIsCachedUntilTheCacheIsCleared) {
  Put("assets/Client/Config.json", "first");
  EXPECT_EQ(Loaded("Client/Config"), "first");
  // The file on disk has changed, but the loader still answers from its cache.
  Put("assets/Client/Config.json", "second");
  EXPECT_EQ(Loaded("Client/Config"), "first");

  ResourceLoader::ClearCache();
  EXPECT_EQ(Loaded("Client/Config"), "second");
}

TEST_F(ResourceLoaderTest, MissingAssetIsLoggedAndGivesNothing) {
  Engine::Log::Capture log;
  EXPECT_EQ(ResourceLoader::Load("Effect/Missing"), nullptr);
  EXPECT_TRUE(log.Contains("[ResourceLoader] Resource not found: Effect/Missing"));
}

TEST_F(ResourceLoaderTest, PathsLeavingTheAssetFolderAreRejected) {
  // This file really exists, so a path that got out would load it. The log text also tells a
  // refusal from a file that was not found.
  Put("secret.json", "outside the assets");
  const std::string outside = (temp_ / "secret").string();
  for (const std::string& path : {"../secret"s, "Client/../../secret"s, ".."s, outside, ""s, "Client/Config\0.txt"s}) {
    // A new capture for each path, so a message from an earlier one cannot satisfy the check.
    Engine::Log::Capture log;
    EXPECT_EQ(ResourceLoader::Load(path), nullptr) << path;
    EXPECT_TRUE(log.Contains("[ResourceLoader] Rejected resource path")) << path;
  }
}

}  // namespace
}  // namespace Kestrune::Framework
