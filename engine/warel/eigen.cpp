// The leakage eigen-system of a well's small multi-aquifer system: the modes
// of the leakage matrix, their strengths at the well and the part of each
// mode that passes every separating boundary.
#include <cmath>
#include <complex>

#include "engine/command/start.h"
#include "engine/warel/besselwells.h"
#include "engine/warel/warel.h"

namespace nuvek {

// Turns the transmissivities and resistances of up to four stacked aquifers into decaying modes
// and the flow each mode sends through the separating layers. WAEIGEN copies its input into one
// shared work record, builds the matrix for a leaky or a closed top, then takes eigenvalues,
// eigenvectors, well strengths and vertical flows in that order; each step reads what earlier ones
// left in the record. Since that record is global, two calls must not run at the same time.
NV_CONSTINIT WaEigWork WAEIGWK;

namespace {

constexpr double kTwoPi = 6.283185307179586;
using cd = std::complex<double>;

WaEigWork& wk = WAEIGWK;

// Used as a divisor by both matrix builders, so it must not be zero for any of the first n
// aquifers.
double transmissivity(int j) { return wk.perm[j] * wk.thick[j]; }

// Leakage matrix of a leaky top: with Phi_j = T_j phi_j, lap Phi = M Phi.
void leakyMatrix(int n) {
  for (auto& row : wk.M)
    for (double& v : row) v = 0.0;
  for (int r = 0; r < n; ++r)
    for (int j = 0; j < n; ++j) wk.recipLeaky[r][j] = 1.0 / (transmissivity(r) * wk.res[j]);
  for (int i = 0; i < n; ++i) {
    // Both off-diagonal terms use resistance i + 1, which the two aquifers share, but each divides
    // by the transmissivity of its own column, because the unknown is T phi. With T = 10, 20 and
    // res = 100, 50 the rows become 0.003, -0.001 and -0.002, 0.001.
    wk.M[i][i] = wk.recipLeaky[i][i];
    if (i + 1 < n) {
      wk.M[i][i] += wk.recipLeaky[i][i + 1];
      wk.M[i][i + 1] = -wk.recipLeaky[i + 1][i + 1];
      wk.M[i + 1][i] = -wk.recipLeaky[i][i + 1];
    }
  }
}

// Closed top: the leakage matrix A without the first resistance (its columns
// sum to zero) reduced to order n - 1 by the harmonic total potential; also
// the transmissivity ratios and the fractions F_j.
void closedMatrix(int n) {
  double res[4];
  for (int j = 0; j < 4; ++j) res[j] = wk.res[j];
  // The first resistance never enters A, yet its reciprocal is formed below; a 1 in place of zero
  // keeps that division finite.
  if (res[0] == 0.0) res[0] = 1.0;
  for (int r = 0; r < n; ++r)
    for (int j = 0; j < n; ++j) wk.recipClosed[r][j] = 1.0 / (transmissivity(r) * res[j]);
  double A[4][4] = {};
  for (int i = 0; i < n; ++i) {
    if (i > 0) A[i][i] = wk.recipClosed[i][i];
    if (i + 1 < n) {
      A[i][i] += wk.recipClosed[i][i + 1];
      A[i][i + 1] = -wk.recipClosed[i + 1][i + 1];
      A[i + 1][i] = -wk.recipClosed[i][i + 1];
    }
  }
  for (auto& row : wk.M)
    for (double& v : row) v = 0.0;
  // In each mode the potentials sum to zero, so the last one is minus the sum of the others and
  // its column is folded into theirs. With T = 10, 20 and res[1] = 50 the first row of A is 0.002,
  // -0.001 and M[0][0] becomes 0.003.
  for (int i = 0; i < n - 1; ++i)
    for (int j = 0; j < n - 1; ++j) wk.M[i][j] = A[i][j] - A[i][n - 1];
  double sum = 0.0;
  for (int j = 0; j < 4; ++j) {
    // Slots from n on are zero, so the sum covers just the n aquifers. T = 10, 20 gives ratios 1,
    // 2 and fractions 1/3, 2/3.
    wk.ratio[j] = j < n ? transmissivity(j) / transmissivity(0) : 0.0;
    sum += wk.ratio[j];
  }
  for (int j = 0; j < 4; ++j) wk.frac[j] = wk.ratio[j] / sum;
}

// Solves the characteristic quadratic from trace and determinant, larger root first. Rows 0.003,
// -0.001 and -0.002, 0.001 give t = 0.004, d = 0.000001 and roots of about 0.00373 and 0.00027.
void eigen2() {
  const auto& M = wk.M;
  const double t = M[0][0] + M[1][1];
  const double d = M[0][0] * M[1][1] - M[0][1] * M[1][0];
  const double root = std::sqrt(t * t - 4.0 * d);
  wk.lambda[0] = 0.5 * (t + root);
  wk.lambda[1] = 0.5 * (t - root);
}

// Cardano: largest, smallest, middle for three distinct real roots.
void eigen3() {
  const auto& M = wk.M;
  // M[0][2] is zero in both matrix forms, so its products are left out of b1 and b0. M[2][0] has
  // to stay, because the closed-top reduction fills it.
  const double b2 = -(M[0][0] + M[1][1] + M[2][2]);
  const double b1 = M[0][0] * M[1][1] + M[0][0] * M[2][2] + M[1][1] * M[2][2] - M[0][1] * M[1][0] -
                    M[1][2] * M[2][1];
  const double b0 =
      -(M[0][0] * (M[1][1] * M[2][2] - M[1][2] * M[2][1]) - M[0][1] * (M[1][0] * M[2][2] - M[1][2] * M[2][0]));
  const double D = 4.0 * b1 * b1 * b1 - b2 * b2 * b1 * b1 - 18.0 * b2 * b1 * b0 + 27.0 * b0 * b0 +
                   4.0 * b2 * b2 * b2 * b0;
  const double U = b2 * b1 / 6.0 - b0 / 2.0 - b2 * b2 * b2 / 27.0;
  // D is minus the discriminant and so negative for three distinct real roots. The square root
  // must be complex: B is then imaginary and C1 and C2 are conjugates, whose sum is real.
  const cd B = std::sqrt(3.0) * std::sqrt(cd(D, 0.0)) / 18.0;
  const cd C1 = std::pow(U + B, 1.0 / 3.0);
  const cd C2 = std::pow(U - B, 1.0 / 3.0);
  const double half3 = 0.5 * std::sqrt(3.0);
  // The roots need no sorting, since column k of V, W and S and entry k of sqlam all follow
  // lambda[k].
  wk.lambda[0] = -b2 / 3.0 + (C1 + C2).real();
  wk.lambda[1] = -b2 / 3.0 - 0.5 * (C1 + C2).real() - half3 * (C1 - C2).imag();
  wk.lambda[2] = -b2 / 3.0 - 0.5 * (C1 + C2).real() + half3 * (C1 - C2).imag();
}

double det3(double a, double b, double c, double d, double e, double f, double g, double h, double i) {
  return a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
}

// Ferrari with the resolvent's cube roots: descending for four distinct
// real roots.
void eigen4() {
  const auto& M = wk.M;
  const double a3 = -(M[0][0] + M[1][1] + M[2][2] + M[3][3]);
  // The coefficients come from principal minors: a2 sums those of order 2, a1 is minus the sum of
  // those of order 3, and a0 is the determinant.
  double a2 = 0.0;
  for (int i = 0; i < 4; ++i)
    for (int j = i + 1; j < 4; ++j) a2 += M[i][i] * M[j][j] - M[i][j] * M[j][i];
  double minors3 = 0.0;
  for (int skip = 0; skip < 4; ++skip) {
    int r[3], k = 0;
    for (int i = 0; i < 4; ++i)
      if (i != skip) r[k++] = i;
    minors3 += det3(M[r[0]][r[0]], M[r[0]][r[1]], M[r[0]][r[2]], M[r[1]][r[0]], M[r[1]][r[1]], M[r[1]][r[2]],
                    M[r[2]][r[0]], M[r[2]][r[1]], M[r[2]][r[2]]);
  }
  const double a1 = -minors3;
  const double a0 = M[0][0] * det3(M[1][1], M[1][2], M[1][3], M[2][1], M[2][2], M[2][3], M[3][1], M[3][2], M[3][3]) -
                    M[0][1] * det3(M[1][0], M[1][2], M[1][3], M[2][0], M[2][2], M[2][3], M[3][0], M[3][2], M[3][3]) +
                    M[0][2] * det3(M[1][0], M[1][1], M[1][3], M[2][0], M[2][1], M[2][3], M[3][0], M[3][1], M[3][3]) -
                    M[0][3] * det3(M[1][0], M[1][1], M[1][2], M[2][0], M[2][1], M[2][2], M[3][0], M[3][1], M[3][2]);
  // Discriminant of x^4 + b x^3 + c x^2 + d x + e.
  const double b = a3, c = a2, d = a1, e = a0;
  const double disc = 256 * e * e * e - 192 * b * d * e * e - 128 * c * c * e * e + 144 * c * d * d * e -
                      27 * d * d * d * d + 144 * b * b * c * e * e - 6 * b * b * d * d * e - 80 * b * c * c * d * e +
                      18 * b * c * d * d * d + 16 * c * c * c * c * e - 4 * c * c * c * d * d -
                      27 * b * b * b * b * e * e + 18 * b * b * b * c * d * e - 4 * b * b * b * d * d * d -
                      4 * b * b * c * c * c * e + b * b * c * c * d * d;
  const double delta1 = 2 * c * c * c - 9 * b * c * d + 27 * b * b * e + 27 * d * d - 72 * c * e;
  // Four distinct real roots make disc positive and X negative, so P is imaginary and Y1 and Y2
  // are conjugates with a real sum.
  const double X = -disc;
  const cd P = 3.0 * std::sqrt(3.0) * std::sqrt(cd(X, 0.0));
  const double f18 = 14.286609467713793;
  const cd Y1 = f18 * std::pow(delta1 + P, 1.0 / 3.0);
  const cd Y2 = f18 * std::pow(delta1 - P, 1.0 / 3.0);
  const cd E = 2.0 * (Y1 + Y2) + 27.0 * b * b - 72.0 * c;
  const cd rootE = std::sqrt(E);
  const cd S = std::sqrt(3.0) * rootE / 36.0;
  const cd z = std::pow(E, 0.25);
  const cd J = rootE * (27.0 * b * b - 72.0 * c - Y1 - Y2);
  const double G = std::sqrt(3.0) * (81.0 * b * b * b - 324.0 * c * b + 648.0 * d);
  const cd w = cd(std::sqrt(6.0), 6.0) / z;
  const double t1 = (w * std::sqrt(J - G)).real() / 36.0;
  const double t2 = (w * std::sqrt(J + G)).real() / 36.0;
  // The mean of the roots is -b / 4; S parts them into an upper and a lower pair, and t1 and t2
  // split each pair. Roots 4, 3, 2, 1 have b = -10, giving 2.5, S = 1 and t1 = t2 = 0.5.
  wk.lambda[0] = -b / 4.0 + S.real() + t1;
  wk.lambda[1] = -b / 4.0 + S.real() - t1;
  wk.lambda[2] = -b / 4.0 - S.real() + t2;
  wk.lambda[3] = -b / 4.0 - S.real() - t2;
}

void eigenvalues(int m) {
  if (m == 1) wk.lambda[0] = wk.M[0][0];
  if (m == 2) eigen2();
  if (m == 3) eigen3();
  if (m == 4) eigen4();
}

// Column k: the eigenvector of lambda_k with first component 1.
void eigenvectors(int m, bool leakyFour) {
  for (auto& row : wk.V)
    for (double& v : row) v = 0.0;
  const auto& M = wk.M;
  for (int k = 0; k < m; ++k) {
    const double l = wk.lambda[k];
    wk.V[0][k] = 1.0;
    // Row 0 of (M - l) v = 0 yields the second component and row 1 the third. This relies on
    // M[0][2] being zero and on M[0][1] and M[1][2] being nonzero couplings between neighbours.
    if (m >= 2) wk.V[1][k] = (l - M[0][0]) / M[0][1];
    if (m >= 3) wk.V[2][k] = ((l - M[1][1]) * wk.V[1][k] - M[1][0]) / M[1][2];
    // The last row of the leaky matrix couples aquifer 3 only to aquifer 2, so it gives the fourth
    // component directly.
    if (leakyFour) wk.V[3][k] = M[3][2] * wk.V[2][k] / (l - M[3][3]);
  }
}

double det2(const double A[4][4], int r0, int r1, int c0, int c1) { return A[r0][c0] * A[r1][c1] - A[r0][c1] * A[r1][c0]; }

// Order 4 expands along the first row and calls itself for the 3 x 3 minors; only the leading m x
// m block is read.
double detN(const double A[4][4], int m) {
  if (m == 1) return A[0][0];
  if (m == 2) return det2(A, 0, 1, 0, 1);
  if (m == 3)
    return det3(A[0][0], A[0][1], A[0][2], A[1][0], A[1][1], A[1][2], A[2][0], A[2][1], A[2][2]);
  double s = 0.0;
  for (int j = 0; j < 4; ++j) {
    double minor[4][4] = {};
    for (int r = 1; r < 4; ++r)
      for (int c = 0, cc = 0; c < 4; ++c)
        if (c != j) minor[r - 1][cc++] = A[r][c];
    s += ((j % 2) ? -1.0 : 1.0) * A[0][j] * detN(minor, 3);
  }
  return s;
}

// W x = r on the m x m block by Cramer's rule; x beyond m is 0.
void solveModes(int m) {
  for (double& v : wk.x) v = 0.0;
  if (m == 1) {
    wk.x[0] = wk.r[0] / wk.W[0][0];
    return;
  }
  const double det = detN(wk.W, m);
  for (int k = 0; k < m; ++k) {
    double A[4][4];
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) A[i][j] = (j == k) ? wk.r[i] : wk.W[i][j];
    wk.x[k] = detN(A, m) / det;
  }
}

}  // namespace

void WAEIGEN(const int& n, const int& iaq, const int& closed, const double& q, const double& r, const double* perm,
             const double* thick, const double* res, double* sqlam, double* qtop, double* qbot) {
  for (int j = 0; j < 4; ++j) {
    wk.perm[j] = perm[j];
    wk.thick[j] = thick[j];
    wk.res[j] = res[j];
  }
  const bool isClosed = nv::isTrue(closed);
  // A single closed aquifer has no decaying mode: all flow belongs to the harmonic total. The
  // output arrays are left untouched here.
  if (isClosed && n == 1) {
    for (double& v : wk.ratio) v = 0.0;
    for (double& v : wk.frac) v = 0.0;
    wk.ratio[0] = 1.0;
    wk.frac[0] = 1.0;
    return;
  }
  if (isClosed)
    closedMatrix(n);
  else
    leakyMatrix(n);
  const int m = isClosed ? n - 1 : n;
  eigenvalues(m);
  eigenvectors(m, !isClosed && n == 4);

  // Mode conditions at the well screen. Every row of a closed top carries
  // the radial factor s_k K1(R s_k): its right-hand side is not zero off the
  // well's aquifer, so the discharges there must be met at the screen too.
  const int a = iaq - 1;
  // Discharge per unit length of screen, so r must not be zero.
  const double h = q / (kTwoPi * r);
  for (auto& row : wk.W)
    for (double& v : row) v = 0.0;
  for (double& v : wk.r) v = 0.0;
  for (int k = 0; k < m; ++k) {
    const double s = std::fabs(std::sqrt(wk.lambda[k]));
    sqlam[k] = s;
    const double x = r * s;
    wk.k1[k] = BWK1(x);
    for (int j = 0; j < m; ++j) {
      const bool factor = (j == a) || isClosed;
      wk.W[j][k] = factor ? wk.V[j][k] * s * wk.k1[k] : wk.V[j][k];
    }
  }
  for (int j = 0; j < m; ++j) {
    // The harmonic part already brings frac[j] of the discharge to each aquifer, and the modes
    // supply the difference. With fractions 1/3, 2/3 a well in the first aquifer gives -2h/3, one
    // in the second gives h/3; in the latter case a lies outside the m rows.
    if (isClosed)
      wk.r[j] = (j == a) ? (wk.frac[j] - 1.0) * h : wk.frac[j] * h;
    else
      wk.r[j] = (j == a) ? -h : 0.0;
  }
  solveModes(m);

  for (auto& row : wk.S)
    for (double& v : row) v = 0.0;
  for (int k = 0; k < m; ++k) {
    for (int j = 0; j < m; ++j) wk.S[j][k] = -kTwoPi * wk.V[j][k] * wk.x[k];
    if (isClosed) {
      double sum = 0.0;
      for (int j = 0; j < n - 1; ++j) sum += wk.S[j][k];
      // The modes of a closed top carry no net discharge, so the last aquifer, which has no row of
      // its own, balances the others.
      wk.S[n - 1][k] = -sum;
    }
  }
  // Sums the strengths from the lowest aquifer upward, as nothing passes its base; qbot of that
  // aquifer is not written. Strengths -3, 1, 2 give qtop 0, 3, 2 and qbot -3, -2 for the upper
  // two, and the zero on top is what a closed top requires.
  for (int k = 0; k < m; ++k) {
    qtop[k * 4 + n - 1] = wk.S[n - 1][k];
    for (int i = n - 2; i >= 0; --i) {
      qbot[k * 4 + i] = -qtop[k * 4 + i + 1];
      qtop[k * 4 + i] = wk.S[i][k] + qtop[k * 4 + i + 1];
    }
  }
}

}  // namespace nuvek
