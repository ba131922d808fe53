// The save archive on the device: the document "AllModInfo" as one main file and a backup written 5 s after
// the last save, each holding the document's JSON text AES-encrypted (plain JSON is read too). A signed-in
// player's files live in a folder of their own under the data folder, and a copy of them in the SDK's cloud
// storage: the cloud operations compare, upload, download (then reload every module) and delete it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "client/IModBase.h"
#include "engine/scene/Routine.h"

namespace Kestrune::GameClient {

class ModArchive : public IModBase {
 public:
  static constexpr std::string_view ALL_MOD_INFO = "AllModInfo";
  static constexpr std::string_view ALL_MOD_INFO_BACKUP = "AllModInfo_BackUp";
  static constexpr int BackUpDelayMilliseconds = 5000;
  static constexpr size_t MaxUserFolderName = 128;
  // A cloud check the SDK never answers gives up after this long, so saves are not held back for good.
  static constexpr int CloudCheckTimeoutSeconds = 30;

  ~ModArchive() override;

  // A cloud check is running.
  bool isChecking = false;
  // The account is being deleted: nothing is written any more.
  bool isDeleting = false;
  // A cloud check with a wait indicator is running: ordinary saves are not written meanwhile.
  bool isShowWait = false;

  // The names double as the cloud file names; the paths are the files every read and write uses ("cloud")
  // and the anonymous files ("local").
  std::string ArchiveName() const;
  std::string ArchiveBackUpName() const;
  std::filesystem::path ArchiveLocalPath() const;
  std::filesystem::path ArchiveBackUpLocalPath() const;
  std::filesystem::path ArchiveCloudPath() const;
  std::filesystem::path ArchiveBackUpCloudPath() const;

  static constexpr int KeptDamagedFiles = 3;

  // One archive file as the start-up reads it.
  struct ArchiveRead {
    JObjectPtr document;  // the verified document, without its seal; null when the file can not be used
    bool exists = false;  // a non-empty file was there
    std::string problem;  // why it can not be used: "is missing", "does not decrypt", ...
  };

  // The archive text ready to parse: "{}" for a missing or empty file, nothing when it does not decrypt.
  std::optional<std::string> GetArchive(bool isBackUp);
  // The file's document, accepted only when the whole decrypted text is one JSON object and its seal, when
  // it has one, matches: a damaged file that still begins with an object must not pass for the document.
  ArchiveRead ReadArchive(bool isBackUp);
  // Moves an existing file that could not be read out of the way (AllModInfo.damaged-<time>, the newest
  // KeptDamagedFiles of each kept), so nothing written later replaces what a player might still recover.
  void SetAside(bool isBackUp);
  // The main file, then the backup, then an empty document; every fallback is logged with its reason, and
  // files that could not be read are set aside before anything is written over them.
  JObjectPtr LoadDocument();
  // Writes the document to the main file at once and the backup 5 s after the last save. isDownload: the
  // text came from the cloud and is written as it is; otherwise it is encrypted first.
  void SaveArchive(const std::string& archive, bool isDownload);
  void CancelBackUp();
  bool HasPendingBackUp() const { return TweenArchiveBackUp != 0; }

  // The folder of a user id: the id itself when it is a safe file name, else its MD5 digest, so an id can
  // never reach outside the data folder or name a special entry.
  static std::string UserFolderName(std::string_view userId);

  // Cloud copy, for a signed-in player. CheckArchive uploads when the device is at least as far as the
  // cloud (or the cloud has nothing) and downloads otherwise; isWaitting shows the wait indicator and holds
  // ordinary saves back until the check ends.
  void CheckArchive(bool isWaitting);
  // The anonymous file (isLocal) or the player's own, as it is at the call: later saves do not change what
  // is sent.
  void UploadArchive(bool isLocal, std::function<void(bool)> onDone = {});
  // Replaces the device archive with the cloud copy and reloads; a copy that is not an archive document
  // leaves the device files as they are.
  void DownloadArchive(bool isWaitting);
  void ReloadArchive(bool isChangeTip = false);
  // isAll false: that user's device folder only. isAll true: the cloud copy, then the device files, and
  // the application quits.
  void DeleteArchive(const std::string& userID, bool isAll);

 private:
  std::string UserID() const;
  void ClearUserID();
  // The file's text; nothing when it is missing or empty.
  std::optional<std::string> ReadFile(bool isBackUp);
  static std::optional<std::string> Decode(const std::string& text);
  // The document of a decoded text: an object filling the whole text with a matching or no seal.
  static JObjectPtr VerifiedDocument(std::string text, std::string& problem);

  bool IsSignIn() const;
  // A downloaded text can stand as the archive: plain JSON or decryptable, and an object either way.
  static bool IsArchiveDocument(const std::string& text);
  // The failed-download sign-out: written to the account preferences, as the sign-in module does.
  void SignOutLocally();
  void StartCheckTimeout(bool isWaitting);
  // Clears isChecking and isShowWait; answers still on their way for this check are dropped.
  void EndCheck();
  // Routines of the client's object, reaching the module through the client when they resume.
  static Engine::Routine DownloadRoutine(uint64_t check, std::string url);
  static Engine::Routine ReloadNextFrame(uint64_t check);
  void OnDownloaded(uint64_t check, const std::optional<std::string>& body, const std::string& error);
  static void DeleteUserFolder(const std::string& userID);

  // The pending backup write (a routine on the unscaled clock); 0 when none.
  Engine::RoutineId TweenArchiveBackUp = 0;
  // Moves on whenever a check ends or times out: an answer carrying an older number is late and ignored.
  uint64_t checkRun = 0;
  Engine::RoutineId checkTimeout = 0;
  uint64_t uploadCount = 0;
};

}  // namespace Kestrune::GameClient
