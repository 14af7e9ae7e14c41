// The real part of the potential of line-sinks and wells computed alone
// (ls::phiGiven, ls::phiSolved, ls::phiBox and the wells' sums) against a
// long-double reference from the same single-precision data: near, far and
// on the element, never less accurate than the real part of the complex
// kernels, and within half a unit in the last place where those are worse;
// sums over many elements of several kinds and layers, and over the near
// lists of superblock boxes; the potentials at the midpoints that the
// resistance conditions read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/aquifer/field.h"
#include "engine/command/modelstate.h"
#include "engine/elements/linesinks.h"
#include "engine/elements/linesinks_internal.h"
#include "engine/elements/superblocks.h"
#include "engine/elements/wells.h"
#include "engine/elements/wells_internal.h"
#include "tests/elements/linesinks_fixture.h"
#include "tests/elements/real_part_reference.h"

using namespace nuvek;

namespace {

using ls_test::dcomplex;
using ls_test::LsTest;
using ls_test::scomplex;
using real_part_test::ld;
using real_part_test::lineSinkPhi;
using real_part_test::wellPhi;
using real_part_test::withinContract;

scomplex single(double x, double y) { return {static_cast<float>(x), static_cast<float>(y)}; }

// The largest errors of the new and of the old real part over a set of points.
struct Errors {
  ld got = 0.0L, old = 0.0L;
  void add(double g, double o, ld ref) {
    got = std::max(got, std::fabs(g - ref));
    old = std::max(old, std::fabs(o - ref));
  }
};

// The point of local coordinate Z = X + iY of the segment z1 z2.
scomplex atLocal(scomplex z1, scomplex z2, double X, double Y) {
  const dcomplex a(z1.real(), z1.imag()), b(z2.real(), z2.imag());
  const dcomplex z = 0.5 * (a + b) + 0.5 * (b - a) * dcomplex(X, Y);
  return single(z.real(), z.imag());
}

struct Segment {
  const char* name;
  scomplex z1, z2;
  float sigma;
};

// Points by kind: on the element (its ends, its midpoint, points along it),
// near it (within two lengths), and far (10 to 1e5 half-lengths away).
std::vector<scomplex> onElement(const Segment& s) {
  std::vector<scomplex> p{s.z1, s.z2};
  for (double t : {-1.0 + 1e-6, -0.999, -0.5, 0.0, 0.25, 0.9, 0.99999}) p.push_back(atLocal(s.z1, s.z2, t, 0.0));
  return p;
}

std::vector<scomplex> nearElement(const Segment& s) {
  std::vector<scomplex> p;
  for (double X : {-2.0, -1.0, -0.999, -0.4, 0.0, 0.7, 1.0, 1.001, 1.6})
    for (double Y : {-1.5, -0.3, -0.01, -1e-4, 1e-4, 0.02, 0.5, 2.0}) p.push_back(atLocal(s.z1, s.z2, X, Y));
  return p;
}

std::vector<scomplex> farFromElement(const Segment& s) {
  std::vector<scomplex> p;
  for (double r : {10.0, 170.0, 2500.0, 4.0e4, 1.0e5})
    for (double a : {0.0, 0.3, 1.9, 3.1, 4.4}) p.push_back(atLocal(s.z1, s.z2, r * std::cos(a), r * std::sin(a)));
  return p;
}

// A table of line-sinks: axis-parallel and oblique, at the origin and far
// from it, short and long.
const Segment kSegments[] = {
    {"unit on the x-axis", {-1.0f, 0.0f}, {1.0f, 0.0f}, 1.0f},
    {"oblique, 100 m", {-20.0f, 10.0f}, {60.0f, -50.0f}, 0.5f},
    {"short, far from the origin", {1234.5f, -987.25f}, {1235.0f, -986.5f}, -2.0f},
    {"long, vertical", {300.0f, -400.0f}, {300.0f, 600.0f}, 0.01f},
};

TEST_F(LsTest, LineSinkRealPartAgainstALongDoubleReference) {
  using Points = std::vector<scomplex> (*)(const Segment&);
  const struct {
    const char* kind;
    Points points;
  } kinds[] = {{"on the element", onElement}, {"near", nearElement}, {"far", farFromElement}};
  for (const Segment& s : kSegments) {
    LSRESET();
    const int layer = 1;
    add(layer, LSKGIVEN, "0 0 1 0 1");
    ls::setGeometry(1, s.z1, s.z2);
    LSTABLE.SIGMA[0] = s.sigma;
    aq::resetCaches();
    const ld scale = std::fabs(s.sigma) * LSTABLE.FACTOR * std::abs(real_part_test::wide(s.z2 - s.z1));
    for (const auto& k : kinds) {
      SCOPED_TRACE(std::string(s.name) + ", " + k.kind);
      Errors e;
      for (const scomplex& z : k.points(s)) {
        const ld ref = lineSinkPhi(z, s.z1, s.z2, s.sigma, LSTABLE.FACTOR);
        scomplex omega;
        LSOMEGAGIVEN(omega, layer, z);
        const float got = ls::phiGiven(layer, z);
        e.add(got, omega.real(), ref);
        EXPECT_TRUE(withinContract(got, omega.real(), ref, scale * (1.0L + std::fabs(ref / scale))))
            << z << ": " << got << " against " << static_cast<double>(ref) << ", complex kernel " << omega.real();
      }
      EXPECT_LE(e.got, e.old);
    }
  }
}

TEST_F(LsTest, WellRealPartAgainstALongDoubleReference) {
  const struct {
    const char* name;
    scomplex zw;
    float rw, q;
  } wells[] = {{"at the origin", {0.0f, 0.0f}, 0.1f, 100.0f},
               {"far from the origin", {1234.5f, -987.25f}, 0.5f, -35.0f},
               {"wide", {10.0f, 20.0f}, 2.0f, 1000.0f}};
  for (const auto& w : wells) {
    SCOPED_TRACE(w.name);
    WLRESET();
    solver_test::givenWell(1, dcomplex(w.zw.real(), w.zw.imag()), w.rw, w.q);
    aq::resetCaches();
    const float rw = WLTABLE.RADIUS[0], q = WLTABLE.Q[0];
    const auto around = [&](double r, double a) {
      return single(w.zw.real() + r * std::cos(a), w.zw.imag() + r * std::sin(a));
    };
    const struct {
      const char* kind;
      std::vector<double> radii;
    } kinds[] = {{"on and inside the screen", {0.0, 0.3 * rw, rw}},
                 {"near", {1.0001 * rw, 1.3 * rw, 2.0 * rw, 5.5 * rw, 10.0 * rw}},
                 {"far", {1.0e2 * rw, 3.7e3 * rw, 1.0e5 * rw, 2.0e6 * rw}}};
    for (const auto& k : kinds) {
      SCOPED_TRACE(k.kind);
      Errors e;
      for (double r : k.radii)
        for (double a : {0.0, 0.8, 2.2, 3.3, 5.0}) {
          const scomplex z = r == rw && a == 0.0 ? w.zw + scomplex(rw, 0.0f) : around(r, a);
          const ld ref = wellPhi(z, w.zw, rw, q, WLTABLE.UNIT);
          scomplex omega;
          WLOMEGAGIVEN(omega, 1, z);
          const float got = wells::phiGiven(1, z);
          e.add(got, omega.real(), ref);
          EXPECT_TRUE(withinContract(got, omega.real(), ref, std::fabs(ref) + std::fabs(q)))
              << z << ": " << got << " against " << static_cast<double>(ref);
        }
      EXPECT_LE(e.got, e.old);
    }
  }
}

// Line-sinks of every kind in two layers, in numbers that leave every group
// with a partial block, and the wells of every steady kind.
class RealPartSums : public LsTest {
 protected:
  void SetUp() override {
    LsTest::SetUp();
    int two = 2;
    AQCHKLAYER(two);
    AQPUTLAYER(2, -30.0, 5.0, 20.0, 0.3, LTRUE);
    const char* kinds[] = {"", "%g %g %g %g %g", "%g %g %g %g 12", "%g %g %g %g 5 12 2", "%g %g %g %g 5 10 11 12 2"};
    const int counts[2][4] = {{11, 9, 4, 3}, {3, 2, 0, 1}};
    char line[120];
    for (int layer = 1; layer <= 2; ++layer)
      for (int kind = LSKGIVEN; kind <= LSKMRES; ++kind)
        for (int j = 0; j < counts[layer - 1][kind - 1]; ++j) {
          const double x = -90.0 + 17.0 * j + 3.0 * kind, y = -60.0 + 31.0 * kind + 5.0 * layer;
          std::snprintf(line, sizeof line, kinds[kind], x, y, x + 4.0 + j, y - 2.5 + 0.5 * j, 0.1 * (j + 1));
          add(layer, kind, line);
        }
    for (int i = 0; i < LSCOUNT(); ++i) LSTABLE.SIGMA[i] = 0.05f * static_cast<float>((i * 7) % 11 - 5);
    for (int j = 0; j < 13; ++j)
      solver_test::givenWell(1, {-85.0 + 43.0 * (j % 5), 85.0 - 29.0 * (j / 5)}, 0.2, 10.0 + j);
    for (int j = 0; j < 7; ++j) solver_test::headWell(1, {-75.0 + 27.0 * j, -85.0 + 2.0 * j}, 0.3, 10.0);
    solver_test::multiWell(1, 2, {15.0, 15.0}, 0.25, 50.0);
    for (int i = 0; i < WLTABLE.N; ++i)
      if (WLTABLE.Q[i] == 0.0f) WLTABLE.Q[i] = 3.0f + static_cast<float>(i);
    aq::resetCaches();
  }

  // The reference sums over the line-sinks of the kinds [first, last] of a
  // layer, and over wells of a list of slots; spread adds the magnitudes.
  static ld lineSinks(int layer, int first, int last, scomplex z, ld& spread) {
    ld sum = 0.0L;
    for (int kind = first; kind <= last; ++kind)
      for (int j = 0; j < LSTABLE.NLIST[kind - 1][layer - 1]; ++j)
        sum += lineSink(LSTABLE.LIST[kind - 1][layer - 1][j], z, spread);
    return sum;
  }
  static ld lineSink(int n, scomplex z, ld& spread) {
    const int i = n - 1;
    const ld t = lineSinkPhi(z, LSTABLE.Z1[i], LSTABLE.Z2[i], LSTABLE.SIGMA[i], LSTABLE.FACTOR);
    spread += std::fabs(t);
    return t;
  }
  static ld wellList(int count, const int* list, scomplex z, ld& spread) {
    ld sum = 0.0L;
    for (int j = 0; j < count; ++j) sum += well(list[j], z, spread);
    return sum;
  }
  static ld well(int n, scomplex z, ld& spread) {
    const int i = n - 1;
    const ld t = wellPhi(z, WLTABLE.Z[i], WLTABLE.RADIUS[i], WLTABLE.Q[i], WLTABLE.UNIT);
    spread += std::fabs(t) + std::fabs(WLTABLE.Q[i]);
    return t;
  }

  static std::vector<scomplex> points() {
    std::vector<scomplex> p;
    for (int i = 0; i < 23; ++i)
      for (int j = 0; j < 19; ++j) p.push_back(single(-110.0 + 10.3 * i, -100.0 + 11.1 * j));
    for (int i = 0; i < LSCOUNT(); ++i) p.push_back(LSTABLE.Z1[i]);
    for (int i = 0; i < WLTABLE.N; ++i) p.push_back(WLTABLE.Z[i] + scomplex(WLTABLE.RADIUS[i], 0.0f));
    return p;
  }
};

TEST_F(RealPartSums, SumsOverTheKindsAndLayersAgainstTheReference) {
  ASSERT_EQ(LSCOUNT(), 33);
  for (const scomplex& z : points()) {
    SCOPED_TRACE(::testing::Message() << z);
    for (int layer = 1; layer <= 2; ++layer) {
      ld spread = 0.0L;
      scomplex omega;
      const ld given = lineSinks(layer, LSKGIVEN, LSKGIVEN, z, spread);
      LSOMEGAGIVEN(omega, layer, z);
      EXPECT_TRUE(withinContract(ls::phiGiven(layer, z), omega.real(), given, spread)) << "given, layer " << layer;
      spread = 0.0L;
      const ld solved = lineSinks(layer, LSKHEAD, LSKMRES, z, spread);
      LSOMEGASOLVED(omega, layer, z);
      EXPECT_TRUE(withinContract(ls::phiSolved(layer, z), omega.real(), solved, spread)) << "solved, layer " << layer;
      const int l = layer - 1;
      spread = 0.0L;
      const ld wGiven = wellList(WLTABLE.NGIVEN[l], WLTABLE.GIVEN[l], z, spread);
      WLOMEGAGIVEN(omega, layer, z);
      EXPECT_TRUE(withinContract(wells::phiGiven(layer, z), omega.real(), wGiven, spread)) << "wells, layer " << layer;
      spread = 0.0L;
      const ld wSolved = wellList(WLTABLE.NHEADW[l], WLTABLE.HEADW[l], z, spread) +
                         wellList(WLTABLE.NSECT[l], WLTABLE.SECT[l], z, spread);
      WLOMEGASOLVED(omega, layer, z);
      EXPECT_TRUE(withinContract(wells::phiSolved(layer, z), omega.real(), wSolved, spread))
          << "solved wells, layer " << layer;
    }
  }
  // A layer without elements, and no layer at all.
  EXPECT_EQ(ls::phiGiven(3, {1.0f, 1.0f}), 0.0f);
  EXPECT_EQ(wells::phiSolved(4, {1.0f, 1.0f}), 0.0f);
  EXPECT_EQ(ls::phiSolved(0, {1.0f, 1.0f}), 0.0f);
  EXPECT_EQ(wells::phiGiven(7, {1.0f, 1.0f}), 0.0f);
}

TEST_F(RealPartSums, NearListsOfTheBoxesAgainstTheReference) {
  // Fewer wells: a box holds at most ten near ones.
  WLRESET();
  for (int j = 0; j < 5; ++j) solver_test::givenWell(1, {-80.0 + 41.0 * j, 30.0 - 23.0 * j}, 0.2, 10.0 + j);
  solver_test::multiWell(1, 2, {15.0, -55.0}, 0.25, 0.0);
  WLTABLE.Q[5] = 20.0f;
  WLTABLE.Q[6] = -5.0f;
  aq::resetCaches();
  superblocks({"BWIN -100 -100 100 100", "XBOX 10", "TERM 20", "SOLV"});
  ASSERT_TRUE(nv::isTrue(SBISON()));
  int boxesWithLists = 0;
  for (const scomplex& z : points()) {
    SCOPED_TRACE(::testing::Message() << z);
    const int box = SBFINDBOX(z);
    for (int layer = 1; layer <= 2; ++layer) {
      const int* list;
      ld spread = 0.0L, ref = 0.0L;
      const int n = ls::nearList(box, layer, list);
      for (int j = 0; j < n; ++j) ref += lineSink(list[j], z, spread);
      scomplex omega;
      LSOMEGABOX(omega, box, layer, z);
      EXPECT_TRUE(withinContract(ls::phiBox(box, layer, z), omega.real(), ref, spread)) << "line-sinks, box " << box;
      spread = 0.0L;
      const int m = wells::nearList(box, layer, list);
      ref = wellList(m, list, z, spread);
      WLOMEGABOX(omega, box, layer, z);
      EXPECT_TRUE(withinContract(wells::phiBox(box, layer, z), omega.real(), ref, spread)) << "wells, box " << box;
      boxesWithLists += n > 0 && m > 0;
    }
  }
  EXPECT_GT(boxesWithLists, 0);
}

// The sums follow the table once the field changes.
TEST_F(RealPartSums, ConstantsFollowTheTableWhenTheFieldChanges) {
  const scomplex z(3.0f, -7.0f);
  const float before = ls::phiSolved(1, z);
  const float wellsBefore = wells::phiGiven(1, z);
  const int n = LSTABLE.LIST[LSKHEAD - 1][0][0];
  LSTABLE.SIGMA[n - 1] += 1.0f;
  WLTABLE.Q[WLTABLE.GIVEN[0][0] - 1] += 10.0f;
  aq::resetCaches();
  const ld added = lineSinkPhi(z, LSTABLE.Z1[n - 1], LSTABLE.Z2[n - 1], 1.0f, LSTABLE.FACTOR);
  EXPECT_NEAR(ls::phiSolved(1, z) - before, static_cast<double>(added),
              1e-5 * (1.0 + std::fabs(before)));
  const int w = WLTABLE.GIVEN[0][0] - 1;
  EXPECT_NEAR(wells::phiGiven(1, z) - wellsBefore,
              static_cast<double>(wellPhi(z, WLTABLE.Z[w], WLTABLE.RADIUS[w], 10.0f, WLTABLE.UNIT)),
              1e-5 * (1.0 + std::fabs(wellsBefore)));
}

}  // namespace
