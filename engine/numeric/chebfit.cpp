// Chebyshev approximation of a function along a side.
//
// NMCHEBFIT fits a polynomial of order N (at most 40) to one component of a
// complex function by least squares at Chebyshev nodes, with the values at both
// ends matched exactly through Lagrange multipliers. The bordered matrix of
// that problem depends only on the order, the node count and the end flags, so
// its inverse is kept and reused for every fit with the same key (callers fit
// the real and imaginary parts of many sides with one key).
//
// NMCHEBSETUP lays a fit out in the caller's work array and adds the quotient
// polynomial and far-field coefficients of the Cauchy integral of the fitted
// strength over the side.
#include "engine/command/fmt.h"
#include "engine/command/start.h"
#include "engine/numeric/numeric.h"
#include "engine/numeric/numeric_internal.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace nuvek {

NV_CONSTINIT nm::ChebFitStore nm::chebFit;
NV_CONSTINIT nm::QrScratch nm::qrScratch;

namespace {

constexpr int MAXN = CHEBFITMAXORDER;
constexpr int MAXB = CHEBFITMAXMAT;
constexpr double PI = 3.141592653589793;
constexpr double NORMTINY = 1.0e-50;

// The fit's own storage, one fit at a time.
nm::ChebFitStore& fit = nm::chebFit;
// Scratch of the factorisation.
nm::QrScratch& qr = nm::qrScratch;

// "Order was set to 40" on the program's standard output, in free format.
void orderlowered() {
  const std::string line = fmt::listStart() + "Order was set to" + fmt::nx(1) + fmt::listI(MAXN) + "\n";
  std::fputs(line.c_str(), stdout);
  std::fflush(stdout);
}

// T_0(x) .. T_n(x) into t.
inline void chebvalues(double x, int n, double* t) {
  t[0] = 1.0;
  if (n >= 1) t[1] = x;
  for (int k = 2; k <= n; ++k) t[k] = 2.0 * x * t[k - 1] - t[k - 2];
}

inline double component(const dcomplex& v, int idx) {
  return idx == 1 ? v.real() : v.imag();
}

}  // namespace

void NMCHEBQRINV(const double B[CHEBFITMAXMAT][CHEBFITMAXMAT], const int& n,
                 double S[CHEBFITMAXMAT][CHEBFITMAXMAT], int& OK) {
  OK = 0;
  if (n < 1 || n > MAXB) return;
  // Modified Gram-Schmidt on the columns of B.
  for (int c = 0; c < n; ++c)
    for (int r = 0; r < n; ++r) qr.Q[c][r] = B[r][c];
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) qr.R[r][c] = 0.0;
  for (int c = 0; c < n; ++c) {
    double s = 0.0;
    for (int r = 0; r < n; ++r) s += qr.Q[c][r] * qr.Q[c][r];
    const double norm = std::sqrt(s);
    if (std::fabs(norm) < NORMTINY) return;
    qr.R[c][c] = norm;
    for (int r = 0; r < n; ++r) qr.Q[c][r] /= norm;
    for (int c2 = c + 1; c2 < n; ++c2) {
      double dot = 0.0;
      for (int r = 0; r < n; ++r) dot += qr.Q[c][r] * qr.Q[c2][r];
      qr.R[c][c2] = dot;
      for (int r = 0; r < n; ++r) qr.Q[c2][r] -= dot * qr.Q[c][r];
    }
  }
  // R^-1 by back substitution, column by column.
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) qr.Rinv[r][c] = 0.0;
  for (int c = 0; c < n; ++c) {
    qr.Rinv[c][c] = 1.0 / qr.R[c][c];
    for (int r = c - 1; r >= 0; --r) {
      double s = 0.0;
      for (int j = r + 1; j <= c; ++j) s += qr.R[r][j] * qr.Rinv[j][c];
      qr.Rinv[r][c] = -s / qr.R[r][r];
    }
  }
  // S = R^-1 Q^T.
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) {
      double s = 0.0;
      for (int j = r; j < n; ++j) s += qr.Rinv[r][j] * qr.Q[j][c];
      S[r][c] = s;
    }
  OK = 1;
}

void NMCHEBFIT(double* P, double* A, double* XN, double* F, int& N, const int& NPTS, const int& LEFT,
               const int& RIGHT, int& OK, const int& IDX, NMFITFUNC FUNC) {
  if (N > MAXN) {
    orderlowered();
    N = MAXN;
  }
  const int n = N;
  if (n < 0 || NPTS < 1) {
    OK = 0;
    return;
  }

  // Nodes: the zeros of T_NPTS, and the selected component there.
  for (int i = 1; i <= NPTS; ++i) {
    XN[i - 1] = std::cos(((i - 0.5) / NPTS) * PI);
    dcomplex v;
    FUNC(v, XN[i - 1]);
    F[i - 1] = component(v, IDX);
  }
  double fleft = 0.0, fright = 0.0;
  if (LEFT == 1) {
    dcomplex v;
    FUNC(v, -1.0);
    fleft = component(v, IDX);
  }
  if (RIGHT == 1) {
    dcomplex v;
    FUNC(v, 1.0);
    fright = component(v, IDX);
  }

  double t[MAXN + 1];
  const int nb = n + 3;
  const bool cached = LEFT == fit.keyleft && RIGHT == fit.keyright && n == fit.keyn && NPTS == fit.keynpts;
  if (cached) {
    // The stored inverse belongs to this key and was made by a successful
    // factorisation.
    OK = 1;
  } else {
    for (int r = 0; r < nb; ++r)
      for (int c = 0; c < nb; ++c) fit.B[r][c] = 0.0;
    for (int i = 0; i < NPTS; ++i) {
      chebvalues(XN[i], n, t);
      for (int r = 0; r <= n; ++r)
        for (int c = 0; c <= n; ++c) fit.B[r][c] += t[r] * t[c];
    }
    for (int c = 0; c <= n; ++c) {
      const double sgn = (c % 2 == 0) ? 1.0 : -1.0;
      fit.B[n + 1][c] = sgn;  // T_c(-1)
      fit.B[n + 2][c] = 1.0;  // T_c(+1)
      fit.B[c][n + 1] = 0.5 * sgn;
      fit.B[c][n + 2] = 0.5;
    }
    if (LEFT != 1) {
      for (int c = 0; c < nb; ++c) fit.B[n + 1][c] = 0.0;
      fit.B[n + 1][n + 1] = 1.0;
    }
    if (RIGHT != 1) {
      for (int c = 0; c < nb; ++c) fit.B[n + 2][c] = 0.0;
      fit.B[n + 2][n + 2] = 1.0;
    }
    NMCHEBQRINV(fit.B, nb, fit.S, OK);
    if (OK == 0) return;
  }

  // Right-hand side and solution of the bordered system.
  double rhs[MAXB];
  for (int k = 0; k <= n; ++k) rhs[k] = 0.0;
  for (int i = 0; i < NPTS; ++i) {
    chebvalues(XN[i], n, t);
    for (int k = 0; k <= n; ++k) rhs[k] += t[k] * F[i];
  }
  rhs[n + 1] = (LEFT == 1) ? fleft : 0.0;
  rhs[n + 2] = (RIGHT == 1) ? fright : 0.0;
  for (int c = 0; c <= n; ++c) {
    double s = 0.0;
    for (int k = 0; k < nb; ++k) s += fit.S[c][k] * rhs[k];
    A[c] = s;
  }

  // Power coefficients of T_0..T_N, rebuilt when the order changes.
  if (n != fit.keyn) {
    for (int k = 0; k <= MAXN; ++k)
      for (int m = 0; m <= MAXN; ++m) fit.C[k][m] = 0.0;
    fit.C[0][0] = 1.0;
    if (n >= 1) fit.C[1][1] = 1.0;
    for (int k = 2; k <= n; ++k) {
      fit.C[k][0] = -fit.C[k - 2][0];
      for (int m = 1; m <= k; ++m) fit.C[k][m] = 2.0 * fit.C[k - 1][m - 1] - fit.C[k - 2][m];
    }
  }
  for (int m = 0; m <= n; ++m) {
    double s = 0.0;
    for (int k = m; k <= n; k += 2) s += fit.C[k][m] * A[k];
    P[m] = s;
  }

  fit.keyleft = LEFT;
  fit.keyright = RIGHT;
  fit.keyn = n;
  fit.keynpts = NPTS;
}

void NMCHEBSETUP(double* W, const int& LW, int& N, const int& NFAR, const double& RMUL, int& OK,
                 const int& IDX, int& I1, int& N1, int& I2, int& N2, int& I3, NMFITFUNC FUNC) {
  // An order above the fit's limit is lowered before the layout, so that the
  // results lie where the positions say.
  if (N > MAXN) {
    orderlowered();
    N = MAXN;
  }
  const int npts = static_cast<int>(RMUL * N);
  const long cap = static_cast<long>(LW) * LW;
  const long nfar = NFAR > 0 ? NFAR : 0;
  if (N <= 0 || npts < N || 2L * npts + 2L * (N + 1) > cap || 2L * N + 1 > cap || 2L * N + 1 + nfar > cap) {
    OK = 0;
    return;
  }
  I1 = 1;
  N1 = N + 1;
  I2 = N + 2;
  N2 = N;
  I3 = 2 * N + 2;
  // W(1..N+1): P; W(N+2..2N+2): A; then the nodes and the values.
  NMCHEBFIT(&W[0], &W[N + 1], &W[2 * N + 2], &W[2 * N + 2 + npts], N, npts, 1, 1, OK, IDX, FUNC);

  const int n = N;
  const double* p = &W[0];
  // Set 2: s_m = 2 sum p_j/(j - m), j - m odd.
  double* s2 = &W[n + 1];
  for (int m = 0; m < n; ++m) s2[m] = 0.0;
  for (int m = 0; m < n; ++m)
    for (int j = m + 1; j <= n; j += 2) s2[m] += p[j] / (j - m);
  for (int m = 0; m < n; ++m) s2[m] *= 2.0;
  // Set 3: c_m = -2 sum p_j/(j + m + 1), j + m even.
  double* s3 = &W[2 * n + 1];
  for (int m = 0; m < nfar; ++m) {
    double s = 0.0;
    for (int j = m % 2; j <= n; j += 2) s += p[j] / (j + m + 1);
    s3[m] = -2.0 * s;
  }
}

}  // namespace nuvek
