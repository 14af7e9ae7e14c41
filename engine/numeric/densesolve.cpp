// Row-by-row dense linear equation solver.
//
// The caller hands over one equation at a time; each is reduced against the
// rows kept so far (Gauss-Jordan elimination with column pivoting) and the
// full matrix is never stored. After k equations, k unknowns are expressed in
// the remaining N - k: a block of k x (N + 1 - k) numbers, at most about N^2/4.
//
// Layout of the work store W (1-based positions, W(p) is W[p-1]) while
// equation k >= 2 is taken in, with l = N + 1 - k and M = floor(N^2/4 + N + 3):
// - old rows 1..k-2, l + 1 entries each, one after the other from W(1);
// - the previous pivot row (old row k-1) at W(d): d = 1 for k = 2,
//   M + k - N - 1 for odd k, M + 2k - 2N - 4 for even k >= 4;
// - the new pivot row, l entries, at W(A): A = M + k - N for even k (ending at
//   W(M)), M + 2k - 2N - 2 for odd k; the two places alternate, so the previous
//   pivot row is intact while the new one is written;
// - the updated rows 1..k-1, l entries each, written back compacted from W(1).
// No element beyond W(M) is ever touched.
#include "engine/command/start.h"
#include "engine/numeric/numeric.h"
#include "engine/numeric/numeric_internal.h"

#include <cmath>
#include <cstring>
#include <utility>

namespace nuvek {

NV_CONSTINIT nm::DenseState nm::dense;

namespace {

// The system in progress.
nm::DenseState& state = nm::dense;

// The two inner loops work on blocks of eight numbers held in vector
// registers (generic vectors of two doubles, which every x86-64 target has),
// so that they run vectorised at any optimisation level.
typedef double v2d __attribute__((vector_size(16)));

inline v2d load2(const double* p) {
  v2d v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

inline void store2(double* p, v2d v) {
  std::memcpy(p, &v, sizeof v);
}

// x[j] += f * e[j], j = 0..len-1 (x and e do not overlap).
inline void substitute(double* __restrict x, const double* __restrict e, double f, int len) {
  const v2d vf = {f, f};
  int j = 0;
  for (; j + 8 <= len; j += 8) {
    const v2d e0 = load2(e + j), e1 = load2(e + j + 2), e2 = load2(e + j + 4), e3 = load2(e + j + 6);
    const v2d x0 = load2(x + j), x1 = load2(x + j + 2), x2 = load2(x + j + 4), x3 = load2(x + j + 6);
    store2(x + j, x0 + vf * e0);
    store2(x + j + 2, x1 + vf * e1);
    store2(x + j + 4, x2 + vf * e2);
    store2(x + j + 6, x3 + vf * e3);
  }
  for (; j < len; ++j) x[j] += f * e[j];
}

// dst[j] = src[j + 1] + u * pv[j], j = 0..len-1. dst may overlap src but
// never lies above it, so every element is read before it is overwritten:
// each block reads all its inputs before it writes. pv overlaps neither.
inline void eliminate(double* dst, const double* src, const double* pv, double u, int len) {
  const v2d vu = {u, u};
  int j = 0;
  for (; j + 8 <= len; j += 8) {
    const v2d s0 = load2(src + j + 1), s1 = load2(src + j + 3), s2 = load2(src + j + 5), s3 = load2(src + j + 7);
    const v2d p0 = load2(pv + j), p1 = load2(pv + j + 2), p2 = load2(pv + j + 4), p3 = load2(pv + j + 6);
    const v2d r0 = s0 + vu * p0, r1 = s1 + vu * p1, r2 = s2 + vu * p2, r3 = s3 + vu * p3;
    store2(dst + j, r0);
    store2(dst + j + 2, r1);
    store2(dst + j + 4, r2);
    store2(dst + j + 6, r3);
  }
  for (; j < len; ++j) dst[j] = src[j + 1] + u * pv[j];
}

// Position (1-based) of the pivot row made by equation k >= 2.
inline long pivotplace(long m, int n, int k) {
  return (k % 2 == 0) ? m + k - n : m + 2L * k - 2L * n - 2;
}

// Position (1-based) of the pivot row made by equation k - 1 while k is taken in.
inline long previousplace(long m, int n, int k) {
  if (k == 2) return 1;
  return pivotplace(m, n, k - 1);
}

// First position among k..N (1-based) of the largest magnitude in X; the
// right-hand side is never a candidate.
inline int pivotposition(const double* X, int k, int n) {
  int p = k;
  double big = std::fabs(X[k - 1]);
  for (int j = k + 1; j <= n; ++j) {
    const double a = std::fabs(X[j - 1]);
    if (a > big) {
      big = a;
      p = j;
    }
  }
  return p;
}

}  // namespace

// Positions in the comments are 1-based as in the layout above; in the code
// W(p) is W[p - 1], ROW(j) is ROW[j - 1], and so on.
int NMDENSESOLVE(double* W, const int& N, double* ROW, const int& k, int* PERM, double* X, int* PINV) {
  const int n = N;
  if (n < 1 || k < 1 || k > n) return NMDENSESINGULAR;

  if (k == 1) {
    state.tol = 1.0e-10f;
    state.np1 = n + 1;
    state.t = -1;
    state.failed = false;
    state.m = static_cast<long>(n) * n / 4 + n + 3;
    for (int j = 0; j <= n; ++j) PERM[j] = PINV[j] = j + 1;
    for (int j = 0; j <= n; ++j) X[j] = ROW[j];
    X[n] = -X[n];
    const int p = pivotposition(X, 1, n);
    if (p != 1) {
      std::swap(PERM[0], PERM[p - 1]);
      std::swap(PINV[0], PINV[p - 1]);
      std::swap(X[0], X[p - 1]);
    }
    const double piv = X[0];
    if (std::fabs(piv) < state.tol) PERM[n] = 1;
    if (piv == 0.0 || std::isnan(piv)) {
      // Zero, or not a number: the system is abandoned.
      PINV[n] = 1;
      state.failed = true;
      return NMDENSESINGULAR;
    }
    // The first row: -a_j/a_p for the other unknowns, then b/a_p.
    for (int i = 0; i < n; ++i) W[i] = X[i + 1] / (-piv);
    if (n == 1) ROW[0] = W[PINV[0] - 1];
    return NMDENSEOK;
  }

  // A later equation belongs to the system that equation 1 started; without
  // one of this size the store's layout is unknown, and nothing is touched.
  // Nor is anything after the system has failed.
  if (state.np1 != n + 1 || state.failed) return NMDENSESINGULAR;
  const long m = state.m;
  const int l = n + 1 - k;

  // The equation in pivot order, constant negated.
  for (int j = 0; j <= n; ++j) X[PINV[j] - 1] = ROW[j];
  X[n] = -X[n];
  state.t = -state.t;

  // Old row i (1..k-1) starts at W(oldrow(i)): entries for positions k..N+1.
  const long d = previousplace(m, n, k);
  const auto oldrow = [&](int i) -> double* {
    return (i <= k - 2) ? &W[static_cast<long>(i - 1) * (l + 1)] : &W[d - 1];
  };

  // Substitute the unknowns already expressed by the old rows.
  for (int i = 1; i <= k - 1; ++i) substitute(&X[k - 1], oldrow(i), X[i - 1], l + 1);

  // Column pivot among the positions k..N.
  const int p = pivotposition(X, k, n);
  if (p != k) {
    const int a = PERM[p - 1];
    const int b = PERM[k - 1];
    std::swap(PERM[p - 1], PERM[k - 1]);
    std::swap(PINV[a - 1], PINV[b - 1]);
    std::swap(X[p - 1], X[k - 1]);
  }
  const double piv = X[k - 1];
  if (std::fabs(piv) < state.tol) PERM[n] = k;
  if (piv == 0.0 || std::isnan(piv)) {
    PINV[n] = k;
    state.failed = true;
    return NMDENSESINGULAR;
  }

  // The new pivot row: the pivot unknown in terms of positions k+1..N+1.
  double* const pv = &W[pivotplace(m, n, k) - 1];
  for (int j = 0; j < l; ++j) pv[j] = X[k + j] / (-piv);

  // Eliminate the pivot unknown from the old rows, compacting them to l
  // entries from W(1) in increasing order.
  const int pk = p - k;  // offset of the pivot's former position in a row
  for (int i = 1; i <= k - 1; ++i) {
    double* e = oldrow(i);
    const double u = e[pk];
    e[pk] = e[0];
    eliminate(&W[static_cast<long>(i - 1) * l], e, pv, u, l);
  }

  if (k == n) {
    // Every row holds the value of its unknown: W(1..N) by position.
    W[n - 1] = pv[0];
    if (PERM[n] != n + 1) return NMDENSEILLCOND;
    for (int j = 0; j < n; ++j) ROW[j] = W[PINV[j] - 1];
  }
  return NMDENSEOK;
}

const char* nm::denseMessage(const int& status) {
  switch (status) {
    case NMDENSESINGULAR: return "SINGULAR SYSTEM OF EQUATIONS!";
    case NMDENSEILLCOND: return "ILL-CONDITIONED MATRIX!";
    default: return "";
  }
}

}  // namespace nuvek
