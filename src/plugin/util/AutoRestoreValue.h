// A counter that refills by one unit per period up to a maximum (a free daily allowance, a regenerating stock).
// The current value is worked out lazily from stored time stamps, so it needs no timer and survives restarts.
#pragma once

#include <cstdint>
#include <functional>

#include "plugin/json/Json.h"

namespace Kestrune::Plugin::Util {

class AutoRestoreValue {
 public:
  AutoRestoreValue(int maxValue, int restoreTime, bool canOverflow);

  // Called with (old value, new value) after a change.
  std::function<void(int, int)> OnChange;

  int RestoreTime() const { return restoreTime_; }
  int MaxValue() const { return maxValue_; }

  // {"RestoreValue", "RestoreStart", "RestoreEnd"}; missing members read as 0. Brings the value up to date.
  void Init(const Json::JTokenPtr& json);
  Json::JObjectPtr ToJson() const;

  int NowValue();
  bool IsRestoring() const { return value_ < maxValue_; }
  bool IsReachMax() { return NowValue() >= maxValue_; }
  int RestoreNextTime();  // seconds until the next unit; 0 when full
  int RestoreAllTime();   // seconds until full; 0 when full
  int64_t RestoreEndTime() const { return value_ < maxValue_ ? restoreEnd_ : 0; }
  int64_t RestoreStart() const { return restoreStart_; }

  // Adds delta (negative spends); false, changing nothing, when the value would go below zero.
  bool ChangeValue(int delta);
  void SetValue(int value, int64_t restoreStart);
  void SetConfig(int maxValue, int restoreTime);
  void SetMaxValue(int maxValue);
  void SetRestoreTime(int restoreTime);

 private:
  void update();
  template <typename Assign>
  void changeAndNotify(Assign assign);

  int maxValue_;
  int restoreTime_;
  bool canOverflow_;
  int value_;
  int64_t restoreStart_ = 0;
  int64_t restoreEnd_ = 0;
};

}  // namespace Kestrune::Plugin::Util
