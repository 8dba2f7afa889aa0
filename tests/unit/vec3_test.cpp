#include <gtest/gtest.h>

#include <cmath>

#include "render/vec3.h"

TEST(Vec3, CrossProducts) {
  struct Case {
    Vec3 u, v, expected;
  };
  const Case cases[] = {
      {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
      {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
      {{1, 2, 3}, {4, 5, 6}, {-3, 6, -3}},
      {{2, 2, 2}, {3, 3, 3}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    const Vec3 r = Cross(c.u, c.v);
    EXPECT_EQ(r.x, c.expected.x);
    EXPECT_EQ(r.y, c.expected.y);
    EXPECT_EQ(r.z, c.expected.z);
  }
}

TEST(Vec3, DotAndAngleCosine) {
  EXPECT_EQ(Dot(1, 2, 3, 4, -5, 6), 12.0);
  EXPECT_EQ(Dot(Vec3(1, 2, 3), Vec3(4, -5, 6)), 12.0);
  struct Case {
    Vec3 u, v;
    double cosine;
  };
  const Case cases[] = {
      {{1, 0, 0}, {0, 2, 0}, 0},
      {{1, 1, 0}, {2, 2, 0}, 1},
      {{1, 0, 0}, {-3, 0, 0}, -1},
      {{1, 0, 0}, {1, 1, 0}, std::sqrt(0.5)},
  };
  for (const Case& c : cases) EXPECT_NEAR(AngleCosine(c.u, c.v), c.cosine, 1e-15);
}

TEST(Vec3, SetOverwritesInPlace) {
  Vec3 v(1, 2, 3);
  v.Set(-4, 5, 0.5);
  EXPECT_EQ(v.x, -4);
  EXPECT_EQ(v.y, 5);
  EXPECT_EQ(v.z, 0.5);
  static_assert(sizeof(Vec3) == 3 * sizeof(double));
}
