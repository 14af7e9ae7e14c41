// Row-by-row dense linear equation solver.
//
// The caller hands over one equation at a time; the unknowns are eliminated
// by Gauss-Jordan elimination with column pivoting, and the full matrix is
// never stored. After k equations, the unknowns at positions 1..k of the
// pivot order are expressed in the remaining N - k and a constant:
//   x_PERM(i) = sum_j R(i, j) x_PERM(k + j) + R(i, N + 1 - k),
// a block of k x (N + 1 - k) numbers (at most about N^2/4), kept row after
// row from the start of the work store W.
//
// Large systems take their equations a block at a time: the equations of a
// block wait in a store of the solver's own until the block is full, or the
// last equation has come, and are then eliminated together, so that the
// work is done by matrix products (the optimised serial BLAS's dgemm)
// instead of by one pass over the whole reduced system per equation. Within
// a block the equations are eliminated recursively, halves after halves, by
// matrix products too. The pivots are those the equations would get one at
// a time, which small systems keep doing; only the failure of an equation
// of a block is answered once its block is eliminated.
#include "engine/command/start.h"
#include "engine/numeric/numeric.h"
#include "engine/numeric/numeric_internal.h"

#include <cblas.h>

#include <cmath>
#include <cstring>
#include <utility>

namespace nuvek {

NV_CONSTINIT nm::DenseState nm::dense;
NV_CONSTINIT nm::DenseBlock nm::denseBlock;

namespace {

nm::DenseState& state = nm::dense;

// Systems of this many equations and more (up to the size the block store
// holds) take their equations a block at a time.
constexpr int kBlockedFrom = 32;

int blockRows(int n) { return n >= kBlockedFrom && n <= nm::kDenseMaxN ? nm::kDenseBlock : 1; }

// C (m x n) += A (m x k) B (k x n), row-major with leading dimensions. A
// product with one or two rows, or of one or two terms, is a pass over the
// rows of B or of C that costs less than dgemm's preparations.
void addProduct(int m, int n, int k, const double* a, int lda, const double* b, int ldb, double* c, int ldc) {
  if (m <= 0 || n <= 0 || k <= 0) return;
  if (m > 2 && k > 2) {
    cblas_dgemm(CblasRowMajor, CblasNoTrans, CblasNoTrans, m, n, k, 1.0, a, lda, b, ldb, 1.0, c, ldc);
    return;
  }
  for (int i = 0; i < m; ++i) {
    double* __restrict ci = c + static_cast<long>(i) * ldc;
    for (int p = 0; p < k; ++p) {
      const double f = a[static_cast<long>(i) * lda + p];
      const double* __restrict bp = b + static_cast<long>(p) * ldb;
      for (int j = 0; j < n; ++j) ci[j] += f * bp[j];
    }
  }
}

// Applies the column exchanges swaps[first..last) (column r with column
// swaps[r], in this order) to the rows of a group.
void exchange(double* rows, int count, int ld, const int* swaps, int first, int last) {
  for (int i = 0; i < count; ++i) {
    double* row = rows + static_cast<long>(i) * ld;
    for (int r = first; r < last; ++r) std::swap(row[r], row[swaps[r]]);
  }
}

// First column among 0..L-2 of the largest magnitude (the last column, the
// constant, is never a candidate).
int pivotColumn(const double* row, int L) {
  int p = 0;
  double big = std::fabs(row[0]);
  for (int j = 1; j < L - 1; ++j) {
    const double a = std::fabs(row[j]);
    if (a > big) {
      big = a;
      p = j;
    }
  }
  return p;
}

// Eliminates h equations, rows of L columns (positions in pivot order, the
// constant last) with leading dimension ld, already free of every unknown
// eliminated before them. Afterwards row r expresses the unknown of column
// r in those of the columns h..L-2 and the constant, its coefficients in
// its columns h..L-1. The columns are exchanged on the way: swaps[r] is the
// column that went to column r. Equation eq is the first's number, for the
// marks of small pivots and the singular answer.
int eliminate(double* E, int h, int L, int ld, int* swaps, int eq, int n, int* PERM, int* PINV) {
  if (h == 1) {
    const int p = pivotColumn(E, L);
    swaps[0] = p;
    std::swap(E[0], E[p]);
    const double piv = E[0];
    if (std::fabs(piv) < state.tol) PERM[n] = eq;
    if (piv == 0.0 || std::isnan(piv)) {
      PINV[n] = eq;
      return NMDENSESINGULAR;
    }
    for (int j = 1; j < L; ++j) E[j] = E[j] / (-piv);
    return NMDENSEOK;
  }
  const int h1 = h / 2, h2 = h - h1;
  double* bottom = E + static_cast<long>(h1) * ld;
  int status = eliminate(E, h1, L, ld, swaps, eq, n, PERM, PINV);
  if (status != NMDENSEOK) return status;
  // The second half: free of the first half's unknowns, then eliminated.
  exchange(bottom, h2, ld, swaps, 0, h1);
  addProduct(h2, L - h1, h1, bottom, ld, E + h1, ld, bottom + h1, ld);
  status = eliminate(bottom + h1, h2, L - h1, ld, swaps + h1, eq + h1, n, PERM, PINV);
  if (status != NMDENSEOK) return status;
  for (int r = h1; r < h; ++r) swaps[r] += h1;
  // The first half: free of the second half's unknowns.
  exchange(E, h1, ld, swaps, h1, h);
  addProduct(h1, L - h, h2, E + h1, ld, bottom + h, ld, E + h, ld);
  return NMDENSEOK;
}

// Takes the pending equations of the block in: in pivot order with the
// constant negated, free of the unknowns eliminated so far, eliminated, and
// appended to the reduced system, whose rows lose the block's new unknowns.
int takeBlock(double* W, int n, double* block, int ld, double* X, int* PERM, int* PINV) {
  const int k = state.done, h = state.pending;
  const int l = n + 1 - k;
  state.pending = 0;
  if (block != X) {
    for (int r = 0; r < h; ++r) {
      double* row = block + static_cast<long>(r) * ld;
      for (int j = 0; j <= n; ++j) X[PINV[j] - 1] = row[j];
      X[n] = -X[n];
      std::memcpy(row, X, sizeof(double) * static_cast<std::size_t>(n + 1));
    }
  }
  addProduct(h, l, k, block, ld, W, l, block + k, ld);
  int swaps[nm::kDenseBlock];
  const int status = eliminate(block + k, h, l, ld, swaps, k + 1, n, PERM, PINV);
  if (status != NMDENSEOK) return status;
  for (int r = 0; r < h; ++r) {
    const int p = k + swaps[r], q = k + r;  // 0-based positions
    if (p == q) continue;
    const int a = PERM[p], b = PERM[q];
    std::swap(PERM[p], PERM[q]);
    std::swap(PINV[a - 1], PINV[b - 1]);
  }
  // The old rows: the new unknowns replaced, then compacted to l - h
  // entries each; the new rows after them.
  exchange(W, k, l, swaps, 0, h);
  addProduct(k, l - h, h, W, l, block + k + h, ld, W + h, l);
  const int m = l - h;
  for (int i = 0; i < k; ++i)
    std::memmove(W + static_cast<long>(i) * m, W + static_cast<long>(i) * l + h, sizeof(double) * m);
  for (int r = 0; r < h; ++r)
    std::memcpy(W + static_cast<long>(k + r) * m, block + static_cast<long>(r) * ld + k + h, sizeof(double) * m);
  state.done = k + h;
  return NMDENSEOK;
}

// Starts a new system of n equations.
void start(int n, int* PERM, int* PINV) {
  state.tol = 1.0e-10f;
  state.np1 = n + 1;
  state.m = static_cast<long>(n) * n / 4 + n + 3;
  state.failed = false;
  state.done = 0;
  state.pending = 0;
  state.block = blockRows(n);
  for (int j = 0; j <= n; ++j) PERM[j] = PINV[j] = j + 1;
  openblas_set_num_threads(1);
}

}  // namespace

// Positions in the comments are 1-based; in the code W(p) is W[p - 1],
// ROW(j) is ROW[j - 1], and so on.
int NMDENSESOLVE(double* W, const int& N, double* ROW, const int& k, int* PERM, double* X, int* PINV) {
  const int n = N;
  if (n < 1 || k < 1 || k > n) return NMDENSESINGULAR;
  if (k == 1) start(n, PERM, PINV);
  // A later equation belongs to the system that equation 1 started, in
  // order; without one of this size the store's layout is unknown, and
  // nothing is touched. Nor is anything after the system has failed.
  if (state.np1 != n + 1 || state.failed || k != state.done + state.pending + 1) return NMDENSESINGULAR;

  // The equation joins the block: a single one is put in pivot order in X
  // straight away, the rows of a block wait as they came.
  const bool single = state.block == 1;
  const int ld = n + 1;
  double* const block = single ? X : nm::denseBlock.rows;
  if (single) {
    for (int j = 0; j <= n; ++j) X[PINV[j] - 1] = ROW[j];
    X[n] = -X[n];
  } else {
    std::memcpy(block + static_cast<long>(state.pending) * ld, ROW, sizeof(double) * static_cast<std::size_t>(ld));
  }
  state.pending += 1;
  if (state.pending < state.block && k < n) return NMDENSEOK;

  if (takeBlock(W, n, block, ld, X, PERM, PINV) != NMDENSEOK) {
    state.failed = true;
    return NMDENSESINGULAR;
  }
  if (k < n) return NMDENSEOK;
  // Every unknown is eliminated: W(1..N) holds the values by position.
  if (n >= 2 && PERM[n] != n + 1) return NMDENSEILLCOND;
  for (int j = 0; j < n; ++j) ROW[j] = W[PINV[j] - 1];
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
