// The stand-in's cloud file storage: files the game uploads, each with its metadata object, kept in a
// folder of the data folder. A cloud name may have "/"-separated parts (the game keys files per user), but
// it never becomes a path: it is stored under one flat, escaped file name, and a name with an empty, "."
// or ".." part, a backslash or a control character is refused.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "plugin/json/JObject.h"

namespace Kestrune::Sdk {

class CloudFiles {
 public:
  // folder is asked for on every use, so the data folder may be set after the stand-in was made.
  explicit CloudFiles(std::function<std::filesystem::path()> folder) : folder_(std::move(folder)) {}

  static bool IsSafeName(std::string_view name);

  // The metadata stored with the file; nothing when there is no such file (or the name is refused).
  std::optional<Plugin::Json::JObjectPtr> Metadata(const std::string& name) const;
  // Copies the local file in, with the metadata object's text (anything but an object is stored as {}).
  bool Upload(const std::string& name, const std::filesystem::path& localFile, const std::string& metadata);
  // A file:// address the file's content can be read from; nothing when there is no such file.
  std::optional<std::string> Url(const std::string& name) const;
  // True when the file is gone afterwards (also when it was never there).
  bool Delete(const std::string& name);

 private:
  std::optional<std::filesystem::path> dataPath(const std::string& name) const;

  std::function<std::filesystem::path()> folder_;
};

}  // namespace Kestrune::Sdk
