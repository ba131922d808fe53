// Time stamps, number and duration texts, the localisation shortcut and list shuffling, shared by every layer
// above the engine. Time stamps are whole seconds on the device's local wall clock (see DateTime).
#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "plugin/util/DateTime.h"

namespace Kestrune::Plugin::Util::Utility {

inline constexpr int64_t ONE_DAY_SECONDS = 86400;

// One more, stopping at the largest value: a saved counter must never wrap round to a negative one.
constexpr int32_t CountUp(int32_t count) { return count == INT32_MAX ? count : count + 1; }

// 1970-01-01 00:00 universal time as the device's wall clock shows it (recomputed on every call).
DateTime EpochInLocalTime();

int64_t Stamp_TimeToStamp(const DateTime& dateTime);
int32_t Stamp_TimeToDayStamp(const DateTime& dateTime);
DateTime Stamp_StampToTime(int64_t stamp);
int64_t Stamp_NowDateTime();
int32_t Stamp_NowDateDay();
int64_t Stamp_Today_00_00_00();
int64_t Stamp_Today_23_59_59();
int64_t Stamp_Date_00_00_00(const DateTime& date);
int64_t Stamp_Date_23_59_59(const DateTime& date);

// 1234 with fixNum 2 -> "1.23K"; below 1000 the plain rounded number.
std::string Kit_FormatBigNum(double num, int fixNum);
// Seconds as "mm:ss", or "hh:mm:ss" from one hour on.
std::string Kit_NumToTime(float time);
inline std::string Kit_NumToTime(int time) { return Kit_NumToTime(float(time)); }
inline std::string Kit_NumToTime(int64_t time) { return Kit_NumToTime(float(time)); }

// The localised form of text once the client's localisation is up; the text unchanged before that.
std::string Kit_Local(std::string_view text);
// The client installs its localisation here when it starts and removes it (empty function) when it ends.
void SetLocalizer(std::function<std::string(std::string_view)> localizer);

// In-place shuffle: for n from the count down to 2, swap position n-1 with a uniformly chosen 0 ... n-1.
template <typename T>
void Shuffle(std::vector<T>& list) {
  for (size_t n = list.size(); n >= 2; --n) {
    const size_t k = size_t(Engine::Random::Range(0, int(n)));
    std::swap(list[k], list[n - 1]);
  }
}

// A new list built by inserting each element, in order, at a uniformly chosen position of the new list.
template <typename T>
std::vector<T> RandomSortList(const std::vector<T>& list) {
  std::vector<T> sorted;
  sorted.reserve(list.size());
  for (const T& item : list) {
    const int at = Engine::Random::Range(0, int(sorted.size()) + 1);
    sorted.insert(sorted.begin() + at, item);
  }
  return sorted;
}

// Rounds halves to the even neighbour, as every number text of the game does.
double RoundHalfEven(double value);
double RoundHalfEven(double value, int decimals);

}  // namespace Kestrune::Plugin::Util::Utility

// Sprites, UI coordinates and scene helpers belong to Utility too.
#include "plugin/util/SceneUtility.h"
