#include "engine/core/FileUtil.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"

namespace Kestrune::Engine::FileUtil {
namespace fs = std::filesystem;
namespace {

std::string errnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

void logFailure(std::string_view what, const fs::path& path, int error) {
  Log::Error("[FileUtil] " + std::string(what) + " " + path.string() + ": " + errnoText(error));
}

// Closes the descriptor when the scope ends unless it was released by an explicit close.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  int Get() const { return fd_; }
  bool Valid() const { return fd_ >= 0; }
  // Close reports write-back errors on some file systems, so a writer must check it.
  bool Close() {
    const int fd = fd_;
    // Cleared even if close fails, so the destructor can't close a number that may by then belong
    // to another file.
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // One write may take only part of the bytes: 4 accepted out of 10 leaves 6 for the next turn.
    bytes.remove_prefix(size_t(written));
  }
  return true;
}

}  // namespace

std::optional<std::string> ReadAllText(const fs::path& path) {
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.Valid()) {
    // A missing file is an ordinary answer and isn't logged. An empty file gives an empty string
    // instead of nullopt.
    if (errno != ENOENT) logFailure("Can not open", path, errno);
    return std::nullopt;
  }
  std::string text;
  struct stat info {};
  // The size is only a hint to save reallocations; the loop reads until the end, whatever the
  // file's length turns out to be.
  if (::fstat(fd.Get(), &info) == 0 && info.st_size > 0) text.reserve(size_t(info.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      logFailure("Can not read", path, errno);
      return std::nullopt;
    }
    if (got == 0) break;
    text.append(buffer, size_t(got));
  }
  return text;
}

bool WriteAllText(const fs::path& path, std::string_view bytes) {
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  // The temporary file must live in the target's folder: rename is only atomic within one file system.
  std::string name = ".";
  name += path.filename().string();
  name += ".tmp.XXXXXX";
  std::string temp = (folder / name).string();
  // mkostemp writes the final name over the X's in temp, which the later unlink and rename rely
  // on.
  Descriptor fd(::mkostemp(temp.data(), O_CLOEXEC));
  if (!fd.Valid()) {
    logFailure("Can not create a temporary file for", path, errno);
    return false;
  }
  auto fail = [&](std::string_view what) {
    // Saved first, because unlink may overwrite errno before it is logged.
    const int error = errno;
    ::unlink(temp.c_str());
    logFailure(what, path, error);
    return false;
  };
  if (!writeAll(fd.Get(), bytes)) return fail("Can not write");
  if (::fsync(fd.Get()) != 0) return fail("Can not sync");
  if (!fd.Close()) return fail("Can not close");
  if (::rename(temp.c_str(), path.c_str()) != 0) return fail("Can not replace");

  // Without syncing the folder the rename itself may be lost in a crash.
  Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // The target already has its new content here, so false doesn't mean that the old file is still
  // in place.
  if (!dir.Valid() || ::fsync(dir.Get()) != 0) {
    logFailure("Can not sync the folder of", path, errno);
    return false;
  }
  return true;
}

bool Exists(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

bool Delete(const fs::path& path) {
  std::error_code ec;
  // Removing a path that doesn't exist sets no error, so Delete returns true for it.
  fs::remove(path, ec);
  if (ec) {
    Log::Error("[FileUtil] Can not delete " + path.string() + ": " + ec.message());
    return false;
  }
  return true;
}

int RemoveStaleTemporaries(const fs::path& path) {
  // The pattern WriteAllText's mkostemp makes: "." + name + ".tmp." + six characters.
  const std::string prefix = "." + path.filename().string() + ".tmp.";
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  std::error_code ec;
  std::vector<fs::path> stale;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.size() == prefix.size() + 6 && name.rfind(prefix, 0) == 0 && entry.is_regular_file(ec))
      stale.push_back(entry.path());
  }
  int removed = 0;
  for (const fs::path& file : stale)
    if (fs::remove(file, ec)) ++removed;
  if (removed > 0)
    Log::Info(std::to_string(removed) + " unfinished write(s) of " + path.string() + " removed");
  return removed;
}

}  // namespace Kestrune::Engine::FileUtil
