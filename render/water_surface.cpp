#include "render/water_surface.h"

#include <algorithm>
#include <cmath>

#include "assets/mesh_draw.h"
#include "base/frame_pixels.h"
#include "base/random.h"

namespace {

constexpr double kRippleLife = 3.0;          // seconds before a ripple gives way to its successor
constexpr double kDropSpread = 0.3;          // drops fall within ±0.3 of the pool's centre
constexpr double kStep = 0.0001;             // forward-difference step of the slope
constexpr double kInverseStep = 10000;
constexpr double kCrossWave = 0.0009765625;  // 1/1024
// Vertices per pass of the per-frame sums: the block's working arrays stay in the first-level
// cache and the loops have a fixed length the compiler vectorises without a scalar tail.
constexpr uint32_t kBlock = 64;
// Vertices of a drop's table filled per frame ahead of need: the pool's 16641 take 33 frames,
// well inside the 3 s between a centre being drawn and its ripple starting.
constexpr uint32_t kFillSlice = 512;

uint32_t Padded(uint32_t count) { return (count + kBlock - 1) / kBlock * kBlock; }

// One ripple's contribution at distance r from its centre, A = 1.5 × its age.
inline double RippleTerm(double r, double a) {
  const double u = 8 * r - a;
  const double u2 = u * u;
  return std::cos(128 * r + a) / ((64 * (u2 * u2) + 1) * (2048 * r + 128));
}

inline double CrossWave(double t, double x, double z) {
  return (std::cos(8 * t + 32 * x) + std::cos(8 * t + 32 * z)) * kCrossWave;
}

// One frame's view of a started drop: its table and its phase.
struct RippleSamples {
  const double* r[3];  // distances to the three samples
  const double* cos128r;  // of the vertex's own sample
  const double* sin128r;
  double a, cosA, sinA;  // A = 1.5 × age
};

// cos e and sin e / e from e² for |e| ≤ 0.0128, as series to the e⁶ term (the first term left
// out is below 2e-20). Multiplications by reciprocals: a division costs as much as the rest.
inline double CosSeries(double q) {
  return 1 - q * 0.5 * (1 - q * (1.0 / 12) * (1 - q * (1.0 / 30)));
}
inline double SinSeriesOverE(double q) {
  return 1 - q * (1.0 / 6) * (1 - q * (1.0 / 20) * (1 - q * (1.0 / 42)));
}

// The frame's constants of the cross-wave and the vertex parts it combines with.
struct CrossWaveSamples {
  double cos8t, sin8t;
  const double *cosX, *sinX, *cosXs, *sinXs, *cosZ, *sinZ, *cosZs, *sinZs;
};

// Height and slopes of one block of vertices.
struct BlockResult {
  double y[kBlock], dx[kBlock], dz[kBlock];
};

// Height's sums for the three samples of vertices base … base + kBlock − 1: the ripples added in
// drop order, then the cross-wave, then the forward differences. Fixed-length loops over local
// arrays, so the compiler emits vector code without alias checks.
[[gnu::always_inline]] inline void ComputeBlockBody(const RippleSamples* ripples, int count,
                                                    const CrossWaveSamples& w, uint32_t base,
                                                    BlockResult& out) {
  double sum0[kBlock] = {}, sum1[kBlock] = {}, sum2[kBlock] = {};
  for (int k = 0; k < count; ++k) {
    const RippleSamples& ripple = ripples[k];
    const double* r0 = ripple.r[0] + base;
    const double* r1 = ripple.r[1] + base;
    const double* r2 = ripple.r[2] + base;
    const double* c = ripple.cos128r + base;
    const double* s = ripple.sin128r + base;
    const double a = ripple.a, cosA = ripple.cosA, sinA = ripple.sinA;
    for (uint32_t j = 0; j < kBlock; ++j) {
      // cos and sin of θ = 128 r + A at the vertex, by the angle-addition formulas.
      const double cosT = c[j] * cosA - s[j] * sinA;
      const double sinT = s[j] * cosA + c[j] * sinA;
      // The shifted samples lie within 0.0001 of the vertex, so their 128 r differs from the
      // vertex's by e ≤ 0.0128: cos(θ + e) from θ's and e's series. 128 r is exact (scaling by
      // 2^7), and their difference rounds in its last bit at most.
      const double e1 = 128 * r1[j] - 128 * r0[j], e2 = 128 * r2[j] - 128 * r0[j];
      const double q1 = e1 * e1, q2 = e2 * e2;
      const double cosT1 = cosT * CosSeries(q1) - sinT * (e1 * SinSeriesOverE(q1));
      const double cosT2 = cosT * CosSeries(q2) - sinT * (e2 * SinSeriesOverE(q2));
      const double u0 = 8 * r0[j] - a, u1 = 8 * r1[j] - a, u2 = 8 * r2[j] - a;
      const double w0 = u0 * u0, w1 = u1 * u1, w2 = u2 * u2;
      sum0[j] += cosT / ((64 * (w0 * w0) + 1) * (2048 * r0[j] + 128));
      sum1[j] += cosT1 / ((64 * (w1 * w1) + 1) * (2048 * r1[j] + 128));
      sum2[j] += cosT2 / ((64 * (w2 * w2) + 1) * (2048 * r2[j] + 128));
    }
  }
  const double* sum[3] = {sum0, sum1, sum2};
  const double c8 = w.cos8t, s8 = w.sin8t;
  for (uint32_t j = 0; j < kBlock; ++j) {
    const uint32_t v = base + j;
    const double waveX = c8 * w.cosX[v] - s8 * w.sinX[v];  // cos(8T + 32x)
    const double waveZ = c8 * w.cosZ[v] - s8 * w.sinZ[v];  // cos(8T + 32z)
    const double waveXs = c8 * w.cosXs[v] - s8 * w.sinXs[v];
    const double waveZs = c8 * w.cosZs[v] - s8 * w.sinZs[v];
    const double y = sum[0][j] + (waveX + waveZ) * kCrossWave;
    out.y[j] = y;
    out.dx[j] = (sum[1][j] + (waveXs + waveZ) * kCrossWave - y) * kInverseStep;
    out.dz[j] = (sum[2][j] + (waveX + waveZs) * kCrossWave - y) * kInverseStep;
  }
}

void ComputeBlockPortable(const RippleSamples* ripples, int count, const CrossWaveSamples& w,
                          uint32_t base, BlockResult& out) {
  ComputeBlockBody(ripples, count, w, base, out);
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define THARNOVELLE_WATER_AVX2 1
// The same loops four doubles wide: the division that dominates them takes half the time.
__attribute__((target("avx2"))) void ComputeBlockAvx2(const RippleSamples* ripples, int count,
                                                      const CrossWaveSamples& w, uint32_t base,
                                                      BlockResult& out) {
  ComputeBlockBody(ripples, count, w, base, out);
}
const bool kHasAvx2 = __builtin_cpu_supports("avx2");
#endif

void ComputeBlock(const RippleSamples* ripples, int count, const CrossWaveSamples& w,
                  uint32_t base, BlockResult& out) {
#ifdef THARNOVELLE_WATER_AVX2
  if (kHasAvx2) return ComputeBlockAvx2(ripples, count, w, base, out);
#endif
  ComputeBlockPortable(ripples, count, w, base, out);
}

}  // namespace

WaterSurface::WaterSurface() {
  dropCount = 6;
  for (int i = 0; i < dropCount; ++i) {
    Drop& d = drops[i];
    d.currentX = RandomInRange(-kDropSpread, kDropSpread);
    d.currentZ = RandomInRange(-kDropSpread, kDropSpread);
    d.currentBirth = RandomInRange(0, 0.75 * dropCount);
    d.nextX = RandomInRange(-kDropSpread, kDropSpread);
    d.nextZ = RandomInRange(-kDropSpread, kDropSpread);
    d.nextBirth = d.currentBirth + kRippleLife;
  }
  quadric = gluNewQuadric();
  gluQuadricTexture(quadric, GL_TRUE);
}

WaterSurface::~WaterSurface() {
  if (quadric) gluDeleteQuadric(quadric);
}

bool WaterSurface::Load(const char* fileName) {
  const bool loaded = LoadMeshFile(fileName, MeshLayout::WithNormals, *this);
  PrepareSamples();
  return loaded;
}

double WaterSurface::Height(double x, double z) {
  const double t = time;
  double sum = 0;
  for (int i = 0; i < DropsInUse(); ++i) {
    Drop& d = drops[i];
    if (!(t > d.currentBirth)) continue;  // not started yet
    const double dx = x - d.currentX, dz = z - d.currentZ;
    const double age = t - d.currentBirth;
    sum += RippleTerm(std::sqrt(dx * dx + dz * dz), 1.5 * age);
    if (age > kRippleLife) {
      d.currentX = d.nextX;
      d.currentZ = d.nextZ;
      d.currentBirth = d.nextBirth;
      d.nextX = RandomInRange(-kDropSpread, kDropSpread);
      d.nextZ = RandomInRange(-kDropSpread, kDropSpread);
      d.nextBirth = t + kRippleLife;
    }
  }
  return sum + CrossWave(t, x, z);
}

void WaterSurface::Update(double t) {
  time = t;
  if (vertexCount == 0) return;
  // Whether Height renews a drop depends only on the drop and the time, never on (x, z), and a
  // renewal leaves the successor at least 3 s from its own renewal; so only the first Height
  // calls of a frame can renew (a drop at most twice, when it was left alone for over 6 s), and
  // after the first vertex's three calls the drops hold still for the rest of the frame.
  double* position = positions.data();
  const double x = position[0], z = position[2];
  const double y = Height(x, z);
  const double dx = (Height(x + kStep, z) - y) * kInverseStep;
  const double dz = (Height(x, z + kStep) - y) * kInverseStep;
  position[1] = y;
  normals[0] = dx, normals[1] = 1, normals[2] = dz;
  texCoords[0] = x + 0.25 * dx, texCoords[1] = z + 0.25 * dz;
  UpdateSettled(t, 1);
}

void WaterSurface::PrepareSamples() {
  SamplePoints& s = samples;
  const uint32_t padded = Padded(vertexCount);
  for (auto* a : {&s.x, &s.xs, &s.z, &s.zs, &s.cosX, &s.sinX, &s.cosXs, &s.sinXs, &s.cosZ, &s.sinZ,
                  &s.cosZs, &s.sinZs})
    a->assign(padded, 0.0);  // the padding is computed with and never stored anywhere
  for (uint32_t v = 0; v < vertexCount; ++v) {
    const double x = positions[3 * v], z = positions[3 * v + 2];
    const double xs = x + kStep, zs = z + kStep;  // rounded exactly as Height's callers round them
    s.x[v] = x, s.xs[v] = xs, s.z[v] = z, s.zs[v] = zs;
    s.cosX[v] = std::cos(32 * x), s.sinX[v] = std::sin(32 * x);
    s.cosXs[v] = std::cos(32 * xs), s.sinXs[v] = std::sin(32 * xs);
    s.cosZ[v] = std::cos(32 * z), s.sinZ[v] = std::sin(32 * z);
    s.cosZs[v] = std::cos(32 * zs), s.sinZs[v] = std::sin(32 * zs);
  }
  s.vertexCount = vertexCount;
  // The tables are made here, at load time, for the centres the drops hold now, so that no frame
  // pays for fresh pages or for a table it needs at once.
  for (int i = 0; i < DropsInUse(); ++i) {
    SlotTables& slot = tables[i];
    slot.current.aimed = slot.upcoming.aimed = false;
    Reserve(slot);
    Aim(slot.current, drops[i].currentX, drops[i].currentZ);
    Aim(slot.upcoming, drops[i].nextX, drops[i].nextZ);
    Fill(slot.current, vertexCount);
    Fill(slot.upcoming, vertexCount);
  }
}

void WaterSurface::Reserve(SlotTables& slot) const {
  const uint32_t padded = Padded(vertexCount);
  for (RippleTable* table : {&slot.current, &slot.upcoming}) {
    if (table->r[0].size() == padded) continue;
    table->aimed = false;
    // The padding stays finite and is never stored anywhere.
    for (auto& r : table->r) r.assign(padded, 1.0);
    table->cos128r.assign(padded, 0.0);
    table->sin128r.assign(padded, 0.0);
  }
}

void WaterSurface::Aim(RippleTable& table, double x, double z) const {
  if (table.aimed && table.centreX == x && table.centreZ == z) return;
  table.aimed = true;
  table.centreX = x, table.centreZ = z;
  table.filled = 0;
}

void WaterSurface::Fill(RippleTable& table, uint32_t upTo) const {
  const SamplePoints& s = samples;
  for (uint32_t v = table.filled; v < upTo; ++v) {
    // The same operations as Height, so the distances come out bit for bit the same.
    const double dx = s.x[v] - table.centreX, dz = s.z[v] - table.centreZ;
    const double dxs = s.xs[v] - table.centreX, dzs = s.zs[v] - table.centreZ;
    const double r0 = std::sqrt(dx * dx + dz * dz);
    table.r[0][v] = r0;
    table.r[1][v] = std::sqrt(dxs * dxs + dz * dz);
    table.r[2][v] = std::sqrt(dx * dx + dzs * dzs);
    table.cos128r[v] = std::cos(128 * r0);
    table.sin128r[v] = std::sin(128 * r0);
  }
  table.filled = std::max(table.filled, upTo);
}

void WaterSurface::UpdateSettled(double t, uint32_t firstVertex) {
  // Meshes filled in by hand (tests, the bench) get their samples on the first frame.
  if (samples.vertexCount != vertexCount) PrepareSamples();

  // The ripples under way this frame, in table order (the sums keep Height's order).
  RippleSamples ripples[MaxDrops];
  int rippleCount = 0;
  for (int i = 0; i < DropsInUse(); ++i) {
    const Drop& d = drops[i];
    SlotTables& slot = tables[i];
    Reserve(slot);
    // After a renewal the upcoming table is the one for the current centre.
    const RippleTable& up = slot.upcoming;
    if (up.aimed && up.centreX == d.currentX && up.centreZ == d.currentZ)
      std::swap(slot.current, slot.upcoming);
    Aim(slot.current, d.currentX, d.currentZ);
    Aim(slot.upcoming, d.nextX, d.nextZ);
    Fill(slot.upcoming, std::min(vertexCount, slot.upcoming.filled + kFillSlice));
    if (!(t > d.currentBirth)) {  // not started: its table too is filled ahead of need
      Fill(slot.current, std::min(vertexCount, slot.current.filled + kFillSlice));
      continue;
    }
    RippleTable& table = slot.current;
    Fill(table, vertexCount);  // finishes whatever the slices have not reached
    const double a = 1.5 * (t - d.currentBirth);
    RippleSamples& ripple = ripples[rippleCount++];
    for (int p = 0; p < 3; ++p) ripple.r[p] = table.r[p].data();
    ripple.cos128r = table.cos128r.data();
    ripple.sin128r = table.sin128r.data();
    ripple.a = a, ripple.cosA = std::cos(a), ripple.sinA = std::sin(a);
  }
  // The vertices are all computed again before every draw: a frame whose pixels nothing reads
  // needs only the tables kept up above.
  if (!FramePixelsWanted) return;
  const SamplePoints& s = samples;
  const CrossWaveSamples wave = {std::cos(8 * t), std::sin(8 * t),
                                 s.cosX.data(), s.sinX.data(), s.cosXs.data(), s.sinXs.data(),
                                 s.cosZ.data(), s.sinZ.data(), s.cosZs.data(), s.sinZs.data()};

  double* position = positions.data();
  double* normal = normals.data();
  double* texCoord = texCoords.data();
  BlockResult block;
  for (uint32_t base = 0; base < vertexCount; base += kBlock) {
    ComputeBlock(ripples, rippleCount, wave, base, block);
    const uint32_t end = std::min(base + kBlock, vertexCount);
    for (uint32_t v = std::max(base, firstVertex); v < end; ++v) {
      const uint32_t j = v - base;
      const double dx = block.dx[j], dz = block.dz[j];
      position[3 * v + 1] = block.y[j];
      normal[3 * v] = dx, normal[3 * v + 1] = 1, normal[3 * v + 2] = dz;
      texCoord[2 * v] = s.x[v] + 0.25 * dx, texCoord[2 * v + 1] = s.z[v] + 0.25 * dz;
    }
  }
}

void WaterSurface::Draw() const { DrawMeshArrays(*this, GL_TRIANGLES, true); }

void WaterSurface::DrawDrops(double t) const {
  glDisable(GL_LIGHTING);
  for (int i = 0; i < DropsInUse(); ++i) {
    const Drop& d = drops[i];
    // Height of the falling drop: 1.6 at the current ripple's birth, −0.4 at the next one's.
    const double u = 2 * (d.nextBirth - t) / (d.nextBirth - d.currentBirth) - 0.5 + 0.1;
    // A drop renewed twice in one frame has both births equal: u is infinite or undefined then,
    // and nothing falls until its next ripple takes over.
    if (!std::isfinite(u) || !(u < 0.5)) continue;
    glPushMatrix();
    glTranslated(d.nextX, u, d.nextZ);
    glRotated(90, 1, 0, 0);
    gluSphere(quadric, 0.005, 4, 4);
    glPopMatrix();
  }
  glEnable(GL_LIGHTING);
}
