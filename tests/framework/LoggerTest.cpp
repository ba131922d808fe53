/*
 * Checks where log lines go: to standard error, to the log file, or nowhere while logging is
 * switched off. It also covers how old files are moved aside and where the default file lies. The
 * logger and the environment belong to the whole process, so the fixture and the two guard classes
 * put them back after use. Output on standard error is caught at the level of file descriptor 2
 * and read back as text.
 */
#include "framework/Logger.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string>

#include "TempFolder.h"
#include "engine/core/FileUtil.h"
#include "engine/core/Log.h"

namespace Kestrune::Framework {
namespace {
namespace fs = std::filesystem;

// Redirects standard error into a temporary file while it lives.
class StderrCapture {
 public:
  // The real standard error is duplicated before descriptor 2 is pointed at the file, since
  // otherwise nothing would be left to restore. The flush sends text buffered earlier to its old
  // target.
  StderrCapture() : file_(std::tmpfile()), saved_(::dup(2)) {
    std::fflush(stderr);
    ::dup2(::fileno(file_), 2);
  }
  ~StderrCapture() {
    Restore();
    std::fclose(file_);
  }
  // Ends the capture before reading, so output written after the first call goes to the real
  // standard error and does not show up in the text.
  std::string Text() {
    Restore();
    std::string text;
    std::rewind(file_);
    for (int c; (c = std::fgetc(file_)) != EOF;) text += char(c);
    return text;
  }

 private:
  // Runs from both Text and the destructor, and the -1 makes the second run do nothing. The flush
  // has to come before the switch, or captured text still in the buffer would go to the real
  // standard error.
  void Restore() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    ::dup2(saved_, 2);
    ::close(saved_);
    saved_ = -1;
  }
  std::FILE* file_;
  // The duplicate of the real standard error, or -1 once it has been put back.
  int saved_;
};

class LoggerTest : public ::testing::Test {
 protected:
  // Runs before temp_ is destroyed, so the logger has stopped using the file by the time its
  // folder goes. Logging is switched on again for the tests that follow.
  void TearDown() override {
    Logger::Stop();
    Logger::SetEnabled(true);
  }
  // A file that cannot be read gives an empty string, just as an empty file does.
  std::string FileText(const fs::path& file) const { return Engine::FileUtil::ReadAllText(file).value_or(""); }

  TempFolder temp_;
};

TEST_F(LoggerTest, GameAndEngineLinesReachStandardErrorAndTheFile) {
  const auto file = temp_ / "state/kestrune/kestrune.log";
  ASSERT_TRUE(Logger::Start(file));
  StderrCapture err;

  Logger::Log("[Client] Init Start");
  // The braces inside the second argument come out unchanged: only the format string is searched
  // for placeholders.
  Logger::Log("[{0}] SaveInfo: {1}", "ModLevel", "{\"1001\":true}");
  Logger::LogWarning("[ModAd] ShowNative Rect is NULL");
  Logger::LogError("[ModArchive] Load {0} failed", "AllModInfo");
  Logger::LogDebug("merged two cherries");
  Engine::Log::Warning("[Paths] from the engine");

  const std::string errText = err.Text();
  const std::string fileText = FileText(file);
  for (const char* line : {"info: [Client] Init Start", "info: [ModLevel] SaveInfo: {\"1001\":true}",
                           "warning: [ModAd] ShowNative Rect is NULL", "error: [ModArchive] Load AllModInfo failed",
                           "debug: merged two cherries", "warning: [Paths] from the engine"}) {
    EXPECT_NE(errText.find(line), std::string::npos) << line;
    EXPECT_NE(fileText.find(line), std::string::npos) << line;
  }
}

TEST_F(LoggerTest, SwitchedOffOnlyErrorsAreWrittenUntilSwitchedOnAgain) {
  const auto file = temp_ / "kestrune.log";
  ASSERT_TRUE(Logger::Start(file));
  StderrCapture err;

  Logger::SetEnabled(false);
  Logger::Log("[Client] hidden info");
  Logger::LogWarning("hidden warning");
  Logger::LogDebug("hidden {0}", 1);
  // The switch also holds back lines that the engine logs directly.
  Engine::Log::Info("[Engine] hidden too");
  Logger::LogError("[Client] still an error");
  // Lines dropped while logging was off are not written later, as the search for "hidden"
  // confirms.
  Logger::SetEnabled(true);
  Logger::LogDebug("visible again");

  const std::string errText = err.Text();
  const std::string fileText = FileText(file);
  for (const std::string& text : {errText, fileText}) {
    EXPECT_EQ(text.find("hidden"), std::string::npos) << text;
    EXPECT_NE(text.find("error: [Client] still an error"), std::string::npos) << text;
    EXPECT_NE(text.find("debug: visible again"), std::string::npos) << text;
  }
}

TEST_F(LoggerTest, StartKeepsThePreviousRunAsASecondFileAndBeginsEmpty) {
  const auto file = temp_ / "kestrune.log";
  ASSERT_TRUE(Engine::FileUtil::WriteAllText(file, "older run\n"));
  // Only one earlier run is kept: the older run takes this name, and the oldest text is gone.
  ASSERT_TRUE(Engine::FileUtil::WriteAllText(temp_ / "kestrune.log.1", "oldest run\n"));

  ASSERT_TRUE(Logger::Start(file));
  EXPECT_EQ(FileText(file), "");
  EXPECT_EQ(FileText(temp_ / "kestrune.log.1"), "older run\n");
}

TEST_F(LoggerTest, FileMovesAsideWhenItPassesItsLimitSoTheLogStaysBounded) {
  const auto file = temp_ / "kestrune.log";
  const size_t limit = 400;
  // A small limit makes the 200 lines below pass it many times over.
  ASSERT_TRUE(Logger::Start(file, limit));
  StderrCapture err;  // keeps the test output quiet

  for (int i = 0; i < 200; ++i) Logger::Log("[Toy] line number {0} of a long session", i);

  const std::string current = FileText(file);
  const std::string previous = FileText(temp_ / "kestrune.log.1");
  EXPECT_LT(current.size(), limit);
  // A file is moved aside only once it has reached the limit, so it holds at least 400 bytes. It
  // overshoots by less than one line, and 100 bytes is ample for that.
  EXPECT_GE(previous.size(), limit);
  EXPECT_LT(previous.size(), limit + 100);
  EXPECT_NE(current.find("line number 199 "), std::string::npos);
}

TEST_F(LoggerTest, UnopenableFileFallsBackToStandardError) {
  ASSERT_TRUE(Engine::FileUtil::WriteAllText(temp_ / "blocker", "a file, not a folder"));
  // Capturing begins before Start, because the complaint about the file is written during that
  // call.
  StderrCapture err;

  EXPECT_FALSE(Logger::Start(temp_ / "blocker/kestrune.log"));
  Logger::Log("[Client] Init Start");

  const std::string errText = err.Text();
  EXPECT_NE(errText.find("[Logger] Can not open the log file"), std::string::npos);
  EXPECT_NE(errText.find("info: [Client] Init Start"), std::string::npos);
}

// Restores an environment variable when the test ends.
class EnvVar {
 public:
  // Only the pointer to the name is kept, so the name has to outlive the guard, as a literal does.
  // The value is copied, because later changes to the environment may invalidate what getenv
  // returned.
  explicit EnvVar(const char* name) : name_(name) {
    if (const char* value = std::getenv(name)) saved_ = value;
  }
  ~EnvVar() {
    if (saved_) ::setenv(name_, saved_->c_str(), 1);
    else ::unsetenv(name_);
  }
  // Null removes the variable, while "" sets it to an empty value. The cases below need both.
  void Set(const char* value) {
    if (value) ::setenv(name_, value, 1);
    else ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> saved_;
};

// XDG_STATE_HOME wins when it has a value. Unset or empty, it gives way to .local/state under
// HOME.
TEST(LoggerFileTest, DefaultFileIsInTheStateFolder) {
  struct Case {
    const char* xdgState;
    const char* home;
    const char* expected;
  };
  const Case cases[] = {
      {"/tmp/state", "/home/player", "/tmp/state/kestrune/kestrune.log"},
      {"", "/home/player", "/home/player/.local/state/kestrune/kestrune.log"},
      {nullptr, "/home/player", "/home/player/.local/state/kestrune/kestrune.log"},
  };
  // Both guards are made before the loop, so the original values come back when the test ends.
  EnvVar xdg("XDG_STATE_HOME");
  EnvVar home("HOME");
  for (const Case& c : cases) {
    xdg.Set(c.xdgState);
    home.Set(c.home);
    EXPECT_EQ(Logger::DefaultFile(), fs::path(c.expected)) << (c.xdgState ? c.xdgState : "(unset)");
  }
}

}  // namespace
}  // namespace Kestrune::Framework
