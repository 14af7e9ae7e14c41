// Chebyshev polynomials, their tables and their line integrals against
// closed forms and Gauss-Legendre quadrature.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/command/bridge.h"
#include "engine/numeric/numeric.h"
#include "tests/numeric/quadrature.h"
#include "tests/support/transcript.h"

using namespace nuvek;

namespace {

using nmtest::cdist;
using nmtest::ld;
using nmtest::ldcomplex;
using nuvek_test::Lines;
using nmtest::PI;

// T_k(x) by the three-term recurrence in long double.
ldcomplex chebT(int k, ldcomplex x) {
  ldcomplex t0 = 1.0L, t1 = x;
  if (k == 0) return t0;
  for (int j = 2; j <= k; ++j) {
    const ldcomplex t2 = 2.0L * x * t1 - t0;
    t0 = t1;
    t1 = t2;
  }
  return t1;
}

// I_n(Z) = int_{-1}^{1} T_(n-1)(X)/(X - Z) dX by quadrature (Z off the segment).
ldcomplex integralI(int n, const dcomplex& Z, int power = 1) {
  const ldcomplex z = ld(Z);
  return nmtest::integrate([&](long double x) { return chebT(n - 1, x) / std::pow(x - z, power); }, -1, 1, 512);
}

// Fills the tables of orders 1..nmax.
void fill(int nmax) {
  for (int n = 1; n <= nmax; ++n) {
    int nfar = 200;
    NMCHEBFARFLD(n, nfar);
  }
}

// The power-series rows lose about one bit per order to cancellation; table
// tolerances grow with 2^order accordingly.
double orderTol(int n) { return 1e-14 * std::ldexp(1.0, n); }

TEST(ChebyshevCoefficients, PowerCoefficientsOfT) {
  double c[100];
  tpolycoef(c, 5);
  const double t4[] = {1, 0, -8, 0, 8};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(c[k], t4[k]);
  tpolycoef(c, 1);
  EXPECT_EQ(c[0], 1.0);
  tpolycoef(c, 2);
  EXPECT_EQ(c[0], 0.0);
  EXPECT_EQ(c[1], 1.0);
  for (int n = 3; n <= 25; ++n) {
    tpolycoef(c, n);
    for (const double x : {-0.9, -0.3, 0.2, 0.75, 1.0}) {
      long double s = 0.0L;
      for (int k = n - 1; k >= 0; --k) s = s * x + c[k];
      EXPECT_NEAR(static_cast<double>(s), std::cos((n - 1) * std::acos(x)), 1e-15 * std::ldexp(1.0, n)) << n;
    }
  }
  // The largest order: T_99 is odd, leads with 2^98, and its x term is -99.
  tpolycoef(c, 100);
  EXPECT_EQ(c[99], std::ldexp(1.0, 98));
  EXPECT_EQ(c[0], 0.0);
  EXPECT_EQ(c[1], -99.0);
  EXPECT_EQ(c[98], 0.0);
}

TEST(ChebyshevCoefficientsDeathTest, OrderAboveTheTablesIsFatal) {
  double c[101];
  EXPECT_EXIT(tpolycoef(c, 101), ::testing::ExitedWithCode(1),
              "tschebyshev polynomial order is too large in tpolycoef");
}

class ChebyshevTables : public nuvek_test::EngineTest {};

TEST_F(ChebyshevTables, RowsHoldCoefficientsQuotientAndMoments) {
  fill(12);
  // Row 1: T_0 = 1, Q = 0, F(1, i) = -2/(i + 1) for even i, 0 for odd i.
  EXPECT_EQ(CHEBCT[0][0], 1.0);
  EXPECT_EQ(CHEBQT[0][0], 0.0);
  for (int i = 0; i < CHEBMAXFAR; ++i) EXPECT_DOUBLE_EQ(CHEBFT[0][i], i % 2 == 0 ? -2.0 / (i + 1) : 0.0) << i;
  for (int n = 1; n <= 12; ++n) {
    EXPECT_TRUE(nv::isTrue(CHEBDONE[n - 1]));
    // Moments against quadrature, also far out in the row.
    for (const int i : {0, 1, 2, 3, 7, 20, 51, 200, 1049}) {
      const ldcomplex want =
          -nmtest::integrate([&](long double x) { return chebT(n - 1, x) * std::pow(x, i); }, -1, 1, 64);
      EXPECT_NEAR(CHEBFT[n - 1][i], static_cast<double>(want.real()), orderTol(n)) << n << " " << i;
      double v;
      NMCHEBFT(n, i + 1, v);
      EXPECT_EQ(v, CHEBFT[n - 1][i]);
    }
    // Quotient polynomial against its defining integral.
    for (const dcomplex Z : {dcomplex(0.4, 0.3), dcomplex(-1.7, 0.9)}) {
      const ldcomplex z = ld(Z);
      const ldcomplex want =
          nmtest::integrate([&](long double x) { return (chebT(n - 1, z) - chebT(n - 1, x)) / (z - x); }, -1, 1, 16);
      ldcomplex q = 0.0L;
      for (int j = n - 2; j >= 0; --j) q = q * z + static_cast<long double>(CHEBQT[n - 1][j]);
      EXPECT_LT(static_cast<double>(std::abs(q - want)), orderTol(n) * 10) << n;
    }
    for (int j = n; j < CHEBMAXORDER; ++j) EXPECT_EQ(CHEBCT[n - 1][j], 0.0);
  }
  EXPECT_TRUE(output().empty());
}

TEST_F(ChebyshevTables, GettersAnswerZeroOutsideTheTables) {
  fill(3);
  int nfar = 10;
  NMCHEBFARFLD(100, nfar);
  double v = -1;
  NMCHEBCT(3, 3, v);
  EXPECT_EQ(v, 2.0);  // T_2 = 2X^2 - 1
  NMCHEBCT(3, 1, v);
  EXPECT_EQ(v, -1.0);
  // Q_3(Z) = int 2(Z + X) dX = 4Z.
  NMCHEBQT(3, 1, v);
  EXPECT_EQ(v, 0.0);
  NMCHEBQT(3, 2, v);
  EXPECT_EQ(v, 4.0);
  NMCHEBCT(100, 100, v);
  EXPECT_EQ(v, std::ldexp(1.0, 98));
  for (int i = 1; i <= 100; ++i) {
    NMCHEBQT(100, i, v);
    EXPECT_EQ(v, 0.0) << i;
  }
  const struct {
    void (*getter)(const int&, const int&, double&);
    int n, i;
  } outside[] = {{NMCHEBCT, 101, 1}, {NMCHEBCT, 3, 101}, {NMCHEBCT, 0, 1},  {NMCHEBCT, 3, 0},
                 {NMCHEBQT, 99, 100}, {NMCHEBQT, -1, 1}, {NMCHEBFT, 101, 1}, {NMCHEBFT, 3, 1051},
                 {NMCHEBFT, 3, 0}};
  for (const auto& o : outside) {
    v = 99.0;
    o.getter(o.n, o.i, v);
    EXPECT_EQ(v, 0.0) << o.n << " " << o.i;
  }
  NMCHEBFT(3, 1050, v);
  EXPECT_EQ(v, CHEBFT[2][1049]);
}

TEST_F(ChebyshevTables, LimitsAreReportedAndReduced) {
  int nfar = 1050;
  NMCHEBFARFLD(4, nfar);
  EXPECT_EQ(nfar, 1050);
  EXPECT_TRUE(output().empty());

  nfar = 1051;
  NMCHEBFARFLD(4, nfar);
  EXPECT_EQ(nfar, 1050);
  EXPECT_EQ(output(), Lines({"+++THE ORDER OF THE FAR-FIELD EXPANSION OF THE CHEBYCHEV POLYNOMIALS",
                             "IS TOO LARGE; IT HAS BEEN REDUCED TO   1050+++"}));

  const int n = 150;
  nfar = 200;
  NMCHEBFARFLD(n, nfar);
  EXPECT_EQ(n, 150);
  EXPECT_EQ(output(), Lines({"+++THE ORDER OF THE CHEBYCHEV POLYNOMIAL REQUESTED IS TOO HIGH;",
                             "IT HAS BEEN REDUCED TO    100+++"}));
  EXPECT_TRUE(nv::isTrue(CHEBDONE[99]));
  EXPECT_EQ(CHEBCT[99][99], std::ldexp(1.0, 98));
  // Order 100 is then found filled; both messages can come from one call.
  nfar = 200;
  NMCHEBFARFLD(100, nfar);
  EXPECT_TRUE(output().empty());
  nfar = 5000;
  NMCHEBFARFLD(101, nfar);
  EXPECT_EQ(output().size(), 4u);
  EXPECT_EQ(nfar, 1050);
}

TEST_F(ChebyshevTables, OrdersAboveTheTablesEvaluateAsTheLargest) {
  // The caller's order stays as given; every evaluation uses row 100.
  int nfar = 2000;
  NMCHEBFARFLD(150, nfar);
  output();
  const dcomplex Z(0.3, 0.2), Zfar(3.0, 1.0);
  dcomplex a, b;
  NMCHEBVAL(a, 150, Z);
  NMCHEBVAL(b, 100, Z);
  EXPECT_EQ(a, b);
  NMCHEBOMEGA(a, 150, Zfar, 1e-6, 1.5, 2000);
  NMCHEBOMEGA(b, 100, Zfar, 1e-6, 1.5, 1050);
  EXPECT_EQ(a, b);
  NMCHEBOMEGAD(a, 150, Zfar, 1e-6, 1.5, 2000);
  NMCHEBOMEGAD(b, 100, Zfar, 1e-6, 1.5, 1050);
  EXPECT_EQ(a, b);
}

TEST(ChebyshevIntegrals, ClosedFormsOfTheFirstTwoOrders) {
  fill(2);
  for (const dcomplex Z : {dcomplex(0.3, 0.5), dcomplex(-0.8, -0.1), dcomplex(1.2, 0.0), dcomplex(-2.0, 1.0),
                           dcomplex(0.0, -1.3)}) {
    dcomplex I1, I2;
    NMCHEBOMEGA(I1, 1, Z, 1e-9, 10.0, 200);
    NMCHEBOMEGA(I2, 2, Z, 1e-9, 10.0, 200);
    const dcomplex L = std::log((Z - 1.0) / (Z + 1.0));
    EXPECT_LT(std::abs(I1 - L), 1e-15 * (1 + std::abs(L)));
    EXPECT_LT(std::abs(I2 - (Z * L + 2.0)), 1e-14 * (1 + std::abs(Z * L)));
  }
}

// Rounding scale of the near form at Z: the power-series evaluations of T and
// Q and the product with the logarithm.
double nearScale(int n, const dcomplex& Z) {
  const double r = std::abs(Z);
  double p = 0.0, q = 0.0;
  for (int k = n - 1; k >= 0; --k) p = p * r + std::fabs(CHEBCT[n - 1][k]);
  for (int j = n - 2; j >= 0; --j) q = q * r + std::fabs(CHEBQT[n - 1][j]);
  const double L = std::abs(std::log((Z - 1.0) / (Z + 1.0)));
  return p * (1.0 + L) + q + 1.0;
}

// Rounding scale of the far series at Z: each moment is a sum over the
// power coefficients of T with absolute rounding error about eps * sum |CT|.
double farScale(int n, const dcomplex& Z) {
  double c = 0.0;
  for (int k = 0; k < n; ++k) c += std::fabs(CHEBCT[n - 1][k]);
  const double r = 1.0 / std::abs(Z);
  return (c + 1.0) * r / (1.0 - r);
}

TEST(ChebyshevIntegrals, HigherOrdersAgainstQuadrature) {
  fill(20);
  const double rfar = 1.5;
  for (int n = 1; n <= 20; ++n) {
    // Near form inside rfar, far form (1050 terms) outside it.
    for (const dcomplex Z : {dcomplex(0.3, 0.2), dcomplex(-0.95, -0.3), dcomplex(1.4, 0.1), dcomplex(0.0, 1.2),
                             dcomplex(-0.2, -0.05), dcomplex(1.6, 0.4), dcomplex(2.5, -1.5), dcomplex(-3.0, 0.5)}) {
      const ldcomplex want = integralI(n, Z);
      dcomplex got;
      NMCHEBOMEGA(got, n, Z, 1e-9, rfar, 1050);
      const double tol = 16 * n * 1.1e-16 * (std::abs(Z) <= rfar ? nearScale(n, Z) : farScale(n, Z));
      EXPECT_LT(cdist(got, want), tol) << n << " " << Z;
      // The value of the basis term itself.
      dcomplex t;
      NMCHEBVAL(t, n, Z);
      EXPECT_LT(cdist(t, chebT(n - 1, ld(Z))), 8 * n * 1.1e-16 * nearScale(n, Z)) << n;
    }
  }
}

TEST(ChebyshevIntegrals, NearAndFarFormsAgreeWhereTheyMeet) {
  fill(12);
  const double rfar = 1.5;
  for (int n = 1; n <= 12; ++n) {
    for (double ang = 0.1; ang < 6.3; ang += 0.7) {
      const dcomplex Z = std::polar(rfar * 1.0001, ang);
      const double tol = 8 * n * 1.1e-16 * nearScale(n, Z);
      dcomplex near, far;
      NMCHEBOMEGA(near, n, Z, 1e-9, 2 * rfar, 200);
      NMCHEBOMEGA(far, n, Z, 1e-9, rfar, 200);
      EXPECT_LT(std::abs(near - far), tol) << n << " " << Z;
      NMCHEBOMEGAD(near, n, Z, 1e-9, 2 * rfar, 200);
      NMCHEBOMEGAD(far, n, Z, 1e-9, rfar, 200);
      EXPECT_LT(std::abs(near - far), 4 * n * tol) << n << " " << Z;
    }
  }
}

TEST(ChebyshevIntegrals, DischargeFormIsTheDerivativeOfThePotentialForm) {
  fill(10);
  const double h = 1e-4;
  const double rfar = 1.5;
  for (int n = 1; n <= 10; ++n) {
    for (const dcomplex Z : {dcomplex(0.3, 0.4), dcomplex(-1.2, -0.6), dcomplex(2.0, 1.5), dcomplex(-0.5, -3.0)}) {
      dcomplex d, p1, p2, p3, p4;
      NMCHEBOMEGAD(d, n, Z, 1e-9, rfar, 1050);
      NMCHEBOMEGA(p1, n, Z + h, 1e-9, rfar, 1050);
      NMCHEBOMEGA(p2, n, Z - h, 1e-9, rfar, 1050);
      NMCHEBOMEGA(p3, n, Z + dcomplex(0, h), 1e-9, rfar, 1050);
      NMCHEBOMEGA(p4, n, Z - dcomplex(0, h), 1e-9, rfar, 1050);
      // Analytic: the same derivative along both axes.
      const dcomplex fdx = (p1 - p2) / (2 * h);
      const dcomplex fdy = (p3 - p4) / dcomplex(0, 2 * h);
      EXPECT_LT(std::abs(d - fdx), 1e-6 * (1 + std::abs(d))) << n << " " << Z;
      EXPECT_LT(std::abs(d - fdy), 1e-6 * (1 + std::abs(d))) << n << " " << Z;
      // And against the quadrature of T/(X - Z)^2.
      const double tol = 32 * n * n * 1.1e-16 * (std::abs(Z) <= rfar ? nearScale(n, Z) : farScale(n, Z));
      EXPECT_LT(cdist(d, integralI(n, Z, 2)), tol) << n << " " << Z;
    }
  }
}

TEST(ChebyshevIntegrals, PointsOnTheSegmentsLine) {
  fill(3);
  const double tol = 1e-6;
  // Away from the ends: no shift; the logarithm takes the upper side.
  dcomplex I1;
  NMCHEBOMEGA(I1, 1, dcomplex(0.5, 0.0), tol, 10.0, 200);
  EXPECT_LT(std::abs(I1 - dcomplex(std::log(1.0 / 3.0), PI)), 1e-15);
  NMCHEBOMEGA(I1, 1, dcomplex(0.5, -0.0), tol, 10.0, 200);
  EXPECT_LT(std::abs(I1 - dcomplex(std::log(1.0 / 3.0), PI)), 1e-15);
  // Within tol of an end: the logarithm is taken 4*tol above the point.
  for (const double x : {1.0 + 1e-7, 1.0, -1.0 - 5e-7, -1.0 + 2e-7}) {
    const dcomplex Z(x, 0.0);
    const dcomplex Zs(x, 4 * tol);
    NMCHEBOMEGA(I1, 1, Z, tol, 10.0, 200);
    EXPECT_LT(std::abs(I1 - std::log((Zs - 1.0) / (Zs + 1.0))), 1e-12) << x;
    EXPECT_TRUE(std::isfinite(I1.real()));
    // The polynomial parts keep the unshifted point.
    dcomplex I2;
    NMCHEBOMEGA(I2, 2, Z, tol, 10.0, 200);
    EXPECT_LT(std::abs(I2 - (Z * std::log((Zs - 1.0) / (Zs + 1.0)) + 2.0)), 1e-12) << x;
    dcomplex D1;
    NMCHEBOMEGAD(D1, 1, Z, tol, 10.0, 200);
    EXPECT_LT(std::abs(D1 - (1.0 / (Zs - 1.0) - 1.0 / (Zs + 1.0))), 1e-6 * std::abs(D1)) << x;
  }
}

}  // namespace
