// Closed-form kernels of the Bessel-well elements: the moments of the complex
// logarithm along an interval, the near- and far-field parts of a Cauchy
// integral of a polynomial times a weight, the shift of a polynomial to a new
// origin, the complex dilogarithm with an adaptive series length, and the
// logarithmic side kernel built from two dilogarithms.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/numeric/numeric.h"
#include "engine/warel/besselwells.h"

namespace nuvek {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kPiSq = 9.869604401089358;

dcomplex lg(const dcomplex& z) {
  dcomplex r;
  NMCLOG(r, z);
  return r;
}

// 1/d rounded to seven significant decimal digits: the factors of the moment
// formula are held as such decimals, so that the moments of one point agree
// whatever machine formed them.
double sevenDigits(double d) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6e", 1.0 / d);
  return std::strtod(buf, nullptr);
}

// The factors 1/n (n = 1..27) and 1/(n m) (1 <= m <= n) of the moments.
struct MomentFactors {
  double inv[28];
  double invnm[28][28];
};

void momentFactors(MomentFactors& f) {
  for (int n = 1; n <= 27; ++n) {
    f.inv[n] = sevenDigits(n);
    for (int m = 1; m <= n; ++m) f.invnm[n][m] = sevenDigits(static_cast<double>(n) * m);
  }
}

// The truncated series Li2_n(x) = x + x^2/4 + ... + x^n/n^2 with
// n = trunc(terms |x|^3), at least 3 and never more than the table holds.
dcomplex series(const dcomplex& x) {
  const double a = std::abs(x);
  const double t = static_cast<double>(BWTAB.terms) * a * a * a;
  int n = t < 300.0 ? static_cast<int>(t) : 300;
  if (n <= 3) n = 3;
  dcomplex s;
  NMHORNERRZ(s, n, BWTAB.invsq, x);
  return x * s;
}

}  // namespace

void BWLOGMOMENTS(dcomplex* F, const dcomplex& Z, const double& C, const double& W) {
  MomentFactors f;
  momentFactors(f);
  dcomplex zp[28];
  double cp[28], wp[28];
  zp[0] = 1.0;
  cp[0] = 1.0;
  wp[0] = 1.0;
  for (int k = 1; k <= 27; ++k) {
    zp[k] = zp[k - 1] * Z;
    cp[k] = cp[k - 1] * C;
    wp[k] = wp[k - 1] * W;
  }
  // (-Z) + c with an imaginary part (-y) + 0: a zero of either sign becomes
  // +0, so that a negative real difference takes the +pi side of the cut.
  const double my = -Z.imag() + 0.0;
  const dcomplex lc = std::log(dcomplex(-Z.real() + C, my));
  const dcomplex lw = std::log(dcomplex(-Z.real() + W, my));
  for (int k = 0; k <= 26; ++k) {
    const int n = k + 1;
    dcomplex sum = 0.0;
    for (int m = 1; m <= n; ++m) sum += zp[n - m] * ((wp[m] - cp[m]) * f.invnm[n][m]);
    F[k] = ((wp[n] - zp[n]) * lw - (cp[n] - zp[n]) * lc) * f.inv[n] - sum;
  }
}

void BWMOMENTS(dcomplex* F, const dcomplex& Z, const double& C, const double& W) { BWLOGMOMENTS(F, Z, C, W); }

void BWCAUCHYNEAR(dcomplex* R, const dcomplex* A, const dcomplex* M) {
  for (int k = 0; k <= 12; ++k) {
    dcomplex s = 0.0;
    for (int j = 0; j <= 12 - k; ++j) s += A[j + k + 1] * M[j];
    R[k] = s;
  }
}

void BWCAUCHYFAR(dcomplex* R, const dcomplex* A, const dcomplex* M) {
  for (int k = 0; k <= 13; ++k) {
    dcomplex s = 0.0;
    for (int i = 0; i <= 13; ++i) s += A[i] * M[i + k];
    R[k] = s;
  }
}

void BWPOLYSHIFT(dcomplex* D, const double& X, const dcomplex* P) {
  double binom[14][14] = {};
  for (int k = 0; k <= 13; ++k) {
    binom[k][0] = 1.0;
    for (int j = 1; j <= k; ++j) binom[k][j] = binom[k - 1][j - 1] + (j <= k - 1 ? binom[k - 1][j] : 0.0);
  }
  double xp[14];
  xp[0] = 1.0;
  for (int k = 1; k <= 13; ++k) xp[k] = xp[k - 1] * X;
  for (int j = 0; j <= 13; ++j) {
    dcomplex s = 0.0;
    for (int k = j; k <= 13; ++k) s += (binom[k][j] * xp[k - j]) * P[k];
    D[j] = s;
  }
}

void BWDILOGSER(dcomplex& result, const dcomplex& w) { result = series(w); }

void BWDILOG(dcomplex& result, const dcomplex& w) {
  const double aw = std::abs(w);
  if (aw > 1.0) {
    const double sigma = w.imag() < 0.0 ? -1.0 : 1.0;
    const dcomplex l = lg(w);
    result = kPiSq / 3.0 + l * (dcomplex(0.0, sigma * kPi) - 0.5 * l) - series(1.0 / w);
    return;
  }
  const dcomplex omw = 1.0 - w;
  const double a1 = std::abs(omw);
  if (a1 >= BWTAB.dist) {
    result = series(w);
    return;
  }
  result = kPiSq / 6.0 - series(omw);
  const double tiny = static_cast<double>(NMTINYR());
  if (aw >= tiny && a1 >= tiny) result -= lg(w) * lg(omw);
}

namespace {

// The branch correction that keeps a side dilogarithm analytic off the
// side's line: the series' cut is moved so that it never crosses the side.
dcomplex branchFixed(const dcomplex& li2, const dcomplex& u, const dcomplex& Z, const dcomplex& W) {
  if (W.imag() >= 0.0 && Z.imag() < 0.0 && u.imag() < 0.0) return li2 + dcomplex(0.0, kTwoPi) * lg(u);
  if (W.imag() < 0.0 && Z.imag() >= 0.0 && u.imag() >= 0.0) return li2 - dcomplex(0.0, kTwoPi) * lg(u);
  return li2;
}

// The point and its four logarithms of an image of side j of element i.
struct Image {
  dcomplex W;
  const dcomplex* lp;
};

Image image(const int& kind, const int& j, const int& i) {
  const dcomplex zw = BWTAB.szw[i - 1][j - 1];
  if (kind == 2) return {std::conj(zw), &BWTAB.sipar[i - 1][j - 1][4]};
  return {zw, &BWTAB.sipar[i - 1][j - 1][0]};
}

}  // namespace

void BWSIDEDILOG(dcomplex& result, const dcomplex& z, const dcomplex& a) {
  const dcomplex v = (z - a) / (1.0 - a);
  dcomplex li2;
  BWDILOG(li2, v);
  result = branchFixed(li2, v, z, a);
}

void BWSIDEDILOGD(dcomplex& result, const dcomplex& z, const dcomplex& a) {
  const dcomplex v = (z - a) / (1.0 - a);
  static constexpr double kInv[5] = {1.0, 0.5, 1.0 / 3.0, 0.25, 0.2};
  dcomplex s;
  NMHORNERRZ(s, 5, kInv, v);
  result = s / (1.0 - a);
}

void BWLOGINT(dcomplex& F, const int& kind, const dcomplex& Z, const int& j, const int& i) {
  const Image im = image(kind, j, i);
  const dcomplex& W = im.W;
  const dcomplex A = im.lp[0], B = im.lp[1], C = im.lp[2], D = im.lp[3];
  const dcomplex u1 = (Z - W) / (-1.0 - W);
  const dcomplex u2 = (Z - W) / (1.0 - W);
  dcomplex l1, l2;
  BWDILOG(l1, u1);
  BWDILOG(l2, u2);
  l1 = branchFixed(l1, u1, Z, W);
  l2 = branchFixed(l2, u2, Z, W);
  dcomplex e1, e2;
  if (!nv::isTrue(bwScratch.singA)) {
    e1 = A * lg(Z + 1.0) - 0.5 * C * C;
    e2 = nv::isTrue(bwScratch.singB) ? -0.5 * D * D : B * lg(Z - 1.0) - 0.5 * D * D;
  } else {
    e1 = -0.5 * C * C;
    e2 = B * lg(Z - 1.0) - 0.5 * D * D;
  }
  F = e1 - e2 - l1 + l2;
}

void BWLOGINTD(dcomplex& F, const int& kind, const dcomplex& Z, const int& j, const int& i) {
  const Image im = image(kind, j, i);
  F = BWKERNELDERIV(Z, im.W, im.lp[0], im.lp[1]);
}

dcomplex BWKERNELDERIV(const dcomplex& Z, const dcomplex& W, const dcomplex& A, const dcomplex& B) {
  const dcomplex ends = A / (Z + 1.0) - B / (Z - 1.0);
  if (std::abs(Z - W) >= 0.01) return ends + (lg((Z + 1.0) / (Z - 1.0)) - A + B) / (Z - W);
  static constexpr double kInv[5] = {1.0, 0.5, 1.0 / 3.0, 0.25, 0.2};
  dcomplex ra, rb;
  NMHORNERRZ(ra, 5, kInv, (Z - W) / (-1.0 - W));
  NMHORNERRZ(rb, 5, kInv, (Z - W) / (1.0 - W));
  return ends - ra / (-1.0 - W) + rb / (1.0 - W);
}

}  // namespace nuvek
