#include <gtest/gtest.h>

#include "base/random.h"

TEST(Random, FixedSequenceFromTheStart) {
  ResetRandom();
  EXPECT_EQ(NextRandom(), 41);
  EXPECT_EQ(NextRandom(), 18467);
  EXPECT_EQ(NextRandom(), 6334);
  EXPECT_EQ(RandomDrawCount(), 3u);
}

TEST(Random, RangeUsesOneStepAndReachesItsBounds) {
  ResetRandom();
  EXPECT_NEAR(RandomInRange(-1, 1), -1 + 2 * 41.0 / 32767, 1e-12);
  EXPECT_EQ(RandomInRange(2, 2), 2.0);  // still advances the generator
  EXPECT_EQ(NextRandom(), 6334);
  // Over a long run every value stays inside [lo, hi].
  for (int i = 0; i < 100000; ++i) {
    const double v = RandomInRange(0.5, 2.0);
    ASSERT_GE(v, 0.5);
    ASSERT_LE(v, 2.0);
  }
}
