/*
 * Pins down what callers of the generator rely on: integer ranges leave out their upper bound,
 * float ranges include both ends, and equal seeds replay equal streams.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/random.h"

using core::Random;

TEST(Random, IntRangeExcludesTheUpperBound) {
  Random r(7);
  std::set<int> seen;
  for (int i = 0; i < 10000; ++i) {
    int v = r.range(3, 7);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 7);
    seen.insert(v);
  }
  EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6}));
}

TEST(Random, IntRangeReturnsTheLowerBoundWhenEmpty) {
  Random r(7);
  // Equal or reversed bounds, such as 5 and 2, give back the first argument.
  for (auto [a, b] : {std::pair{5, 5}, std::pair{5, 2}, std::pair{-1, -1}}) EXPECT_EQ(r.range(a, b), a);
  EXPECT_EQ(r.range(0, 1), 0);
}

TEST(Random, FloatRangeCanReachBothEnds) {
  EXPECT_EQ(Random::map_bits(2.0f, 5.0f, 0u), 2.0f);
  // All 32 bits set must land exactly on the upper bound, with no rounding past it.
  EXPECT_EQ(Random::map_bits(2.0f, 5.0f, 0xFFFFFFFFu), 5.0f);
  EXPECT_EQ(Random::map_bits(-3.0f, -1.0f, 0xFFFFFFFFu), -1.0f);
  Random r(11);
  for (int i = 0; i < 100000; ++i) {
    float v = r.range(-2.0f, 3.0f);
    ASSERT_GE(v, -2.0f);
    ASSERT_LE(v, 3.0f);
  }
}

TEST(Random, SameSeedSameStream) {
  Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    int x = a.range(0, 1000);
    EXPECT_EQ(x, b.range(0, 1000));
    differs |= x != c.range(0, 1000);
  }
  EXPECT_TRUE(differs);
}
