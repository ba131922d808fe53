// One task with its goal and rewards: table TaskData.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/TableReader.h"

namespace Kestrune::GameClient {

struct TaskData {
  int32_t Id = 0;  // the TaskEnum value
  std::string Name;
  std::string Desc;
  std::string Checker;  // name stem of the progress checker
  int32_t Goal = 0;
  std::string Param;
  int32_t Type = 0;  // TaskType
  std::vector<int32_t> Rewards;  // pairs: item id, amount, ...
  std::vector<int32_t> IconIds;  // task icon, closed box, opened box
  bool IsShow = false;
};

inline void Describe(Framework::TableColumns<TaskData>& table) {
  table.Name("TaskData");
  table.Column("Id", &TaskData::Id);
  table.Column("Name", &TaskData::Name);
  table.Column("Desc", &TaskData::Desc);
  table.Column("Checker", &TaskData::Checker);
  table.Column("Goal", &TaskData::Goal);
  table.Column("Param", &TaskData::Param);
  table.Column("Type", &TaskData::Type);
  table.Column("Rewards", &TaskData::Rewards);
  table.Column("IconIds", &TaskData::IconIds);
  table.Column("IsShow", &TaskData::IsShow);
}

}  // namespace Kestrune::GameClient
