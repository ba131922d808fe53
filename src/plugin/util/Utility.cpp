/*
 * Converts between wall-clock dates and whole-second stamps, rounds and formats numbers and
 * durations, and passes texts through a replaceable localiser. Second stamps go both ways through
 * EpochInLocalTime, so converting and converting back cancels the same offset, while day stamps
 * count calendar days. Number texts are rounded half to even before they are printed. The
 * localiser is the only state kept between calls, and it is read and replaced without a lock.
 */
#include "plugin/util/Utility.h"

#include <array>
#include <charconv>
#include <cfenv>
#include <cmath>
#include <cstdlib>

namespace Kestrune::Plugin::Util::Utility {

using namespace std::chrono;

// ---- [Time stamps] ----

DateTime EpochInLocalTime() {
  // The offset is asked for at the epoch instant, not for now: 28800 gives 1970-01-01 08:00.
  const int64_t offset = LocalOffsetSeconds(sys_seconds{});
  return DateTime::From(1970, 1, 1).AddSeconds(offset);
}

int64_t Stamp_TimeToStamp(const DateTime& dateTime) {
  // duration_cast truncates toward zero, as the stamps require.
  return duration_cast<seconds>(dateTime.value - EpochInLocalTime().value).count();
}

int32_t Stamp_TimeToDayStamp(const DateTime& dateTime) {
  // Counts from wall-clock midnight, not from EpochInLocalTime, so the number changes at local
  // midnight: 1970-01-02 23:59 gives 1.
  return int32_t(duration_cast<days>(dateTime.value - DateTime::From(1970, 1, 1).value).count());
}

DateTime Stamp_StampToTime(int64_t stamp) { return EpochInLocalTime().AddSeconds(stamp); }

int64_t Stamp_NowDateTime() { return Stamp_TimeToStamp(DateTime::Now()); }
int32_t Stamp_NowDateDay() { return Stamp_TimeToDayStamp(DateTime::Now()); }
int64_t Stamp_Today_00_00_00() { return Stamp_Date_00_00_00(DateTime::Now()); }
int64_t Stamp_Today_23_59_59() { return Stamp_Date_23_59_59(DateTime::Now()); }
int64_t Stamp_Date_00_00_00(const DateTime& date) { return Stamp_TimeToStamp(date.Date()); }
int64_t Stamp_Date_23_59_59(const DateTime& date) {
  return Stamp_TimeToStamp(date.Date().AddSeconds(ONE_DAY_SECONDS - 1));
}

// ---- [Number texts] ----

double RoundHalfEven(double value) {
  // nearbyint follows the current rounding mode; the game always runs in the default, to-nearest-even.
  return std::nearbyint(value);
}

double RoundHalfEven(double value, int decimals) {
  if (decimals <= 0) return RoundHalfEven(value);
  const double scale = std::pow(10.0, decimals);
  const double scaled = value * scale;
  // A product too large for a double would come back as infinity, so the value is returned
  // unrounded.
  if (!std::isfinite(scaled)) return value;
  return RoundHalfEven(scaled) / scale;
}

namespace {

std::string shortestFixed(double value) {
  std::array<char, 400> buf{};
  if (value == 0) value = 0;  // no "-0"
  auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::fixed);
  return ec == std::errc() ? std::string(buf.data(), end) : std::string("0");
}

struct BigUnit {
  double size;
  const char* letters;
};

// Must stay sorted from largest to smallest, because Kit_FormatBigNum takes the first unit that
// fits.
constexpr std::array<BigUnit, 9> kUnits{{{1e27, "AE"},
                                         {1e24, "AD"},
                                         {1e21, "AC"},
                                         {1e18, "AB"},
                                         {1e15, "AA"},
                                         {1e12, "T"},
                                         {1e9, "B"},
                                         {1e6, "M"},
                                         {1e3, "K"}}};

// Two digits at least, the sign in front: -5 -> "-05".
std::string twoDigits(int64_t n) {
  std::string digits = std::to_string(n < 0 ? -n : n);
  if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
  return n < 0 ? "-" + digits : digits;
}

}  // namespace

std::string Kit_FormatBigNum(double num, int fixNum) {
  for (const BigUnit& unit : kUnits) {
    // The unit is chosen before rounding: 999.5 stays without a letter.
    if (num >= unit.size) return shortestFixed(RoundHalfEven(num / unit.size, fixNum)) + unit.letters;
  }
  // Reached below 1000 and by negative numbers of any size: -5000 stays "-5000".
  return shortestFixed(RoundHalfEven(num));
}

std::string Kit_NumToTime(float time) {
  if (time == 0) return "00:00";
  // The limit keeps the conversion to int64_t below within range.
  if (!std::isfinite(time) || std::fabs(time) > 1e15f) return "00:00";
  const int64_t t = int64_t(std::trunc(double(time)));
  if (t < 3600) return twoDigits(t / 60) + ":" + twoDigits(t % 60);
  // Hours do not roll over into days: 90061 gives "25:01:01".
  return twoDigits(t / 3600) + ":" + twoDigits(t % 3600 / 60) + ":" + twoDigits(t % 60);
}

// ---- [Localisation shortcut] ----

namespace {
std::function<std::string(std::string_view)>& localizer() {
  // Built on first use, so a call during static initialisation finds it ready.
  static std::function<std::string(std::string_view)> fn;
  return fn;
}
}  // namespace

void SetLocalizer(std::function<std::string(std::string_view)> fn) { localizer() = std::move(fn); }

std::string Kit_Local(std::string_view text) {
  if (const auto& fn = localizer()) return fn(text);
  return std::string(text);
}

}  // namespace Kestrune::Plugin::Util::Utility
