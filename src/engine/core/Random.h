// The game's one random source. Seeded from the clock, or with --seed N so tests and replays repeat.
#pragma once

#include <cstdint>
#include <random>

namespace Kestrune::Engine::Random {

void Seed(uint64_t seed);
std::mt19937_64& Engine();

// Uniform integer in [min, max) (the engine convention for integer ranges); min when the range is empty.
int Range(int min, int max);
// Uniform float in [min, max].
float Range(float min, float max);
// Uniform float in [0, 1].
float Value();

}  // namespace Kestrune::Engine::Random
