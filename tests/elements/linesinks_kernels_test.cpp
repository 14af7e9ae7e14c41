// The line-sink influence functions against closed forms and independent
// integrals, the sums over the kind lists, and the series of a line-sink and
// of a point sink against coefficients of independent contour integrals.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

#include "engine/elements/linesinks.h"
#include "engine/elements/superblocks.h"
#include "tests/elements/linesinks_fixture.h"
#include "tests/numeric/quadrature.h"

using namespace nuvek;

namespace {

using ls_test::dcomplex;
using ls_test::LsTest;
using ls_test::PI;
using ls_test::scomplex;

using ld = long double;

// (sigma/2 pi) integral over the segment of ln|z - zeta(s)| ds, 20-point
// Gauss-Legendre in long double.
ld realPotential(dcomplex z, dcomplex z1, dcomplex z2, ld sigma) {
  static const nmtest::GaussLegendre gl(20);
  const ld L = std::abs(z2 - z1);
  ld sum = 0.0L;
  for (std::size_t k = 0; k < gl.x.size(); ++k) {
    const dcomplex zeta = z1 + (z2 - z1) * static_cast<double>((gl.x[k] + 1.0L) / 2.0L);
    sum += gl.w[k] * std::log(static_cast<ld>(std::abs(z - zeta)));
  }
  return sigma / (2.0L * PI) * sum * L / 2.0L;
}

scomplex omega(scomplex z, scomplex z1, scomplex z2) {
  scomplex w;
  LSOMEGAUNIT(w, z, z1, z2);
  return w;
}

scomplex disch(scomplex z, scomplex z1, scomplex z2) {
  scomplex w;
  LSDISCHUNIT(w, z, z1, z2);
  return w;
}

TEST(LineSinkKernels, RealPotentialIsTheIntegralOfTheLogarithm) {
  const scomplex z1(-20.0f, 10.0f), z2(80.0f, -30.0f);
  const dcomplex a(z1.real(), z1.imag()), b(z2.real(), z2.imag());
  for (const dcomplex z : {dcomplex(30, 40), dcomplex(-60, 10), dcomplex(150, -25), dcomplex(20, -70),
                           dcomplex(300, 200), dcomplex(40, 30)}) {
    SCOPED_TRACE(z);
    const ld ref = realPotential(z, a, b, 1.0L);
    const scomplex w = omega(scomplex(static_cast<float>(z.real()), static_cast<float>(z.imag())), z1, z2);
    EXPECT_NEAR(w.real(), static_cast<double>(ref), 1e-6 * std::fabs(static_cast<double>(ref)));
  }
}

TEST(LineSinkKernels, DischargeIsMinusTheDerivativeOfThePotential) {
  const scomplex z1(-20.0f, 10.0f), z2(80.0f, -30.0f);
  const dcomplex a(z1.real(), z1.imag()), b(z2.real(), z2.imag());
  const double h = 1e-3;
  for (const dcomplex z : {dcomplex(30, 40), dcomplex(-60, 10), dcomplex(150, -25), dcomplex(20, -70)}) {
    SCOPED_TRACE(z);
    // W = Qx - i Qy = -dPhi/dx + i dPhi/dy.
    const double dx = static_cast<double>(realPotential(z + h, a, b, 1) - realPotential(z - h, a, b, 1)) / (2 * h);
    const double dy = static_cast<double>(realPotential(z + dcomplex(0, h), a, b, 1) -
                                          realPotential(z - dcomplex(0, h), a, b, 1)) /
                      (2 * h);
    const dcomplex ref(-dx, dy);
    const scomplex w = disch(scomplex(static_cast<float>(z.real()), static_cast<float>(z.imag())), z1, z2);
    EXPECT_NEAR(std::abs(dcomplex(w.real(), w.imag()) - ref), 0.0, 2e-6 * std::abs(ref));
  }
}

TEST(LineSinkKernels, ClosedFormsAtTheEndAndFarAway) {
  const scomplex z1(0.0f, 0.0f), z2(100.0f, 0.0f);
  const float sigma = 0.5f;
  // At z1 the vanishing term is dropped: sigma L (ln L - 1)/(2 pi).
  const float atEnd = sigma * omega(z1, z1, z2).real();
  EXPECT_NEAR(atEnd, 28.68903, 2e-5);
  EXPECT_NEAR(atEnd, 0.5 * 100.0 * (std::log(100.0) - 1.0) / (2 * PI), 2e-5);
  // Far away all of sigma L leaves at the midpoint: at 30 lengths the next
  // term, sigma L^3/(48 pi |z - zm|^2), is below 1e-5 of the potential.
  const scomplex far(3000.0f, 1000.0f);
  const double ref = sigma * 100.0 / (2 * PI) * std::log(std::abs(dcomplex(far.real() - 50.0, far.imag())));
  EXPECT_NEAR(sigma * omega(far, z1, z2).real(), ref, 1e-5 * ref);
  // The jump of Qy across the line-sink is the extraction per unit length.
  const float qyAbove = -sigma * disch(scomplex(50.0f, 0.01f), z1, z2).imag();
  const float qyBelow = -sigma * disch(scomplex(50.0f, -0.01f), z1, z2).imag();
  EXPECT_NEAR(qyAbove - qyBelow, -sigma, 1e-3 * sigma);
  EXPECT_LT(qyAbove, 0.0f);
}

TEST(LineSinkKernels, DischargeAtTheFirstEndMovesThePoint) {
  // At the origin one shift of 1e-5 moves the point far enough.
  const scomplex z1(0.0f, 0.0f), z2(100.0f, 0.0f);
  scomplex z = z1;
  scomplex w;
  LSDISCHUNIT(w, z, z1, z2);
  EXPECT_EQ(z, scomplex(1.0e-5f, 0.0f));
  scomplex moved(1.0e-5f, 0.0f);
  scomplex w2;
  LSDISCHUNIT(w2, moved, z1, z2);
  EXPECT_EQ(w, w2);
  EXPECT_TRUE(std::isfinite(w.real()) && std::isfinite(w.imag()));
  // At x = 10 the first shift rounds to less than 1e-5 in single precision
  // and the point is shifted once more.
  const scomplex y1(10.0f, 5.0f), y2(110.0f, 5.0f);
  z = y1;
  LSDISCHUNIT(w, z, y1, y2);
  const float once = 10.0f + 1.0e-5f;
  EXPECT_LT(std::fabs(once - 10.0f), 1.0e-5f);
  EXPECT_EQ(z, scomplex(once + 1.0e-5f, 5.0f));
  // A point away from z1 stays where it is.
  scomplex p(50.0f, 20.0f);
  LSDISCHUNIT(w, p, y1, y2);
  EXPECT_EQ(p, scomplex(50.0f, 20.0f));
}

TEST_F(LsTest, SumsOverTheKindListsOfALayer) {
  add(1, LSKGIVEN, "0 0 100 0 0.5");
  add(1, LSKHEAD, "0 50 100 50 12");
  add(1, LSKRESI, "0 -50 100 -50 5 12 2");
  add(1, LSKMRES, "-50 0 -50 100 5 10 11 12 2");
  add(2, LSKGIVEN, "0 0 100 0 0.7");
  ASSERT_EQ(LSCOUNT(), 5);
  LSTABLE.SIGMA[1] = 0.25f;
  LSTABLE.SIGMA[2] = -0.125f;
  LSTABLE.SIGMA[3] = 0.375f;
  const scomplex z(30.0f, 20.0f);
  auto term = [&](int n) { return LSTABLE.SIGMA[n - 1] * omega(z, LSTABLE.Z1[n - 1], LSTABLE.Z2[n - 1]); };
  scomplex given, solved;
  LSOMEGAGIVEN(given, 1, z);
  LSOMEGASOLVED(solved, 1, z);
  EXPECT_NEAR(std::abs(given - term(1)), 0.0, 1e-6 * std::abs(given));
  const scomplex expected = term(2) + term(3) + term(4);
  EXPECT_NEAR(std::abs(solved - expected), 0.0, 1e-5 * std::abs(expected));
  // A layer without line-sinks of the summed kinds, and no layer at all.
  LSOMEGASOLVED(solved, 2, z);
  EXPECT_EQ(solved, scomplex(0.0f, 0.0f));
  LSOMEGAGIVEN(given, 7, z);
  EXPECT_EQ(given, scomplex(0.0f, 0.0f));
  scomplex w;
  LSDISCHGIVEN(w, 2, z);
  const scomplex ref = 0.7f * disch(z, LSTABLE.Z1[4], LSTABLE.Z2[4]);
  EXPECT_NEAR(std::abs(w - ref), 0.0, 1e-6 * std::abs(ref));
}

// ---------------------------------------------------------------------------
// Series against contour integrals
// ---------------------------------------------------------------------------

// (1/(2 pi i)) times the integral of f(z) (z - c)^m dz over the circle of
// radius rho about c, by the trapezoidal rule (exact to rounding for
// functions analytic in an annulus about the circle).
template <typename F>
dcomplex contour(F f, dcomplex c, double rho, int m) {
  const int n = 512;
  dcomplex sum(0.0, 0.0);
  for (int j = 0; j < n; ++j) {
    const dcomplex u = std::polar(rho, 2 * PI * j / n);
    sum += f(c + u) * std::pow(u, m + 1);
  }
  return sum / static_cast<double>(n);
}

TEST(LineSinkSeries, LocalSeriesOfABoxEqualsTheTaylorCoefficients) {
  const scomplex z1(300.0f, 150.0f), z2(420.0f, 90.0f), c(0.0f, 0.0f);
  const float R = 100.0f;
  const int N = 30;
  std::vector<dcomplex> work(N);
  ls::series(LFALSE, z1, z2, c, R, N, work.data());
  const dcomplex a(z1.real(), z1.imag()), b(z2.real(), z2.imag());
  const double L = std::abs(b - a);
  const dcomplex B = L / (2 * PI * (b - a));
  // dOmega/dz = L/(2 pi) times the mean of 1/(z - zeta) along the segment.
  auto derivative = [&](dcomplex z) { return B * std::log((z - a) / (z - b)); };
  scomplex w0;
  LSOMEGAUNIT(w0, c, z1, z2);
  EXPECT_EQ(work[0], dcomplex(w0.real(), w0.imag()));
  double scale = 0.0;
  for (int k = 1; k < N; ++k) scale = std::max(scale, std::abs(work[k]));
  for (int k = 1; k < N; ++k) {
    // a_k = R^k / k times the coefficient of (z - c)^(k-1) of the derivative.
    const dcomplex ref = std::pow(static_cast<double>(R), k) / k * contour(derivative, 0.0, 150.0, -k);
    EXPECT_NEAR(std::abs(work[k] - ref), 0.0, 1e-10 * scale) << k;
  }
}

TEST(LineSinkSeries, OuterSeriesOfTheWindowEqualsTheLaurentCoefficients) {
  const scomplex z1(-30.0f, 20.0f), z2(50.0f, -10.0f), c(10.0f, 5.0f);
  const float Rw = 500.0f;
  const int N = 30;
  std::vector<dcomplex> work(N);
  ls::series(LTRUE, z1, z2, c, Rw, N, work.data());
  const dcomplex a(z1.real(), z1.imag()), b(z2.real(), z2.imag()), cc(c.real(), c.imag());
  const double L = std::abs(b - a);
  EXPECT_NEAR(std::abs(work[0] - L / (2 * PI)), 0.0, 1e-12);
  EXPECT_NEAR(std::abs(work[1]), 0.0, 1e-12);
  const dcomplex B = L / (2 * PI * (b - a));
  // g' = dOmega/dz - a0/(z - c) = sum_k -k a(k+1) Rw^k (z - c)^(-k-1).
  auto derivative = [&](dcomplex z) { return B * std::log((z - a) / (z - b)) - (L / (2 * PI)) / (z - cc); };
  double scale = 0.0;
  for (int k = 2; k < N; ++k) scale = std::max(scale, std::abs(work[k]));
  for (int k = 1; k + 1 < N; ++k) {
    const dcomplex ref = -contour(derivative, cc, 200.0, k) / (k * std::pow(static_cast<double>(Rw), k));
    EXPECT_NEAR(std::abs(work[k + 1] - ref), 0.0, 1e-10 * scale) << k;
  }
}

TEST(PointSinkSeries, LocalAndOuterSeriesEqualTheContourCoefficients) {
  const dcomplex q(0.7, 0.0), a0(-0.3, 0.0), zc(5.0, -2.0), z0(130.0, 80.0);
  const double R = 60.0;
  const int N = 25;
  std::vector<dcomplex> c(N + 1);
  SBPTLOCAL(N, q, a0, zc, z0, c.data(), R);
  EXPECT_NEAR(std::abs(c[0] - (a0 + q * std::log(zc - z0))), 0.0, 1e-13);
  auto local = [&](dcomplex z) { return q / (z - z0); };
  double scale = 0.0;
  for (int k = 1; k < N; ++k) scale = std::max(scale, std::abs(c[k]));
  for (int k = 1; k < N; ++k) {
    const dcomplex ref = std::pow(R, k) / k * contour(local, zc, 100.0, -k);
    EXPECT_NEAR(std::abs(c[k] - ref), 0.0, 1e-10 * scale) << k;
  }
  // Outer series about zc of a sink inside the circle.
  const dcomplex zin(20.0, 10.0);
  SBPTOUTER(N, q, a0, zc, zin, c.data(), R);
  EXPECT_EQ(c[0], q);
  EXPECT_EQ(c[1], a0);
  auto outer = [&](dcomplex z) { return q / (z - zin) - q / (z - zc); };
  scale = 0.0;
  for (int k = 2; k <= N; ++k) scale = std::max(scale, std::abs(c[k]));
  for (int k = 1; k < N; ++k) {
    const dcomplex ref = -contour(outer, zc, 90.0, k) / (k * std::pow(R, k));
    EXPECT_NEAR(std::abs(c[k + 1] - ref), 0.0, 1e-10 * scale) << k;
  }
  // One term writes c0 only.
  std::vector<dcomplex> one(3, dcomplex(9.0, 9.0));
  SBPTLOCAL(1, q, a0, zc, z0, one.data(), R);
  EXPECT_EQ(one[1], dcomplex(9.0, 9.0));
}

}  // namespace
