// The complex dilogarithm against closed forms and its integral
// representation, its branch conventions, and the polygon-side kernels
// against the line integrals they stand for.
//
// Li2 is a truncated series here: trunc(N |w|^8) + 10 terms at the point w
// that the series is summed at (z, 1/z or 1 - z). Tolerances follow from the
// size of the tail that this truncation leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/command/bridge.h"
#include "engine/numeric/numeric.h"
#include "tests/numeric/quadrature.h"

using namespace nuvek;

namespace {

using nmtest::cdist;
using nmtest::ld;
using nmtest::ldcomplex;
using nmtest::PI;
const long double PIL = 3.141592653589793238462643383279502884L;
const double CATALAN = 0.915965594177219;
const int NMAX = 9990;  // the largest term-count parameter the table allows

// Bound of the tail sum_{n >= M} w^n/n^2 of the series at w.
double tailBound(const dcomplex& w, int N) {
  const double a = std::abs(w);
  const double M = std::floor(N * std::pow(a, 8.0)) + 10.0;
  double bound = 1.0 / (M - 1.0);  // sum of 1/n^2 from M on
  if (a < 1.0) bound = std::min(bound, std::pow(a, M) / (M * M * (1.0 - a)));
  if (std::abs(1.0 - w) > 0.0) bound = std::min(bound, 2.0 / (M * M * std::abs(1.0 - w)) * std::max(1.0, std::pow(a, M)));
  return bound;
}

// The point at which Li2(z) sums its series.
dcomplex seriesPoint(const dcomplex& z) { return std::abs(z) <= 1.0 ? z : 1.0 / z; }

// Li2(z) = -int_0^1 Log(1 - z t)/t dt, for z off the cut [1, inf).
ldcomplex li2Integral(const dcomplex& z) {
  const ldcomplex zl = ld(z);
  return -nmtest::integrate([&](long double t) { return std::log(1.0L - zl * t) / t; }, 0.0L, 1.0L, 256);
}

class Dilog : public ::testing::Test {
 protected:
  void SetUp() override { NMDILOGTAB(); }
  static dcomplex li2(const dcomplex& z, int N = NMAX) {
    dcomplex r;
    NMDILOG(r, z, N);
    return r;
  }
  static dcomplex li2l(const dcomplex& z, int N = NMAX) {
    dcomplex r;
    NMDILOGL(r, z, N);
    return r;
  }
};

TEST_F(Dilog, TableHoldsInverseSquares) {
  EXPECT_EQ(DILOGTAB[0], 0.0);
  EXPECT_EQ(DILOGTAB[1], 1.0);
  for (const int n : {2, 3, 10, 777, 9999}) EXPECT_DOUBLE_EQ(DILOGTAB[n], 1.0 / (static_cast<double>(n) * n));
  std::vector<double> before(DILOGTAB, DILOGTAB + DILOGTABSIZE);
  NMDILOGTAB();
  EXPECT_TRUE(std::equal(before.begin(), before.end(), DILOGTAB));
}

TEST_F(Dilog, ClosedFormValues) {
  const double ln2 = std::log(2.0);
  const struct {
    dcomplex z, want;
  } cases[] = {
      {{1.0, 0.0}, {PI * PI / 6, 0.0}},
      {{-1.0, 0.0}, {-PI * PI / 12, 0.0}},
      {{0.5, 0.0}, {PI * PI / 12 - ln2 * ln2 / 2, 0.0}},
      {{0.0, 1.0}, {-PI * PI / 48, CATALAN}},
      {{0.0, -1.0}, {-PI * PI / 48, -CATALAN}},
      {{2.0, 0.0}, {PI * PI / 4, PI * ln2}},  // from above the cut
      {{-2.0, 0.0}, {-1.4367463668836809, 0.0}},
      {{0.0, 0.0}, {0.0, 0.0}},
  };
  for (const auto& c : cases) {
    const double tol = tailBound(seriesPoint(c.z), NMAX) + 1e-15;
    EXPECT_LT(std::abs(li2(c.z) - c.want), tol) << c.z;
  }
  // Exactly pi^2/6 at 1: the series at 1 - z = 0 is its zero term.
  EXPECT_EQ(li2(dcomplex(1.0, 0.0)), dcomplex(PI * PI / 6, 0.0));
  // Near 0 the series itself: Li2(z) = z + z^2/4 + ...
  EXPECT_LT(std::abs(li2(dcomplex(1e-30, -2e-30), 200) - dcomplex(1e-30, -2e-30)), 1e-45);
}

TEST_F(Dilog, DocumentedTermCounts) {
  // N = 200: 210 terms of the alternating series at -1; 10 terms at 1/2 for 2.
  EXPECT_LT(std::abs(li2(dcomplex(-1.0, 0.0), 200) - dcomplex(-PI * PI / 12, 0.0)), 1.0 / (210.0 * 210.0));
  EXPECT_LT(std::abs(li2(dcomplex(2.0, 0.0), 200) - dcomplex(PI * PI / 4, PI * std::log(2.0))), 2e-5);
  EXPECT_LT(std::abs(li2l(dcomplex(2.0, 0.0), 200) - dcomplex(PI * PI / 4, -PI * std::log(2.0))), 2e-5);
  // The series alone: ten terms at a small point, and never more than the
  // table holds however large N is.
  dcomplex s;
  const dcomplex w(0.1, 0.05);
  NMDILOGSER(s, w, 500);
  ldcomplex direct = 0.0L;
  for (int n = 9; n >= 1; --n) direct = (direct + 1.0L / (static_cast<long double>(n) * n)) * ld(w);
  EXPECT_LT(cdist(s, direct), 1e-17);
  NMDILOGSER(s, dcomplex(0.0, 1.0), 2000000000);
  EXPECT_LT(std::abs(s - dcomplex(-PI * PI / 48, CATALAN)), 2.0 / (9999.0 * 9999.0));
}

TEST_F(Dilog, AgreesWithItsIntegralRepresentation) {
  // Inside, on and outside the unit circle, off the cut [1, inf).
  for (const double r : {0.05, 0.4, 0.8, 0.99, 1.0, 1.01, 1.5, 3.0, 40.0}) {
    for (double ang = 0.15; ang < 2 * PI; ang += 0.5) {
      const dcomplex z = std::polar(r, ang);
      const double tol = tailBound(seriesPoint(z), NMAX) + 1e-13 * (1 + std::abs(std::log(z)) * std::abs(std::log(z)));
      EXPECT_LT(cdist(li2(z), li2Integral(z)), tol) << z;
      EXPECT_LT(cdist(li2(z, 500), li2Integral(z)), tailBound(seriesPoint(z), 500) + tol) << z;
    }
  }
  // On the unit circle: Re Li2(e^(i theta)) = pi^2/6 - theta (2 pi - theta)/4.
  for (const double th : {0.3, 1.0, 2.0, PI, 4.0, 5.9}) {
    const dcomplex z = std::polar(1.0, th);
    EXPECT_LT(std::fabs(li2(z).real() - (PI * PI / 6 - th * (2 * PI - th) / 4)), tailBound(z, NMAX)) << th;
  }
}

TEST_F(Dilog, BothSidesOfTheBranchCut) {
  // On x > 1: Li2(x +- i0) = pi^2/6 - ln x (ln(x - 1) -+ i pi) - Li2(1 - x).
  for (const double x : {1.2, 2.0, 3.5, 10.0}) {
    const ldcomplex refl = li2Integral(dcomplex(1.0 - x, 0.0));
    const long double lx = std::log(static_cast<long double>(x));
    const long double lx1 = std::log(static_cast<long double>(x) - 1.0L);
    const ldcomplex above = PIL * PIL / 6 - lx * ldcomplex(lx1, -PIL) - refl;
    const ldcomplex below = std::conj(above);
    const double tol = tailBound(1.0 / x, NMAX) + 1e-13;
    // Exactly on the cut: NMDILOG takes the upper side, NMDILOGL the lower.
    EXPECT_LT(cdist(li2(dcomplex(x, 0.0)), above), tol) << x;
    EXPECT_LT(cdist(li2l(dcomplex(x, 0.0)), below), tol) << x;
    EXPECT_LT(cdist(li2(dcomplex(x, -0.0)), above), tol) << x;
    // Just off it, both routines follow the side the point is on.
    for (const double d : {1e-12, 1e-9}) {
      EXPECT_LT(cdist(li2(dcomplex(x, d)), above), tol + 1e-8) << x;
      EXPECT_LT(cdist(li2(dcomplex(x, -d)), below), tol + 1e-8) << x;
      EXPECT_EQ(li2(dcomplex(x, d)), li2l(dcomplex(x, d)));
      EXPECT_EQ(li2(dcomplex(x, -d)), li2l(dcomplex(x, -d)));
    }
  }
  // Off the cut the two routines are the same function, also on the negative
  // real axis beyond -1, where both take the inversion.
  for (const dcomplex z : {dcomplex(0.5, 0.0), dcomplex(-3.0, 0.0), dcomplex(-3.0, -0.0), dcomplex(1.0, 0.0),
                           dcomplex(0.3, 0.7), dcomplex(-1.5, -0.2)}) {
    EXPECT_EQ(li2(z), li2l(z)) << z;
    if (z.imag() != 0.0 || z.real() < 1.0) {
      EXPECT_LT(cdist(li2l(z), li2Integral(z)), tailBound(seriesPoint(z), NMAX) + 1e-13) << z;
    }
  }
}

TEST_F(Dilog, SideFormIsContinuousAcrossTheRayBehindTheEnd) {
  // Li2((z - c)/(x - c)) jumps across the ray from x away from c; the side
  // form carries that jump to the side's line, so it is continuous there.
  for (const double x : {-1.5, 0.0, 2.0}) {
    for (const dcomplex c : {dcomplex(0.3, 0.8), dcomplex(0.3, -0.8), dcomplex(-2.0, 1.5)}) {
      const dcomplex dir = (x - c) / std::abs(x - c);
      if (std::fabs(dir.imag()) < 1e-3) continue;
      const dcomplex onray = x + 1.5 * dir;  // off the real axis
      const dcomplex nrm = dir * dcomplex(0.0, 1.0);
      int on = LFALSE;
      dcomplex gp, gm, li;
      NMDILOGSIDE(gp, onray + 1e-9 * nrm, x, c, NMAX, on, 1e-12);
      NMDILOGSIDE(gm, onray - 1e-9 * nrm, x, c, NMAX, on, 1e-12);
      EXPECT_LT(std::abs(gp - gm), 1e-6) << x << " " << c;
      EXPECT_EQ(on, LFALSE);
      // and differs from the plain dilogarithm there by 2 pi i Log(zeta) on one side.
      NMDILOG(li, (onray + 1e-9 * nrm - c) / (x - c), NMAX);
      const dcomplex K = dcomplex(0.0, 2 * PI) * std::log((onray - c) / (x - c));
      const double d = std::min(std::abs(gp - li), std::min(std::abs(gp - li - K), std::abs(gp - li + K)));
      EXPECT_LT(d, 1e-6);
    }
  }
}

TEST_F(Dilog, SideFormOnTheLine) {
  // A point exactly on the line sets the flag; its value is the limit from
  // the side that the rules choose: above when Im c < 0, or when Im c >= 0
  // and the end is at x <= 0; below when Im c >= 0 and x > 0.
  const struct {
    double x;
    dcomplex c;
    double side;
  } cases[] = {{2.0, {0.3, -0.8}, +1}, {-1.0, {0.3, -0.8}, +1}, {2.0, {0.3, 0.8}, -1},
               {-1.0, {0.3, 0.8}, +1}, {0.0, {-2.0, 1.5}, +1}, {0.5, {4.0, 0.3}, -1}};
  for (const auto& k : cases) {
    for (const double xr : {-3.0, -0.5, 0.25, 1.0, 3.0}) {
      if (std::fabs(xr - k.x) < 1e-9) continue;
      int on = LFALSE;
      dcomplex g, lim;
      NMDILOGSIDE(g, dcomplex(xr, 0.0), k.x, k.c, NMAX, on, 1e-12);
      EXPECT_EQ(on, LTRUE);
      int on2 = LFALSE;
      NMDILOGSIDE(lim, dcomplex(xr, k.side * 1e-10), k.x, k.c, NMAX, on2, 1e-12);
      EXPECT_EQ(on2, LFALSE);
      EXPECT_LT(std::abs(g - lim), 1e-6) << k.x << " " << k.c << " " << xr;
    }
  }
  // Within tol of the line: left alone while the flag is false, snapped to
  // the line once it is true (and the flag stays true).
  const dcomplex c(0.3, 0.8);
  const double x = 2.0, tol = 1e-9;
  const dcomplex z(0.5, 1e-12);
  int on = LFALSE;
  dcomplex above, online, snapped;
  NMDILOGSIDE(above, z, x, c, NMAX, on, tol);
  EXPECT_EQ(on, LFALSE);
  NMDILOGSIDE(online, dcomplex(0.5, 0.0), x, c, NMAX, on, tol);
  EXPECT_EQ(on, LTRUE);
  NMDILOGSIDE(snapped, z, x, c, NMAX, on, tol);
  EXPECT_EQ(on, LTRUE);
  EXPECT_LT(std::abs(snapped - online), 1e-9);
  EXPECT_GT(std::abs(above - online), 1.0);  // the jump across the line
}

TEST_F(Dilog, SideSeriesIsTheExpansionAboutC) {
  const dcomplex c(0.3, 0.8);
  for (const double x : {-1.0, 2.0}) {
    for (const dcomplex dz : {dcomplex(0.01, 0.0), dcomplex(-0.05, 0.03), dcomplex(0.0, -0.1)}) {
      const dcomplex z = c + dz;
      const dcomplex zeta = (z - c) / (x - c);
      dcomplex h;
      NMSIDESER(h, z, x, c);
      const dcomplex want = -std::log(1.0 - zeta) / (z - c);
      EXPECT_LT(std::abs(h - want), 2 * std::pow(std::abs(zeta), 20) / std::abs(x - c) + 1e-14) << dz;
    }
  }
}

// ---------------------------------------------------------------------------
// Side kernels
// ---------------------------------------------------------------------------

// A side from x1 to x2 and a centre c.
struct SideCase {
  double x1, x2;
  dcomplex c;
};

const SideCase sideCases[] = {{-1.0, 2.0, {0.3, 0.7}},  {-1.0, 2.0, {0.3, -0.7}}, {-1.0, 2.0, {-2.0, 1.5}},
                              {-1.0, 2.0, {4.0, -0.2}}, {0.5, 3.0, {0.3, 0.7}},   {0.5, 3.0, {4.0, -0.2}},
                              {-3.0, -0.5, {-2.0, 1.5}}, {-3.0, -0.5, {0.3, -0.7}}, {-1.0, 1.0, {0.0, 0.5}}};

const dcomplex sidePoints[] = {{0.2, 0.5},  {0.2, -0.5}, {-2.5, 0.3}, {-2.5, -0.3}, {5.0, 0.4},
                               {5.0, -0.4}, {1.0, 1.5},  {0.9, -1.2}, {-0.4, 0.05}};

// J(z) = int_{x1}^{x2} Log(z - t)/(t - c) dt, for z off the side's line.
ldcomplex sideIntegral(const dcomplex& z, const SideCase& s) {
  const ldcomplex zl = ld(z), cl = ld(s.c);
  return nmtest::integrate([&](long double t) { return std::log(zl - t) / (t - cl); }, s.x1, s.x2, 512);
}

// J'(z) = int_{x1}^{x2} dt/((z - t)(t - c)).
ldcomplex sideIntegralD(const dcomplex& z, const SideCase& s) {
  const ldcomplex zl = ld(z), cl = ld(s.c);
  return nmtest::integrate([&](long double t) { return 1.0L / ((zl - t) * (t - cl)); }, s.x1, s.x2, 512);
}

class SideKernels : public Dilog {};

TEST_F(SideKernels, GeneralFormIsTheLineIntegralOfTheSide) {
  // With C = Log(c - x1) and D = Log(c - x2):
  // NMSIDEINT1 = -J(z) - A Log(z - x1) + B Log(z - x2), in both half-planes.
  const dcomplex A(0.7, -0.2), B(0.2, 0.4);
  for (const SideCase& s : sideCases) {
    const dcomplex C = std::log(s.c - s.x1), D = std::log(s.c - s.x2);
    for (const dcomplex& z : sidePoints) {
      const ldcomplex want = -sideIntegral(z, s) - ld(A) * std::log(ld(z) - static_cast<long double>(s.x1)) + ld(B) * std::log(ld(z) - static_cast<long double>(s.x2));
      for (const int N : {NMAX, 500}) {
        int on = LFALSE;
        dcomplex r;
        NMSIDEINT1(r, z, s.c, s.x1, s.x2, A, B, C, D, 1e-9, N, on, 1e-12);
        EXPECT_LT(cdist(r, want), N == NMAX ? 1e-6 : 5e-5) << s.x1 << " " << s.x2 << " " << s.c << " " << z;
        EXPECT_EQ(on, LFALSE);
      }
    }
  }
}

TEST_F(SideKernels, EndLogarithmsAreLeftOutWithinDist) {
  const SideCase s = sideCases[0];
  const dcomplex A(0.7, -0.2), B(0.2, 0.4), C(0.1, 0.0), D(0.0, 0.3);
  const auto k1 = [&](const dcomplex& z, double dist) {
    int on = LFALSE;
    dcomplex r;
    NMSIDEINT1(r, z, s.c, s.x1, s.x2, A, B, C, D, dist, NMAX, on, 1e-12);
    return r;
  };
  // Near x1: only the x1 logarithm goes, whatever the distance to x2.
  const dcomplex z1(s.x1 + 0.01, 0.02);
  EXPECT_LT(std::abs(k1(z1, 0.1) - (k1(z1, 1e-9) + A * std::log(z1 - s.x1))), 1e-12);
  EXPECT_LT(std::abs(k1(z1, 100.0) - (k1(z1, 1e-9) + A * std::log(z1 - s.x1))), 1e-12);
  // A side shorter than dist, evaluated at x2: no logarithm of zero.
  {
    const double x1 = 0.0, x2 = 1e-4;
    const dcomplex c(0.3, -0.5);
    int on = LFALSE;
    dcomplex r;
    NMSIDEINT1(r, dcomplex(x2, 0.0), c, x1, x2, A, B, C, D, 1e-3, NMAX, on, 1e-12);
    EXPECT_TRUE(std::isfinite(r.real()) && std::isfinite(r.imag()));
  }
  // Near x2 only: the x2 logarithm goes.
  const dcomplex z2(s.x2 - 0.01, -0.02);
  EXPECT_LT(std::abs(k1(z2, 0.1) - (k1(z2, 1e-9) - B * std::log(z2 - s.x2))), 1e-12);
}

TEST_F(SideKernels, EndFormsAreTheLineIntegralAtTheEnds) {
  // At z = x1 and z = x2 the end forms replace the logarithm of the distance
  // to that end by the caller's ln r + i*angle; the rest is the line integral
  // at the end itself (its integrand log-singular there). Im c < 0: the
  // side's line takes the upper side, so Log(x1 - x2) = ln|x1 - x2| + i pi.
  const SideCase s{-1.0, 2.0, {0.3, -0.7}};
  const dcomplex A(0.7, -0.2), B(0.2, 0.4);
  const dcomplex C = std::log(s.c - s.x1), D = std::log(s.c - s.x2);
  const ldcomplex cl = ld(s.c);
  const double r = 1e-3, theta = 2.0;
  const double pis = 3.1415927410125732;  // pi in single precision
  const ldcomplex J1 = nmtest::integrategraded(
      [&](long double t) { return std::log(ldcomplex(s.x1 - t, 0.0L)) / (t - cl); }, s.x1, s.x2);
  const ldcomplex J2 = -nmtest::integrategraded(
      [&](long double t) { return std::log(ldcomplex(s.x2 - t, 0.0L)) / (t - cl); }, s.x2, s.x1);
  int on = LFALSE;
  dcomplex got;
  NMSIDEINT2(got, dcomplex(s.x1, 0.0), s.c, s.x1, s.x2, A, B, C, D, NMAX, on, 1e-12, r, theta);
  EXPECT_EQ(on, LTRUE);
  ldcomplex want = -J1 - ld(A) * ldcomplex(std::log(r), theta / 2) + ld(B) * ldcomplex(std::log(s.x2 - s.x1), pis);
  EXPECT_LT(cdist(got, want), 1e-7);
  on = LFALSE;
  NMSIDEINT3(got, dcomplex(s.x2, 0.0), s.c, s.x1, s.x2, A, B, C, D, NMAX, on, 1e-12, r, theta);
  EXPECT_EQ(on, LTRUE);
  want = -J2 - ld(A) * std::log(static_cast<long double>(s.x2 - s.x1)) + ld(B) * ldcomplex(std::log(r), pis - theta / 2);
  EXPECT_LT(cdist(got, want), 1e-7);
  // The end forms use pi in single precision.
  dcomplex r1, r2;
  on = LFALSE;
  NMSIDEINT2(r1, dcomplex(s.x1, 0.0), s.c, s.x1, s.x2, A, dcomplex(0, 0), C, D, NMAX, on, 1e-12, r, theta);
  NMSIDEINT2(r2, dcomplex(s.x1, 0.0), s.c, s.x1, s.x2, A, dcomplex(1, 0), C, D, NMAX, on, 1e-12, r, theta);
  EXPECT_NEAR((r2 - r1).imag(), pis, 1e-13);
  EXPECT_GT(std::fabs((r2 - r1).imag() - PI), 5e-8);
}

TEST_F(SideKernels, CompanionKernelIsTheDerivative) {
  // With A - B = Log(x1 - c) - Log(x2 - c), NMSIDEINT4 = d/dz NMSIDEINT1
  // = -J'(z) - A/(z - x1) + B/(z - x2), by quadrature and by differences.
  for (const SideCase& s : sideCases) {
    const dcomplex B(0.2, 0.4);
    const dcomplex A = B + std::log(s.x1 - s.c) - std::log(s.x2 - s.c);
    const dcomplex C(0.5, 0.1), D(-0.2, 0.3);
    std::vector<dcomplex> points(std::begin(sidePoints), std::end(sidePoints));
    points.push_back(s.c + dcomplex(0.004, -0.003));  // the series about c
    points.push_back(s.c + dcomplex(0.0, 0.02));
    for (const dcomplex& z : points) {
      dcomplex d;
      NMSIDEINT4(d, z, s.c, s.x1, s.x2, A, B);
      const ldcomplex want = -sideIntegralD(z, s) - ld(A) / (ld(z) - static_cast<long double>(s.x1)) + ld(B) / (ld(z) - static_cast<long double>(s.x2));
      EXPECT_LT(cdist(d, want), 1e-11 * (1 + std::abs(want))) << s.x1 << " " << s.c << " " << z;
      const double h = 1e-4;
      dcomplex p1, p2;
      int on = LFALSE;
      NMSIDEINT1(p1, z + h, s.c, s.x1, s.x2, A, B, C, D, 1e-9, NMAX, on, 1e-12);
      NMSIDEINT1(p2, z - h, s.c, s.x1, s.x2, A, B, C, D, 1e-9, NMAX, on, 1e-12);
      EXPECT_LT(std::abs((p1 - p2) / (2 * h) - d), 1e-3 * (1 + std::abs(d))) << s.x1 << " " << s.c << " " << z;
    }
  }
}

TEST_F(SideKernels, CompanionKernelSwitchesToTheSeriesBelowOneHundredth) {
  const SideCase s = sideCases[0];
  const dcomplex B(0.2, 0.4);
  const dcomplex A = B + std::log(s.x1 - s.c) - std::log(s.x2 - s.c);
  for (const double r : {0.01, 0.00999}) {
    const dcomplex z = s.c + r;
    dcomplex d;
    NMSIDEINT4(d, z, s.c, s.x1, s.x2, A, B);
    const dcomplex poles = -A / (z - s.x1) + B / (z - s.x2);
    const dcomplex closed = poles - (std::log((z - s.x1) / (z - s.x2)) - A + B) / (z - s.c);
    dcomplex h1, h2;
    NMSIDESER(h1, z, s.x1, s.c);
    NMSIDESER(h2, z, s.x2, s.c);
    const dcomplex series = poles + h1 - h2;
    EXPECT_EQ(d, r >= 0.01 ? closed : series) << r;
    EXPECT_LT(std::abs(closed - series), 1e-10);  // the two forms agree at the switch
  }
}

}  // namespace
