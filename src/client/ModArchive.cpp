#include "client/ModArchive.h"

#include "client/Client.h"
#include "client/ModLogin.h"
#include "engine/core/Paths.h"
#include "framework/FileHelper.h"
#include "framework/Logger.h"
#include "plugin/security/AESUtil.h"
#include "plugin/security/MD5Util.h"

namespace Kestrune::GameClient {

namespace fs = std::filesystem;
using Plugin::Security::AESUtil::DefaultDecrypt;
using Plugin::Security::AESUtil::DefaultEncrypt;

ModArchive::~ModArchive() { CancelBackUp(); }

std::string ModArchive::UserFolderName(std::string_view userId) {
  bool safe = !userId.empty() && userId.size() <= MaxUserFolderName && userId != "." && userId != "..";
  for (const char c : userId) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f || c == '/' || c == '\\') safe = false;
  }
  return safe ? std::string(userId) : Plugin::Security::MD5Util::GetMD5(userId);
}

std::string ModArchive::UserID() const {
  const Client* client = Client::Inst();
  return client && client->Login ? client->Login->UserID : std::string();
}

void ModArchive::ClearUserID() {
  Client* client = Client::Inst();
  if (client && client->Login) client->Login->UserID.clear();
}

std::string ModArchive::ArchiveName() const {
  const std::string user = UserID();
  return user.empty() ? std::string(ALL_MOD_INFO) : user + "/" + std::string(ALL_MOD_INFO);
}

std::string ModArchive::ArchiveBackUpName() const {
  const std::string user = UserID();
  return user.empty() ? std::string(ALL_MOD_INFO_BACKUP) : user + "/" + std::string(ALL_MOD_INFO_BACKUP);
}

fs::path ModArchive::ArchiveLocalPath() const { return Engine::Paths::DataDir() / ALL_MOD_INFO; }

fs::path ModArchive::ArchiveBackUpLocalPath() const { return Engine::Paths::DataDir() / ALL_MOD_INFO_BACKUP; }

fs::path ModArchive::ArchiveCloudPath() const {
  const std::string user = UserID();
  return user.empty() ? ArchiveLocalPath() : Engine::Paths::DataDir() / UserFolderName(user) / ALL_MOD_INFO;
}

fs::path ModArchive::ArchiveBackUpCloudPath() const {
  const std::string user = UserID();
  return user.empty() ? ArchiveBackUpLocalPath()
                      : Engine::Paths::DataDir() / UserFolderName(user) / ALL_MOD_INFO_BACKUP;
}

std::optional<std::string> ModArchive::ReadFile(bool isBackUp) {
  // A signed-in player without a file of their own falls back to the anonymous files from here on.
  if (!UserID().empty() && !Framework::FileHelper::Exists(ArchiveCloudPath())) ClearUserID();
  auto text = Framework::FileHelper::ReadAllText(isBackUp ? ArchiveBackUpCloudPath() : ArchiveCloudPath());
  if (!text || text->empty()) return std::nullopt;
  return text;
}

std::optional<std::string> ModArchive::Decode(const std::string& text) {
  if (text.front() == '{' || text.back() == '}') return text;
  return DefaultDecrypt(text);
}

std::optional<std::string> ModArchive::GetArchive(bool isBackUp) {
  const auto text = ReadFile(isBackUp);
  return text ? Decode(*text) : std::optional<std::string>("{}");
}

std::optional<std::string> ModArchive::ReadArchive(bool isBackUp) {
  const auto text = ReadFile(isBackUp);
  return text ? Decode(*text) : std::nullopt;
}

void ModArchive::SaveArchive(const std::string& archive, bool isDownload) {
  if (isDeleting) return;
  if (isShowWait && !isDownload) return;
  std::string content;
  if (isDownload) {
    content = archive;
  } else if (auto encrypted = DefaultEncrypt(archive)) {
    content = std::move(*encrypted);
  } else {
    // Writing nothing in its place would wipe the player's progress.
    Framework::Logger::LogError("[ModArchive] SaveArchive: the document could not be encrypted");
    return;
  }
  Framework::FileHelper::WriteAllText(ArchiveCloudPath(), content);

  CancelBackUp();
  // The backup runs on the client's clock; an archive used without a client (tools) writes the main file only.
  if (Client* client = Client::Inst()) {
    TweenArchiveBackUp = Engine::Delay(client, BackUpDelayMilliseconds,
                                       [this, path = ArchiveBackUpCloudPath(), content = std::move(content)] {
                                         TweenArchiveBackUp = 0;
                                         Framework::FileHelper::WriteAllText(path, content);
                                       });
  }
}

void ModArchive::CancelBackUp() {
  if (TweenArchiveBackUp == 0) return;
  Engine::StopRoutine(TweenArchiveBackUp);
  TweenArchiveBackUp = 0;
}

}  // namespace Kestrune::GameClient
