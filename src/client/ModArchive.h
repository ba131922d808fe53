// The save archive on the device: the document "AllModInfo" as one main file and a backup written 5 s after
// the last save, each holding the document's JSON text AES-encrypted (plain JSON is read too). A signed-in
// player's files live in a folder of their own under the data folder.
#pragma once

#include <filesystem>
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

  // The archive text ready to parse: "{}" for a missing or empty file, nothing when it does not decrypt.
  std::optional<std::string> GetArchive(bool isBackUp);
  // As GetArchive, but a missing or empty file gives nothing too, so the reader can fall back to the backup.
  std::optional<std::string> ReadArchive(bool isBackUp);
  // Writes the document to the main file at once and the backup 5 s after the last save. isDownload: the
  // text came from the cloud and is written as it is; otherwise it is encrypted first.
  void SaveArchive(const std::string& archive, bool isDownload);
  void CancelBackUp();
  bool HasPendingBackUp() const { return TweenArchiveBackUp != 0; }

  // The folder of a user id: the id itself when it is a safe file name, else its MD5 digest, so an id can
  // never reach outside the data folder or name a special entry.
  static std::string UserFolderName(std::string_view userId);

 private:
  std::string UserID() const;
  void ClearUserID();
  // The file's text; nothing when it is missing or empty.
  std::optional<std::string> ReadFile(bool isBackUp);
  static std::optional<std::string> Decode(const std::string& text);

  // The pending backup write (a routine on the unscaled clock); 0 when none.
  Engine::RoutineId TweenArchiveBackUp = 0;
};

}  // namespace Kestrune::GameClient
