/*
 * Draws every number from one generator built on first use, so each draw shifts the sequence later
 * callers get.
 */
#include "engine/core/Random.h"

#include <chrono>

namespace Kestrune::Engine::Random {

std::mt19937_64& Engine() {
  static std::mt19937_64 engine(uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()));
  return engine;
}

void Seed(uint64_t seed) { Engine().seed(seed); }

int Range(int min, int max) {
  if (max <= min) return min;
  // This distribution includes its upper bound, hence max - 1: Range(0, 3) gives 0, 1 or 2.
  return std::uniform_int_distribution<int>(min, max - 1)(Engine());
}

float Range(float min, float max) {
  if (max <= min) return min;
  return std::uniform_real_distribution<float>(min, max)(Engine());
}

float Value() { return Range(0.0f, 1.0f); }

}  // namespace Kestrune::Engine::Random
