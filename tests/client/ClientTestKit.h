// What the client tests share: a fresh data folder, the shipped assets, a runtime stepped with a fixed step
// whose wall clock (DateTime::Now) moves along with it, and a client that can be started and restarted.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "client/Client.h"
#include "client/ModArchive.h"
#include "client/ModLocalization.h"
#include "engine/core/Paths.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "framework/FileHelper.h"
#include "framework/Logger.h"
#include "plugin/json/JObject.h"
#include "plugin/security/AESUtil.h"
#include "plugin/security/ArchiveSeal.h"
#include "plugin/util/DateTime.h"

namespace Kestrune::GameClient::Testing {

using Plugin::Json::JObject;
using Plugin::Util::DateTime;

class ClientTest : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.1f;

  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "kestrune-client-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dataDir_ = pattern;
    Engine::Paths::SetDataDir(dataDir_);
    Engine::Paths::SetAssetDir(KESTRUNE_ASSET_DIR);
    SetNow(DateTime::From(2024, 3, 10, 12, 0, 0));
    runtime_.SetFixedTimeStep(kStep);
  }

  void TearDown() override {
    DestroyClient();
    DateTime::OverrideNow(std::nullopt);
    ModLocalization::SetLanguageCode("");
    Framework::Logger::SetEnabled(true);
    Engine::Input::SetMultiTouchEnabled(true);
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }

  void SetNow(DateTime now) {
    now_ = now;
    DateTime::OverrideNow(now_);
  }
  const DateTime& Now() const { return now_; }

  // Frames of kStep seconds; the wall clock moves the same amount.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      now_ = DateTime{now_.value + std::chrono::milliseconds(100)};
      DateTime::OverrideNow(now_);
      runtime_.Step(kStep);
    }
  }
  void Seconds(float seconds) { Frames(int(seconds / kStep + 0.5f)); }

  Client& NewClient() {
    DestroyClient();
    clientObject_ = Engine::GameObject::Create("Client");
    client_ = clientObject_->AddComponent<Client>();
    return *client_;
  }
  void DestroyClient() {
    if (clientObject_) Engine::DestroyImmediate(clientObject_);
    clientObject_ = nullptr;
    client_ = nullptr;
  }

  // PreLoad and InitStart, stepping frames until the start-up is done; progress fractions are collected.
  Client& StartClient() {
    Client& client = NewClient();
    client.PreLoad();
    Framework::Logger::SetEnabled(true);  // the shipped configuration switches the log off
    bool done = false;
    client.InitStart([&done] { done = true; }, [this](float fraction) { progress.push_back(fraction); });
    for (int frame = 0; frame < 600 && !done; ++frame) Frames(1);
    EXPECT_TRUE(done) << "the start-up did not finish";
    return client;
  }

  Client& client() { return *client_; }
  const std::filesystem::path& DataDir() const { return dataDir_; }
  std::filesystem::path MainFile() const { return dataDir_ / "AllModInfo"; }
  std::filesystem::path BackUpFile() const { return dataDir_ / "AllModInfo_BackUp"; }

  static void WriteFile(const std::filesystem::path& path, std::string_view text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  static std::string Encrypted(std::string_view json) {
    return Plugin::Security::AESUtil::DefaultEncrypt(json).value();
  }
  // The document a file holds, decrypted and without its seal; nothing when the file is missing or does not
  // decrypt.
  static std::optional<std::string> ReadDocument(const std::filesystem::path& path) {
    const auto text = Framework::FileHelper::ReadAllText(path);
    if (!text) return std::nullopt;
    auto plain = Plugin::Security::AESUtil::DefaultDecrypt(*text);
    if (plain) Plugin::Security::ArchiveSeal::Unseal(*plain);
    return plain;
  }
  static Plugin::Json::JObjectPtr ReadObject(const std::filesystem::path& path) {
    const auto text = ReadDocument(path);
    return text ? JObject::OptParse(*text) : nullptr;
  }

  std::vector<float> progress;

 private:
  std::filesystem::path dataDir_;
  DateTime now_;
  Engine::Runtime runtime_;
  Engine::GameObject* clientObject_ = nullptr;
  Client* client_ = nullptr;
};

}  // namespace Kestrune::GameClient::Testing
