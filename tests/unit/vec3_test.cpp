/*
 * Pins down the arithmetic of Vec3 and its free functions, from products and angles to length and
 * normalising. Each test builds its vectors from literals and shares no state with the others, so
 * their order does not matter. Results that come out exact in doubles are compared with EXPECT_EQ;
 * those that rounding can touch get a tolerance of 1e-15.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "base/vec3.h"

TEST(Vec3, CrossProducts) {
  struct Case {
    Vec3 u, v, expected;
  };
  // Swapped operands flip the sign, and parallel vectors give zero. In the fourth row x = 2*6 -
  // 3*5 = -3, y = 3*4 - 1*6 = 6 and z = 1*5 - 2*4 = -3.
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

TEST(Vec3, ArithmeticWorksComponentByComponentWithoutRegrouping) {
  const Vec3 u(1, -2, 0.5), v(4, 8, -0.25);
  const auto expect = [](Vec3 r, double x, double y, double z) {
    EXPECT_EQ(r.x, x);
    EXPECT_EQ(r.y, y);
    EXPECT_EQ(r.z, z);
  };
  expect(u + v, 5, 6, 0.25);
  expect(u - v, -3, -10, 0.75);
  expect(-u, -1, 2, -0.5);
  expect(u * 3, 3, -6, 1.5);
  expect(3 * u, 3, -6, 1.5);
  // Sums keep the order they are written in: (a + b) + c is not a + (b + c) in doubles.
  const Vec3 a(1e16, 0, 0), b(-1e16, 0, 0), c(1, 0, 0);
  // Doubles near 1e16 are 2 apart, so b + c rounds back to -1e16 and loses the 1, while a + b is
  // exactly 0 and keeps it.
  EXPECT_EQ(((a + b) + c).x, 1.0);
  EXPECT_EQ((a + (b + c)).x, 0.0);
  static_assert((Vec3(1, 2, 3) + Vec3(1, 1, 1) * 2).z == 5, "usable in constant expressions");
}

TEST(Vec3, LengthAndNormalised) {
  EXPECT_EQ(Length(Vec3(3, 4, 12)), 13.0);
  EXPECT_EQ(Length(Vec3()), 0.0);
  const Vec3 down = Normalised(Vec3(0, -5, 0));
  EXPECT_EQ(down.x, 0);
  EXPECT_EQ(down.y, -1);
  EXPECT_EQ(down.z, 0);
  const Vec3 slanted = Normalised(Vec3(1, 2, -2));
  EXPECT_NEAR(Length(slanted), 1, 1e-15);
  EXPECT_NEAR(slanted.z, -2.0 / 3, 1e-15);
  // Too short to have a direction: zero, not a division by (almost) zero.
  for (const Vec3 tiny : {Vec3(), Vec3(1e-13, 0, 0), Vec3(0, -5e-13, 5e-13)}) {
    // The longest of these is about 7.1e-13, so the cutoff has to lie above that.
    const Vec3 n = Normalised(tiny);
    EXPECT_EQ(n.x, 0);
    EXPECT_EQ(n.y, 0);
    EXPECT_EQ(n.z, 0);
  }
}
