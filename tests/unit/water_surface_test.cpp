#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/random.h"
#include "render/water_surface.h"
#include "tests/support/plain_water_update.h"

namespace {

double CrossWave(double t, double x, double z) {
  return (std::cos(8 * t + 32 * x) + std::cos(8 * t + 32 * z)) / 1024;
}

// A surface whose drops all start in the far future, so only the ones a test sets up ripple.
struct QuietWater : WaterSurface {
  QuietWater() {
    for (int i = 0; i < dropCount; ++i) drops[i].currentBirth = drops[i].nextBirth = 1e9;
  }
};

// side × side vertices over [−0.45, 0.45]², the pool's extent.
void MakeGrid(WaterSurface& water, int side) {
  water.vertexCount = side * side;
  water.positions.assign(3 * water.vertexCount, 0.0);
  water.normals.assign(3 * water.vertexCount, 0.0);
  water.texCoords.assign(2 * water.vertexCount, 0.0);
  for (int v = 0; v < side * side; ++v) {
    water.positions[3 * v] = -0.45 + 0.9 * (v % side) / (side - 1);
    water.positions[3 * v + 2] = -0.45 + 0.9 * (v / side) / (side - 1);
  }
}

}  // namespace

TEST(WaterSurface, ConstructorPlacesSixDropsWithThirtyDrawsInOrder) {
  ResetRandom();
  for (int i = 0; i < 2048; ++i) NextRandom();  // the particle spray comes first in the show
  WaterSurface water;
  EXPECT_EQ(RandomDrawCount(), 2048u + 30u);
  ASSERT_EQ(water.dropCount, 6);

  ResetRandom();
  for (int i = 0; i < 2048; ++i) NextRandom();
  for (int i = 0; i < 6; ++i) {
    const WaterSurface::Drop& d = water.drops[i];
    const double cx = RandomInRange(-0.3, 0.3), cz = RandomInRange(-0.3, 0.3);
    const double birth = RandomInRange(0, 4.5);
    const double nx = RandomInRange(-0.3, 0.3), nz = RandomInRange(-0.3, 0.3);
    EXPECT_EQ(d.currentX, cx) << i;
    EXPECT_EQ(d.currentZ, cz) << i;
    EXPECT_EQ(d.currentBirth, birth) << i;
    EXPECT_EQ(d.nextX, nx) << i;
    EXPECT_EQ(d.nextZ, nz) << i;
    EXPECT_EQ(d.nextBirth, birth + 3) << i;
  }
}

TEST(WaterSurface, BeforeEveryBirthOnlyTheCrossWaveRemains) {
  ResetRandom();
  WaterSurface water;
  double firstBirth = 1e9;
  for (int i = 0; i < water.dropCount; ++i) firstBirth = std::min(firstBirth, water.drops[i].currentBirth);
  const struct {
    double t, x, z;
  } cases[] = {{-1, 0, 0}, {firstBirth, 0.1, -0.2}, {-0.3, 0.45, 0.45}, {firstBirth - 0.01, -0.3, 0.05}};
  const uint64_t draws = RandomDrawCount();
  for (const auto& c : cases) {
    water.time = c.t;
    const double h = water.Height(c.x, c.z);
    EXPECT_DOUBLE_EQ(h, CrossWave(c.t, c.x, c.z)) << c.t;
    EXPECT_LE(std::fabs(h), 2.0 / 1024);
  }
  EXPECT_EQ(RandomDrawCount(), draws);  // nothing renewed
}

TEST(WaterSurface, RippleAtItsBirthAddsOneOver128AtItsCentre) {
  QuietWater water;
  WaterSurface::Drop& d = water.drops[2];
  d.currentX = 0.1, d.currentZ = -0.05, d.currentBirth = 1.0, d.nextBirth = 4.0;
  const double justAfter = 1.0 + 1e-9;
  water.time = justAfter;
  EXPECT_NEAR(water.Height(0.1, -0.05) - CrossWave(justAfter, 0.1, -0.05), 1.0 / 128, 1e-12);
  // Exactly at the birth the ripple has not started.
  water.time = 1.0;
  EXPECT_DOUBLE_EQ(water.Height(0.1, -0.05), CrossWave(1.0, 0.1, -0.05));
  // Two seconds on, the crest (8r = A = 3) is at r = 0.375, where the ring adds
  // cos(48 + 3) / (2048 × 0.375 + 128).
  water.time = 3.0;
  const double crest = std::cos(51.0) / (2048 * 0.375 + 128);
  EXPECT_NEAR(water.Height(0.1 + 0.375, -0.05) - CrossWave(3.0, 0.475, -0.05), crest, 1e-15);
}

TEST(WaterSurface, HeightRenewsAnOldRippleAfterAddingIt) {
  QuietWater water;
  WaterSurface::Drop& d = water.drops[0];
  d = {0.2, 0.2, 0.0, -0.1, 0.1, 3.4};
  water.time = 3.5;  // the ripple is 3.5 s old
  const uint64_t before = RandomDrawCount();

  const double oldRipple = water.Height(0, 0) - CrossWave(3.5, 0, 0);
  const double r = std::hypot(0.2, 0.2), a = 1.5 * 3.5;
  EXPECT_NEAR(oldRipple, std::cos(128 * r + a) / ((64 * std::pow(8 * r - a, 4) + 1) * (2048 * r + 128)), 1e-17);
  EXPECT_EQ(RandomDrawCount(), before + 2);  // the new next centre
  EXPECT_EQ(d.currentX, -0.1);
  EXPECT_EQ(d.currentZ, 0.1);
  EXPECT_EQ(d.currentBirth, 3.4);
  EXPECT_EQ(d.nextBirth, 6.5);
  EXPECT_GE(d.nextX, -0.3);
  EXPECT_LE(d.nextX, 0.3);

  // The next call already sees the successor, 0.1 s old, and renews nothing.
  const double successor = water.Height(-0.1, 0.1) - CrossWave(3.5, -0.1, 0.1);
  EXPECT_NEAR(successor, std::cos(0.15) / ((64 * std::pow(0.15, 4) + 1) * 128), 1e-15);
  EXPECT_EQ(RandomDrawCount(), before + 2);
}

TEST(WaterSurface, DropLeftAloneOverSixSecondsIsRenewedTwice) {
  QuietWater water;
  WaterSurface::Drop& d = water.drops[1];
  d = {0, 0, 1.0, 0.1, 0.1, 4.0};
  water.time = 20.0;
  const uint64_t before = RandomDrawCount();
  water.Height(0, 0);  // renews: the successor (born at 4) is already 16 s old
  EXPECT_EQ(d.currentBirth, 4.0);
  water.Height(0, 0);  // renews again: the new ripple starts 3 s from now
  EXPECT_EQ(d.currentBirth, 23.0);
  EXPECT_EQ(d.nextBirth, 23.0);
  water.Height(0, 0);
  EXPECT_EQ(RandomDrawCount(), before + 4);
}

// Update's fast path must give Height's values in Height's order: compared with the plain
// formula over frames that start ripples, renew them once and twice, on a grid whose size is no
// multiple of the inner block and has more vertices than one frame fills ahead.
TEST(WaterSurface, UpdateEqualsThePlainFormulaUpToRounding) {
  ResetRandom();
  WaterSurface fast;
  ResetRandom();
  WaterSurface plain;
  MakeGrid(fast, 41);
  MakeGrid(plain, 41);
  uint64_t fastDraws = 30, plainDraws = 30;
  auto restore = [](uint64_t count) {
    ResetRandom();
    while (RandomDrawCount() < count) NextRandom();
  };
  // The first frame already has ripples under way, before any table was filled ahead.
  const double times[] = {2.5, 2.7, 2.9, 3.3, 4.4, 5.0, 6.1, 7.9, 16.0, 16.02, 16.05, 30.0};
  for (double t : times) {
    restore(fastDraws);
    fast.Update(t);
    fastDraws = RandomDrawCount();
    restore(plainDraws);
    PlainWaterUpdate(plain, t);
    plainDraws = RandomDrawCount();

    ASSERT_EQ(fastDraws, plainDraws) << t;
    ASSERT_EQ(0, std::memcmp(fast.drops, plain.drops, sizeof fast.drops)) << t;
    EXPECT_EQ(fast.time, t);
    for (size_t i = 0; i < fast.positions.size(); ++i)
      ASSERT_NEAR(fast.positions[i], plain.positions[i], 1e-16) << "t " << t << " index " << i;
    for (size_t i = 0; i < fast.normals.size(); ++i)
      ASSERT_NEAR(fast.normals[i], plain.normals[i], 1e-11) << "t " << t << " index " << i;
    for (size_t i = 0; i < fast.texCoords.size(); ++i)
      ASSERT_NEAR(fast.texCoords[i], plain.texCoords[i], 1e-11) << "t " << t << " index " << i;
  }
  EXPECT_GT(fastDraws, 30u + 2 * 6);  // every drop was renewed along the way
}

TEST(WaterSurface, UpdateOfAnEmptyMeshOnlyStoresTheTime) {
  ResetRandom();
  WaterSurface water;
  water.Update(50.0);
  EXPECT_EQ(water.time, 50.0);
  EXPECT_EQ(RandomDrawCount(), 30u);
}
