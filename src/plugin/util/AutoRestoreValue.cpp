/*
 * Works out a refilling counter from a value and two time stamps. NowValue and the changing
 * methods go through update, which turns whole elapsed periods into units and moves the start
 * stamp on by just those periods. A restoreStart_ of 0 or less means that no refill is under way;
 * the next update below the maximum starts one. The setters share changeAndNotify, which settles
 * the value under the old settings before it applies the new ones.
 */
#include "plugin/util/AutoRestoreValue.h"

#include "plugin/util/DateTimeExt.h"

namespace Kestrune::Plugin::Util {

AutoRestoreValue::AutoRestoreValue(int maxValue, int restoreTime, bool canOverflow)
    : maxValue_(maxValue), restoreTime_(restoreTime), canOverflow_(canOverflow), value_(maxValue) {}

void AutoRestoreValue::Init(const Json::JTokenPtr& json) {
  value_ = json ? json->Get("RestoreValue")->OptInt(0) : 0;
  restoreStart_ = json ? json->Get("RestoreStart")->OptLong(0) : 0;
  restoreEnd_ = json ? json->Get("RestoreEnd")->OptLong(0) : 0;
  // Credits the units that came due since the state was saved; OnChange is not called for them.
  value_ = NowValue();
}

Json::JObjectPtr AutoRestoreValue::ToJson() const {
  auto json = std::make_shared<Json::JObject>();
  json->Set("RestoreValue", value_);
  json->Set("RestoreStart", restoreStart_);
  json->Set("RestoreEnd", restoreEnd_);
  return json;
}

// With maximum 5, period 60, value 2 and start 1000, an update at 1130 finds 2 whole periods: the
// value becomes 4, the start 1120 and the end 1180.
void AutoRestoreValue::update() {
  if (value_ < maxValue_) {
    const int64_t now = DateTimeExt::NowTimeStamp();
    const int64_t period = restoreTime_ > 0 ? restoreTime_ : 0;
    if (now < restoreStart_) {
      // The clock was set back: forgive the wait.
      restoreStart_ = 0;
      value_ = maxValue_;
    } else if (restoreStart_ <= 0) {
      restoreStart_ = now;
      restoreEnd_ = now + period * (maxValue_ - value_);
    } else {
      const int64_t periods = period > 0 ? (now - restoreStart_) / period : 0;
      // Summed in 64 bits, so a very long absence is capped at the maximum before it is narrowed
      // to int.
      const int64_t refilled = value_ + periods;
      // Reaching the maximum exactly ends the refill too, not only passing it.
      if (refilled >= maxValue_) {
        value_ = maxValue_;
        restoreStart_ = 0;
        restoreEnd_ = 0;
      } else {
        value_ = int(refilled);
        restoreStart_ += period * periods;  // the partial period carries over
        restoreEnd_ = restoreStart_ + period * (maxValue_ - value_);
      }
    }
  }
  if (!canOverflow_ && value_ > maxValue_) value_ = maxValue_;
}

int AutoRestoreValue::NowValue() {
  update();
  return value_;
}

int AutoRestoreValue::RestoreNextTime() {
  if (NowValue() >= maxValue_ || restoreTime_ <= 0) return 0;
  const int64_t now = DateTimeExt::NowTimeStamp();
  // With start 1120, period 60 and now 1130, 10 seconds of the period are used and 50 remain.
  return int(restoreTime_ - (now - restoreStart_) % restoreTime_);
}

int AutoRestoreValue::RestoreAllTime() {
  if (NowValue() >= maxValue_) return 0;
  return int(restoreEnd_ - DateTimeExt::NowTimeStamp());
}

bool AutoRestoreValue::ChangeValue(int delta) {
  const int old = NowValue();
  const int64_t changed = int64_t(old) + delta;
  if (changed < 0) return false;
  value_ = int(changed);
  // Leaving the full state starts a new wait from now. A spend during a running refill keeps the
  // old start, so the time already waited still counts.
  if (old >= maxValue_ && value_ < maxValue_) restoreStart_ = DateTimeExt::NowTimeStamp();
  update();
  if (OnChange) OnChange(old, value_);
  return true;
}

template <typename Assign>
void AutoRestoreValue::changeAndNotify(Assign assign) {
  const int old = NowValue();
  assign();
  const int now = NowValue();
  if (old != now && OnChange) OnChange(old, now);
}

void AutoRestoreValue::SetValue(int value, int64_t restoreStart) {
  changeAndNotify([&] {
    value_ = value;
    restoreStart_ = restoreStart;
  });
}

void AutoRestoreValue::SetConfig(int maxValue, int restoreTime) {
  changeAndNotify([&] {
    maxValue_ = maxValue;
    restoreTime_ = restoreTime;
  });
}

void AutoRestoreValue::SetMaxValue(int maxValue) {
  changeAndNotify([&] { maxValue_ = maxValue; });
}

void AutoRestoreValue::SetRestoreTime(int restoreTime) {
  changeAndNotify([&] { restoreTime_ = restoreTime; });
}

}  // namespace Kestrune::Plugin::Util
