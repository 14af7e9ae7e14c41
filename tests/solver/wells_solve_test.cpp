// Models with wells solved through the main menu's SOLV, against closed
// forms computed here independently.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/solver/solver_fixture.h"

using namespace nuvek;

namespace {

using namespace solver_test;

using WellSolve = SolverTest;

// Discharge potential of a confined layer (head above the top).
double confinedPhi(double k, double H, double b, double h) { return k * H * (h - b - 0.5 * H); }

// The exponential integral by its power series, independent of the
// approximations the engine uses.
double e1Series(double u) {
  const double gamma = 0.57721566490153286;
  double sum = 0.0, term = 1.0;
  for (int n = 1; n < 60; ++n) {
    term *= -u / n;  // (-u)^n / n!
    sum -= term / n;
  }
  return -gamma - std::log(u) + sum;
}

// One confined layer k = 10, H = 10, base 0; reference (1000, 0) with head
// 20; a head well at the origin with head 15 and radius 0.1. Thiem:
// Q = 2 pi k H (20 - 15) / ln(1000 / 0.1), and the head between follows
// h(r) = 15 + 5 ln(r / 0.1) / ln(1000 / 0.1).
TEST_F(WellSolve, HeadWellFollowsThiem) {
  layer(1, 10.0, 10.0, 0.0, 20.0, {1000.0, 0.0});
  headWell(1, {0.0, 0.0}, 0.1, 15.0);
  run({"SOLV"});
  const double q = 2.0 * PI * 10.0 * 10.0 * 5.0 / std::log(1000.0 / 0.1);
  EXPECT_NEAR(q, 341.0941, 1e-4);
  EXPECT_NEAR(WLTABLE.Q[0], q, q * 2e-6);
  for (double r : {1.0, 100.0, 500.0}) {
    const double expected = 15.0 + 5.0 * std::log(r / 0.1) / std::log(1000.0 / 0.1);
    EXPECT_NEAR(head(1, {0.0, r}), expected, 2e-5) << r;
    EXPECT_NEAR(head(1, {-r, 0.0}), expected, 2e-5) << r;
  }
  EXPECT_NEAR(head(1, {100.0, 0.0}), 18.75, 2e-5);
  EXPECT_NEAR(head(1, {0.1, 0.0}), 15.0, 2e-5);
  EXPECT_NEAR(head(1, {1000.0, 0.0}), 20.0, 2e-5);
  EXPECT_EQ(SVSTATE.ITERNR, 1);
}

// A well of given discharge Q in uniform flow Q0 along +x: the discharge
// vanishes downstream at x = Q / (2 pi Q0) and nowhere upstream.
TEST_F(WellSolve, GivenWellInUniformFlowHasItsStagnationPointDownstream) {
  layer(1, 10.0, 10.0, 0.0, 20.0, {1000.0, 500.0});
  const double q = 100.0, q0 = 0.5;
  givenWell(1, {0.0, 0.0}, 0.3, q);
  run({"GIVE", "UNIF 0.5 0", "RETU", "SOLV"});
  const double xs = q / (2.0 * PI * q0);
  dcomplex w;
  FEDISCHD(w, 1, {xs, 0.0});
  EXPECT_LT(std::abs(w), 1e-5 * q0);
  // Towards the well before it, with the flow behind it.
  FEDISCHD(w, 1, {0.9 * xs, 0.0});
  EXPECT_LT(w.real(), -0.05 * q0);
  FEDISCHD(w, 1, {1.1 * xs, 0.0});
  EXPECT_GT(w.real(), 0.05 * q0);
  FEDISCHD(w, 1, {-xs, 0.0});
  EXPECT_NEAR(w.real(), 2.0 * q0, 1e-5);
  // The head at the reference point is the reference head.
  EXPECT_NEAR(head(1, {1000.0, 500.0}), 20.0, 2e-5);
}

// A transient well switched on at t = 0 in a confined layer (T = k H): at
// time t the drawdown is Theis's Q / (4 pi T) E1(r^2 S / (4 T t)); the
// reference point lies so far out that the well does not reach it.
TEST_F(WellSolve, TransientWellFollowsTheis) {
  const double k = 10.0, H = 10.0, T = k * H;
  const double q = 200.0, s = 0.002, t = 2.5;
  layer(1, k, H, 0.0, 20.0, {20000.0, 0.0});
  transientWell(1, {0.0, 0.0}, 0.1, q, 0.0, s);
  run({"TIME 2.5", "SOLV"});
  // u from 1.6e-6 (polynomial branch) to 1.6 and 3.6 (rational branch).
  for (double r : {2.0, 30.0, 200.0, 1000.0, 1500.0}) {
    const double u = r * r * s / (4.0 * T * t);
    const double drawdown = q / (4.0 * PI * T) * e1Series(u);
    const double tolerance = u <= 1.0 ? 2e-5 : 5e-5 * drawdown + 1e-6;
    EXPECT_NEAR(20.0 - head(1, {0.0, r}), drawdown, tolerance) << "r = " << r << " u = " << u;
  }
  // Before the well starts the aquifer stands at the reference head.
  run({"TIME 0", "SOLV"});
  EXPECT_NEAR(head(1, {0.0, 30.0}), 20.0, 1e-6);
}

// A multi-aquifer well through two identical layers takes half its total
// discharge from each, and the heads at the well agree.
TEST_F(WellSolve, MultiAquiferWellTakesHalfFromEachOfTwoIdenticalLayers) {
  layer(1, 10.0, 10.0, 0.0, 30.0, {1000.0, 0.0});
  layer(2, 10.0, 10.0, -20.0, 30.0, {1000.0, 0.0});
  multiWell(1, 2, {0.0, 0.0}, 0.1, 120.0);
  const Lines out = run({"SOLV"});
  EXPECT_NEAR(WLTABLE.Q[0], 60.0, 60.0 * 1e-5);
  EXPECT_NEAR(WLTABLE.Q[1], 60.0, 60.0 * 1e-5);
  EXPECT_NEAR(WLTABLE.Q[0] + WLTABLE.Q[1], 120.0, 1e-4);
  EXPECT_NEAR(head(1, {0.1, 0.0}), head(2, {0.1, 0.0}), 1e-4);
  EXPECT_TRUE(contains(out, "     1 MAQ-WELLS:"));
}

// Layers of different transmissivity: the well takes from each in
// proportion to its transmissivity, so that the heads agree at the well.
TEST_F(WellSolve, MultiAquiferWellDividesByTransmissivity) {
  layer(1, 10.0, 10.0, 0.0, 30.0, {1000.0, 0.0});
  layer(2, 30.0, 10.0, -20.0, 30.0, {1000.0, 0.0});
  layer(3, 20.0, 5.0, -40.0, 30.0, {1000.0, 0.0});
  multiWell(1, 3, {0.0, 0.0}, 0.1, 500.0);
  run({"SOLV"});
  const double t1 = 100.0, t2 = 300.0, t3 = 100.0, sum = t1 + t2 + t3;
  EXPECT_NEAR(WLTABLE.Q[0], 500.0 * t1 / sum, 1e-3);
  EXPECT_NEAR(WLTABLE.Q[1], 500.0 * t2 / sum, 1e-3);
  EXPECT_NEAR(WLTABLE.Q[2], 500.0 * t3 / sum, 1e-3);
  EXPECT_NEAR(head(1, {0.1, 0.0}), head(3, {0.1, 0.0}), 1e-4);
  EXPECT_NEAR(head(2, {0.1, 0.0}), head(3, {0.1, 0.0}), 1e-4);
}

// A multi-aquifer well of one layer has only its strength row: its one
// section takes the total discharge.
TEST_F(WellSolve, MultiAquiferWellOfOneLayerTakesItsTotal) {
  layer(1, 10.0, 10.0, 0.0, 30.0, {1000.0, 0.0});
  multiWell(1, 1, {0.0, 0.0}, 0.1, 75.0);
  run({"SOLV"});
  EXPECT_NEAR(WLTABLE.Q[0], 75.0, 1e-4);
}

// Two head wells with a given-discharge well between them: the heads at both
// head wells' radii are their given heads, and the discharges are those of
// the superposition of three Thiem wells solved here by Cramer's rule.
TEST_F(WellSolve, TwoHeadWellsAroundAGivenWell) {
  const double k = 10.0, H = 10.0;
  const dcomplex ref(0.0, 800.0);
  layer(1, k, H, 0.0, 20.0, ref);
  const dcomplex z1(-50.0, 0.0), z2(50.0, 0.0), zg(0.0, 10.0);
  const double r1 = 0.25, r2 = 0.5, rg = 0.3, h1 = 18.0, h2 = 17.0, qg = 150.0;
  headWell(1, z1, r1, h1);
  givenWell(1, zg, rg, qg);
  headWell(1, z2, r2, h2);
  run({"SOLV"});
  const dcomplex c1 = z1 + r1, c2 = z2 + r2;
  EXPECT_NEAR(head(1, c1), h1, 2e-5);
  EXPECT_NEAR(head(1, c2), h2, 2e-5);
  EXPECT_NEAR(head(1, ref), 20.0, 2e-5);

  // Phi(z) = Q1 g(z, z1) + Q2 g(z, z2) + C + Qg g(z, zg), g = ln|z - zw| / (2 pi).
  auto g = [](dcomplex z, dcomplex zw) { return std::log(std::abs(z - zw)) / (2.0 * PI); };
  const dcomplex pts[3] = {c1, c2, ref};
  const double heads[3] = {h1, h2, 20.0};
  double a[3][3], b[3];
  for (int i = 0; i < 3; ++i) {
    a[i][0] = g(pts[i], z1);
    a[i][1] = g(pts[i], z2);
    a[i][2] = 1.0;
    b[i] = confinedPhi(k, H, 0.0, heads[i]) - qg * g(pts[i], zg);
  }
  auto det = [](double m[3][3]) {
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
  };
  const double d = det(a);
  double q[2];
  for (int c = 0; c < 2; ++c) {
    double m[3][3];
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) m[i][j] = j == c ? b[i] : a[i][j];
    q[c] = det(m) / d;
  }
  EXPECT_NEAR(WLTABLE.Q[0], q[0], std::abs(q[0]) * 1e-5);
  EXPECT_NEAR(WLTABLE.Q[2], q[1], std::abs(q[1]) * 1e-5);
  EXPECT_FLOAT_EQ(WLTABLE.Q[1], static_cast<float>(qg));  // the given well keeps its discharge
}

// An unconfined layer: the potential is k (h - b)^2 / 2; Thiem's line for
// the potential between a head well and the reference point.
TEST_F(WellSolve, HeadWellInAnUnconfinedLayer) {
  const double k = 5.0;
  layer(1, k, 100.0, 0.0, 20.0, {500.0, 0.0});
  headWell(1, {0.0, 0.0}, 0.2, 12.0);
  run({"SOLV"});
  const double phiW = 0.5 * k * 12.0 * 12.0, phiR = 0.5 * k * 20.0 * 20.0;
  const double q = 2.0 * PI * (phiR - phiW) / std::log(500.0 / 0.2);
  EXPECT_NEAR(WLTABLE.Q[0], q, q * 2e-6);
  const double r = 50.0;
  const double phi = phiW + (phiR - phiW) * std::log(r / 0.2) / std::log(500.0 / 0.2);
  EXPECT_NEAR(head(1, {0.0, r}), std::sqrt(2.0 * phi / k), 2e-5);
}

}  // namespace
