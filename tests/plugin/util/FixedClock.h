// Test fixture: the device sits at UTC+08:00 and the clock stands still where the test puts it.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "plugin/util/DateTime.h"

namespace Kestrune::Plugin::Util::Testing {

class FixedClockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* tz = std::getenv("TZ")) savedTz_ = tz;
    // POSIX zones count west-positive: "UTC-8" is eight hours east of Greenwich, all year.
    setenv("TZ", "UTC-8", 1);
    tzset();
  }
  void TearDown() override {
    DateTime::OverrideNow(std::nullopt);
    if (savedTz_) setenv("TZ", savedTz_->c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }
  static void SetNow(const DateTime& now) { DateTime::OverrideNow(now); }

 private:
  std::optional<std::string> savedTz_;
};

}  // namespace Kestrune::Plugin::Util::Testing
