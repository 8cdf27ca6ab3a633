#pragma once
// Seeded random numbers. A whole-number draw excludes the upper bound; a float draw
// includes both bounds. The generator is ours so draws are the same on every platform.
#include <cstdint>

namespace eng {

class Random {
 public:
  // The same seed gives the same draws (the App seeds it from --seed).
  static void Seed(uint64_t seed);
  static int Range(int minInclusive, int maxExclusive);  // max <= min gives min
  // A bound order does not matter for floats: the draw lies between them.
  static float Range(float minInclusive, float maxInclusive);
  static float Value();  // [0, 1]

 private:
  static uint64_t Next();
};

}  // namespace eng
