// Tasks: goals with rewards. Each task names a checker kind that listens to client events and raises the
// task's progress; ModTask makes one TaskInfo with its checker per task row, restores the saved progress
// and saves progress and the rewards taken. Checker kinds register under their name stem:
//   static const bool registered = TaskChecker::Register("Level", [] { return std::make_unique<LevelChecker>(); });
// This game registers none and ships no task rows.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client/ClientUi.h"
#include "client/IModBase.h"
#include "client/ModBag.h"
#include "client/ModEvent.h"
#include "client/data/TaskData.h"

namespace Kestrune::Engine {
struct Sprite;
}

namespace Kestrune::GameClient {

enum class TaskEnum : int32_t { Level = 1001, Star = 1002 };
// A category for the presenting UI; no rule depends on it.
enum class TaskType : int32_t { Loop = 1000, Normal = 2000 };

class TaskChecker {
 public:
  using Factory = std::function<std::unique_ptr<TaskChecker>()>;

  TaskChecker() = default;
  TaskChecker(const TaskChecker&) = delete;
  TaskChecker& operator=(const TaskChecker&) = delete;
  virtual ~TaskChecker();

  std::optional<TaskData> Data;  // not set by CreateChecker
  bool canOverflow = false;
  std::string Param;
  int32_t progress = 0;
  int32_t goal = 0;
  int32_t lastDeltaProgress = 0;
  int32_t RewardCount = 0;  // completed goals already rewarded
  std::vector<int32_t> rewardData;

  virtual int32_t TaskProgress() const { return progress; }
  // Capped at the goal unless overflow is allowed.
  virtual void SetTaskProgress(int32_t value);
  virtual int32_t TaskGoal() const { return goal; }
  virtual void SetTaskGoal(int32_t value) { goal = value; }
  virtual int32_t NeedProgress() const { return goal - progress; }
  // "<progress capped at the goal>/<goal>".
  virtual std::string ProgressStr() const;
  // The capped progress as a fraction of the goal; 0 for a goal of 0 or less.
  virtual float ProgressValue() const;
  int32_t LastDeltaProgress() const { return lastDeltaProgress; }
  void SetLastDeltaProgress(int32_t value);
  virtual int32_t LastTaskProgress() const { return progress - lastDeltaProgress; }
  virtual std::string LastProgressStr() const;
  virtual float LastProgressValue() const;
  // One reward per pair of the reward data; none (logged) when it is not paired.
  virtual const RewardList& Rewards();
  virtual void SetTaskParam(const std::string& paramStr) { Param = paramStr; }
  // Base: asks ModTask to save.
  virtual void OnEvent(EventEnum eventType, const EventArgs& args);
  // Subscribes OnEvent to every event of EventEnums; OnDisable removes those subscriptions.
  virtual void OnEnable();
  virtual void OnDisable();
  virtual std::vector<EventEnum> EventEnums() const { return {}; }
  // The window where the task is played.
  virtual WindowEnum ShowWindow() const { return WindowEnum::Main; }

  // Completed goals (progress ÷ goal); 0 for a goal of 0 or less.
  int32_t CompletedGoals() const;

  // False (logged) for a name already taken.
  static bool Register(const std::string& checkerName, Factory factory);
  // Null, with the warning "TaskChecker <name> not found!", for a name no kind registered.
  static std::unique_ptr<TaskChecker> CreateChecker(const std::string& checkerName, const std::string& paramStr,
                                                    int32_t goal, const std::vector<int32_t>& rewardData,
                                                    bool canOverflow);

 private:
  static std::map<std::string, Factory>& checkerMap();
  static std::string progressText(int32_t shown, int32_t goal);
  float fraction(int32_t value) const;
  void unsubscribe();

  std::optional<RewardList> rewards;
  std::vector<std::pair<EventEnum, EventHandle>> subscriptions;
};

class TaskInfo {
 public:
  explicit TaskInfo(TaskData data);
  // The row from ModTask; an empty row (logged) when there is none.
  explicit TaskInfo(TaskEnum id);
  virtual ~TaskInfo() = default;

  const TaskData Data;
  // Null when the checker kind does not exist.
  std::unique_ptr<TaskChecker> Checker;

  TaskEnum GetTaskEnum() const { return TaskEnum(Data.Id); }
  TaskType GetTaskType() const { return TaskType(Data.Type); }
  std::shared_ptr<const Engine::Sprite> Icon() const { return icon(0); }
  std::shared_ptr<const Engine::Sprite> IconClose() const { return icon(1); }
  std::shared_ptr<const Engine::Sprite> IconOpen() const { return icon(2); }

  int32_t Progress() const { return Checker ? Checker->TaskProgress() : 0; }
  void SetProgress(int32_t value) {
    if (Checker) Checker->SetTaskProgress(value);
  }
  int32_t LastProgress() const { return Checker ? Checker->LastTaskProgress() : 0; }
  int32_t LastDeltaProgress() const { return Checker ? Checker->LastDeltaProgress() : 0; }
  void SetLastDeltaProgress(int32_t value) {
    if (Checker) Checker->SetLastDeltaProgress(value);
  }
  int32_t NeedProgress() const { return Checker ? Checker->NeedProgress() : 0; }
  int32_t Goal() const { return Checker ? Checker->TaskGoal() : 0; }
  std::string ProgressStr() const { return Checker ? Checker->ProgressStr() : std::string(); }
  virtual float ProgressValue() const { return Checker ? Checker->ProgressValue() : 0.0f; }
  std::string LastProgressStr() const { return Checker ? Checker->LastProgressStr() : std::string(); }
  virtual float LastProgressValue() const { return Checker ? Checker->LastProgressValue() : 0.0f; }
  int32_t RewardCount() const { return Checker ? Checker->RewardCount : 0; }
  void SetRewardCount(int32_t value) {
    if (Checker) Checker->RewardCount = value;
  }

  // A completed goal has not been rewarded yet.
  bool CanGetReward() const;
  bool HasReward() const { return RewardCount() > 0; }

  // Task checkers always allow overflow.
  virtual void CreateChecker();
  void EnableCheck();
  void DisableCheck();
  // onDone(true, rewards) once per completed goal; the caller puts the rewards into the inventory.
  void GetReward(std::function<void(bool, const RewardList&)> onDone);

 private:
  std::shared_ptr<const Engine::Sprite> icon(size_t which) const;
};

class ModTask : public IModBase {
 public:
  std::map<TaskEnum, TaskData> TaskDatas;
  std::map<TaskEnum, std::unique_ptr<TaskInfo>> TaskInfos;

  TaskInfo* GetTask(TaskEnum id) const;
  TaskInfo* operator[](TaskEnum id) const { return GetTask(id); }
  const TaskData* GetTaskData(TaskEnum id) const;
  // Some task has a reward to take.
  bool CanGetReward() const;

  void InitData(Done onDone) override;
  void InitInfo(const JObjectPtr& info, Done onDone) override;
  void ResetInfo() override;
  JObjectPtr ToJson() override;
};

}  // namespace Kestrune::GameClient
