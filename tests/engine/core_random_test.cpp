/*
 * Pins down Random::Range: the whole-number form never returns its upper bound, the float form
 * stays within both, and seeding again replays the draws.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/time/Random.hpp"

using eng::Random;

TEST(CoreRandom, WholeNumberDrawsExcludeTheUpperBoundFloatDrawsIncludeBoth) {
  Random::Seed(7);
  std::set<int> seen;
  // Start the wrong way round, so the first draw replaces both.
  float lo = 1, hi = 0;
  for (int i = 0; i < 5000; ++i) {
    seen.insert(Random::Range(1, 4));
    float f = Random::Range(0.0f, 1.0f);
    lo = std::min(lo, f);
    hi = std::max(hi, f);
    ASSERT_GE(f, 0.0f);
    ASSERT_LE(f, 1.0f);
  }
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
  EXPECT_LT(lo, 0.01f);
  EXPECT_GT(hi, 0.99f);
  EXPECT_EQ(Random::Range(5, 5), 5);
}

TEST(CoreRandom, SameSeedSameSequence) {
  Random::Seed(42);
  int a = Random::Range(0, 1000000);
  Random::Seed(42);
  EXPECT_EQ(Random::Range(0, 1000000), a);
}
