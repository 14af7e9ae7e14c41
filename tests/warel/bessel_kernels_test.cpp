// The closed-form kernels of the Bessel-well elements against quadrature and
// known values: the logarithmic moments, the near and far parts of a Cauchy
// integral, the polynomial shift, the dilogarithm and the logarithmic side
// kernel with its derivative.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>

#include "engine/numeric/numeric.h"
#include "engine/warel/besselwells.h"
#include "tests/support/transcript.h"

using namespace nuvek;

namespace {

using nuvek_test::EngineTest;
using cd = std::complex<double>;
using nuvek_test::kPi;

// Composite Gauss-Legendre rule (10 points on each of n panels) over [a, b].
cd quad(const std::function<cd(double)>& f, double a, double b, int n = 200) {
  static const double x[5] = {0.1488743389816312, 0.4333953941292472, 0.6794095682990244, 0.8650633666889845,
                              0.9739065285171717};
  static const double w[5] = {0.2955242247147529, 0.2692667193099963, 0.2190863625159820, 0.1494513491505806,
                              0.0666713443086881};
  cd s = 0.0;
  const double h = (b - a) / n;
  for (int p = 0; p < n; ++p) {
    const double c = a + (p + 0.5) * h;
    for (int k = 0; k < 5; ++k) {
      s += w[k] * (f(c - 0.5 * h * x[k]) + f(c + 0.5 * h * x[k]));
    }
  }
  return 0.5 * h * s;
}

class BesselKernels : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    BWBUILD();  // the tables of the series
  }
  // Side 1 of element 1 with the well at local W and its logarithms.
  static void putSide(cd W) {
    BWTAB.szw[0][0] = W;
    const cd c = std::conj(W);
    cd* p = BWTAB.sipar[0][0];
    p[0] = std::log(-1.0 - W);
    p[1] = std::log(1.0 - W);
    p[2] = std::log(1.0 + W);
    p[3] = std::log(W - 1.0);
    p[4] = std::log(-1.0 - c);
    p[5] = std::log(1.0 - c);
    p[6] = std::log(1.0 + c);
    p[7] = std::log(c - 1.0);
  }
};

// ---------------------------------------------------------------------------
// Logarithmic moments
// ---------------------------------------------------------------------------

TEST_F(BesselKernels, MomentsAgreeWithQuadrature) {
  const cd Z(0.3, 0.7);
  cd F[27];
  BWLOGMOMENTS(F, Z, -1.0, 1.0);
  for (int k = 0; k <= 26; ++k) {
    const cd q = quad([&](double t) { return std::pow(t, k) * std::log(t - Z); }, -1.0, 1.0);
    // F0 and F1 have exact factors; the others carry their 7-digit factors.
    const double tol = k == 0 ? 1e-15 : k == 1 ? 4e-15 : 4e-7;
    EXPECT_LT(std::abs(F[k] - q), tol * std::max(1.0, std::abs(q))) << k;
  }
  cd q26 = quad([&](double t) { return std::pow(t, 26) * std::log(t - Z); }, -1.0, 1.0);
  EXPECT_LT(std::abs(F[26] - q26) / std::abs(q26), 1e-6);
  EXPECT_GT(std::abs(F[26] - q26) / std::abs(q26), 1e-12);  // the factors are rounded, not exact
}

TEST_F(BesselKernels, MomentsAtTheMiddleOfTheInterval) {
  for (double zi : {0.0, -0.0}) {
    cd F[27];
    BWLOGMOMENTS(F, cd(0.0, zi), -1.0, 1.0);
    EXPECT_EQ(F[0], cd(-2.0, kPi));
    EXPECT_NEAR(F[1].real(), 0.0, 1e-16);
    EXPECT_NEAR(F[1].imag(), -kPi / 2, 1e-16);
    for (int k = 2; k <= 26; ++k) {
      const double n = k + 1;
      const cd expect = k % 2 == 0 ? cd(-2.0 / (n * n), kPi / n) : cd(0.0, -kPi / n);
      EXPECT_LT(std::abs(F[k] - expect), 1e-6 * std::abs(expect)) << k;
    }
  }
}

TEST_F(BesselKernels, MomentsOfTheConjugateAndOfTheReversedInterval) {
  const cd Z(-0.4, 0.25);
  cd F[27], G[27], R[27];
  BWLOGMOMENTS(F, Z, -1.0, 1.0);
  BWLOGMOMENTS(G, std::conj(Z), -1.0, 1.0);
  BWLOGMOMENTS(R, Z, 1.0, -1.0);
  for (int k = 0; k <= 26; ++k) {
    EXPECT_LT(std::abs(G[k] - std::conj(F[k])), 1e-14) << k;
    EXPECT_LT(std::abs(R[k] + F[k]), 1e-14) << k;
  }
}

TEST_F(BesselKernels, MomentsOnTheRealAxisTakeTheUpperSideOfTheCut) {
  for (double zi : {0.0, -0.0}) {
    cd F[27];
    BWLOGMOMENTS(F, cd(2.0, zi), -1.0, 1.0);
    EXPECT_NEAR(F[0].real(), 3.0 * std::log(3.0) - 2.0, 1e-14);
    EXPECT_NEAR(F[0].imag(), 2.0 * kPi, 1e-14);
    BWLOGMOMENTS(F, cd(0.5, zi), -1.0, 1.0);
    EXPECT_NEAR(F[0].imag(), 1.5 * kPi, 1e-14);
  }
  cd F[27];
  BWLOGMOMENTS(F, cd(0.5, 1e-12), -1.0, 1.0);
  EXPECT_NEAR(F[0].imag(), -1.5 * kPi, 1e-11);
}

// ---------------------------------------------------------------------------
// Cauchy integrals and the shift
// ---------------------------------------------------------------------------

TEST_F(BesselKernels, NearPartOfTheCauchyIntegralOfALinearDensity) {
  cd A[14] = {}, M[13] = {}, R[13];
  A[1] = 1.0;
  for (int j = 0; j < 13; ++j) M[j] = j % 2 == 0 ? 2.0 / (j + 1) : 0.0;  // moments of 1
  BWCAUCHYNEAR(R, A, M);
  EXPECT_EQ(R[0], cd(2.0));
  for (int k = 1; k < 13; ++k) EXPECT_EQ(R[k], cd(0.0));
  for (cd Z : {cd(0.3, 0.4), cd(-2.0, -0.5), cd(0.9, -0.01)}) {
    const cd integral = R[0] + Z * (std::log(1.0 - Z) - std::log(-1.0 - Z));
    EXPECT_LT(std::abs(integral - (2.0 + Z * (std::log(1.0 - Z) - std::log(-1.0 - Z)))), 1e-15);
    const cd q = quad([&](double t) { return t / (t - Z); }, -1.0, 1.0, 2000);
    EXPECT_LT(std::abs(integral - q), 1e-9) << Z;
  }
  // The constant term of a is not read.
  cd R2[13];
  A[0] = cd(7.0, -3.0);
  BWCAUCHYNEAR(R2, A, M);
  for (int k = 0; k < 13; ++k) EXPECT_EQ(R2[k], R[k]);
}

TEST_F(BesselKernels, CauchyIntegralOfAPolynomialTimesALogarithm) {
  const cd W(0.2, 0.6);
  cd A[14];
  for (int k = 0; k < 14; ++k) A[k] = cd(1.0 / (k + 1), 0.3 * std::sin(k));
  cd F[27];
  BWLOGMOMENTS(F, W, -1.0, 1.0);
  auto a = [&](cd t) {
    cd s = 0.0;
    for (int k = 13; k >= 0; --k) s = s * t + A[k];
    return s;
  };
  auto g = [&](double t) { return std::log(t - W); };
  // Near: sum R_k Z^k + a(Z) times the integral of g/(t - Z).
  cd R[13];
  BWCAUCHYNEAR(R, A, F);
  for (cd Z : {cd(0.1, -0.3), cd(-0.7, 0.5)}) {
    cd poly = 0.0;
    for (int k = 12; k >= 0; --k) poly = poly * Z + R[k];
    const cd gz = quad([&](double t) { return g(t) / (t - Z); }, -1.0, 1.0, 1000);
    const cd full = quad([&](double t) { return a(t) * g(t) / (t - Z); }, -1.0, 1.0, 1000);
    EXPECT_LT(std::abs(poly + a(Z) * gz - full), 2e-6 * std::abs(full)) << Z;
  }
  // Far: minus the series in 1/Z, 14 terms.
  cd RF[14];
  BWCAUCHYFAR(RF, A, F);
  for (cd Z : {cd(4.0, 1.0), cd(-1.0, -5.0)}) {
    cd s = 0.0;
    for (int k = 0; k < 14; ++k) s -= RF[k] / std::pow(Z, k + 1);
    const cd full = quad([&](double t) { return a(t) * g(t) / (t - Z); }, -1.0, 1.0, 400);
    EXPECT_LT(std::abs(s - full), 1e-6 * std::abs(full)) << Z;
  }
}

TEST_F(BesselKernels, PolynomialShift) {
  cd P[14], D[14];
  for (int k = 0; k < 14; ++k) P[k] = cd(std::cos(k), 0.1 * k);
  auto p = [&](cd t) {
    cd s = 0.0;
    for (int k = 13; k >= 0; --k) s = s * t + P[k];
    return s;
  };
  for (double X : {-1.0, 0.0, 1.0, 0.37}) {
    BWPOLYSHIFT(D, X, P);
    EXPECT_LT(std::abs(D[0] - p(X)), 1e-12 * std::max(1.0, std::abs(p(X)))) << X;
    EXPECT_EQ(D[13], P[13]);
    EXPECT_LT(std::abs(D[12] - (P[12] + 13.0 * X * P[13])), 1e-14);
    for (cd t : {cd(0.5, 0.2), cd(-0.8, 0.0)}) {
      cd s = 0.0;
      for (int j = 13; j >= 0; --j) s = s * (t - X) + D[j];
      EXPECT_LT(std::abs(s - p(t)), 1e-10 * std::max(1.0, std::abs(p(t)))) << X;
    }
  }
  BWPOLYSHIFT(D, 0.0, P);
  for (int k = 0; k < 14; ++k) EXPECT_EQ(D[k], P[k]);
}

// ---------------------------------------------------------------------------
// Dilogarithm
// ---------------------------------------------------------------------------

TEST_F(BesselKernels, DilogarithmAtKnownPoints) {
  BWTAB.terms = 300;
  struct Case {
    cd w;
    cd value;
    double tol;
  } cases[] = {
      {0.5, 0.5822405264650, 1e-13},
      {-1.0, -kPi * kPi / 12, 1e-5},  // the series itself, 300 terms, alternating
      {1.0, kPi * kPi / 6, 1e-15},
      {2.0, cd(2.4674011002723395, 2.1775860903036021), 1e-13},  // the upper side of the cut
      {cd(0.0, 0.0), 0.0, 0.0},
  };
  for (const Case& c : cases) {
    cd r;
    BWDILOG(r, c.w);
    EXPECT_LE(std::abs(r - c.value), c.tol) << c.w;
  }
  // A point of the upper half plane beyond the circle: Li2(w) against the
  // integral -log(1 - s w)/s from 0 to 1, and the conjugate below.
  const cd w(1.3, 0.8);
  const cd q = quad([&](double s) { return -std::log(1.0 - s * w) / s; }, 0.0, 1.0);
  cd r, rc;
  BWDILOG(r, w);
  BWDILOG(rc, std::conj(w));
  EXPECT_LT(std::abs(r - q), 1e-12);
  EXPECT_LT(std::abs(rc - std::conj(q)), 1e-12);
}

TEST_F(BesselKernels, DilogarithmSeriesLengthFollowsTheTermSetting) {
  // With 100 terms at |w| = 1 the alternating series stops after 100 terms.
  cd r;
  BWDILOGSER(r, -1.0);
  double s = 0.0;
  for (int k = 1; k <= 100; ++k) s += (k % 2 ? -1.0 : 1.0) / (double(k) * k);
  EXPECT_NEAR(r.real(), s, 1e-15);
  // A small argument takes three terms.
  BWDILOGSER(r, 0.1);
  EXPECT_NEAR(r.real(), 0.1 + 0.01 / 4 + 0.001 / 9, 1e-17);
}

// ---------------------------------------------------------------------------
// Logarithmic side kernel
// ---------------------------------------------------------------------------

TEST_F(BesselKernels, SideKernelAgreesWithQuadrature) {
  // The dilogarithms are truncated series: where an argument comes close to
  // the unit circle away from 1 they keep about 1/N^2 (N = 300 terms here).
  BWTAB.terms = 300;
  for (cd W : {cd(0.2, 0.5), cd(-0.6, -0.3), cd(1.4, 0.05)}) {
    putSide(W);
    for (int kind = 1; kind <= 2; ++kind) {
      const cd Wk = kind == 1 ? W : std::conj(W);
      for (cd Z : {cd(0.1, 0.3), cd(0.4, -0.2), cd(-1.02, 0.01), cd(0.98, -0.03), cd(2.5, 1.0), cd(-0.3, -2.0)}) {
        cd F;
        BWLOGINT(F, kind, Z, 1, 1);
        const cd q = quad([&](double X) { return std::log(X - Wk) / (Z - X); }, -1.0, 1.0, 4000);
        EXPECT_LT(std::abs(F - q), 3e-4) << W << " " << kind << " " << Z;
        // The derivative is closed form: against the quadrature of the
        // derivative of the integrand.
        cd D;
        BWLOGINTD(D, kind, Z, 1, 1);
        const cd qd = quad([&](double X) { return -std::log(X - Wk) / ((Z - X) * (Z - X)); }, -1.0, 1.0, 4000);
        EXPECT_LT(std::abs(D - qd), 1e-8 * std::max(1.0, std::abs(qd))) << W << " " << kind << " " << Z;
      }
    }
  }
}

TEST_F(BesselKernels, SideKernelLeavesOutTheEndTermsOfTheFlags) {
  const cd W(0.1, 0.4);
  putSide(W);
  const cd Z(-0.95, 0.02);
  cd full, noStart, noEnd;
  BWLOGINT(full, 1, Z, 1, 1);
  bwScratch.singA = LTRUE;
  BWLOGINT(noStart, 1, Z, 1, 1);
  bwScratch.singA = LFALSE;
  bwScratch.singB = LTRUE;
  BWLOGINT(noEnd, 1, Z, 1, 1);
  bwScratch.singB = LFALSE;
  const cd* p = BWTAB.sipar[0][0];
  EXPECT_LT(std::abs(noStart + p[0] * std::log(Z + 1.0) - full), 1e-14);
  EXPECT_LT(std::abs(noEnd - p[1] * std::log(Z - 1.0) - full), 1e-14);
}

TEST_F(BesselKernels, KernelDerivativeNearTheWellUsesItsSeries) {
  const cd W(0.2, 0.3);
  const cd A = std::log(-1.0 - W), B = std::log(1.0 - W);
  // Close to W the series and the closed form describe the same function.
  const cd Z = W + cd(0.009, 0.0);
  const cd series = BWKERNELDERIV(Z, W, A, B);
  const cd closed = A / (Z + 1.0) - B / (Z - 1.0) + (std::log((Z + 1.0) / (Z - 1.0)) - A + B) / (Z - W);
  EXPECT_LT(std::abs(series - closed), 1e-9);
  EXPECT_TRUE(std::isfinite(std::abs(BWKERNELDERIV(W, W, A, B))));
}

TEST_F(BesselKernels, SideDilogarithmAndItsDerivative) {
  BWTAB.terms = 300;
  const cd a(0.3, -0.4);
  const double h = 1e-6;
  // Below the axis (a below too) the dilogarithm stands as it is; above,
  // where its argument lies above the axis, it is continued by -2 pi i log v.
  struct Case {
    cd z;
    bool continued;
  } cases[] = {{{0.2, -0.1}, false}, {{0.1, 0.2}, true}};
  for (const Case& c : cases) {
    const cd v = (c.z - a) / (1.0 - a);
    cd f, li2, d, fp, fm;
    BWSIDEDILOG(f, c.z, a);
    BWDILOG(li2, v);
    const cd shift = c.continued ? cd(0.0, -2 * kPi) * std::log(v) : 0.0;
    EXPECT_LT(std::abs(f - (li2 + shift)), 1e-15) << c.z;
    // The derivative of Li2(v) by five terms of its series, good where v is
    // small.
    BWSIDEDILOGD(d, c.z, a);
    const cd exact = (-std::log(1.0 - v) / v) / (1.0 - a);
    EXPECT_LT(std::abs(d - exact), 2.0 * std::pow(std::abs(v), 5)) << c.z;
    BWSIDEDILOG(fp, c.z + h, a);
    BWSIDEDILOG(fm, c.z - h, a);
    const cd shiftD = c.continued ? cd(0.0, -2 * kPi) / (v * (1.0 - a)) : 0.0;
    EXPECT_LT(std::abs((fp - fm) / (2 * h) - (exact + shiftD)), 1e-7) << c.z;
  }
}

}  // namespace
