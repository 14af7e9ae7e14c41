// The real part of the potential computed alone (heads, potentials, head
// grids, the solver's potential rows) against the real part of the complex
// sums, in direct and superblock mode, over a model with every landed
// family: given, head and transient wells, given and head line-sinks,
// uniform flow, rain and ponds. Every family adds the real part of its
// complex value but the wells and line-sinks, whose real parts are computed
// apart: the two sums differ by exactly what those computed apart differ
// by, and those are as close to a long-double reference as the complex
// kernels' real parts, or within half a unit in the last place.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/field.h"
#include "engine/command/modelstate.h"
#include "engine/command/workers.h"
#include "engine/output/draw.h"
#include "engine/output/grid.h"
#include "engine/elements/linesinks.h"
#include "engine/elements/superblocks.h"
#include "engine/elements/wells.h"
#include "tests/elements/linesinks_fixture.h"
#include "tests/elements/real_part_reference.h"

using namespace nuvek;

namespace {

using ls_test::dcomplex;
using ls_test::Lines;
using ls_test::LsTest;
using ls_test::operator+;
using ls_test::scomplex;

template <typename T>
std::uint64_t bitsOf(T v) {
  std::uint64_t b = 0;
  std::memcpy(&b, &v, sizeof v);
  return b;
}

class PhiTest : public LsTest {
 protected:
  // A solved model; the given flow is set after the solve so that the sums
  // see every family at once.
  void model() {
    run(Lines{"AQUI", "PERM 10", "THIC 20", "BASE 0", "RETU", "REFE", "1000 0 30", "RETU", "WELL", "GIVE",
              "-50 30 300 0.2", "40 -20 -150 0.1", "HEAD", "10 10 27 0.1", "-30 -25 28 0.3", "RETU", "LINE", "GIVE",
              "-65 -40 -59 -40 0.5", "HEAD", "20 32 26 32 28", "-8 -6 -4 -2 29", "RETU", "SOLV"});
    ASSERT_EQ(LSCOUNT(), 3);
    ASSERT_NE(LSTABLE.SIGMA[1], 0.0f);
    solver_test::transientWell(1, {5, -45}, 0.2, 80, 0.5, 0.001);
    MODELSTATE.TIME = 3.0;
    GVDATA.UNIFQ0[0] = 0.7f;
    GVDATA.UNIFQU[0] = {std::cos(0.6f), -std::sin(0.6f)};
    GVDATA.RAINN = 0.002f;
    GVDATA.RAINC = {5.0f, -5.0f};
    GVDATA.RAINA2 = 1600.0f;
    GVDATA.RAINB2 = 400.0f;
    GVDATA.RAINDIR = 0.3f;
    GVDATA.NPONDS = 1;
    GVDATA.PONDC[0] = {30.0f, 10.0f};
    GVDATA.PONDR[0] = 8.0f;
    GVDATA.PONDN[0] = 0.01f;
    aq::resetCaches();
  }

  // A lattice over the model and the points where the kernels branch: well
  // centres and screens, line-sink ends, the pond's rim.
  static std::vector<dcomplex> points() {
    std::vector<dcomplex> p;
    for (int i = 0; i <= 40; ++i)
      for (int j = 0; j <= 40; ++j) p.emplace_back(-100.0 + 5.0 * i + 0.013 * j, -100.0 + 5.0 * j + 0.007 * i);
    for (int i = 0; i < WLTABLE.N; ++i) {
      const scomplex z = WLTABLE.Z[i];
      p.emplace_back(z.real(), z.imag());
      p.emplace_back(z.real() + WLTABLE.RADIUS[i], z.imag());
      p.emplace_back(z.real() + 0.5 * WLTABLE.RADIUS[i], z.imag());
    }
    for (int i = 0; i < LSCOUNT(); ++i) {
      p.emplace_back(LSTABLE.Z1[i].real(), LSTABLE.Z1[i].imag());
      p.emplace_back(LSTABLE.Z2[i].real(), LSTABLE.Z2[i].imag());
    }
    p.emplace_back(38.0, 10.0);
    p.emplace_back(30.0, 10.0);
    return p;
  }

  // What the wells' and line-sinks' real parts computed alone add at z in
  // layer 1, less what the real parts of their complex sums add: in direct
  // mode the given (and, unless givenOnly, the solved) sums, in superblock
  // mode those of the point's box. spread collects the magnitudes.
  static double difference(const scomplex& z, bool givenOnly, double& spread) {
    double alone = 0.0, complex = 0.0;
    auto add = [&](float a, const scomplex& c) {
      alone += a;
      complex += c.real();
      spread += std::fabs(a) + std::abs(c);
    };
    scomplex c;
    if (nv::isTrue(SBISON()) && !givenOnly) {
      const int box = SBFINDBOX(z);
      WLOMEGABOX(c, box, 1, z);
      add(wells::phiBox(box, 1, z), c);
      LSOMEGABOX(c, box, 1, z);
      add(ls::phiBox(box, 1, z), c);
      return alone - complex;
    }
    WLOMEGAGIVEN(c, 1, z);
    add(wells::phiGiven(1, z), c);
    LSOMEGAGIVEN(c, 1, z);
    add(ls::phiGiven(1, z), c);
    if (givenOnly) return alone - complex;
    WLOMEGASOLVED(c, 1, z);
    add(wells::phiSolved(1, z), c);
    LSOMEGASOLVED(c, 1, z);
    add(ls::phiSolved(1, z), c);
    return alone - complex;
  }

  // The line-sinks and head wells of layer 1 against the long-double
  // reference (the given and transient wells are the kernel tests').
  static void expectWithinTheReference(const scomplex& z) {
    real_part_test::ld ref = 0.0L, spread = 0.0L;
    for (int i = 0; i < LSCOUNT(); ++i) {
      const auto t = real_part_test::lineSinkPhi(z, LSTABLE.Z1[i], LSTABLE.Z2[i], LSTABLE.SIGMA[i], LSTABLE.FACTOR);
      ref += t;
      spread += std::fabs(t);
    }
    scomplex g, h;
    LSOMEGAGIVEN(g, 1, z);
    LSOMEGASOLVED(h, 1, z);
    const double lines = static_cast<double>(ls::phiGiven(1, z)) + ls::phiSolved(1, z);
    EXPECT_TRUE(real_part_test::withinContract(lines, static_cast<double>(g.real()) + h.real(), ref, spread + 1.0L))
        << "line-sinks";
    ref = spread = 0.0L;
    for (int j = 0; j < WLTABLE.NHEADW[0]; ++j) {
      const int i = WLTABLE.HEADW[0][j] - 1;
      const auto t = real_part_test::wellPhi(z, WLTABLE.Z[i], WLTABLE.RADIUS[i], WLTABLE.Q[i], WLTABLE.UNIT);
      ref += t;
      spread += std::fabs(t) + std::fabs(WLTABLE.Q[i]);
    }
    WLOMEGASOLVED(h, 1, z);
    EXPECT_TRUE(real_part_test::withinContract(wells::phiSolved(1, z), h.real(), ref, spread)) << "head wells";
  }

  // Every real-only form against the complex one at every point.
  static void expectSameSums() {
    for (const dcomplex& z : points()) {
      SCOPED_TRACE(::testing::Message() << z);
      const scomplex zs(static_cast<float>(z.real()), static_cast<float>(z.imag()));
      int layer = 1;
      scomplex zc = zs;
      double spread = 0.0;
      const double d = difference(zs, false, spread);
      const double full = FEOMEGAD(1, z).real();
      ASSERT_NEAR(fe::phi(1, z), full + d, 1e-12 * (spread + std::fabs(full)));
      const float single = FEOMEGA(layer, zc).real();
      ASSERT_NEAR(fe::phi(1, zs), single + d, std::ldexp(std::fabs(single) + std::fabs(d), -23) + 1e-12 * spread);
      dcomplex given;
      FEOMEGAGIVD(given, 1, z);
      spread = 0.0;
      const double dg = difference(zs, true, spread);
      ASSERT_NEAR(fe::phiGiven(1, z), given.real() + dg, 1e-12 * (spread + std::abs(given)));
      for (int i = 1; i <= WLTABLE.N; ++i) {
        scomplex u;
        WLOMEGAUNIT(u, zs, i);
        ASSERT_EQ(bitsOf(wells::phiUnit(zs, i)), bitsOf(u.real())) << "well " << i;
      }
      expectWithinTheReference(zs);
    }
  }
};

TEST_F(PhiTest, RealPartAloneDiffersFromTheComplexSumByTheFamiliesComputedApart) {
  model();
  ASSERT_FALSE(nv::isTrue(SBISON()));
  expectSameSums();
}

TEST_F(PhiTest, RealPartAloneDiffersFromTheComplexSumByTheFamiliesComputedApartInSuperblockMode) {
  model();
  superblocks({"BWIN -100 -100 100 100", "XBOX 4", "TERM 20", "SOLV"});
  ASSERT_TRUE(nv::isTrue(SBISON()));
  expectSameSums();
}

// The grid fill on worker threads with line-sinks and superblock boxes: the
// same values as the serial fill, in direct and in box mode.
TEST_F(PhiTest, HeadGridOnWorkerThreadsEqualsTheSerialFill) {
  model();
  MODELSTATE.LAYER = 1;
  auto fill = [](int threads) {
    nv::WORKERS.THREADS = threads;
    PLOTSTATE.x1 = PLOTSTATE.y1 = -100.0f;
    PLOTSTATE.x2 = PLOTSTATE.y2 = 100.0f;
    PLOTSTATE.nx = 41;
    std::vector<float> grid(64 * 64, 0.0f);
    int stride = 0, N = 64;
    GRSIZE(grid.data(), stride, N);
    GRFILL(grid.data(), stride, FEHEADCB);
    return grid;
  };
  for (bool boxes : {false, true}) {
    SCOPED_TRACE(boxes ? "superblocks" : "direct");
    if (boxes) superblocks({"BWIN -100 -100 100 100", "XBOX 4", "TERM 20", "SOLV"});
    ASSERT_EQ(nv::isTrue(SBISON()), boxes);
    const std::vector<float> serial = fill(1);
    const std::vector<float> parallel = fill(8);
    EXPECT_EQ(std::memcmp(parallel.data(), serial.data(), serial.size() * sizeof(float)), 0);
  }
}

TEST_F(PhiTest, OutsideTheLayersPhiIsZeroAndStillCounted) {
  model();
  for (int layer : {0, 7, -1}) {
    const int before = MNEVALCOUNT();
    EXPECT_EQ(fe::phi(layer, dcomplex(1, 1)), 0.0);
    EXPECT_EQ(MNEVALCOUNT() - before, 1);
    EXPECT_EQ(fe::phiGiven(layer, dcomplex(1, 1)), 0.0);
    EXPECT_EQ(MNEVALCOUNT() - before, 1);
  }
}

}  // namespace
