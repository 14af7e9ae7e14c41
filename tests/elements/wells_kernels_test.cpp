// The influence functions of the wells against closed forms: the potential
// Q/(2 pi) ln(r/rw) + i Q theta/(2 pi) of a steady well, its discharge, the
// Theis drawdown of a transient well with the exponential integral, the rate
// of change of a transient well's potential, and the near-list sums of the
// superblock mode.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

#include "tests/elements/wells_fixture.h"

using namespace nuvek;

namespace {

using wells_test::layer;
using wells_test::WellTest;

using WellKernelTest = WellTest;
using cd = std::complex<double>;

constexpr double kPi = 3.14159265358979323846;

// E1 from the standard library's exponential integral: E1(u) = -Ei(-u).
double e1(double u) { return -std::expint(-u); }

scomplex sc(double x, double y) { return {static_cast<float>(x), static_cast<float>(y)}; }
cd widen(const scomplex& z) { return {z.real(), z.imag()}; }

EInt g_blankLabel[16] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};

void addGiven(int L, double x, double y, double q, double r) {
  int m = 1, kind = WLKGIVEN;
  dcomplex z(x, y);
  WLADDWELL(L, m, kind, z, r, q, g_blankLabel);
}
void addHead(int L, double x, double y, double h, double r) {
  int m = 1, kind = WLKHEAD;
  dcomplex z(x, y);
  WLADDWELL(L, m, kind, z, r, h, g_blankLabel);
}
void addMulti(int L, int m, double x, double y, double q, double r) {
  int kind = WLKMULTI;
  dcomplex z(x, y);
  WLADDWELL(L, m, kind, z, r, q, g_blankLabel);
}
void addTransient(int L, double x, double y, double q, double r, double t0, double s) {
  dcomplex z(x, y);
  WLADDTWELL(L, z, r, q, t0, s, g_blankLabel);
}

cd omegaGiven(int L, double x, double y) {
  scomplex w;
  WLOMEGAGIVEN(w, L, sc(x, y));
  return widen(w);
}
cd omegaSolved(int L, double x, double y) {
  scomplex w;
  WLOMEGASOLVED(w, L, sc(x, y));
  return widen(w);
}
cd dischGiven(int L, double x, double y) {
  scomplex w;
  WLDISCHGIVEN(w, L, sc(x, y));
  return widen(w);
}
cd dischSolved(int L, double x, double y) {
  scomplex w;
  WLDISCHSOLVED(w, L, sc(x, y));
  return widen(w);
}

// The steady well's closed forms.
cd wellOmega(double q, cd zw, double rw, cd z) { return q / (2 * kPi) * std::log((z - zw) / rw); }
cd wellDisch(double q, cd zw, cd z) { return -q / (2 * kPi) / (z - zw); }

void expectNear(cd got, cd want, double rel, const char* what) {
  const double tol = rel * std::max(1.0, std::abs(want));
  EXPECT_NEAR(got.real(), want.real(), tol) << what;
  EXPECT_NEAR(got.imag(), want.imag(), tol) << what;
}

// ---------------------------------------------------------------------------
// Unit functions
// ---------------------------------------------------------------------------

TEST_F(WellKernelTest, UnitPotentialIsTheLogarithmOverTwoPiAndZeroOnTheScreen) {
  addGiven(1, 3.0, -2.0, 1.0, 0.5);
  const cd zw(3.0, -2.0);
  for (cd z : {cd(13.0, -2.0), cd(3.0, 8.0), cd(-97.0, -2.5), cd(3.0, -2.7), cd(3.4, -1.6), cd(1000.0, 1000.0)}) {
    SCOPED_TRACE(z);
    scomplex w;
    WLOMEGAUNIT(w, sc(z.real(), z.imag()), 1);
    const double r = std::abs(z - zw);
    EXPECT_NEAR(w.real(), std::log(r / 0.5) / (2 * kPi), 2e-6);
    EXPECT_NEAR(w.imag(), std::arg(z - zw) / (2 * kPi), 2e-6);
  }
  // On the screen and inside it the potential is zero.
  for (cd z : {cd(3.5, -2.0), cd(3.0, -1.5), cd(3.1, -2.1), zw}) {
    scomplex w;
    WLOMEGAUNIT(w, sc(z.real(), z.imag()), 1);
    EXPECT_EQ(w, scomplex(0.0f, 0.0f)) << z;
  }
}

TEST_F(WellKernelTest, UnitDischargeIsMinusOneOverTwoPiDAndZeroOnlyInsideTheScreen) {
  const scomplex zw(1.0f, 1.0f);
  for (cd z : {cd(11.0, 1.0), cd(1.0, -4.0), cd(-2.0, 5.0), cd(1.25, 1.0)}) {
    scomplex w;
    WLDISCHUNIT(w, sc(z.real(), z.imag()), zw, 0.25f);
    expectNear(widen(w), wellDisch(1.0, widen(zw), z), 1e-6, "discharge");
  }
  // On the screen (r = rw): not zero; inside: zero.
  scomplex on, inside;
  WLDISCHUNIT(on, sc(1.25, 1.0), zw, 0.25f);
  EXPECT_NEAR(on.real(), -1.0 / (2 * kPi * 0.25), 1e-6);
  WLDISCHUNIT(inside, sc(1.1, 1.0), zw, 0.25f);
  EXPECT_EQ(inside, scomplex(0.0f, 0.0f));
}

TEST_F(WellKernelTest, DischargeIsMinusTheDerivativeOfThePotential) {
  addGiven(1, 0.0, 0.0, 50.0, 0.3);
  addGiven(1, 40.0, 10.0, -20.0, 0.1);
  const double h = 1e-2;
  for (cd z : {cd(10.0, 5.0), cd(-20.0, 30.0), cd(35.0, 12.0)}) {
    SCOPED_TRACE(z);
    const double dphidx = (omegaGiven(1, z.real() + h, z.imag()).real() - omegaGiven(1, z.real() - h, z.imag()).real()) / (2 * h);
    const double dphidy = (omegaGiven(1, z.real(), z.imag() + h).real() - omegaGiven(1, z.real(), z.imag() - h).real()) / (2 * h);
    const cd w = dischGiven(1, z.real(), z.imag());
    // W = Qx - i Qy with Q = -grad Phi.
    EXPECT_NEAR(w.real(), -dphidx, 2e-3 * std::abs(w));
    EXPECT_NEAR(w.imag(), dphidy, 2e-3 * std::abs(w));
  }
}

// ---------------------------------------------------------------------------
// Sums of a layer
// ---------------------------------------------------------------------------

TEST_F(WellKernelTest, GivenAndSolvedSumsCollectTheirKindsOfTheLayer) {
  layer(2, 10.0, 10.0, -10.0, 20.0);
  layer(3, 10.0, 10.0, -20.0, 20.0);
  WLTABLE.FACTOR = 2.0f;
  addGiven(1, 0.0, 0.0, 10.0, 0.3);     // slot 1, Q = 20
  addGiven(2, 5.0, 0.0, 7.0, 0.2);      // slot 2, Q = 14
  addHead(1, 0.0, 10.0, 12.0, 0.4);     // slot 3
  addMulti(1, 2, 20.0, 0.0, 30.0, 0.5); // slots 4, 5
  addHead(3, 9.0, 9.0, 12.0, 0.4);      // slot 6
  // Solved strengths as the well equations would store them.
  WLTABLE.Q[2] = 4.0f;
  WLTABLE.Q[3] = 25.0f;
  WLTABLE.Q[4] = 35.0f;
  WLTABLE.Q[5] = 3.0f;

  const cd z(7.0, 3.0);
  expectNear(omegaGiven(1, z.real(), z.imag()), wellOmega(20.0, {0, 0}, 0.3, z), 1e-6, "given 1");
  expectNear(omegaGiven(2, z.real(), z.imag()), wellOmega(14.0, {5, 0}, 0.2, z), 1e-6, "given 2");
  expectNear(omegaSolved(1, z.real(), z.imag()),
             wellOmega(4.0, {0, 10}, 0.4, z) + wellOmega(25.0, {20, 0}, 0.5, z), 1e-6, "solved 1");
  expectNear(omegaSolved(2, z.real(), z.imag()), wellOmega(35.0, {20, 0}, 0.5, z), 1e-6, "solved 2");
  expectNear(omegaSolved(3, z.real(), z.imag()), wellOmega(3.0, {9, 9}, 0.4, z), 1e-6, "solved 3");
  expectNear(dischGiven(1, z.real(), z.imag()), wellDisch(20.0, {0, 0}, z), 1e-6, "given disch");
  expectNear(dischSolved(1, z.real(), z.imag()), wellDisch(4.0, {0, 10}, z) + wellDisch(25.0, {20, 0}, z), 1e-6,
             "solved disch");
  // Each well uses its own radius: inside the multi-aquifer screen only the
  // head well counts.
  expectNear(omegaSolved(1, 20.2, 0.0), wellOmega(4.0, {0, 10}, 0.4, {20.2, 0.0}), 1e-6, "inside screen");
  // A layer outside 1..6 names no layer.
  EXPECT_EQ(omegaGiven(0, 1, 1), cd(0, 0));
  EXPECT_EQ(omegaSolved(7, 1, 1), cd(0, 0));
  EXPECT_EQ(dischGiven(-1, 1, 1), cd(0, 0));
}

TEST_F(WellKernelTest, FieldEvaluationAddsTheWells) {
  addGiven(1, 0.0, 0.0, 100.0, 0.3);
  addHead(1, 50.0, 0.0, 12.0, 0.3);
  WLTABLE.Q[1] = -40.0f;
  const dcomplex z(20.0, 15.0);
  const cd want = wellOmega(100.0, {0, 0}, 0.3, z) + wellOmega(-40.0, {50, 0}, 0.3, z);
  dcomplex got;
  FEOMEGAGIVD(got, 1, z);
  EXPECT_NEAR(got.real(), wellOmega(100.0, {0, 0}, 0.3, z).real(), 1e-4);
  const dcomplex all = FEOMEGAD(1, z);
  // The layer's constant and the other elements add nothing here.
  EXPECT_NEAR(all.real(), want.real(), 1e-4);
}

// ---------------------------------------------------------------------------
// Transient wells
// ---------------------------------------------------------------------------

TEST_F(WellKernelTest, ExponentialIntegralFollowsItsApproximations) {
  // 5.1.53: |error| < 2e-7 for 0 < u <= 1; 5.1.56: |u e^u error| < 5e-5.
  for (double u : {1e-8, 1e-4, 0.01, 0.1, 0.3, 0.5, 0.9, 1.0}) {
    EXPECT_NEAR(wells::e1(u), e1(u), 2.5e-7) << u;
  }
  for (double u : {1.0000001, 1.5, 2.0, 5.0, 10.0, 30.0, 50.0}) {
    EXPECT_NEAR(u * std::exp(u) * wells::e1(u), u * std::exp(u) * e1(u), 5e-5) << u;
  }
  EXPECT_EQ(wells::e1(50.0000001), 0.0);
  EXPECT_EQ(wells::e1(1e3), 0.0);
  // u = 0 takes the logarithm of 1e-50.
  EXPECT_NEAR(wells::e1(0.0), -0.57721566 + 50.0 * std::log(10.0), 1e-9);
  EXPECT_NEAR(wells::e1(0.0), 114.55, 0.01);
}

TEST_F(WellKernelTest, TheUnitBranchesMeetAtUEqualsOne) {
  // At u = 1 the polynomial is used, just above it the rational form; both
  // lie within their accuracy of E1(1).
  EXPECT_NEAR(wells::e1(1.0), e1(1.0), 2.5e-7);
  EXPECT_NEAR(wells::e1(1.0 + 1e-12), e1(1.0), 5e-5);
}

TEST_F(WellKernelTest, TransientPotentialIsTheTheisDrawdown) {
  // k = 10, H = 10: T = 100; S = 0.001.
  const double T = 100.0, S = 0.001, Q = 250.0, t0 = 2.0;
  addTransient(1, 10.0, 20.0, Q, 0.2, t0, S);
  struct Case {
    double r, t;
  };
  const Case cases[] = {{5.0, 3.0}, {50.0, 2.5}, {1.0, 100.0}, {200.0, 4.0}, {30.0, 1000.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.r);
    SCOPED_TRACE(c.t);
    MODELSTATE.TIME = c.t;
    const double x = 10.0 + c.r * 0.6, y = 20.0 + c.r * 0.8;
    const double rs = std::abs(widen(sc(x, y)) - cd(10.0, 20.0));
    const double u = rs * rs * S / (4.0 * T * (c.t - t0));
    const double s = Q / (4 * kPi * T) * e1(u);
    const cd omega = omegaGiven(1, x, y);
    // Phi = -T s (confined), to the accuracy of the E1 approximation.
    const double tol = (u <= 1 ? 3e-7 : 5e-5 / (u * std::exp(u))) * Q / (4 * kPi) + 2e-6 * std::abs(T * s);
    EXPECT_NEAR(-omega.real() / T, s, tol / T) << "u=" << u;
    // The stream function is not touched.
    EXPECT_EQ(omega.imag(), 0.0);
  }
}

TEST_F(WellKernelTest, TransientWellBeforeOrAtItsStartContributesNothing) {
  addTransient(1, 0.0, 0.0, 100.0, 0.2, 5.0, 0.001);
  for (double t : {0.0, 4.999, 5.0}) {
    MODELSTATE.TIME = t;
    EXPECT_EQ(omegaGiven(1, 10, 0), cd(0, 0)) << t;
    EXPECT_EQ(dischGiven(1, 10, 0), cd(0, 0)) << t;
  }
}

TEST_F(WellKernelTest, TransientWellWithoutStorageUsesTheLogarithmOfTinyU) {
  addTransient(1, 0.0, 0.0, 100.0, 0.2, 0.0, 0.0);
  MODELSTATE.TIME = 1.0;
  const cd omega = omegaGiven(1, 10, 0);
  EXPECT_NEAR(omega.real(), -100.0 / (4 * kPi) * wells::e1(0.0), 1e-3);
  EXPECT_NEAR(omega.real(), -100.0 / (4 * kPi) * 114.55, 0.1);
}

TEST_F(WellKernelTest, TransientDischargeFollowsTheTheisGradient) {
  const double S = 0.002, Q = 80.0, t0 = 0.0;
  addTransient(1, 0.0, 0.0, Q, 0.5, t0, S);
  const double c = S / (4 * 10.0 * 10.0);
  MODELSTATE.TIME = 10.0;
  for (cd z : {cd(3.0, 4.0), cd(-30.0, 10.0), cd(0.2, 0.1), cd(2000.0, 0.0)}) {
    SCOPED_TRACE(z);
    const double r = std::abs(z);
    const double rho = std::max(r, 0.5);
    const double u = rho * rho * c / 10.0;
    const cd want = u > 50 ? cd(0, 0) : Q * (-std::exp(-u) / (2 * kPi)) * std::conj(z) / (rho * rho);
    expectNear(dischGiven(1, z.real(), z.imag()), want, 1e-6, "transient discharge");
  }
  // Away from the screen, W = -dOmega/dz of the Theis potential.
  const double h = 1e-2;
  const cd z(6.0, -8.0);
  const double dphidx = (omegaGiven(1, z.real() + h, z.imag()).real() - omegaGiven(1, z.real() - h, z.imag()).real()) / (2 * h);
  const double dphidy = (omegaGiven(1, z.real(), z.imag() + h).real() - omegaGiven(1, z.real(), z.imag() - h).real()) / (2 * h);
  const cd w = dischGiven(1, z.real(), z.imag());
  EXPECT_NEAR(w.real(), -dphidx, 2e-3 * std::abs(w));
  EXPECT_NEAR(w.imag(), dphidy, 2e-3 * std::abs(w));
}

TEST_F(WellKernelTest, RateOfChangeOfTheTransientPotential) {
  const double S = 0.01, Q = 120.0, t0 = 1.0;
  addTransient(1, 0.0, 0.0, Q, 0.3, t0, S);
  const double c = S / 400.0;
  for (double t : {1.5, 3.0, 40.0}) {
    SCOPED_TRACE(t);
    const dcomplex z(12.0, 5.0);
    const double dt = t - t0;
    const double u = 169.0 * c / dt;
    const double want = Q * S * (-std::exp(-u)) / (4 * kPi * dt);
    EXPECT_NEAR(WLDPHIDT(1, z, t), want, 1e-12 * std::abs(want) + 1e-15);
    // S times the time derivative of the potential by central differences.
    const double h = 1e-3 * dt;
    MODELSTATE.TIME = t + h;
    const double p1 = omegaGiven(1, 12.0, 5.0).real();
    MODELSTATE.TIME = t - h;
    const double p0 = omegaGiven(1, 12.0, 5.0).real();
    EXPECT_NEAR(WLDPHIDT(1, z, t), S * (p1 - p0) / (2 * h), 2e-2 * std::abs(want));
  }
  EXPECT_EQ(WLDPHIDT(1, {12.0, 5.0}, t0), 0.0);
  EXPECT_EQ(WLDPHIDT(2, {12.0, 5.0}, 5.0), 0.0);
}

// ---------------------------------------------------------------------------
// Superblock mode
// ---------------------------------------------------------------------------

// Runs the boxing of the wells for the slot over the layers.
int boxSlot(int box, int layers) {
  int error = LFALSE;
  std::vector<dcomplex> work(WLMAXTERMS + 1), coef(WLMAXTERMS, dcomplex(0.0, 0.0));
  for (int L = 1; L <= layers; ++L) {
    WLSBOXES(L, box, scomplex(0.0f, 0.0f), 1.0f, 100.0f, 10, work.data(), coef.data(), error);
  }
  return error;
}

TEST_F(WellKernelTest, NearListSumsAreTheDirectSumsOfTheNearWells) {
  layer(2, 10.0, 10.0, -10.0, 20.0);
  addGiven(1, 0.0, 0.0, 10.0, 0.3);
  addGiven(2, 5.0, 5.0, 20.0, 0.3);
  addHead(1, 10.0, 0.0, 5.0, 0.2);
  addTransient(2, -5.0, 0.0, 30.0, 0.3, 0.0, 0.1);
  WLTABLE.Q[2] = 7.0f;
  ASSERT_EQ(boxSlot(1, 2), LFALSE);
  EXPECT_EQ(WLTABLE.NEAR[1][0], 2);
  EXPECT_EQ(WLTABLE.NEAR[2][0], 2);
  EXPECT_EQ(WLTABLE.NEAR[0][0], 4);
  const cd z(3.0, -4.0);
  scomplex w1, w2, d2;
  WLOMEGABOX(w1, 1, 1, sc(z.real(), z.imag()));
  WLOMEGABOX(w2, 1, 2, sc(z.real(), z.imag()));
  WLDISCHBOX(d2, 1, 2, sc(z.real(), z.imag()));
  expectNear(widen(w1), wellOmega(10.0, {0, 0}, 0.3, z) + wellOmega(7.0, {10, 0}, 0.2, z), 1e-6, "layer 1");
  // A transient well counts as a steady well of its discharge.
  expectNear(widen(w2), wellOmega(20.0, {5, 5}, 0.3, z) + wellOmega(30.0, {-5, 0}, 0.3, z), 1e-6, "layer 2");
  expectNear(widen(d2), wellDisch(20.0, {5, 5}, z) + wellDisch(30.0, {-5, 0}, z), 1e-6, "layer 2 disch");
  // A slot without near wells, or outside the table, gives zero.
  scomplex none;
  WLOMEGABOX(none, 2, 1, sc(1, 1));
  EXPECT_EQ(none, scomplex(0.0f, 0.0f));
  WLOMEGABOX(none, 500, 1, sc(1, 1));
  EXPECT_EQ(none, scomplex(0.0f, 0.0f));
  WLOMEGABOX(none, 1, 7, sc(1, 1));
  EXPECT_EQ(none, scomplex(0.0f, 0.0f));
}

TEST_F(WellKernelTest, BoxingAnEmptyTableClearsTheCounts) {
  addGiven(1, 0.0, 0.0, 10.0, 0.3);
  ASSERT_EQ(boxSlot(3, 1), LFALSE);
  EXPECT_EQ(WLTABLE.NEAR[1][2], 1);
  WLRESET();
  ASSERT_EQ(boxSlot(3, 1), LFALSE);
  EXPECT_EQ(WLTABLE.NEAR[0][2], 0);
  EXPECT_EQ(WLTABLE.NEAR[1][2], 0);
}

}  // namespace
