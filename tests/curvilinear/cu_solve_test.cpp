// Solved models of curvilinear strings against closed forms: a river
// beside a well by images, the same river behind a resistance, walls and
// drains across a uniform flow, and each remaining type checked against
// its own condition at its control points.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/field.h"
#include "engine/curvilinear/curve_field.h"
#include "engine/elements/wells.h"
#include "tests/curvilinear/cu_fixture.h"
#include "tests/solver/solver_fixture.h"

namespace {

using cu_test::cd;
using cu_test::geometry;
using cu_test::straightTo;
using cu_test::tipTo;
using Lines = std::vector<std::string>;

constexpr double kPi = 3.14159265358979323846;

Lines operator+(Lines a, const Lines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// One confined layer: k 10, H 10, base 0 (T = 100).
const Lines kAquifer = {"AQUI", "PERM 10", "THIC 10", "BASE 0", "RETU"};

class CuSolve : public solver_test::SolverTest {
 protected:
  void SetUp() override {
    SolverTest::SetUp();
    CURESET();
    STCLEAR();
    STGETTOL();
  }
  // Lays a string of the type on geometry g by the shell's road; data:
  // location and r1 r2 thick poros transm disch head sephead.
  static void lay(int g, int type, int order, const std::vector<cu_test::Data>& data, double q = 0.0) {
    ASSERT_EQ(LFCUSETSTR(g, type, 1, q), LTRUE);
    LFCUBUILDELEMENTS(order, 2.0);
    ASSERT_EQ(LFCUSETSTRENGTHFLAGS(), LTRUE);
    for (const cu_test::Data& d : data) {
      cd z = d.z;
      ASSERT_EQ(LFCUADDBC(z, d.v[0], d.v[1], d.v[2], d.v[3], d.v[4], d.v[5], d.v[6], d.v[7]), LTRUE);
    }
    if (type == 7) {
      CUGIVENSTRENGTHS();
    } else {
      ASSERT_EQ(LFCUGENERATECON(), LTRUE);
    }
  }
  static double head(cd z) { return FEHEADD(1, z); }
  static cd discharge(cd z) {
    cd w;
    FEDISCHD(w, 1, z);
    return w;
  }
};

// The river x = 0 from y = -2000 to 2000 (nodes 0, +-100, +-300, +-1000,
// +-2000).
int river() {
  std::vector<cu_test::Piece> pieces;
  for (double y : {-1000.0, -300.0, -100.0, 0.0, 100.0, 300.0, 1000.0, 2000.0}) pieces.push_back(straightTo({0, y}));
  return geometry("RIVER", {0, -2000}, pieces);
}

const Lines kWell = {"WELL", "HEAD", "100 0 15 0.1", "RETU"};
const Lines kReference = {"REFE", "-3000 0 20", "RETU"};

TEST_F(CuSolve, RiverBesideAWellByImages) {
  run(kAquifer + kReference + kWell);
  lay(river(), 6, 4, {{{0, 0}, {0, 0, 1, 0, 0, 0, 20, 0}}});
  run({"SOLV"});
  const double T = 100.0;
  const double Q = 2 * kPi * T * 5 / std::log(200.1 / 0.1);
  EXPECT_NEAR(Q, 413.29, 0.01);
  EXPECT_NEAR(WLTABLE.Q[0], Q, 1e-3 * Q);
  // h = 20 + (Q / 2 pi T) ln(r_well / r_image).
  auto images = [&](cd z) { return 20.0 + Q / (2 * kPi * T) * std::log(std::abs(z - 100.0) / std::abs(z + 100.0)); };
  EXPECT_NEAR(images({50, 0}), 19.2774, 1e-4);
  EXPECT_NEAR(images({300, 0}), 19.5441, 1e-4);
  for (cd z : {cd(50, 0), cd(300, 0), cd(100, 200), cd(40, -150)}) EXPECT_NEAR(head(z), images(z), 1e-3 * 20) << z;
  // The string's condition at every control point.
  for (int c = CUGETSTRFIRSTCP(1); c < CUGETSTRFIRSTCP(1) + CUGETSTRNUMCP(1); ++c)
    EXPECT_NEAR(head(CUGETCPPOINT(c)), 20.0, 1e-4) << c;
}

TEST_F(CuSolve, RiverBehindAResistance) {
  run(kAquifer + kReference + kWell);
  lay(river(), 9, 4, {{{0, 0}, {2, 0, 5, 0, 0, 0, 20, 0}}});
  const Lines out = run({"ITER 0.0001 30"});
  EXPECT_NEAR(WLTABLE.Q[0], 397.50, 1e-3 * 397.5);
  EXPECT_NEAR(head({0, 0}), 19.6771, 1e-3);
  bool printed = false;
  for (const std::string& l : out) printed |= l.rfind("CU REQUIRED ACCURACY,(DISCH-COMP.DISCH)/AVG.DISCH", 0) == 0;
  EXPECT_TRUE(printed);
}

// The wall (-100,0)-(100,0) as TIP, CU, CU, TIP with nodes +-100, +-50, 0.
int wall() { return geometry("WALL", {-100, 0}, {tipTo({-50, 0}), straightTo({0, 0}), straightTo({50, 0}), tipTo({100, 0})}); }

const Lines kWallReference = {"REFE", "0 1000 20", "RETU"};

TEST_F(CuSolve, ImpermeableWallAcrossUniformFlow) {
  run(kAquifer + kWallReference + Lines{"GIVE", "UNIF 1 90", "RETU"});
  lay(wall(), 2, 4, {{{0, 0}, {0, 0, 1, 0, 0, 0, 0, 0}}});
  run({"SOLV"});
  EXPECT_NEAR(head({0, 50}), 28.9318, 1e-3);
  EXPECT_NEAR(head({0, -50}), 31.1679, 1e-3);
  EXPECT_NEAR(head({150, 0}), 30.0499, 1e-3);
  const cd w = discharge({150, 0});
  EXPECT_NEAR(w.real(), 0.0, 1e-3);
  EXPECT_NEAR(-w.imag(), 1.34164, 1e-3);
  // Little flow through the wall at its control points: within 3e-3 of the
  // uniform flow on the inner elements, 2e-2 on the tip elements, whose
  // strengths tie their term in chi^(3/2) to the nodal values and cannot
  // follow the exact sqrt(a^2 - x^2) closely.
  for (int c = CUGETSTRFIRSTCP(1); c < CUGETSTRFIRSTCP(1) + CUGETSTRNUMCP(1); ++c) {
    const cd z = CUGETCPPOINT(c);
    cd t;
    CUELTANGENT(t, z, CUGETCPELEMENT(c));
    const double tolerance = LTEST(CUGETELTIP(CUGETCPELEMENT(c))) ? 2e-2 : 3e-3;
    EXPECT_NEAR((discharge(z) * t).imag(), 0.0, tolerance) << c;
  }
}

TEST_F(CuSolve, LeakyWallAcrossUniformFlow) {
  run(kAquifer + kWallReference + Lines{"GIVE", "UNIF 1 90", "RETU"});
  lay(wall(), 1, 4, {{{0, 0}, {10, 0, 1, 0, 0, 0, 0, 0}}});
  run({"SOLV"});
  EXPECT_NEAR(head({0, -50}) - head({0, 50}), 1.4497, 2e-3 * 1.4497);
}

TEST_F(CuSolve, DrainAlongUniformFlow) {
  run(kAquifer + kWallReference + Lines{"GIVE", "UNIF 1 0", "RETU"});
  lay(wall(), 4, 4, {{{0, 0}, {0, 0, 1, 0, 0, 0, 0, 0}}});
  run({"SOLV"});
  // Within 1e-4 on the inner elements, 5e-4 on the tips (as for the wall).
  for (int c = CUGETSTRFIRSTCP(1); c < CUGETSTRFIRSTCP(1) + CUGETSTRNUMCP(1); ++c)
    EXPECT_NEAR(head(CUGETCPPOINT(c)), 20.0, LTEST(CUGETELTIP(CUGETCPELEMENT(c))) ? 5e-4 : 1e-4) << c;
  EXPECT_NEAR(head({150, 0}), 18.8820, 1e-3);
  EXPECT_NEAR(head({-150, 0}), 21.1180, 1e-3);
}

}  // namespace
