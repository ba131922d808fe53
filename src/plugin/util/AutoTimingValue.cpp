/*
 * Keeps a countdown as two time stamps and derives the remaining seconds from the clock at each
 * query. ChangeValue moves the end of a running countdown, or sets both stamps afresh once nothing
 * remains.
 */
#include "plugin/util/AutoTimingValue.h"

#include "plugin/util/DateTimeExt.h"

namespace Kestrune::Plugin::Util {

// OnChange is still empty during construction, so this first change notifies nobody.
AutoTimingValue::AutoTimingValue(int64_t initValue) { ChangeValue(initValue); }

int64_t AutoTimingValue::RemainTime() const {
  const int64_t now = DateTimeExt::NowTimeStamp();
  return now < timingEnd_ ? timingEnd_ - now : 0;
}

bool AutoTimingValue::ChangeValue(int64_t delta) {
  const int64_t old = RemainTime();
  if (old < 1) {
    timingStart_ = DateTimeExt::NowTimeStamp();
    timingEnd_ = timingStart_ + delta;
  } else {
    timingEnd_ += delta;
  }
  if (OnChange) OnChange(old, RemainTime());
  return true;
}

void AutoTimingValue::Init(const Json::JTokenPtr& json) {
  timingStart_ = json ? json->Get("TimingStart")->OptLong(0) : 0;
  timingEnd_ = json ? json->Get("TimingEnd")->OptLong(0) : 0;
}

Json::JObjectPtr AutoTimingValue::ToJson() const {
  auto json = std::make_shared<Json::JObject>();
  json->Set("TimingStart", timingStart_);
  json->Set("TimingEnd", timingEnd_);
  return json;
}

}  // namespace Kestrune::Plugin::Util
