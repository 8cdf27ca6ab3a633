/*
 * Draws numbers from a single 64-bit state shared by the whole program, so the order of calls
 * decides what each caller gets.
 */
#include "engine/time/Random.hpp"

namespace eng {

namespace {
uint64_t state = 0x9E3779B97F4A7C15ull;
}

// Seed 0 restores the starting state, so it gives the same draws as a fresh start without a seed.
void Random::Seed(uint64_t seed) { state = seed ^ 0x9E3779B97F4A7C15ull; }

// splitmix64: small, fast and well distributed.
uint64_t Random::Next() {
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

int Random::Range(int minInclusive, int maxExclusive) {
  // An empty range uses up no draw.
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened first, as the span from the lowest to the highest int is 4294967295.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<int64_t>(Next() % span));
}

float Random::Value() {
  // 24 random bits over 2^24 - 1 steps so both 0 and 1 can come out.
  return static_cast<float>(Next() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float minInclusive, float maxInclusive) { return minInclusive + (maxInclusive - minInclusive) * Value(); }

}  // namespace eng
