// ModTask, TaskInfo and the checker base.
//   [Checker]  progress rules, rewards, event subscriptions, the registry of checker kinds
//   [Task]     TaskInfo: the checker's values, icons, rewards
//   [Module]   table, saved state

#include "client/ModTask.h"

#include <algorithm>

#include "client/Client.h"
#include "client/ModIcon.h"
#include "framework/Logger.h"
#include "framework/TableReader.h"

namespace Kestrune::GameClient {

// ---- [Checker] ----

TaskChecker::~TaskChecker() { unsubscribe(); }

// With overflow allowed the surplus is kept, and CompletedGoals needs it to count repeated goals.
// For a goal of 10, a value of 25 is stored as 25 with overflow and as 10 without.
void TaskChecker::SetTaskProgress(int32_t value) {
  progress = value;
  if (!canOverflow && progress > goal) progress = goal;
}

// Only the left number is capped, so a progress of 25 towards a goal of 10 reads "10/10".
std::string TaskChecker::progressText(int32_t shown, int32_t goal) {
  return std::to_string(std::min(shown, goal)) + "/" + std::to_string(goal);
}

float TaskChecker::fraction(int32_t value) const {
  // A goal of 0 has nothing to measure against: nothing is done and nothing can be claimed.
  if (goal <= 0) return 0.0f;
  // The cap keeps an overflowing progress at 1: with a goal of 10, 4 gives 0.4 and 25 gives 1.0.
  return float(std::min(value, goal)) / float(goal);
}

std::string TaskChecker::ProgressStr() const { return progressText(progress, goal); }

float TaskChecker::ProgressValue() const { return fraction(progress); }

void TaskChecker::SetLastDeltaProgress(int32_t value) {
  lastDeltaProgress = value;
  // The sum is widened to 64 bits so that a large value cannot wrap past the comparison. With a
  // goal of 10 and a progress of 8, a value of 5 is stored as 2.
  if (!canOverflow && int64_t(progress) + value > goal) lastDeltaProgress = goal - progress;
}

std::string TaskChecker::LastProgressStr() const { return progressText(LastTaskProgress(), goal); }

float TaskChecker::LastProgressValue() const { return fraction(LastTaskProgress()); }

const RewardList& TaskChecker::Rewards() {
  // The list is built on the first call and kept, so a later change to rewardData has no effect.
  // Bad data leaves an empty list that is kept as well, and the error is logged once per checker.
  if (!rewards) {
    rewards.emplace();
    if (rewardData.empty() || rewardData.size() % 2 != 0) {
      Client::LogError("Reward Item is Error");
    } else {
      // The data alternates item id and amount: {5, 100, 7, 1} becomes two rewards, 100 of item 5
      // and 1 of item 7.
      for (size_t i = 0; i + 1 < rewardData.size(); i += 2)
        rewards->push_back(std::make_shared<RewardItemInfo>(ItemEnum(rewardData[i]), rewardData[i + 1]));
    }
  }
  return *rewards;
}

void TaskChecker::OnEvent(EventEnum /*eventType*/, const EventArgs& /*args*/) {
  // Progress is left alone here. A checker kind overrides this to raise it and can then call the
  // base to have it saved.
  if (Client* client = Client::Inst(); client && client->Task) client->Task->SaveInfo(true);
}

// Existing subscriptions are not checked for, so a second call without OnDisable in between would
// subscribe everything again.
void TaskChecker::OnEnable() {
  Client* client = Client::Inst();
  if (!client || !client->Event) return;
  for (EventEnum type : EventEnums()) {
    // The handler holds a raw this, so its handle must be kept and removed before the checker goes
    // away. Because OnEvent is virtual, the call reaches the override of the checker kind.
    const EventHandle handle =
        client->Event->AddEvent(type, [this](EventEnum eventType, const EventArgs& args) { OnEvent(eventType, args); });
    subscriptions.emplace_back(type, handle);
  }
}

void TaskChecker::OnDisable() { unsubscribe(); }

// The destructor uses this instead of OnDisable, since a virtual call made there would no longer
// reach a derived class. Clearing the list makes a repeated call do nothing.
void TaskChecker::unsubscribe() {
  Client* client = Client::Inst();
  if (client && client->Event)
    for (const auto& [type, handle] : subscriptions) client->Event->RemoveEvent(type, handle);
  subscriptions.clear();
}

// Whole goals only: a progress of 25 with a goal of 10 counts as 2.
int32_t TaskChecker::CompletedGoals() const { return goal > 0 ? progress / goal : 0; }

std::map<std::string, TaskChecker::Factory>& TaskChecker::checkerMap() {
  // A function-local static is built on first use, so kinds can register from static initialisers
  // in other source files, whose order is not fixed.
  static std::map<std::string, Factory> map;
  return map;
}

bool TaskChecker::Register(const std::string& checkerName, Factory factory) {
  // emplace does not replace an entry, so the first factory registered under a name stays.
  if (!checkerMap().emplace(checkerName, std::move(factory)).second) {
    Client::LogError("TaskChecker " + checkerName + " is already registered");
    return false;
  }
  return true;
}

std::unique_ptr<TaskChecker> TaskChecker::CreateChecker(const std::string& checkerName, const std::string& paramStr,
                                                        int32_t goal, const std::vector<int32_t>& rewardData,
                                                        bool canOverflow) {
  std::unique_ptr<TaskChecker> checker;
  if (const auto found = checkerMap().find(checkerName); found != checkerMap().end() && found->second)
    checker = found->second();
  if (!checker) {
    Framework::Logger::LogWarning("TaskChecker " + checkerName + " not found!");
    return nullptr;
  }
  // The fields are filled before SetTaskParam so that an override reading the parameter already
  // sees the goal and the rewards.
  checker->goal = goal;
  checker->rewardData = rewardData;
  checker->canOverflow = canOverflow;
  checker->SetTaskParam(paramStr);
  return checker;
}

// ---- [Task] ----

namespace {

// Returns a copy, and an empty row on failure, because the const Data of TaskInfo must be
// initialised with something. ModTask::InitData has to have run for a row to be found.
TaskData rowOf(TaskEnum id) {
  const Client* client = Client::Inst();
  if (const TaskData* row = client && client->Task ? client->Task->GetTaskData(id) : nullptr) return *row;
  Client::LogError("Task Data is not Exist! TaskEnum: " + std::to_string(int32_t(id)));
  return {};
}

}  // namespace

TaskInfo::TaskInfo(TaskData data) : Data(std::move(data)) {}

TaskInfo::TaskInfo(TaskEnum id) : Data(rowOf(id)) {}

std::shared_ptr<const Engine::Sprite> TaskInfo::icon(size_t which) const {
  const Client* client = Client::Inst();
  if (which >= Data.IconIds.size() || !client || !client->Icon) return nullptr;
  return client->Icon->GetIcon(Data.IconIds[which]);
}

// With a goal of 10 and a progress of 25, two goals are complete, so this holds while RewardCount
// is 0 or 1.
bool TaskInfo::CanGetReward() const { return Checker && Checker->CompletedGoals() > Checker->RewardCount; }

void TaskInfo::CreateChecker() {
  Checker = TaskChecker::CreateChecker(Data.Checker, Data.Param, Data.Goal, Data.Rewards, true);
}

void TaskInfo::EnableCheck() {
  if (Checker) Checker->OnEnable();
}

void TaskInfo::DisableCheck() {
  if (Checker) Checker->OnDisable();
}

void TaskInfo::GetReward(std::function<void(bool, const RewardList&)> onDone) {
  // Once per completed goal: progress is never reset, so the claim is what marks a goal as rewarded.
  if (!CanGetReward()) {
    if (onDone) onDone(false, {});
    return;
  }
  // The count goes up before onDone runs, so a callback that calls GetReward again is answered
  // with false.
  Checker->RewardCount = Checker->CompletedGoals();
  if (onDone) onDone(true, Checker->Rewards());
  if (Client* client = Client::Inst(); client && client->Task) client->Task->SaveInfo(true);
}

// ---- [Module] ----

TaskInfo* ModTask::GetTask(TaskEnum id) const {
  const auto found = TaskInfos.find(id);
  return found == TaskInfos.end() ? nullptr : found->second.get();
}

const TaskData* ModTask::GetTaskData(TaskEnum id) const {
  const auto found = TaskDatas.find(id);
  return found == TaskDatas.end() ? nullptr : &found->second;
}

bool ModTask::CanGetReward() const {
  // The pointers need no null check: InitInfo stores only tasks it has created.
  return std::any_of(TaskInfos.begin(), TaskInfos.end(), [](const auto& task) { return task.second->CanGetReward(); });
}

void ModTask::InitData(Done onDone) {
  // If an id occurs twice, the first row is kept.
  for (TaskData& row : Framework::TableReader::ReadAll<TaskData>()) TaskDatas.emplace(TaskEnum(row.Id), std::move(row));
  IModBase::InitData(std::move(onDone));
}

void ModTask::InitInfo(const JObjectPtr& info, Done onDone) {
  const JObjectPtr own = OwnInfo(info);
  for (const auto& [id, row] : TaskDatas) {
    auto task = std::make_unique<TaskInfo>(row);
    task->CreateChecker();
    // A row whose checker kind is not registered gets no entry, so ToJson writes nothing for it.
    if (!task->Checker) continue;
    task->EnableCheck();
    const Plugin::Json::JTokenPtr member = (*own)[std::to_string(int32_t(id))];
    if (member->IsValid()) {
      const JObjectPtr saved = member->OptObject();
      // The checker allows overflow, so a saved 25 for a goal of 10 is restored in full and still
      // matches a RewardCount of 2.
      task->SetProgress((*saved)["Progress"]->OptInt(0));
      task->SetRewardCount((*saved)["RewardCount"]->OptInt(0));
    }
    TaskInfos[id] = std::move(task);
  }
  IModBase::InitInfo(info, std::move(onDone));
}

void ModTask::ResetInfo() {
  // Destroying the tasks also ends their event subscriptions, and pointers obtained from GetTask
  // become invalid. TaskDatas stays, so InitInfo can build the tasks again.
  TaskInfos.clear();
  IModBase::ResetInfo();
}

// The key is the numeric id as text, the same one InitInfo looks up, for example "1001" with its
// Progress and RewardCount.
JObjectPtr ModTask::ToJson() {
  auto json = std::make_shared<JObject>();
  for (const auto& [id, task] : TaskInfos) {
    auto member = std::make_shared<JObject>();
    member->Add("Progress", task->Progress());
    member->Add("RewardCount", task->RewardCount());
    json->Add(std::to_string(int32_t(id)), member);
  }
  return json;
}

}  // namespace Kestrune::GameClient
