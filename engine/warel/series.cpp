// The truncated modified Bessel functions of the Bessel wells and the
// near-side series of one Bessel well: the portions of its polygon's sides
// within reach of the well, and on each an analytic function F whose real
// part is -K0*(r/lambda) along the portion and whose imaginary part is the
// flux of K0* across it, counted from the portion's start.
#include <algorithm>
#include <cmath>

#include "engine/aquifer/polygon.h"
#include "engine/numeric/numeric.h"
#include "engine/command/start.h"
#include "engine/warel/besselwells.h"
#include "engine/warel/warel.h"

namespace nuvek {

NV_CONSTINIT WaSideWork WASIDEWORK;

namespace {

WaTable& T = WARELTAB;
WaSideWork& SW = WASIDEWORK;

// A factor of a logarithm that vanishes is replaced by 1e-10.
dcomplex guarded(const dcomplex& u) { return std::abs(u) < NMTINYD() ? dcomplex(1.0e-10, 0.0) : u; }

// K0* and K1* are kept in the small-argument polynomial form of Abramowitz
// and Stegun over their whole reach, because the near-side series integrate
// that form term by term; the truncation is fitted to the same form, so K0*
// vanishes exactly where the form is evaluated.
double tableK0(const double& x, const double* k0) {
  const double t = 0.25 * x * x;
  const double s = (x / 3.75) * (x / 3.75);
  const double l = std::log(std::max(0.5 * x, NMTINYD()));
  return NMHORNER(7, k0, t) - l * NMHORNER(7, T.i0tab, s);
}

double tableK1(const double& x, const double* k1) {
  const double t = 0.25 * x * x;
  const double s = (x / 3.75) * (x / 3.75);
  const double l = std::log(std::max(0.5 * x, NMTINYD()));
  return l * x * NMHORNER(7, T.i1tab, s) + NMHORNER(7, k1, t) / x;
}

}  // namespace

// K0*(x) = K0(x) + B + D t^m + A t^n and K1* = -dK0*/dx vanish with their
// slope and Laplacian term at x = R0: the constants, and the tables of K0*
// and x K1* made from the untruncated ones.
void WATRUNCATE(const double& r0, const int& m, const int& n, const double* k0orig, const double* k1orig,
                double* k0tab, double* k1tab, double& d, double& A, double& b) {
  const double a = 0.5 * r0;
  const double t0 = a * a;
  const double k0 = tableK0(r0, k0orig);
  const double k1 = tableK1(r0, k1orig);
  d = (n * k1 + a * k0) / (m * (n - m) * a * NMIPOW(t0, m - 1));
  A = -(a * k0 + m * k1) / (n * (n - m) * a * NMIPOW(t0, n - 1));
  b = -(k0 + d * NMIPOW(t0, m) + A * NMIPOW(t0, n));
  std::copy(k0orig, k0orig + 7, k0tab);
  k0tab[0] += b;
  k0tab[m] += d;
  k0tab[n] += A;
  std::copy(k1orig, k1orig + 7, k1tab);
  k1tab[m] -= 2.0 * m * d;
  k1tab[n] -= 2.0 * n * A;
}

void WATRUNCSET() {
  WATRUNCATE(T.r0, T.powerM, T.powerN, T.k0orig, T.k1orig, T.k0tab, T.k1tab, T.truncD, T.truncA, T.truncB);
}

double WAK0(const double& x) { return tableK0(x, T.k0tab); }
double WAK1(const double& x) { return tableK1(x, T.k1tab); }
double WAK0PLAIN(const double& x) { return tableK0(x, T.k0orig); }

void WANEARCLIP(const int& k) {
  const int p = T.bwPoly[k - 1];
  const dcomplex zw = T.bwPos[k - 1];
  const double laminv = T.bwLamInv[k - 1];
  const int ns = std::min(BNNSIDES(p), WAMAXPOLYSIDES);
  SW.nsides = ns;
  T.bwNear[k - 1] = LFALSE;
  for (int n = 1; n <= ns; ++n) {
    dcomplex z1, z2, Z0;
    const int next = n + 1;
    BNVERTEX(z1, n, p);
    BNVERTEX(z2, next, p);
    NMZLOCAL(Z0, zw, z1, z2);
    SW.z0[n - 1] = Z0;
    SW.near[n - 1] = LFALSE;
    const double len = std::abs(z2 - z1);
    const double m = 2.0 * T.r0 / (len * laminv);
    const double y = std::fabs(Z0.imag());
    if (y >= m) continue;
    const double rho = std::sqrt(m * m - Z0.imag() * Z0.imag());
    if (Z0.real() - rho >= 1.0 || Z0.real() + rho <= -1.0) continue;
    SW.near[n - 1] = LTRUE;
    T.bwNear[k - 1] = LTRUE;
    if (Z0.real() - rho <= -1.0) {
      SW.x1[n - 1] = -1.0;
      SW.za[n - 1] = z1;
    } else {
      SW.x1[n - 1] = Z0.real() - rho;
      NMZGLOBAL(SW.za[n - 1], dcomplex(SW.x1[n - 1], 0.0), z1, z2);
    }
    if (Z0.real() + rho < 1.0) {
      SW.x2[n - 1] = Z0.real() + rho;
      NMZGLOBAL(SW.zb[n - 1], dcomplex(SW.x2[n - 1], 0.0), z1, z2);
    } else {
      SW.x2[n - 1] = 1.0;
      SW.zb[n - 1] = z2;
    }
  }
  for (int n = 1; n <= ns; ++n)
    if (nv::isTrue(SW.near[n - 1])) NMZLOCAL(SW.z0[n - 1], zw, SW.za[n - 1], SW.zb[n - 1]);
}

void WANEARSTREAM(const double& x, const double* imP, double* imQ, const double& d, const dcomplex& z0) {
  imQ[0] = 0.0;
  const dcomplex X(x, 0.0);
  const dcomplex u1 = guarded(X - z0);
  const dcomplex u2 = guarded(X - std::conj(z0));
  const double angle = (std::log(u1) - std::log(u2)).imag();
  const double lnq = std::log(u1 * u2).real();
  imQ[0] = d * angle - lnq * NMHORNER(WANSER, imP, x) - NMHORNER(WANSER, imQ, x);
}

void WANEARBUILD(const int& k) {
  const double laminv = T.bwLamInv[k - 1];
  for (int n = 1; n <= SW.nsides; ++n) {
    if (!nv::isTrue(SW.near[n - 1])) continue;
    const dcomplex z0 = SW.z0[n - 1];
    const double len = std::abs(SW.zb[n - 1] - SW.za[n - 1]);
    SW.d[n - 1] = z0.imag() * len / 2.0;
    const double x = len * laminv / 2.0;
    const double eta = SW.d[n - 1] * laminv;
    const double l = std::log(x / 2.0);
    double t1[7], t2[7], t3[7], t4[7];
    const double u = (x / 3.75) * (x / 3.75);
    const double v = (x / 2.0) * (x / 2.0);
    for (int j = 0; j <= 6; ++j) {
      const double uj = NMIPOW(u, j);
      const double vj = NMIPOW(v, j);
      t1[j] = 0.5 * T.i0tab[j] * uj;
      t2[j] = T.k0tab[j] * vj - l * T.i0tab[j] * uj;
      t3[j] = (x / 2.0) * T.i1tab[j] * uj;
      t4[j] = x * l * T.i1tab[j] * uj + (j <= 5 ? (x / 4.0) * T.k1tab[j + 1] * vj : 0.0);
    }
    double b0[WANSER] = {}, a0[WANSER] = {}, b1[13], a1[13];
    WAQEXPAND(z0, t1, b0);
    WAQEXPAND(z0, t2, a0);
    WAQEXPAND(z0, t3, b1);
    WAQEXPAND(z0, t4, a1);
    dcomplex S;
    WAPRIMAT(S, z0, b1);
    double R[13];
    WAPRIMDIVDIF(z0, b1, R);
    double imP[WANSER], imQ[WANSER];
    imP[0] = -eta * S.real();
    imQ[0] = 0.0;
    for (int m = 1; m < WANSER; ++m) {
      imP[m] = eta * b1[m - 1] / m;
      imQ[m] = eta * (a1[m - 1] - R[m - 1]) / m;
    }
    const double dfac = -0.5 - eta * S.imag();
    WANEARSTREAM(-1.0, imP, imQ, dfac, z0);
    for (int m = 0; m < WANSER; ++m) {
      SW.p[n - 1][m] = dcomplex(b0[m], imP[m]);
      SW.q[n - 1][m] = dcomplex(-a0[m], imQ[m]);
    }
    SW.dfac[n - 1] = dfac;
  }
}

void WANEARSERIES(dcomplex& f, const dcomplex& Z, const int& n) {
  if (!nv::isTrue(SW.near[n - 1])) {
    f = 0.0;
    return;
  }
  const dcomplex z0 = SW.z0[n - 1];
  const dcomplex u1 = guarded(Z - z0);
  const dcomplex u2 = guarded(Z - std::conj(z0));
  dcomplex p, q;
  NMHORNERZ(p, WANSER, SW.p[n - 1], Z);
  NMHORNERZ(q, WANSER, SW.q[n - 1], Z);
  f = q + std::log(u1 * u2) * p - SW.dfac[n - 1] * (std::log(u1) - std::log(u2));
}

void WANEARSERIESZ(dcomplex& f, const dcomplex& z, const int& n) {
  dcomplex Z;
  NMZLOCAL(Z, z, SW.za[n - 1], SW.zb[n - 1]);
  WANEARSERIES(f, Z, n);
}

}  // namespace nuvek
