// ModArchive: the device files and the cloud copy.
//   [Files]   paths, reading, writing and the delayed backup
//   [Cloud]   check, upload, download and reload, delete; the file transport of downloads

#include "client/ModArchive.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "client/Client.h"
#include "client/ClientUi.h"
#include "client/LogEvent.h"
#include "client/ModGame.h"
#include "client/ModLogin.h"
#include "client/ModVesk.h"
#include "engine/app/App.h"
#include "engine/core/Paths.h"
#include "framework/FileHelper.h"
#include "framework/Logger.h"
#include "plugin/json/JToken.h"
#include "plugin/security/AESUtil.h"
#include "plugin/security/ArchiveSeal.h"
#include "plugin/security/MD5Util.h"
#include "plugin/util/Utility.h"

namespace Kestrune::GameClient {

namespace fs = std::filesystem;
using Plugin::Security::AESUtil::DefaultDecrypt;
using Plugin::Security::AESUtil::DefaultEncrypt;

// ---- [Files] ----

ModArchive::~ModArchive() {
  // Both routines run on the client's clock and hold this module's pointer, so they are stopped
  // here; one firing after destruction would use freed memory.
  CancelBackUp();
  if (checkTimeout != 0) Engine::StopRoutine(checkTimeout);
}

// An id is kept as the folder name only when every byte passes: "player_1" stays as it is, while
// "a/b", "..", an empty id or one longer than 128 bytes becomes its MD5 text.
std::string ModArchive::UserFolderName(std::string_view userId) {
  bool safe = !userId.empty() && userId.size() <= MaxUserFolderName && userId != "." && userId != "..";
  for (const char c : userId) {
    // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and count as a control
    // character; the cast keeps such ids readable.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f || c == '/' || c == '\\') safe = false;
  }
  return safe ? std::string(userId) : Plugin::Security::MD5Util::GetMD5(userId);
}

std::string ModArchive::UserID() const {
  const Client* client = Client::Inst();
  return client && client->Login ? client->Login->UserID : std::string();
}

// Empties the field directly, whereas SignOutLocally goes through SetUserID. From then on every
// path method resolves to the anonymous files.
void ModArchive::ClearUserID() {
  Client* client = Client::Inst();
  if (client && client->Login) client->Login->UserID.clear();
}

// The cloud name uses the raw id, not UserFolderName: user "u7" gives "u7/AllModInfo". It follows
// the current UserID, so it has to be asked for before any sign-out.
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

// Resolved anew on each call: the same call names the player's folder while signed in and the
// anonymous file once the id is cleared.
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
  // An empty file counts as a missing one, so callers have a single case to handle.
  if (!text || text->empty()) return std::nullopt;
  return text;
}

std::optional<std::string> ModArchive::Decode(const std::string& text) {
  return Plugin::Security::ArchiveSeal::Decode(text);
}

// On failure, problem receives the end of a sentence, which LoadDocument puts after the file name,
// as in "AllModInfo is not a JSON object".
JObjectPtr ModArchive::VerifiedDocument(std::string text, std::string& problem) {
  using Plugin::Security::ArchiveSeal::SealState;
  // Only a broken seal is refused; text without a seal goes on to the parser.
  if (Plugin::Security::ArchiveSeal::Unseal(text) == SealState::Broken) {
    problem = "does not match its digest";
    return nullptr;
  }
  JTokenPtr token;
  try {
    // The parser reports bad text by throwing. Caught here, a damaged file becomes a reason for
    // the log and the caller can still turn to the backup.
    token = Plugin::Json::JToken::ParseWhole(text);
  } catch (const std::exception& e) {
    problem = std::string("is not JSON (") + e.what() + ")";
    return nullptr;
  }
  if (!token || !token->IsObject()) {
    problem = "is not a JSON object";
    return nullptr;
  }
  return token->AsObject();
}

// Unlike ReadArchive, this neither checks the seal nor parses; the caller gets the decoded text as
// it is.
std::optional<std::string> ModArchive::GetArchive(bool isBackUp) {
  const auto text = ReadFile(isBackUp);
  return text ? Decode(*text) : std::optional<std::string>("{}");
}

ModArchive::ArchiveRead ModArchive::ReadArchive(bool isBackUp) {
  ArchiveRead read;
  const auto text = ReadFile(isBackUp);
  // A file of nothing but white space is treated like an empty one: exists stays false, so
  // LoadDocument does not set it aside.
  if (!text || Plugin::Security::ArchiveSeal::Trimmed(*text).empty()) {
    read.problem = text ? "is empty" : "is missing";
    return read;
  }
  read.exists = true;
  const auto plain = Decode(*text);
  if (!plain) {
    read.problem = "does not decrypt with this key";
    return read;
  }
  read.document = VerifiedDocument(*plain, read.problem);
  return read;
}

void ModArchive::SetAside(bool isBackUp) {
  const fs::path file = isBackUp ? ArchiveBackUpCloudPath() : ArchiveCloudPath();
  std::error_code ec;
  if (!fs::exists(file, ec)) return;
  // The main file and the backup have different stems ("AllModInfo.damaged-" and
  // "AllModInfo_BackUp.damaged-"), so the pruning below counts each kind separately.
  const std::string stem = file.filename().string() + ".damaged-";
  const fs::path folder = file.parent_path();
  std::string name = stem + std::to_string(Plugin::Util::Utility::Stamp_NowDateTime());
  // When the name is taken, a counter is added: "...damaged-T", then "...damaged-T~2", then
  // "...damaged-T~3". Cutting at '~' first keeps the suffixes from piling up.
  for (int n = 2; fs::exists(folder / name, ec); ++n) name = name.substr(0, name.find('~')) + "~" + std::to_string(n);
  fs::rename(file, folder / name, ec);
  if (ec) {
    LogError("[ModArchive] Can not set the unreadable " + file.string() + " aside: " + ec.message());
    return;
  }
  LogError("[ModArchive] The unreadable " + file.string() + " is kept as " + (folder / name).string());

  // Only the newest few: a folder of a key that never matches would otherwise fill up.
  std::vector<fs::path> kept;
  for (const auto& entry : fs::directory_iterator(folder, ec))
    if (entry.path().filename().string().rfind(stem, 0) == 0) kept.push_back(entry.path());
  if (kept.size() <= size_t(KeptDamagedFiles)) return;
  // Oldest write time first, so the loop below removes from the front.
  std::sort(kept.begin(), kept.end(), [](const fs::path& a, const fs::path& b) {
    std::error_code e;
    return fs::last_write_time(a, e) < fs::last_write_time(b, e);
  });
  // With five files and three to keep, indexes 0 and 1 are removed, and 2 + 3 < 5 ends the loop.
  // Adding on the left avoids an unsigned subtraction.
  for (size_t i = 0; i + KeptDamagedFiles < kept.size(); ++i) fs::remove(kept[i], ec);
}

JObjectPtr ModArchive::LoadDocument() {
  const ArchiveRead main = ReadArchive(false);
  if (main.document) {
    // The digest describes the stored text and has done its work once verified; SaveArchive seals
    // the document anew.
    main.document->Remove(std::string(Plugin::Security::ArchiveSeal::kDigestMember));
    return main.document;
  }
  const std::string mainName = ArchiveCloudPath().filename().string();
  const std::string backUpName = ArchiveBackUpCloudPath().filename().string();
  // The backup must be read before the main file is set aside. ReadFile clears the user id when
  // the player's main file is gone, so in the other order the anonymous backup would be read
  // instead.
  const ArchiveRead backUp = ReadArchive(true);
  if (main.exists) SetAside(false);
  if (backUp.document) {
    LogError("[ModArchive] " + mainName + " " + main.problem + ": loaded the backup " + backUpName);
    backUp.document->Remove(std::string(Plugin::Security::ArchiveSeal::kDigestMember));
    return backUp.document;
  }
  if (backUp.exists) SetAside(true);
  // When neither file had content, as on a first start, the empty document is returned without an
  // error in the log.
  if (main.exists || backUp.exists)
    LogError("[ModArchive] " + mainName + " " + main.problem + " and the backup " + backUpName + " " +
             backUp.problem + ": starting from an empty document");
  return std::make_shared<JObject>();
}

void ModArchive::SaveArchive(const std::string& archive, bool isDownload) {
  // A save refused by either of these checks is dropped, not queued; its content reaches the file
  // only with a later save. The download's own write passes the second check, since it happens
  // while the wait is still on.
  if (isDeleting) return;
  if (isShowWait && !isDownload) return;
  std::string content;
  // The cloud text is already in file form, so encrypting it again would wrap it twice.
  if (isDownload) {
    content = archive;
  } else if (auto encrypted = DefaultEncrypt(Plugin::Security::ArchiveSeal::Seal(archive))) {
    content = std::move(*encrypted);
  } else {
    // Writing nothing in its place would wipe the player's progress.
    Framework::Logger::LogError("[ModArchive] SaveArchive: the document could not be encrypted");
    return;
  }
  Framework::FileHelper::WriteAllText(ArchiveCloudPath(), content);

  // Each save restarts the delay: saves at 0 s and 3 s give a single backup at 8 s, holding the
  // second text.
  CancelBackUp();
  // The backup runs on the client's clock; an archive used without a client (tools) writes the main file only.
  if (Client* client = Client::Inst()) {
    // The path is fixed now because the user may change within the delay; resolved later, it could
    // put this player's document into another folder. The content can be moved since the main file
    // is already written.
    TweenArchiveBackUp = Engine::Delay(client, BackUpDelayMilliseconds,
                                       [this, path = ArchiveBackUpCloudPath(), content = std::move(content)] {
                                         // Cleared first, so HasPendingBackUp is false again and
                                         // CancelBackUp does not stop a routine that has already
                                         // fired.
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

// ---- [Cloud] ----

namespace {

using Plugin::Util::Utility::Kit_Local;

std::string loadingText() { return Kit_Local("Loading") + "..."; }

// A null answer counts as a failure, as does one without a Status.
bool statusOf(const JObjectPtr& answer) { return answer && (*answer)["Status"]->OptBool(false); }

// Returns -1 for anything but a hex digit, which fetchUrl uses to recognise a malformed escape.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The web transport of downloads. The desktop stand-in hands out file:// addresses of its cloud folder;
// there is no other transport on the desktop, so any other address is an error.
std::optional<std::string> fetchUrl(const std::string& url, std::string& error) {
  constexpr std::string_view scheme = "file://";
  if (url.rfind(scheme, 0) != 0) {
    error = "no transport for " + url;
    return std::nullopt;
  }
  const size_t pathStart = url.find('/', scheme.size());
  if (pathStart == std::string::npos) {
    error = "no path in " + url;
    return std::nullopt;
  }
  std::string path;
  for (size_t i = pathStart; i < url.size(); ++i) {
    // "%20" becomes 2 * 16 + 0 = 32, a space. A '%' without two hex digits after it is copied as
    // it stands, and the length test keeps both look-aheads inside the string.
    if (url[i] == '%' && i + 2 < url.size() && hexValue(url[i + 1]) >= 0 && hexValue(url[i + 2]) >= 0) {
      path += char(hexValue(url[i + 1]) * 16 + hexValue(url[i + 2]));
      i += 2;
    } else {
      path += url[i];
    }
  }
  auto body = Framework::FileHelper::ReadAllText(path);
  if (!body) error = "can not read " + path;
  return body;
}

}  // namespace

bool ModArchive::IsSignIn() const { return !UserID().empty(); }

// Callers do this before ReloadArchive, so that the archive paths already name the anonymous files
// when the reload begins.
void ModArchive::SignOutLocally() {
  Client* client = Client::Inst();
  if (client && client->Login) client->Login->SetUserID("");
}

bool ModArchive::IsArchiveDocument(const std::string& text) {
  if (Plugin::Security::ArchiveSeal::Trimmed(text).empty()) return false;
  const auto document = Decode(text);
  std::string problem;
  return document && VerifiedDocument(*document, problem);
}

// Covers the whole check, including a download that follows from it, because nothing restarts the
// timer between the two.
void ModArchive::StartCheckTimeout(bool isWaitting) {
  Client* client = Client::Inst();
  if (!client) return;
  if (checkTimeout != 0) Engine::StopRoutine(checkTimeout);
  const uint64_t check = checkRun;
  checkTimeout = Engine::Delay(client, CloudCheckTimeoutSeconds * 1000, [this, check, isWaitting] {
    // The routine is already running, so its id is cleared before EndCheck, which would otherwise
    // try to stop it.
    checkTimeout = 0;
    if (check != checkRun) return;
    LogError("[ModArchive] The cloud check got no answer in time");
    // If the check started with checkRun 4, this makes it 5, and an SDK answer still carrying 4
    // returns at once.
    EndCheck();
    if (isWaitting) {
      ClientUi::Inst().HideWait(0.0f);
      ClientUi::Inst().ShowTip(Kit_Local("Please check your internet connection"));
    }
  });
}

// The one place where a check ends. Raising checkRun first disowns every callback that captured
// the old number; the flags then let a new check start and ordinary saves through.
void ModArchive::EndCheck() {
  ++checkRun;
  if (checkTimeout != 0) Engine::StopRoutine(checkTimeout);
  checkTimeout = 0;
  isChecking = false;
  isShowWait = false;
}

void ModArchive::CheckArchive(bool isWaitting) {
  Client* client = Client::Inst();
  // A second call during a running check is ignored, so at most one check uses the flags and the
  // timer.
  if (!IsSignIn() || isChecking || !client || !client->Vesk) return;
  isChecking = true;
  isShowWait = isWaitting;
  if (isWaitting) ClientUi::Inst().ShowWait(loadingText());
  StartCheckTimeout(isWaitting);
  const uint64_t check = checkRun;
  client->Vesk->GetCloudFileMetadata(ArchiveName(), [this, check, isWaitting](const JObjectPtr& answer) {
    if (check != checkRun) return;
    if (isWaitting) ClientUi::Inst().HideWait(0.0f);
    if (!answer) {
      // No cloud copy: what was played before signing in becomes the player's copy.
      EndCheck();
      // EndCheck has to come first: UploadArchive finishes with SaveAllInfo, and an ordinary save
      // is dropped while isShowWait is set.
      UploadArchive(true);
      return;
    }
    const Client* now = Client::Inst();
    const int32_t deviceLevel = now && now->Game ? now->Game->UnlockLevelIndex : 1;
    // A tie goes to the device: level 12 against 12 uploads, 12 against 15 downloads. A cloud copy
    // without a Level counts as 0. Without a file of the player's own the cloud copy is taken,
    // whatever the device level.
    if (Framework::FileHelper::Exists(ArchiveCloudPath()) && deviceLevel >= (*answer)["Level"]->OptInt(0)) {
      EndCheck();
      UploadArchive(false);
      return;
    }
    // The check stays open here; ReloadArchive ends it once the download has succeeded or failed.
    DownloadArchive(isWaitting);
  });
}

void ModArchive::UploadArchive(bool isLocal, std::function<void(bool)> onDone) {
  Client* client = Client::Inst();
  if (!IsSignIn() || !client || !client->Vesk) {
    if (onDone) onDone(false);
    return;
  }
  // The SDK reads the file while the upload is on its way, and the save below rewrites the archive at
  // once: it gets a copy of its own, taken now.
  const fs::path source = isLocal ? ArchiveLocalPath() : ArchiveCloudPath();
  // The counter gives overlapping uploads separate files, such as "AllModInfo.1" and
  // "AllModInfo.2".
  const fs::path snapshot =
      Engine::Paths::DataDir() / "CloudUpload" / (std::string(ALL_MOD_INFO) + "." + std::to_string(++uploadCount));
  std::error_code ec;
  fs::create_directories(snapshot.parent_path(), ec);
  // The counter starts again with each module, so a file of the same name may be left from an
  // earlier run, and copy_file refuses an existing target.
  fs::remove(snapshot, ec);
  if (Framework::FileHelper::Exists(source)) fs::copy_file(source, snapshot, ec);
  if (ec) LogError("[ModArchive] Upload: can not copy " + source.string() + ": " + ec.message());

  const int32_t level = client->Game ? client->Game->UnlockLevelIndex : 1;
  // The callback captures the snapshot path and onDone but not this, so it does not depend on the
  // module still being there.
  client->Vesk->UploadCloudFile(ArchiveName(), snapshot.string(), LogEvent::Param("Level", level),
                                [snapshot, onDone = std::move(onDone)](const JObjectPtr& answer) {
                                  std::error_code removeError;
                                  fs::remove(snapshot, removeError);
                                  if (onDone) onDone(statusOf(answer));
                                });
  client->SaveAllInfo();
}

void ModArchive::DownloadArchive(bool isWaitting) {
  Client* client = Client::Inst();
  if (!IsSignIn() || !client || !client->Vesk) {
    isChecking = false;
    return;
  }
  // A pending backup holds the document from before the download.
  CancelBackUp();
  if (isWaitting) ClientUi::Inst().ShowWait(loadingText());
  const uint64_t check = checkRun;
  client->Vesk->GetCloudFileUrl(ArchiveName(), [this, check, isWaitting](const JObjectPtr& answer) {
    if (check != checkRun) return;
    if (isWaitting) ClientUi::Inst().HideWait(0.0f);
    const std::string url = answer ? (*answer)["Url"]->OptString() : std::string();
    Client* now = Client::Inst();
    // Without an address the player is signed out and the modules reload, so the game goes on with
    // the anonymous files.
    if (url.empty() || !now) {
      SignOutLocally();
      ReloadArchive(false);
      return;
    }
    Engine::StartRoutine(now, DownloadRoutine(check, url));
  });
}

// The parameters are taken by value because the coroutine keeps them across its suspension, when
// the caller's url no longer exists.
Engine::Routine ModArchive::DownloadRoutine(uint64_t check, std::string url) {
  std::string error;
  const std::optional<std::string> body = fetchUrl(url, error);
  // The request is polled once a frame until it is done; a file answers by the first poll.
  co_await Engine::NextFrame();
  // Through the client, not this: the routine may outlive the module it was started for.
  Client* client = Client::Inst();
  if (client && client->Archive) client->Archive->OnDownloaded(check, body, error);
}

void ModArchive::OnDownloaded(uint64_t check, const std::optional<std::string>& body, const std::string& error) {
  if (check != checkRun) return;
  if (!body) {
    LogError("[ModArchive] Download failed: " + error);
    SignOutLocally();
    ReloadArchive(false);
    return;
  }
  if (!IsArchiveDocument(*body)) {
    // Written as it came, a damaged copy would replace the player's progress with nothing: keep the device
    // files and treat it as a failed download.
    LogError("[ModArchive] The downloaded archive is not a document");
    ClientUi::Inst().ShowTip(Kit_Local("Download Failed"));
    SignOutLocally();
    ReloadArchive(false);
    return;
  }
  // checkRun is left unchanged here, so the check is still open while the reload waits for the
  // next frame.
  SaveArchive(*body, true);
  if (Client* client = Client::Inst()) Engine::StartRoutine(client, ReloadNextFrame(checkRun));
}

Engine::Routine ModArchive::ReloadNextFrame(uint64_t check) {
  co_await Engine::NextFrame();
  Client* client = Client::Inst();
  // If the check timed out during that frame, the numbers differ and no reload happens.
  if (client && client->Archive && client->Archive->checkRun == check) client->Archive->ReloadArchive(false);
}

void ModArchive::ReloadArchive(bool /*isChangeTip*/) {
  // Ended before the reload, so saves made by the reloading modules are not held back.
  EndCheck();
  if (Client* client = Client::Inst()) client->ReloadInfo();
}

void ModArchive::DeleteUserFolder(const std::string& userID) {
  // The id names a folder only through UserFolderName, so no id reaches outside the data folder; and only
  // a folder is removed, never an archive file that happens to share the name.
  const fs::path folder = Engine::Paths::DataDir() / UserFolderName(userID);
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return;
  fs::remove_all(folder, ec);
  if (ec) Framework::Logger::LogError("[ModArchive] Can not delete " + folder.string() + ": " + ec.message());
}

void ModArchive::DeleteArchive(const std::string& userID, bool isAll) {
  if (!isAll) {
    std::string id = userID;
    // Spaces are removed from the given id, so " 12 34" names the folder of "1234"; an id of
    // spaces alone deletes nothing.
    std::erase(id, ' ');
    if (!id.empty()) DeleteUserFolder(id);
    return;
  }
  ClientUi::Inst().ShowWait(Kit_Local("Deleting your account..."));
  // Copied now, because the deletion runs later from callbacks and must still mean the account
  // that was asked for.
  const std::string user = UserID();
  auto finish = [this, user](bool success) {
    ClientUi::Inst().SetWaitInfo(Kit_Local(success ? "Delete Successful" : "Delete Failed"));
    ClientUi::Inst().HideWait(2.0f, [this, user, success] {
      // After a failed cloud delete the device files stay and the application keeps running.
      if (!success) return;
      if (!user.empty()) DeleteUserFolder(user);
      Framework::FileHelper::Delete(ArchiveLocalPath());
      Framework::FileHelper::Delete(ArchiveBackUpLocalPath());
      // Set before quitting, so a save made on the way out can not write the files again.
      isDeleting = true;
      // A backup write still pending would bring the deleted archive back.
      CancelBackUp();
      Engine::App::Quit();
    });
  };
  Client* client = Client::Inst();
  if (!user.empty() && client && client->Vesk) {
    client->Vesk->DeleteCloudFile(ArchiveName(), [finish](const JObjectPtr& answer) { finish(statusOf(answer)); });
  } else {
    // With no signed-in user or no SDK there is no cloud copy to ask for, and the device files are
    // deleted straight away.
    finish(true);
  }
}

}  // namespace Kestrune::GameClient
