// A game killed in the middle of saving must start again from a whole document that holds what it saved.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "ClientTestKit.h"

namespace Kestrune::GameClient::Testing {
namespace {

// A document of a realistic size around the counter.
std::string Document(int64_t counter) {
  auto doc = JObject::Parse(R"({"ModLevel":{},"ModGame":{"UnlockLevelIndex":1}})");
  for (int level = 1001; level <= 1055; ++level) doc->Get("ModLevel")->Set(std::to_string(level), level % 3 == 0);
  auto crash = std::make_shared<JObject>();
  crash->Set("Counter", counter);
  doc->Set("Crash", crash);
  return doc->ToString();
}

[[noreturn]] void SaveForever(ModArchive& archive, int64_t from, int ackFd) {
  for (int64_t counter = from + 1;; ++counter) {
    archive.SaveArchive(Document(counter), false);
    // Only once the write has returned does the counter count as saved.
    if (::write(ackFd, &counter, sizeof counter) != sizeof counter) ::_exit(3);
  }
}

TEST_F(ClientTest, KillingTheGameWhileItSavesNeverLosesWhatWasSaved) {
  Client& c = NewClient();
  c.PreLoad();
  std::mt19937 random(20240310);
  std::uniform_int_distribution<int> killAfterMicroseconds(0, 12000);

  int64_t loaded = 0;
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE(round);
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeFds[0]);
      SaveForever(*c.Archive, loaded, pipeFds[1]);
    }
    ::close(pipeFds[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(killAfterMicroseconds(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status));

    int64_t acknowledged = loaded;
    int64_t counter = 0;
    ssize_t got = 0;
    while ((got = ::read(pipeFds[0], &counter, sizeof counter)) == sizeof counter) acknowledged = counter;
    ::close(pipeFds[0]);

    c.LoadAllInfo();
    const int64_t now = c.AllModInfo->Get("Crash.Counter")->OptLong(0);  // 0: nothing saved yet
    // Everything acknowledged is there; at most the one write under way when it died went through too.
    ASSERT_GE(now, acknowledged);
    ASSERT_LE(now, acknowledged + 1);
    if (now > 0) {
      ASSERT_EQ(c.AllModInfo->Get("ModLevel")->Count(), 55);
    }
    loaded = now;
  }
  EXPECT_GT(loaded, 0);
}

}  // namespace
}  // namespace Kestrune::GameClient::Testing
