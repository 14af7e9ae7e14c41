// Chebyshev least-squares fits with end constraints, and the side expansions
// laid out from them, against exact polynomials, closed forms, an independent
// constrained fit in long double, and quadrature.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/numeric/numeric.h"
#include "tests/numeric/quadrature.h"

using namespace nuvek;

namespace {

using nmtest::ldcomplex;
using nmtest::PI;

// The fitted function: real part a polynomial, imaginary part another, or a
// smooth non-polynomial.
std::vector<double> g_re, g_im;
int g_calls = 0;

double polyAt(const std::vector<double>& p, double x) {
  double s = 0.0;
  for (std::size_t k = p.size(); k-- > 0;) s = s * x + p[k];
  return s;
}

void polyFunc(dcomplex& r, const double& x) {
  ++g_calls;
  r = dcomplex(polyAt(g_re, x), polyAt(g_im, x));
}

void smoothFunc(dcomplex& r, const double& x) {
  ++g_calls;
  r = dcomplex(std::exp(x) / (2.5 - x), std::sin(3 * x));
}

struct Fit {
  int n, npts;
  std::vector<double> P, A, XN, F;
  int ok = -5;
  Fit(int n_, int npts_) : n(n_), npts(npts_), P(41), A(41), XN(npts_), F(npts_) {}
  void run(int left, int right, int idx, NMFITFUNC f) {
    NMCHEBFIT(P.data(), A.data(), XN.data(), F.data(), n, npts, left, right, ok, idx, f);
  }
  double power(double x) const { return polyAt(std::vector<double>(P.begin(), P.begin() + n + 1), x); }
  double cheb(double x) const {
    double s = 0.0;
    for (int k = 0; k <= n; ++k) s += A[k] * std::cos(k * std::acos(x));
    return s;
  }
};

TEST(ChebFit, ReproducesAPolynomialOfItsOrder) {
  g_re = {0.5, -1.0, 2.0, 0.25, -0.75, 0.1, 0.3};
  g_im = {-0.2, 0.0, 1.5, -1.0, 0.0, 0.6, -0.4};
  for (const int npts : {6, 7, 12, 30}) {
    for (const int idx : {1, 0}) {
      const std::vector<double>& want = idx == 1 ? g_re : g_im;
      Fit f(6, npts);
      f.run(1, 1, idx, polyFunc);
      ASSERT_EQ(f.ok, 1);
      for (int m = 0; m <= 6; ++m) EXPECT_NEAR(f.P[m], want[m], 1e-12) << npts << " " << idx << " " << m;
      for (const double x : {-1.0, -0.6, 0.1, 0.95, 1.0}) EXPECT_NEAR(f.cheb(x), polyAt(want, x), 1e-12);
      for (int i = 1; i <= npts; ++i) {
        EXPECT_DOUBLE_EQ(f.XN[i - 1], std::cos((i - 0.5) / npts * PI));
        EXPECT_DOUBLE_EQ(f.F[i - 1], polyAt(want, f.XN[i - 1]));
      }
    }
  }
  // Also without the end constraints, and with a lower-degree polynomial.
  g_re = {1.0, 0.0, -2.0};
  Fit f(5, 9);
  f.run(0, 0, 1, polyFunc);
  ASSERT_EQ(f.ok, 1);
  for (int m = 0; m <= 5; ++m) EXPECT_NEAR(f.P[m], m < 3 ? g_re[m] : 0.0, 1e-13);
}

TEST(ChebFit, UnconstrainedFitIsTheDiscreteChebyshevProjection) {
  // At the zeros of T_NPTS the T_k are discretely orthogonal, so the least
  // squares coefficients are (2/NPTS) sum f(x_i) T_k(x_i) (half that for k = 0).
  const int n = 5, npts = 16;
  Fit f(n, npts);
  f.run(0, 0, 1, smoothFunc);
  ASSERT_EQ(f.ok, 1);
  for (int k = 0; k <= n; ++k) {
    long double s = 0.0L;
    for (int i = 1; i <= npts; ++i) {
      const long double th = (i - 0.5L) / npts * 3.141592653589793238462643383279502884L;
      s += std::exp(std::cos(th)) / (2.5L - std::cos(th)) * std::cos(k * th);
    }
    const double want = static_cast<double>(s * (k == 0 ? 1.0L : 2.0L) / npts);
    EXPECT_NEAR(f.A[k], want, 1e-13) << k;
  }
}

TEST(ChebFit, EndValuesAreMatchedAndTheRestIsLeastSquares) {
  // Independent constrained fit: g = L + (1 - x^2) h with L the line through
  // the end values and h free of degree N - 2, by normal equations in long
  // double in the monomial basis.
  const int n = 6, npts = 25;
  for (const int idx : {1, 0}) {
    Fit f(n, npts);
    f.run(1, 1, idx, smoothFunc);
    ASSERT_EQ(f.ok, 1);
    dcomplex lo, hi;
    smoothFunc(lo, -1.0);
    smoothFunc(hi, 1.0);
    const double fl = idx == 1 ? lo.real() : lo.imag(), fr = idx == 1 ? hi.real() : hi.imag();
    EXPECT_NEAR(f.power(-1.0), fl, 1e-13);
    EXPECT_NEAR(f.power(1.0), fr, 1e-13);
    EXPECT_NEAR(f.cheb(-1.0), fl, 1e-13);
    EXPECT_NEAR(f.cheb(1.0), fr, 1e-13);

    const int m = n - 1;  // coefficients of h
    std::vector<std::vector<long double>> M(m, std::vector<long double>(m + 1, 0.0L));
    for (int i = 0; i < npts; ++i) {
      const long double x = f.XN[i];
      const long double L = (fl * (1 - x) + fr * (1 + x)) / 2;
      const long double r = f.F[i] - L;
      std::vector<long double> b(m);
      for (int j = 0; j < m; ++j) b[j] = (1 - x * x) * std::pow(x, j);
      for (int a = 0; a < m; ++a) {
        for (int c = 0; c < m; ++c) M[a][c] += b[a] * b[c];
        M[a][m] += b[a] * r;
      }
    }
    for (int k = 0; k < m; ++k)
      for (int i = k + 1; i < m; ++i) {
        const long double q = M[i][k] / M[k][k];
        for (int j = k; j <= m; ++j) M[i][j] -= q * M[k][j];
      }
    std::vector<long double> h(m);
    for (int i = m - 1; i >= 0; --i) {
      long double s = M[i][m];
      for (int j = i + 1; j < m; ++j) s -= M[i][j] * h[j];
      h[i] = s / M[i][i];
    }
    for (const double x : {-0.9, -0.3, 0.0, 0.45, 0.8}) {
      long double hx = 0.0L;
      for (int j = m - 1; j >= 0; --j) hx = hx * x + h[j];
      const long double want = (fl * (1 - x) + fr * (1 + x)) / 2 + (1 - x * x) * hx;
      EXPECT_NEAR(f.power(x), static_cast<double>(want), 1e-11) << idx << " " << x;
    }
  }
}

TEST(ChebFit, OrderAboveFortyIsLowered) {
  g_re = {1.0, 2.0, 3.0};
  g_im = {0.0};
  Fit f(41, 50);
  testing::internal::CaptureStdout();
  f.run(1, 1, 1, polyFunc);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(f.n, 40);
  EXPECT_EQ(f.ok, 1);
  EXPECT_NE(out.find(" Order was set to          40"), std::string::npos);
  EXPECT_NE(out.find("40"), std::string::npos);
  // 1 + 2x + 3x^2 = 2.5 T0 + 2 T1 + 1.5 T2.
  for (int k = 0; k <= 40; ++k) EXPECT_NEAR(f.A[k], k == 0 ? 2.5 : k == 1 ? 2.0 : k == 2 ? 1.5 : 0.0, 1e-12) << k;
  // The power coefficients of T_40 reach about 1e14, and the rounding of the
  // Chebyshev coefficients is multiplied by that much in the higher power
  // coefficients; the lowest ones stay accurate.
  for (int m = 0; m < 3; ++m) EXPECT_NEAR(f.P[m], g_re[m], 1e-10) << m;
}

TEST(ChebFit, StoredFactorisationGivesTheSameFit) {
  Fit a(7, 20), b(7, 20), c(7, 20), other(4, 9);
  a.run(1, 0, 1, smoothFunc);  // factorises
  b.ok = 7;
  b.run(1, 0, 1, smoothFunc);  // reuses the stored inverse
  EXPECT_EQ(b.ok, 1);          // and says so
  other.run(1, 1, 0, smoothFunc);
  c.run(1, 0, 1, smoothFunc);  // factorises again
  EXPECT_EQ(c.ok, 1);
  for (int m = 0; m <= 7; ++m) {
    EXPECT_EQ(a.P[m], b.P[m]);
    EXPECT_EQ(a.P[m], c.P[m]);
    EXPECT_EQ(a.A[m], c.A[m]);
  }
}

TEST(ChebFit, InverseOfTheBorderedMatrix) {
  double B[CHEBFITMAXMAT][CHEBFITMAXMAT] = {}, S[CHEBFITMAXMAT][CHEBFITMAXMAT] = {};
  const int n = 9;
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) B[r][c] = std::sin(1.0 + r * 0.7 + c * c * 0.31) + (r == c ? 2.0 : 0.0);
  int ok = -1;
  NMCHEBQRINV(B, n, S, ok);
  ASSERT_EQ(ok, 1);
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) {
      long double s = 0.0L;
      for (int j = 0; j < n; ++j) s += static_cast<long double>(S[r][j]) * B[j][c];
      EXPECT_NEAR(static_cast<double>(s), r == c ? 1.0 : 0.0, 1e-13);
    }
  // A zero column: refused.
  for (int r = 0; r < n; ++r) B[r][4] = 0.0;
  NMCHEBQRINV(B, n, S, ok);
  EXPECT_EQ(ok, 0);
  NMCHEBQRINV(B, 44, S, ok);
  EXPECT_EQ(ok, 0);
}

// ---------------------------------------------------------------------------
// Side expansions
// ---------------------------------------------------------------------------

struct SideSetup {
  int lw, n, nfar;
  double rmul;
  std::vector<double> w;
  int ok = -5, i1 = 0, n1 = 0, i2 = 0, n2 = 0, i3 = 0;
  SideSetup(int lw_, int n_, int nfar_, double rmul_) : lw(lw_), n(n_), nfar(nfar_), rmul(rmul_), w(lw_ * lw_, 0.0) {}
  void run(int idx, NMFITFUNC f) { NMCHEBSETUP(w.data(), lw, n, nfar, rmul, ok, idx, i1, n1, i2, n2, i3, f); }
  // W(i..i+count-1), 1-based.
  std::vector<double> set(int i, int count) const { return std::vector<double>(w.begin() + i - 1, w.begin() + i - 1 + count); }
};

ldcomplex polyLd(const std::vector<double>& p, ldcomplex z) {
  ldcomplex s = 0.0L;
  for (std::size_t k = p.size(); k-- > 0;) s = s * z + static_cast<long double>(p[k]);
  return s;
}

TEST(ChebSetup, SetsAreTheStrengthItsQuotientAndItsFarField) {
  g_re = {0.3, -1.0, 0.5, 2.0, -0.8};
  g_im = {1.0, 0.5};
  const int nfar = 40;
  SideSetup s(20, 4, nfar, 3.0);
  s.run(1, polyFunc);
  ASSERT_EQ(s.ok, 1);
  EXPECT_EQ(s.i1, 1);
  EXPECT_EQ(s.n1, 5);
  EXPECT_EQ(s.i2, 6);
  EXPECT_EQ(s.n2, 4);
  EXPECT_EQ(s.i3, 10);
  const std::vector<double> p = s.set(s.i1, s.n1), q = s.set(s.i2, s.n2), c = s.set(s.i3, nfar);
  for (int j = 0; j <= 4; ++j) EXPECT_NEAR(p[j], g_re[j], 1e-12);
  for (const dcomplex Zd : {dcomplex(0.3, 0.4), dcomplex(-2.0, 1.0), dcomplex(1.5, -0.5)}) {
    const ldcomplex Z(Zd.real(), Zd.imag());
    // Q(Z) = int (sigma(t) - sigma(Z))/(t - Z) dt.
    const ldcomplex wantQ =
        nmtest::integrate([&](long double t) { return (polyLd(g_re, t) - polyLd(g_re, Z)) / (t - Z); }, -1, 1, 8);
    EXPECT_LT(static_cast<double>(std::abs(polyLd(q, Z) - wantQ)), 1e-12);
    // int sigma(t)/(t - Z) dt = sigma(Z) Log((Z - 1)/(Z + 1)) + Q(Z) = sum c_m Z^-(m+1).
    const ldcomplex cauchy = nmtest::integrate([&](long double t) { return polyLd(g_re, t) / (t - Z); }, -1, 1, 8);
    EXPECT_LT(static_cast<double>(std::abs(polyLd(g_re, Z) * std::log((Z - 1.0L) / (Z + 1.0L)) + polyLd(q, Z) - cauchy)), 1e-12);
    if (std::abs(Zd) > 1.4) {
      const ldcomplex far = polyLd(c, 1.0L / Z) / Z;
      EXPECT_LT(static_cast<double>(std::abs(far - cauchy)), 1e-9);
    }
  }
}

TEST(ChebSetup, ConstantStrength) {
  g_re = {};
  g_im = {2.5};
  const int nfar = 12;
  SideSetup s(10, 3, nfar, 2.0);
  s.run(0, polyFunc);
  ASSERT_EQ(s.ok, 1);
  const std::vector<double> p = s.set(s.i1, s.n1), q = s.set(s.i2, s.n2), c = s.set(s.i3, nfar);
  EXPECT_NEAR(p[0], 2.5, 1e-13);
  for (int j = 1; j <= 3; ++j) EXPECT_NEAR(p[j], 0.0, 1e-13);
  for (double v : q) EXPECT_NEAR(v, 0.0, 1e-12);
  for (int m = 0; m < nfar; ++m) EXPECT_NEAR(c[m], m % 2 == 0 ? -2 * 2.5 / (m + 1) : 0.0, 1e-12) << m;
}

TEST(ChebSetup, RefusesWhatItCannotHold) {
  g_re = {1.0};
  g_im = {};
  const struct {
    int lw, n, nfar;
    double rmul;
    int ok;
  } cases[] = {
      {10, 4, 10, 1.0, 1},    // NPTS = N is accepted
      {10, 4, 10, 0.9, 0},    // NPTS = N - 1 is refused
      {10, 0, 10, 2.0, 0},    // no order
      {4, 4, 2, 2.0, 0},      // 2 NPTS + 2(N + 1) > LW^2
      {6, 4, 30, 1.0, 0},     // the far-field set does not fit: 2N + 1 + NFAR > LW^2
      {6, 4, 27, 1.0, 1},     // it just fits
  };
  for (const auto& k : cases) {
    SideSetup s(k.lw, k.n, k.nfar, k.rmul);
    g_calls = 0;
    s.run(1, polyFunc);
    EXPECT_EQ(s.ok, k.ok) << k.lw << " " << k.n << " " << k.nfar << " " << k.rmul;
    if (k.ok == 0) {
      EXPECT_EQ(g_calls, 0);
    }
  }
}

TEST(ChebSetup, OrderAboveFortyIsLoweredBeforeTheLayout) {
  g_re = {0.5, 1.5};
  g_im = {};
  SideSetup s(20, 45, 10, 2.0);
  testing::internal::CaptureStdout();
  s.run(1, polyFunc);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("Order was set to"), std::string::npos);
  ASSERT_EQ(s.ok, 1);
  EXPECT_EQ(s.n, 40);
  EXPECT_EQ(s.n1, 41);
  EXPECT_EQ(s.i2, 42);
  EXPECT_EQ(s.i3, 82);
  const std::vector<double> p = s.set(s.i1, s.n1);
  // The lowest power coefficients of an order-40 fit (see above).
  EXPECT_NEAR(p[0], 0.5, 1e-10);
  EXPECT_NEAR(p[1], 1.5, 1e-10);
}

}  // namespace
