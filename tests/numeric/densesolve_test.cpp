// The row-by-row dense solver against an independent elimination in long
// double, its use of the work store, its pivoting and the failures it answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <random>
#include <vector>

#include "engine/numeric/numeric.h"

using namespace nuvek;

namespace {

using Matrix = std::vector<std::vector<double>>;  // N rows of N + 1 (rhs last)

Matrix randomSystem(int n, unsigned seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> d(-1.0, 1.0);
  Matrix a(n, std::vector<double>(n + 1));
  for (auto& row : a)
    for (double& v : row) v = d(gen);
  return a;
}

// Gaussian elimination with partial pivoting in long double.
std::vector<long double> referenceSolve(const Matrix& a) {
  const int n = static_cast<int>(a.size());
  std::vector<std::vector<long double>> m(n, std::vector<long double>(n + 1));
  for (int i = 0; i < n; ++i)
    for (int j = 0; j <= n; ++j) m[i][j] = a[i][j];
  for (int k = 0; k < n; ++k) {
    int p = k;
    for (int i = k + 1; i < n; ++i)
      if (std::fabs(m[i][k]) > std::fabs(m[p][k])) p = i;
    std::swap(m[k], m[p]);
    for (int i = k + 1; i < n; ++i) {
      const long double f = m[i][k] / m[k][k];
      for (int j = k; j <= n; ++j) m[i][j] -= f * m[k][j];
    }
  }
  std::vector<long double> x(n);
  for (int i = n - 1; i >= 0; --i) {
    long double s = m[i][n];
    for (int j = i + 1; j < n; ++j) s -= m[i][j] * x[j];
    x[i] = s / m[i][i];
  }
  return x;
}

// Size of the work store: floor(N^2/4 + N + 3).
std::size_t storeSize(int n) { return static_cast<std::size_t>(n) * n / 4 + n + 3; }

// One solver run with arrays of exactly the documented sizes (a sanitizer
// build catches any access beyond them) and a guarded tail on the store.
struct SolverRun {
  static constexpr int GUARD = 32;
  static constexpr double SENTINEL = -7.25e301;
  int n;
  std::vector<double> w, row, x;
  std::vector<int> perm, pinv;
  explicit SolverRun(int n_) : n(n_), w(storeSize(n_) + GUARD, SENTINEL), row(n_ + 1), x(n_ + 1), perm(n_ + 1), pinv(n_ + 1) {}
  void take(const std::vector<double>& eq, int k) {
    row = eq;
    NMDENSESOLVE(w.data(), n, row.data(), k, perm.data(), x.data(), pinv.data());
  }
  std::vector<double> solve(const Matrix& a) {
    for (int k = 1; k <= n; ++k) take(a[k - 1], k);
    return std::vector<double>(row.begin(), row.begin() + n);
  }
  bool guardIntact() const {
    for (std::size_t i = storeSize(n); i < w.size(); ++i)
      if (w[i] != SENTINEL) return false;
    return true;
  }
};

double maxAbs(const std::vector<long double>& v) {
  long double m = 0;
  for (long double e : v) m = std::max(m, std::fabs(e));
  return static_cast<double>(m);
}

TEST(DenseSolve, RandomSystemsAgainstLongDoubleElimination) {
  // Small systems one equation at a time; from 32 equations on, blocks of
  // equations, whole and partial.
  for (const int n : {1, 2, 3, 7, 31, 32, 50, 128, 300, 511}) {
    const Matrix a = randomSystem(n, 100 + n);
    const std::vector<long double> want = referenceSolve(a);
    SolverRun run(n);
    const std::vector<double> got = run.solve(a);
    const double scale = maxAbs(want);
    for (int j = 0; j < n; ++j) EXPECT_NEAR(got[j], static_cast<double>(want[j]), 1e-10 * scale) << "N=" << n << " x" << j + 1;
    EXPECT_EQ(run.row[n], a[n - 1][n]);  // the right-hand side is left as it was
    EXPECT_EQ(run.perm[n], n + 1);       // no small pivot met
    EXPECT_EQ(run.pinv[n], n + 1);
    // PERM and PINV are inverse permutations of 1..N.
    for (int j = 1; j <= n; ++j) EXPECT_EQ(run.pinv[run.perm[j - 1] - 1], j);
    EXPECT_TRUE(run.guardIntact()) << "N=" << n;
  }
}

TEST(DenseSolve, WorkStoreIsNeverTouchedBeyondItsSize) {
  // Every N from 1 to 40 (odd and even), and two larger ones.
  for (int n = 1; n <= 42; ++n) {
    const int nn = n <= 40 ? n : (n == 41 ? 121 : 160);
    const Matrix a = randomSystem(nn, 7 * nn);
    SolverRun run(nn);
    const std::vector<double> got = run.solve(a);
    EXPECT_TRUE(run.guardIntact()) << "N=" << nn;
    const std::vector<long double> want = referenceSolve(a);
    for (int j = 0; j < nn; ++j) ASSERT_NEAR(got[j], static_cast<double>(want[j]), 1e-9 * maxAbs(want)) << nn;
  }
}

TEST(DenseSolve, LargestSystemStaysWithinItsStore) {
  // N = 2500, the engine's largest system: no element beyond 1,565,003.
  const int n = 2500;
  ASSERT_EQ(storeSize(n), 1565003u);
  const Matrix a = randomSystem(n, 4242);
  SolverRun run(n);
  const std::vector<double> got = run.solve(a);
  EXPECT_TRUE(run.guardIntact());
  // The residual of the solution is at rounding level.
  double worst = 0.0;
  for (int i = 0; i < n; i += 97) {
    long double r = -a[i][n];
    for (int j = 0; j < n; ++j) r += static_cast<long double>(a[i][j]) * got[j];
    worst = std::max(worst, static_cast<double>(std::fabs(r)));
  }
  EXPECT_LT(worst, 1e-9);
}

TEST(DenseSolve, ColumnPermutationPermutesTheSolution) {
  const int n = 40;
  const Matrix a = randomSystem(n, 99);
  std::vector<int> sigma(n);
  std::iota(sigma.begin(), sigma.end(), 0);
  std::shuffle(sigma.begin(), sigma.end(), std::mt19937(5));
  Matrix b = a;  // column j of b is column sigma[j] of a
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) b[i][j] = a[i][sigma[j]];
  SolverRun ra(n), rb(n);
  const std::vector<double> xa = ra.solve(a), xb = rb.solve(b);
  for (int j = 0; j < n; ++j) EXPECT_NEAR(xb[j], xa[sigma[j]], 1e-12 * (1 + std::fabs(xa[sigma[j]])));
}

TEST(DenseSolve, PivotChoice) {
  // Equal largest magnitudes: the earliest position is the pivot.
  SolverRun r(3);
  r.take({3.0, -3.0, 3.0, 1.0}, 1);
  EXPECT_EQ(r.perm[0], 1);
  // A right-hand side much larger than every coefficient is no candidate.
  SolverRun s(2);
  s.take({1.0, 2.0, 1e10}, 1);
  EXPECT_EQ(s.perm[0], 2);
  EXPECT_EQ(s.pinv[1], 1);
  s.take({3.0, 1.0, 5.0}, 2);
  // x1 + 2 x2 = 1e10, 3 x1 + x2 = 5.
  EXPECT_NEAR(s.row[0], (5.0 - 1e10 / 2) / 2.5, 1e-5);
  EXPECT_NEAR(s.row[1], (1e10 - s.row[0]) / 2, 1e-5);
}

TEST(DenseSolve, OneEquation) {
  SolverRun r(1);
  r.take({4.0, 10.0}, 1);
  EXPECT_DOUBLE_EQ(r.row[0], 2.5);
  EXPECT_EQ(r.perm[1], 2);
  // A coefficient below the tolerance but not zero: accepted, marked, no message.
  r.take({1e-12, 3e-12}, 1);
  EXPECT_NEAR(r.row[0], 3.0, 1e-12);
  EXPECT_EQ(r.perm[1], 1);
  EXPECT_TRUE(r.guardIntact());
}

TEST(DenseSolve, NewSystemDiscardsAnUnfinishedOne) {
  const Matrix a = randomSystem(5, 1), b = randomSystem(5, 2);
  SolverRun r(5);
  r.take(a[0], 1);
  r.take(a[1], 2);
  const std::vector<double> got = r.solve(b);
  const std::vector<long double> want = referenceSolve(b);
  for (int j = 0; j < 5; ++j) EXPECT_NEAR(got[j], static_cast<double>(want[j]), 1e-13);
}

TEST(DenseSolve, LaterEquationOfAnotherSizeIsIgnored) {
  // Equation 2 of a 9-unknown system while a 3-unknown one was started: the
  // store's layout is not that of this size, so nothing is touched.
  SolverRun small(3);
  small.take({1.0, 2.0, 3.0, 4.0}, 1);
  SolverRun r(9);
  r.take(std::vector<double>(10, 1.0), 2);
  for (double v : r.w) ASSERT_EQ(v, SolverRun::SENTINEL);
}

// A system that cannot be solved is the caller's to report: the solver
// answers with its status and never ends the program.
TEST(DenseSolve, ZeroPivotAbandonsTheSystem) {
  {
    // A first equation of zeros.
    SolverRun r(1);
    r.row = {0.0, 1.0};
    EXPECT_EQ(NMDENSESOLVE(r.w.data(), r.n, r.row.data(), 1, r.perm.data(), r.x.data(), r.pinv.data()),
              NMDENSESINGULAR);
    EXPECT_EQ(r.pinv[1], 1);
    EXPECT_EQ(r.row[0], 0.0);  // no solution written
  }
  // An equation equal to an earlier one leaves exact zeros after
  // substitution: singular at that equation, and the later equations of the
  // abandoned system are ignored with the same answer, the store untouched.
  SolverRun r(4);
  const std::vector<std::vector<double>> eqs = {
      {2.0, 1.0, 1.0, 0.0, 4.0}, {0.0, 2.0, 1.0, 0.0, 3.0}, {2.0, 1.0, 1.0, 0.0, 4.0}, {0.0, 0.0, 0.0, 1.0, 1.0}};
  const int want[] = {NMDENSEOK, NMDENSEOK, NMDENSESINGULAR, NMDENSESINGULAR};
  for (int k = 1; k <= 4; ++k) {
    r.row = eqs[k - 1];
    if (k == 4) {
      const std::vector<double> before = r.w;
      EXPECT_EQ(NMDENSESOLVE(r.w.data(), r.n, r.row.data(), k, r.perm.data(), r.x.data(), r.pinv.data()), want[k - 1]);
      EXPECT_EQ(r.w, before);
      EXPECT_EQ(r.row, eqs[3]);
    } else {
      EXPECT_EQ(NMDENSESOLVE(r.w.data(), r.n, r.row.data(), k, r.perm.data(), r.x.data(), r.pinv.data()), want[k - 1])
          << k;
    }
  }
  EXPECT_EQ(r.pinv[4], 3);
  EXPECT_TRUE(r.guardIntact());
  // A coefficient that is not a number is no pivot either.
  SolverRun q(2);
  q.row = {std::nan(""), std::nan(""), 1.0};
  EXPECT_EQ(NMDENSESOLVE(q.w.data(), q.n, q.row.data(), 1, q.perm.data(), q.x.data(), q.pinv.data()),
            NMDENSESINGULAR);
  // A new system afterwards is solved as usual.
  const Matrix a = randomSystem(4, 11);
  const std::vector<double> got = r.solve(a);
  const std::vector<long double> exact = referenceSolve(a);
  for (int j = 0; j < 4; ++j) EXPECT_NEAR(got[j], static_cast<double>(exact[j]), 1e-12);
  EXPECT_STREQ(nm::denseMessage(NMDENSESINGULAR), "SINGULAR SYSTEM OF EQUATIONS!");
  EXPECT_STREQ(nm::denseMessage(NMDENSEILLCOND), "ILL-CONDITIONED MATRIX!");
  EXPECT_STREQ(nm::denseMessage(NMDENSEOK), "");
}

TEST(DenseSolve, SmallPivotFailsAfterTheLastEquation) {
  // An equation that nearly repeats an earlier one: a pivot of rounding
  // size, marked, and reported once all equations are in; ROW keeps the
  // last equation.
  SolverRun r(3);
  const std::vector<std::vector<double>> eqs = {{2.0, 1.0, 1.0, 4.0}, {2.0, 1.0, 1.0 + 1e-12, 4.0}, {1.0, 3.0, 0.0, 5.0}};
  int status[3];
  for (int k = 1; k <= 3; ++k) {
    r.row = eqs[k - 1];
    status[k - 1] = NMDENSESOLVE(r.w.data(), r.n, r.row.data(), k, r.perm.data(), r.x.data(), r.pinv.data());
    if (k == 2) {
      EXPECT_EQ(r.perm[3], 2);  // the mark, before the last equation
    }
  }
  EXPECT_EQ(status[0], NMDENSEOK);
  EXPECT_EQ(status[1], NMDENSEOK);
  EXPECT_EQ(status[2], NMDENSEILLCOND);
  EXPECT_EQ(r.row, eqs[2]);
  // A system of one equation is never ill-conditioned.
  SolverRun one(1);
  one.row = {1e-12, 3e-12};
  EXPECT_EQ(NMDENSESOLVE(one.w.data(), one.n, one.row.data(), 1, one.perm.data(), one.x.data(), one.pinv.data()),
            NMDENSEOK);
}

// A large system takes its equations a block at a time. A zero pivot is
// answered once the block of its equation is eliminated, with the number of
// that equation; the later equations are ignored with the same answer and
// leave the store alone. A pivot of rounding size fails the system after the
// last equation, as in a small one.
TEST(DenseSolve, SingularAndNearlySingularLargeSystems) {
  const int n = 300;
  const Matrix a = randomSystem(n, 77);
  struct Case {
    const char* name;
    int equation;  // the equation (1-based) made singular or nearly so
    bool zeroRow;  // a row of zeros, else a copy of equation 17 with one coefficient moved by 1e-13
  };
  for (const Case& c : {Case{"a row of zeros", 150, true}, Case{"a near copy of an earlier equation", 200, false}}) {
    SCOPED_TRACE(c.name);
    Matrix b = a;
    auto& row = b[c.equation - 1];
    if (c.zeroRow) {
      for (double& v : row) v = 0.0;
    } else {
      row = b[16];
      row[40] += 1e-13;
    }
    SolverRun r(n);
    std::vector<int> status(n + 1, -1);
    std::vector<double> store;
    for (int k = 1; k <= n; ++k) {
      r.row = b[k - 1];
      status[k] = NMDENSESOLVE(r.w.data(), n, r.row.data(), k, r.perm.data(), r.x.data(), r.pinv.data());
      if (c.zeroRow && status[k] == NMDENSESINGULAR && store.empty()) store = r.w;
    }
    if (c.zeroRow) {
      // Equation 150 lies in the second block of 128 (129..256).
      for (int k = 1; k <= n; ++k) EXPECT_EQ(status[k], k < 256 ? NMDENSEOK : NMDENSESINGULAR) << k;
      EXPECT_EQ(r.pinv[n], c.equation);
      EXPECT_EQ(r.w, store);  // untouched after the failure
    } else {
      for (int k = 1; k < n; ++k) EXPECT_EQ(status[k], NMDENSEOK) << k;
      EXPECT_EQ(status[n], NMDENSEILLCOND);
      EXPECT_EQ(r.perm[n], c.equation);
      EXPECT_EQ(r.row, b[n - 1]);  // ROW keeps the last equation
    }
    EXPECT_TRUE(r.guardIntact());
  }
  // A column of zeros: its unknown is the last left, with a pivot of exactly 0.
  Matrix b = a;
  for (auto& row : b) row[123] = 0.0;
  SolverRun r(n);
  int last = NMDENSEOK;
  for (int k = 1; k <= n; ++k) {
    r.row = b[k - 1];
    last = NMDENSESOLVE(r.w.data(), n, r.row.data(), k, r.perm.data(), r.x.data(), r.pinv.data());
    if (k < n) {
      ASSERT_EQ(last, NMDENSEOK) << k;
    }
  }
  EXPECT_EQ(last, NMDENSESINGULAR);
  EXPECT_EQ(r.pinv[n], n);
}

// The same system gives the same solution, bit for bit, every time.
TEST(DenseSolve, TheSameSystemGivesTheSameSolution) {
  for (const int n : {40, 700}) {
    const Matrix a = randomSystem(n, 5 + n);
    SolverRun first(n), second(n);
    EXPECT_EQ(first.solve(a), second.solve(a)) << n;
  }
}

}  // namespace
