// Tasks: a checker kind registered by name raises progress from events; shown progress, the one-time
// reward per completed goal, a goal of 0, missing checker kinds and the saved state.
#include <string>
#include <vector>

#include "EconomyTestKit.h"
#include "client/ModEvent.h"
#include "client/ModTask.h"
#include "engine/core/Log.h"

namespace Kestrune::GameClient::Testing {
namespace {

// One step of progress per banner refresh.
class BannerChecker : public TaskChecker {
 public:
  std::vector<EventEnum> EventEnums() const override { return {EventEnum::BannerAdRefresh}; }
  // The step size and the new progress are set before the base handler runs, so it finds them in
  // place. The last progress is worked back from the step: at 4 with a step of 1 it shows as 3.
  void OnEvent(EventEnum eventType, const EventArgs& args) override {
    SetLastDeltaProgress(1);
    SetTaskProgress(TaskProgress() + 1);
    TaskChecker::OnEvent(eventType, args);
  }
};

// The static makes registration happen once per process, however many tests call this; a second
// registration of the same name is refused.
void RegisterBannerChecker() {
  static const bool registered = TaskChecker::Register("Banner", [] { return std::make_unique<BannerChecker>(); });
  (void)registered;
}

// With a goal of 5, each full 5 steps of progress count as one completed goal. Rewards holds one
// pair, so a claim lists one reward.
TaskData Row(int32_t id, const char* checker, int32_t goal) {
  TaskData row;
  row.Id = id;
  row.Checker = checker;
  row.Goal = goal;
  row.Type = int32_t(TaskType::Loop);
  row.Rewards = {1001, 10};
  row.IconIds = {1, 2, 3};
  return row;
}

class TaskTest : public EconomyTest {
 protected:
  // The checker kind has to be known before Reload makes the tasks, and the save has to be on disk
  // before the client starts. The saved text is the JSON object kept under ModTask, keyed by task
  // id.
  Client& StartWithTasks(const std::vector<TaskData>& rows, const char* saved = "{}") {
    RegisterBannerChecker();
    WriteFile(MainFile(), Encrypted(std::string(R"({"ModTask":)") + saved + "}"));
    Client& c = StartClient();
    for (const TaskData& row : rows) c.Task->TaskDatas[TaskEnum(row.Id)] = row;
    Reload();
    return c;
  }
};

TEST_F(TaskTest, ShownProgressStopsAtTheGoalAndEachCompletedGoalIsRewardedOnce) {
  struct Case {
    int32_t progress;
    const char* shown;
    float value;
    bool canGet;
    int32_t rewardCount;  // after claiming
  };
  // Progress 12 is shown as 5/5 but holds two completed goals, as 12 / 5 = 2. One claim settles
  // both: it hands out one reward list and sets the count to 2.
  const Case cases[] = {{3, "3/5", 0.6f, false, 0}, {5, "5/5", 1.0f, true, 1}, {7, "5/5", 1.0f, true, 1},
                        {12, "5/5", 1.0f, true, 2}};
  Client& c = StartWithTasks({Row(1001, "Banner", 5)});
  TaskInfo& task = *c.Task->GetTask(TaskEnum::Level);
  for (const Case& test : cases) {
    SCOPED_TRACE(test.progress);
    // Each case starts unrewarded; the count of 1 left by progress 5 would otherwise leave nothing
    // to claim at 7.
    task.SetRewardCount(0);
    task.SetProgress(test.progress);
    EXPECT_EQ(task.ProgressStr(), test.shown);
    EXPECT_FLOAT_EQ(task.ProgressValue(), test.value);
    EXPECT_EQ(task.CanGetReward(), test.canGet);
    EXPECT_EQ(c.Task->CanGetReward(), test.canGet);

    std::vector<bool> claims;
    size_t rewards = 0;
    auto claim = [&](bool ok, const RewardList& list) {
      claims.push_back(ok);
      rewards += list.size();
    };
    task.GetReward(claim);
    task.GetReward(claim);  // the same goals again
    EXPECT_EQ(claims, (std::vector<bool>{test.canGet, false}));
    EXPECT_EQ(rewards, test.canGet ? 1u : 0u);
    EXPECT_EQ(task.RewardCount(), test.rewardCount);
    EXPECT_FALSE(c.Task->CanGetReward());
  }
  // Reaching the next goal makes the next claim.
  task.SetProgress(15);
  // The last case left two goals rewarded and 15 / 5 makes three, so one is open again.
  EXPECT_TRUE(task.CanGetReward());
  bool claimed = false;
  task.GetReward([&claimed](bool ok, const RewardList&) { claimed = ok; });
  EXPECT_TRUE(claimed);
  EXPECT_EQ(task.RewardCount(), 3);
}

TEST_F(TaskTest, AGoalOfZeroHasNothingToClaimAndNeverDividesByIt) {
  Client& c = StartWithTasks({Row(1001, "Banner", 0)});
  TaskInfo& task = *c.Task->GetTask(TaskEnum::Level);
  task.SetProgress(4);
  EXPECT_EQ(task.ProgressValue(), 0.0f);
  EXPECT_EQ(task.LastProgressValue(), 0.0f);
  EXPECT_EQ(task.ProgressStr(), "0/0");
  EXPECT_FALSE(task.CanGetReward());
  // The optional tells a callback that said no from one that never came.
  std::optional<bool> claimed;
  task.GetReward([&claimed](bool ok, const RewardList&) { claimed = ok; });
  EXPECT_EQ(claimed, false);
}

TEST_F(TaskTest, EventsRaiseProgressWhichIsSavedAndReadBack) {
  Client& c = StartWithTasks({Row(1001, "Banner", 5), Row(1002, "Banner", 2)},
                             R"({"1001":{"Progress":2,"RewardCount":1},"1002":7})");
  TaskInfo& level = *c.Task->GetTask(TaskEnum::Level);
  EXPECT_EQ(level.Progress(), 2);
  EXPECT_EQ(level.RewardCount(), 1);
  EXPECT_EQ(c.Task->GetTask(TaskEnum::Star)->Progress(), 0) << "a member that is not an object reads as nothing";

  c.Event->SendEvent(EventEnum::BannerAdRefresh);
  c.Event->SendEvent(EventEnum::BannerAdRefresh);
  EXPECT_EQ(level.Progress(), 4);
  EXPECT_EQ(level.LastDeltaProgress(), 1);
  EXPECT_EQ(level.LastProgressStr(), "3/5");
  Seconds(1.6f);
  EXPECT_EQ(Saved()->Get("ModTask.1001")->ToString(), R"({"Progress":4,"RewardCount":1})");
  // Both tasks use the same checker kind, so the two events raised this one from 0 to 2 as well.
  // It has reached its goal, but the count stays 0 until a claim.
  EXPECT_EQ(Saved()->Get("ModTask.1002")->ToString(), R"({"Progress":2,"RewardCount":0})");

  // A reload makes new checkers: only they hear the events, once each.
  Reload();
  c.Event->SendEvent(EventEnum::BannerAdRefresh);
  // The task is looked up again, since level was taken before the reload. From 4, a single event
  // heard once gives 5.
  EXPECT_EQ(c.Task->GetTask(TaskEnum::Level)->Progress(), 5);
}

TEST_F(TaskTest, ATaskWhoseCheckerKindDoesNotExistIsLoggedAndLeftOut) {
  RegisterBannerChecker();
  // The message is logged while the tasks are made, so the capture must be open before the start.
  Engine::Log::Capture log;
  Client& c = StartWithTasks({Row(1001, "Nowhere", 5), Row(1002, "Banner", 5)});
  EXPECT_TRUE(log.Contains("TaskChecker Nowhere not found!"));
  EXPECT_EQ(c.Task->GetTask(TaskEnum::Level), nullptr);
  EXPECT_TRUE(c.Task->GetTask(TaskEnum::Star));
  EXPECT_FALSE(TaskChecker::Register("Banner", [] { return std::make_unique<BannerChecker>(); }));
}

TEST_F(TaskTest, WithNoTasksNothingIsClaimableAndNothingSaved) {
  Client& c = StartClient();  // the shipped table is empty
  EXPECT_TRUE(c.Task->TaskInfos.empty());
  EXPECT_FALSE(c.Task->CanGetReward());
  c.OnApplicationPause(true);
  EXPECT_TRUE(Saved()->Get("ModTask")->IsNone());
}

}  // namespace
}  // namespace Kestrune::GameClient::Testing
