// The numerics of the well-area elements against closed forms and
// independent computations: the modified Bessel functions, the truncation of
// K0, the leakage eigen-system and the exact side kernels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

#include "engine/numeric/numeric.h"
#include "engine/warel/besselwells.h"
#include "engine/warel/warel.h"
#include "tests/support/transcript.h"

using namespace nuvek;

namespace {

using nuvek_test::EngineTest;
using cd = std::complex<double>;

class WarelNumerics : public EngineTest {};

// ---------------------------------------------------------------------------
// Modified Bessel functions
// ---------------------------------------------------------------------------

TEST_F(WarelNumerics, BesselFunctionsMeetTheErrorBoundsOfTheirForms) {
  // Abramowitz and Stegun: I0 to 1.6e-7; I1/x to 8e-9; the polynomial parts
  // of K0 to 1e-8 and of x K1 to 8e-9, to which the I0 and I1 errors add
  // times ln(x/2) (a little room for the published coefficients' rounding).
  for (double x = 0.0; x <= 3.75; x += 0.05) {
    EXPECT_NEAR(BWI0(x), std::cyl_bessel_i(0.0, x), 1.6e-7 * 1.05 * std::cyl_bessel_i(0.0, x)) << x;
    EXPECT_NEAR(BWI1(x), std::cyl_bessel_i(1.0, x), 1.0e-8 * x) << x;
  }
  for (double x = 0.02; x <= 2.0; x += 0.02) {
    const double l = std::fabs(std::log(x / 2));
    EXPECT_NEAR(BWK0(x), std::cyl_bessel_k(0.0, x), 1.05 * (1.0e-8 + l * 1.6e-7)) << x;
    EXPECT_NEAR(x * BWK1(x), x * std::cyl_bessel_k(1.0, x), 1.05 * (8.0e-9 + l * x * x * 8e-9)) << x;
  }
  // Beyond those ranges the large-argument forms: sqrt(x) exp(-x) I to
  // 1.9e-7 (I0) and 2.2e-7 (I1), sqrt(x) exp(x) K to 1.9e-7 and 2.2e-7.
  for (double x = 3.8; x <= 30.0; x += 0.2) {
    const double s = std::exp(x) / std::sqrt(x);
    EXPECT_NEAR(BWI0(x), std::cyl_bessel_i(0.0, x), 1.05 * 1.9e-7 * s) << x;
    EXPECT_NEAR(BWI1(x), std::cyl_bessel_i(1.0, x), 1.05 * 2.2e-7 * s) << x;
  }
  for (double x = 2.05; x <= 30.0; x += 0.1) {
    const double s = std::exp(-x) / std::sqrt(x);
    EXPECT_NEAR(BWK0(x), std::cyl_bessel_k(0.0, x), 1.05 * 1.9e-7 * s) << x;
    EXPECT_NEAR(BWK1(x), std::cyl_bessel_k(1.0, x), 1.05 * 2.2e-7 * s) << x;
  }
}

TEST_F(WarelNumerics, BesselFunctionsAtKnownValues) {
  struct Row {
    double x, k0, k1;
  };
  // Tabulated values, on both sides of the change of form at x = 2.
  for (const Row& r : {Row{0.1, 2.4270690, 9.8538448}, Row{1.0, 0.42102444, 0.60190723},
                       Row{2.0, 0.11389387, 0.13986588}, Row{4.0, 0.011159676, 0.012483499}}) {
    EXPECT_NEAR(BWK0(r.x), r.k0, 2e-7 * r.k0) << r.x;
    EXPECT_NEAR(BWK1(r.x), r.k1, 2e-7 * r.k1) << r.x;
  }
  // The forms meet at their ranges' ends.
  EXPECT_NEAR(BWK0(2.0), BWK0(std::nextafter(2.0, 3.0)), 2e-8);
  EXPECT_NEAR(BWK1(2.0), BWK1(std::nextafter(2.0, 3.0)), 2e-8);
  EXPECT_NEAR(BWI0(3.75), BWI0(std::nextafter(3.75, 4.0)), 2e-6);
  EXPECT_NEAR(BWI1(3.75), BWI1(std::nextafter(3.75, 4.0)), 2e-6);
}

TEST_F(WarelNumerics, BesselFunctionsAtTheirSpecialPoints) {
  EXPECT_EQ(BWI0(0.0), 1.0);
  EXPECT_EQ(BWI1(0.0), 0.0);
  EXPECT_NEAR(BWK0(0.0), 50.0 * std::log(10.0) - 0.57721566, 1e-12);
  double sum = 0.0;
  for (double c : BWTAB.coefI0) sum += c;
  EXPECT_NEAR(BWI0(3.75), sum, 1e-14);
  // Without a build the second tables are the first ones: the plain
  // functions within the small-argument range, and that form beyond it.
  for (double x : {0.1, 1.0, 2.0}) {
    EXPECT_EQ(BWK0W(x), BWK0(x));
    EXPECT_EQ(BWK1W(x), BWK1(x));
  }
  for (double x : {2.5, 6.0}) {
    EXPECT_EQ(BWK0W(x), bw::k0Form(x));
    EXPECT_EQ(BWK1W(x), bw::k1Form(x));
  }
}

TEST_F(WarelNumerics, SecondTablesCarryTheirChangeBeyondTheSmallArgumentRange) {
  // A change of the second tables' entries (as a Bessel-well build makes)
  // shifts K0W by that polynomial and K1W by that polynomial over x, at
  // every argument: the second tables keep the small-argument form.
  const std::vector<double> k0w(std::begin(BWTAB.coefK0W), std::end(BWTAB.coefK0W));
  const std::vector<double> k1w(std::begin(BWTAB.coefK1W), std::end(BWTAB.coefK1W));
  const std::vector<double> xs = {0.5, 1.5, 3.0, 5.0};
  std::vector<double> k0before, k1before;
  for (double x : xs) {
    k0before.push_back(BWK0W(x));
    k1before.push_back(BWK1W(x));
  }
  BWTAB.coefK0W[2] += 1.0e-3;
  BWTAB.coefK1W[3] += 2.0e-3;
  for (std::size_t i = 0; i < xs.size(); ++i) {
    const double x = xs[i];
    const double u = 0.25 * x * x;
    EXPECT_NEAR(BWK0W(x) - k0before[i], 1.0e-3 * u * u, 1e-12 * (1 + u * u)) << x;
    EXPECT_NEAR(BWK1W(x) - k1before[i], 2.0e-3 * u * u * u / x, 1e-12 * (1 + u * u * u)) << x;
  }
  // Within the small-argument range the second tables without a change are
  // the plain functions.
  std::copy(std::begin(BWTAB.coefK0), std::end(BWTAB.coefK0), BWTAB.coefK0W);
  std::copy(std::begin(BWTAB.coefK1), std::end(BWTAB.coefK1), BWTAB.coefK1W);
  for (double x : {0.5, 1.5, 2.0}) {
    EXPECT_DOUBLE_EQ(BWK0W(x), BWK0(x)) << x;
    EXPECT_DOUBLE_EQ(BWK1W(x), BWK1(x)) << x;
  }
  std::copy(k0w.begin(), k0w.end(), BWTAB.coefK0W);
  std::copy(k1w.begin(), k1w.end(), BWTAB.coefK1W);
}

// ---------------------------------------------------------------------------
// Truncation
// ---------------------------------------------------------------------------

// The Laplacian term of K0* times lambda^2: K0 + m^2 D t^(m-1) + n^2 A t^(n-1).
double laplacianTerm(double x) {
  const WaTable& T = WARELTAB;
  const double t = 0.25 * x * x;
  return WAK0PLAIN(x) + T.powerM * T.powerM * T.truncD * std::pow(t, T.powerM - 1) +
         T.powerN * T.powerN * T.truncA * std::pow(t, T.powerN - 1);
}

TEST_F(WarelNumerics, TruncationVanishesWithItsSlopeAndLaplacianAtR0) {
  WATRUNCSET();
  EXPECT_NEAR(WAK0(4.0), 0.0, 1e-14);
  EXPECT_NEAR(WAK1(4.0), 0.0, 1e-14);
  EXPECT_NEAR(laplacianTerm(4.0), 0.0, 1e-14);
  // K0* = K0 + B + D t^m + A t^n and K1* = K1 - d(D t^m + A t^n)/dx, within
  // the small-argument range where K0* and the Bessel functions share one
  // form; beyond it K0* keeps the polynomial form, whose truncation at R0 the
  // coefficients above were fitted to.
  for (double x : {0.05, 0.5, 1.7, 2.0}) {
    const double t = 0.25 * x * x;
    EXPECT_NEAR(WAK1(x),
                BWK1(x) - (12.0 * WARELTAB.truncD * std::pow(t, 6) + 10.0 * WARELTAB.truncA * std::pow(t, 5)) / x,
                1e-12);
    EXPECT_NEAR(WAK0(x),
                BWK0(x) + WARELTAB.truncB + WARELTAB.truncD * std::pow(t, 6) + WARELTAB.truncA * std::pow(t, 5),
                1e-12);
  }
}

TEST_F(WarelNumerics, OtherExponentsChangeOnlyTheirEntries) {
  WARELTAB.r0 = 3.0;
  WARELTAB.powerM = 4;
  WARELTAB.powerN = 3;
  WATRUNCSET();
  for (int j = 0; j < 7; ++j) {
    const bool changed = j == 0 || j == 3 || j == 4;
    EXPECT_EQ(WARELTAB.k0tab[j] != WARELTAB.k0orig[j], changed) << j;
    EXPECT_EQ(WARELTAB.k1tab[j] != WARELTAB.k1orig[j], j == 3 || j == 4) << j;
  }
  EXPECT_NEAR(WAK0(3.0), 0.0, 1e-14);
  EXPECT_NEAR(WAK1(3.0), 0.0, 1e-14);
  EXPECT_NEAR(laplacianTerm(3.0), 0.0, 1e-13);
}

// ---------------------------------------------------------------------------
// Eigen-system
// ---------------------------------------------------------------------------

// Eigenvalues of a tridiagonal matrix with positive off-diagonal products by
// Sturm bisection on its symmetric equivalent, in ascending order.
std::vector<double> sturmEigenvalues(const std::vector<std::vector<double>>& A) {
  const int n = static_cast<int>(A.size());
  std::vector<double> d(n), e2(n, 0.0);
  double lo = 0.0, hi = 0.0;
  for (int i = 0; i < n; ++i) {
    d[i] = A[i][i];
    if (i + 1 < n) e2[i] = A[i][i + 1] * A[i + 1][i];
  }
  for (int i = 0; i < n; ++i) {
    const double r = (i > 0 ? std::sqrt(e2[i - 1]) : 0.0) + (i + 1 < n ? std::sqrt(e2[i]) : 0.0);
    lo = std::min(lo, d[i] - r);
    hi = std::max(hi, d[i] + r);
  }
  auto below = [&](double x) {
    int count = 0;
    double q = 1.0;
    for (int i = 0; i < n; ++i) {
      q = d[i] - x - (i > 0 ? e2[i - 1] / q : 0.0);
      if (q == 0.0) q = 1e-300;
      if (q < 0) ++count;
    }
    return count;
  };
  std::vector<double> out;
  for (int k = 1; k <= n; ++k) {
    double a = lo - 1.0, b = hi + 1.0;
    for (int it = 0; it < 200; ++it) {
      const double m = 0.5 * (a + b);
      (below(m) >= k ? b : a) = m;
    }
    out.push_back(0.5 * (a + b));
  }
  return out;
}

struct System {
  int n;
  bool closed;
  std::vector<double> T, c;  // transmissivities; c[j]: resistance above aquifer j
};

// The system's leakage matrix A (with the first resistance for a leaky top).
std::vector<std::vector<double>> leakageMatrix(const System& s) {
  std::vector<std::vector<double>> A(s.n, std::vector<double>(s.n, 0.0));
  for (int i = 0; i < s.n; ++i) {
    if (i > 0 || !s.closed) A[i][i] += 1.0 / (s.T[i] * s.c[i]);
    if (i + 1 < s.n) {
      A[i][i] += 1.0 / (s.T[i] * s.c[i + 1]);
      A[i][i + 1] = -1.0 / (s.T[i + 1] * s.c[i + 1]);
      A[i + 1][i] = -1.0 / (s.T[i] * s.c[i + 1]);
    }
  }
  return A;
}

void runEigen(const System& s, int iaq, double q, double r, double* sqlam, double* qtop, double* qbot) {
  double perm[4] = {1, 1, 1, 1}, thick[4] = {}, res[4] = {};
  for (int j = 0; j < s.n; ++j) {
    thick[j] = s.T[j];
    res[j] = s.c[j];
  }
  WAEIGEN(s.n, iaq, LOGICAL(s.closed), q, r, perm, thick, res, sqlam, qtop, qbot);
}

const System kSystems[] = {
    {1, false, {100}, {500}},
    {2, false, {100, 250}, {500, 2000}},
    {3, false, {100, 250, 50}, {500, 2000, 300}},
    {4, false, {100, 250, 50, 400}, {500, 2000, 300, 800}},
    {2, true, {100, 200}, {0, 1000}},
    {3, true, {100, 250, 50}, {0, 2000, 300}},
    {4, true, {100, 250, 50, 400}, {0, 2000, 300, 800}},
};

TEST_F(WarelNumerics, EigenvaluesAgreeWithSturmBisectionInTheirOrder) {
  for (const System& s : kSystems) {
    double sqlam[4] = {}, qtop[16] = {}, qbot[16] = {};
    runEigen(s, 1, 100.0, 0.3, sqlam, qtop, qbot);
    std::vector<double> ref = sturmEigenvalues(leakageMatrix(s));
    if (s.closed) ref.erase(ref.begin());  // the harmonic mode (eigenvalue 0)
    const int m = static_cast<int>(ref.size());
    // The order of the closed forms: descending, but largest, smallest,
    // middle for the cubic.
    std::vector<double> expected(ref.rbegin(), ref.rend());
    if (m == 3) expected = {ref[2], ref[0], ref[1]};
    for (int k = 0; k < m; ++k) {
      EXPECT_NEAR(WAEIGWK.lambda[k], expected[k], 1e-8 * expected[k]) << s.n << " closed " << s.closed << " k " << k;
      EXPECT_NEAR(sqlam[k], std::sqrt(expected[k]), 1e-8 * std::sqrt(expected[k]));
    }
    // Each column of V is an eigenvector of the matrix the modes use.
    for (int k = 0; k < m; ++k)
      for (int i = 0; i < m; ++i) {
        double mv = 0.0;
        for (int j = 0; j < m; ++j) mv += WAEIGWK.M[i][j] * WAEIGWK.V[j][k];
        EXPECT_NEAR(mv, WAEIGWK.lambda[k] * WAEIGWK.V[i][k], 1e-9 * std::fabs(WAEIGWK.lambda[k]) * (1 + std::fabs(WAEIGWK.V[i][k])));
      }
  }
}

TEST_F(WarelNumerics, SingleLeakyAquiferIsTheDeGleeWell) {
  const System s{1, false, {100}, {400}};
  double sqlam[4] = {}, qtop[16] = {}, qbot[16] = {};
  runEigen(s, 1, 300.0, 0.3, sqlam, qtop, qbot);
  EXPECT_DOUBLE_EQ(WAEIGWK.lambda[0], 1.0 / (100.0 * 400.0));
  const double x = 0.3 * sqlam[0];
  EXPECT_NEAR(qtop[0], 300.0 / (x * BWK1(x)), 1e-10);
  EXPECT_NEAR(qtop[0], 300.0, 3e-2);
}

// Discharge of every aquifer at the well screen from the modes (and, with a
// closed top, the harmonic share F_j Q).
std::vector<double> screenDischarges(const System& s, double q, double r) {
  const int m = s.closed ? s.n - 1 : s.n;
  std::vector<double> out(s.n, 0.0);
  double sum = 0.0;
  for (int j = 0; j < m; ++j) {
    double v = s.closed ? WAEIGWK.frac[j] * q : 0.0;
    for (int k = 0; k < m; ++k) {
      const double sk = std::sqrt(WAEIGWK.lambda[k]);
      v -= 2 * M_PI * r * WAEIGWK.V[j][k] * WAEIGWK.x[k] * sk * BWK1(r * sk);
    }
    out[j] = v;
    sum += v;
  }
  if (s.closed) out[s.n - 1] = q - sum;
  return out;
}

TEST_F(WarelNumerics, ClosedTopsMeetTheDischargeInEveryAquiferAtTheScreen) {
  for (const System& s : kSystems) {
    if (!s.closed) continue;
    for (int a = 1; a <= s.n; ++a) {
      double sqlam[4] = {}, qtop[16] = {}, qbot[16] = {};
      runEigen(s, a, 100.0, 0.3, sqlam, qtop, qbot);
      const std::vector<double> Q = screenDischarges(s, 100.0, 0.3);
      for (int j = 0; j < s.n; ++j) EXPECT_NEAR(Q[j], j == a - 1 ? 100.0 : 0.0, 1e-9) << s.n << " a " << a << " j " << j;
      for (int k = 0; k < s.n - 1; ++k) {
        double sum = 0.0;
        for (int j = 0; j < s.n; ++j) sum += WAEIGWK.S[j][k];
        EXPECT_NEAR(sum, 0.0, 1e-9);
        EXPECT_NEAR(qtop[k * 4], 0.0, 1e-9);
        for (int i = 0; i + 1 < s.n; ++i) EXPECT_EQ(qbot[k * 4 + i], -qtop[k * 4 + i + 1]);
      }
    }
  }
}

TEST_F(WarelNumerics, TwoAquifersWithAClosedTop) {
  const System s{2, true, {100, 200}, {0, 1000}};
  double sqlam[4] = {}, qtop[16] = {}, qbot[16] = {};
  runEigen(s, 1, 100.0, 0.3, sqlam, qtop, qbot);
  EXPECT_NEAR(WAEIGWK.lambda[0], (1.0 / 100 + 1.0 / 200) / 1000, 1e-18);
  const double x = 0.3 * sqlam[0];
  const double full = 100.0 / (x * BWK1(x));
  EXPECT_NEAR(WAEIGWK.S[1][0], -2.0 / 3.0 * full, 1e-10);
  EXPECT_NEAR(WAEIGWK.S[1][0], -66.667, 1e-3);
  EXPECT_NEAR(qtop[1], -2.0 / 3.0 * full, 1e-10);
  EXPECT_EQ(qtop[0], 0.0);
  EXPECT_EQ(qbot[0], -qtop[1]);
  // The well in the last aquifer: its row lies outside the block, and the
  // other aquifer's row carries the radial factor too.
  runEigen(s, 2, 100.0, 0.3, sqlam, qtop, qbot);
  EXPECT_NEAR(WAEIGWK.S[0][0], -1.0 / 3.0 * full, 1e-10);
  EXPECT_NEAR(WAEIGWK.S[0][0], -33.333, 1e-3);
}

TEST_F(WarelNumerics, ClosedTopOfOneAquiferWritesNothing) {
  const System s{1, true, {100}, {0}};
  double sqlam[4] = {7, 7, 7, 7}, qtop[16], qbot[16];
  for (double& v : qtop) v = 7;
  for (double& v : qbot) v = 7;
  runEigen(s, 1, 100.0, 0.3, sqlam, qtop, qbot);
  for (double v : sqlam) EXPECT_EQ(v, 7);
  for (double v : qtop) EXPECT_EQ(v, 7);
  EXPECT_EQ(WAEIGWK.frac[0], 1.0);
}

// ---------------------------------------------------------------------------
// Side kernels
// ---------------------------------------------------------------------------

const cd kPoints[] = {cd(0, 0), cd(0.4, 0), cd(-0.3, 0.7), cd(1.5, -0.2)};
const double kQPoly[7] = {0.7, -1.2, 0.5, 0.25, -0.1, 0.03, 0.002};
const double kXPoly[13] = {1.0, -0.5, 0.3, 0.2, -0.1, 0.05, 0.01, -0.02, 0.004, 0.001, -0.0005, 0.0002, 0.0001};

double polyX(const double* c, int n, double X) {
  double s = 0.0;
  for (int k = n - 1; k >= 0; --k) s = s * X + c[k];
  return s;
}

cd antiderivative(const double* c, cd z) {
  cd s = 0.0, p = z;
  for (int k = 0; k <= 12; ++k) {
    s += c[k] * p / double(k + 1);
    p *= z;
  }
  return s;
}

TEST_F(WarelNumerics, SideKernelsAgreeWithTheirDefinitions) {
  for (const cd& a : kPoints) {
    double e[13];
    WAQEXPAND(a, kQPoly, e);
    for (double X : {-1.0, -0.3, 0.2, 0.9}) {
      const double q = (X - a.real()) * (X - a.real()) + a.imag() * a.imag();
      EXPECT_NEAR(polyX(e, 13, X), polyX(kQPoly, 7, q), 1e-12) << a;
    }
    cd s, sc;
    WAPRIMAT(s, a, kXPoly);
    WAPRIMATCONJ(sc, a, kXPoly);
    EXPECT_NEAR(std::abs(s - antiderivative(kXPoly, a)), 0.0, 1e-13);
    EXPECT_NEAR(std::abs(sc - std::conj(s)), 0.0, 1e-13);
    double r[13];
    WAPRIMDIVDIF(a, kXPoly, r);
    for (double X : {-0.8, 0.1, 0.7}) {
      const cd SX = antiderivative(kXPoly, cd(X, 0));
      const cd ref = (SX - s) / (X - a) + (SX - std::conj(s)) / (X - std::conj(a));
      EXPECT_NEAR(polyX(r, 13, X), ref.real(), 1e-11) << a << " X " << X;
      EXPECT_NEAR(ref.imag(), 0.0, 1e-11);
    }
  }
}

TEST_F(WarelNumerics, SideKernelsAtTheirSimplePoints) {
  double c[7] = {0, 2.0, 0, 0, 0, 0, 0};
  double e[13];
  const cd a(0.5, 0.25);
  WAQEXPAND(a, c, e);
  EXPECT_NEAR(e[0], 2.0 * std::norm(a), 1e-15);
  EXPECT_NEAR(e[1], -4.0 * a.real(), 1e-15);
  EXPECT_NEAR(e[2], 2.0, 1e-15);
  for (int p = 3; p < 13; ++p) EXPECT_EQ(e[p], 0.0);
  double x[13] = {3.0};
  double r[13];
  cd s;
  WAPRIMAT(s, a, x);
  EXPECT_NEAR(std::abs(s - 3.0 * a), 0.0, 1e-15);
  WAPRIMDIVDIF(a, x, r);
  EXPECT_EQ(r[0], 6.0);
  for (int j = 1; j < 13; ++j) EXPECT_EQ(r[j], 0.0);
}

}  // namespace
