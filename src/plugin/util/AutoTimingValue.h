// A countdown that can be extended (a time-limited benefit). Remaining time is worked out from stored stamps.
#pragma once

#include <cstdint>
#include <functional>

#include "plugin/json/Json.h"

namespace Kestrune::Plugin::Util {

class AutoTimingValue {
 public:
  // Starts now and ends initValue seconds from now.
  explicit AutoTimingValue(int64_t initValue = 0);

  // Called with (old remaining seconds, new remaining seconds) after ChangeValue.
  std::function<void(int64_t, int64_t)> OnChange;

  int64_t RemainTime() const;
  bool IsRemain() const { return RemainTime() > 0; }
  int64_t TimingStart() const { return timingStart_; }
  int64_t TimingEnd() const { return timingEnd_; }

  // Extends a running countdown by delta (shortens it when negative); an expired one restarts now.
  bool ChangeValue(int64_t delta);

  // {"TimingStart", "TimingEnd"}; missing members read as 0.
  void Init(const Json::JTokenPtr& json);
  Json::JObjectPtr ToJson() const;

 private:
  int64_t timingStart_ = 0;
  int64_t timingEnd_ = 0;
};

}  // namespace Kestrune::Plugin::Util
