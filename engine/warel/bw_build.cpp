// The build of the Bessel-well elements: the portion of every side within the
// cut-off circle of its well, the truncation of K0, the side function of each
// portion (real part minus the well's truncated K0 along it, imaginary part
// its stream function), the near-field, far-field and end coefficients of the
// portion's Cauchy integral, and the strength factor of each well. All of it
// is closed form: no system of equations is solved.
#include <cmath>

#include "engine/numeric/numeric.h"
#include "engine/warel/besselwells.h"
#include "engine/warel/warel.h"

namespace nuvek {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kInsideSum = 6.282185307179586;  // 2 pi - 0.001
const dcomplex kCfac(0.0, -1.0 / kTwoPi);          // 1/(2 pi i)

BwTable& B = BWTAB;

dcomplex lg(const dcomplex& z) {
  dcomplex r;
  NMCLOG(r, z);
  return r;
}

double arg(const dcomplex& z) { return lg(z).imag(); }

// A difference from the well whose modulus is negligible becomes 1e-10, so
// that its logarithm stays finite.
dcomplex guarded(const dcomplex& u) {
  return std::abs(u) < static_cast<double>(NMTINYR()) ? dcomplex(1.0e-10, 0.0) : u;
}

// The side function G(Z) = C(Z) + B(Z) log((Z - Zw)(Z - conj Zw))
// - D (log(Z - Zw) - log(Z - conj Zw)) of side j of element e.
dcomplex sideFunction(const dcomplex& Z, int j, int e) {
  const dcomplex zw = B.szw[e][j];
  const dcomplex u1 = guarded(Z - zw);
  const dcomplex u2 = guarded(Z - std::conj(zw));
  dcomplex b, c;
  NMHORNERZ(b, BWNSER, B.pn14a[e][j], Z);
  NMHORNERZ(c, BWNSER, B.pn14b[e][j], Z);
  return c + b * lg(u1 * u2) - B.sq[e][j] * (lg(u1) - lg(u2));
}

// The portion of side j of element e within R0 leakage factors of the well.
void nearPortion(int j, int e) {
  const dcomplex& z1 = B.corner[e][j];
  const dcomplex& z2 = B.corner[e][j + 1];
  const dcomplex zw = B.szw[e][j];
  const double rho = 2.0 * B.r0 / (B.om[e] * B.slen[e][j]);
  const double X = zw.real(), Y = zw.imag();
  B.sideOn[e][j] = LFALSE;
  if (!(std::fabs(Y) < rho)) return;
  const double s = std::sqrt(rho * rho - Y * Y);
  if (!(X - s < 1.0 && X + s > -1.0)) return;
  B.sideOn[e][j] = LTRUE;
  if (X - s <= -1.0) {
    B.xa[e][j] = -1.0;
    B.za[e][j] = z1;
  } else {
    B.xa[e][j] = X - s;
    NMZGLOBAL(B.za[e][j], dcomplex(X - s, 0.0), z1, z2);
  }
  if (X + s >= 1.0) {
    B.xb[e][j] = 1.0;
    B.zb[e][j] = z2;
  } else {
    B.xb[e][j] = X + s;
    NMZGLOBAL(B.zb[e][j], dcomplex(X + s, 0.0), z1, z2);
  }
}

// Step 8: the side function of a near portion from the radial series of the
// truncated Bessel functions.
void sideFunctionCoefficients(int j, int e) {
  const dcomplex zw = B.szw[e][j];
  const double L = B.slen[e][j];
  const double om = B.om[e];
  const double u = L * om / 4.0;
  const double v = L * om * 2.0 / 15.0;
  const double lnu = std::log(u);
  const double delta = B.sdist[e][j] * om;
  double s1[7], s2[7], s3[7], s4[7];
  for (int k = 0; k <= 6; ++k) {
    const double v2k = NMIPOW(v * v, k);
    const double u2k = NMIPOW(u * u, k);
    s1[k] = 0.5 * B.coefI0[k] * v2k;
    s2[k] = B.coefK0W[k] * u2k - lnu * B.coefI0[k] * v2k;
    s3[k] = u * B.coefI1[k] * v2k;
    s4[k] = k < 6 ? 0.5 * (B.coefK1W[k + 1] * u2k * u + L * om * lnu * B.coefI1[k] * v2k)
                  : 0.5 * L * om * lnu * B.coefI1[6] * v2k;
  }
  double p1[14] = {}, p2[14] = {}, p3[13], p4[13];
  WAQEXPAND(zw, s1, p1);
  WAQEXPAND(zw, s2, p2);
  WAQEXPAND(zw, s3, p3);
  WAQEXPAND(zw, s4, p4);
  dcomplex sq;
  WAPRIMAT(sq, zw, p3);
  double q[13];
  WAPRIMDIVDIF(zw, p3, q);
  double h[14], jj[14];
  h[0] = -delta * sq.real();
  const double d = -0.5 - delta * sq.imag();
  jj[0] = 0.0;
  for (int k = 0; k <= 12; ++k) {
    h[k + 1] = delta * p3[k] / (k + 1);
    jj[k + 1] = delta * (p4[k] - q[k]) / (k + 1);
  }
  const dcomplex m1 = -1.0 - zw;
  const dcomplex m1c = -1.0 - std::conj(zw);
  jj[0] = d * (arg(m1) - arg(m1c)) - lg(m1 * m1c).real() * NMHORNER(14, h, -1.0) - NMHORNER(14, jj, -1.0);
  B.sq[e][j] = d;
  for (int k = 0; k < 14; ++k) {
    B.pn14a[e][j][k] = dcomplex(p1[k], h[k]);
    B.pn14b[e][j][k] = dcomplex(-p2[k], jj[k]);
  }
}

// Step 10: the coefficients of the Cauchy integral of the side function.
void cauchyCoefficients(int j, int e) {
  const dcomplex zw = B.szw[e][j];
  const dcomplex* b = B.pn14a[e][j];
  const dcomplex* c = B.pn14b[e][j];
  const double d = B.sq[e][j];
  dcomplex fw[27], fc[27], m[27];
  BWMOMENTS(fw, zw, -1.0, 1.0);
  BWMOMENTS(fc, std::conj(zw), -1.0, 1.0);
  for (int k = 0; k <= 26; ++k) m[k] = ((k % 2 == 0 ? 1.0 : -1.0) * -1.0 - 1.0) / (k + 1);
  dcomplex bm[14], bp[14];
  for (int k = 0; k < 14; ++k) bm[k] = bp[k] = b[k];
  bm[0] -= d;
  bp[0] += d;
  dcomplex r1[14], r2[14], r3[14];
  BWCAUCHYNEAR(r1, bm, fw);
  BWCAUCHYNEAR(r2, bp, fc);
  BWCAUCHYNEAR(r3, c, m);
  for (int k = 0; k <= 12; ++k) B.pn13[e][j][k] = kCfac * (r1[k] + r2[k] - r3[k]);
  BWCAUCHYFAR(r1, bm, fw);
  BWCAUCHYFAR(r2, bp, fc);
  BWCAUCHYFAR(r3, c, m);
  for (int k = 0; k <= 13; ++k) B.fc[e][j][k] = -kCfac * (r1[k] + r2[k] - r3[k]);
  const dcomplex* p = B.sipar[e][j];
  const dcomplex l1 = p[0], l2 = p[1], l3 = p[4], l4 = p[5];
  dcomplex wm[14], wp[14];
  for (int k = 0; k < 14; ++k) {
    wm[k] = -b[k] * (l1 + l3) - c[k];
    wp[k] = b[k] * (l2 + l4) + c[k];
  }
  wm[0] += d * (l1 - l3);
  wp[0] -= d * (l2 - l4);
  B.se[e][j] = lg(0.5 * (B.zb[e][j] - B.za[e][j]));
  BWPOLYSHIFT(B.ca[e][j], -1.0, wm);
  BWPOLYSHIFT(B.cb[e][j], 1.0, wp);
}

// Im G at the end of the portion of side j.
double endStream(int j, int e) {
  dcomplex Zc;
  NMZLOCAL(Zc, B.zb[e][j], B.za[e][j], B.zb[e][j]);
  return sideFunction(Zc, j, e).imag();
}

}  // namespace

int BWINSIDETEST(const dcomplex& z, const int& e) {
  const int nc = B.nc[e - 1];
  if (nc < 1) return LFALSE;
  double sum = 0.0;
  for (int k = 0; k < nc; ++k) {
    dcomplex Z;
    NMZLOCAL(Z, z, B.corner[e - 1][k], B.corner[e - 1][k + 1]);
    if (std::abs(Z - 1.0) <= NMTINYD() || std::abs(Z + 1.0) <= NMTINYD()) return LTRUE;
    sum += arg((Z - 1.0) / (Z + 1.0));
  }
  return LOGICAL(sum >= kInsideSum);
}

dcomplex BWSIDEFUNVALUE(const dcomplex& Z, const int& j, const int& e) { return sideFunction(Z, j - 1, e - 1); }

void BWBUILD() {
  NMDILOGTAB();
  for (int k = 1; k <= BWNINVSQ; ++k) {
    const double r = 1.0 / static_cast<double>(static_cast<float>(k));
    B.invsq[k - 1] = r * r;
  }
  WATRUNCATE(B.r0, B.powM, B.powN, B.coefK0, B.coefK1, B.coefK0W, B.coefK1W, B.truncD, B.truncA, B.truncB);
  for (int e = 0; e < B.n; ++e) {
    const int nc = B.nc[e];
    B.corner[e][nc] = B.corner[e][0];
    for (int j = 0; j < nc; ++j) {
      NMZLOCAL(B.szw[e][j], B.zw[e], B.corner[e][j], B.corner[e][j + 1]);
      B.slen[e][j] = std::abs(B.corner[e][j + 1] - B.corner[e][j]);
    }
    // Whether the well lies inside is a matter of the geometry alone.
    B.wellIn[e] = BWINSIDETEST(B.zw[e], e + 1);
    for (int j = 0; j < nc; ++j) {
      nearPortion(j, e);
      if (!nv::isTrue(B.sideOn[e][j])) continue;
      NMZLOCAL(B.szw[e][j], B.zw[e], B.za[e][j], B.zb[e][j]);
      B.slen[e][j] = std::abs(B.zb[e][j] - B.za[e][j]);
      const dcomplex zw = B.szw[e][j];
      const dcomplex zc = std::conj(zw);
      B.sdist[e][j] = zw.imag() * B.slen[e][j] / 2.0;
      dcomplex* p = B.sipar[e][j];
      p[0] = lg(-1.0 - zw);
      p[1] = lg(1.0 - zw);
      p[2] = lg(1.0 + zw);
      p[3] = lg(zw - 1.0);
      p[4] = lg(-1.0 - zc);
      p[5] = lg(1.0 - zc);
      p[6] = lg(1.0 + zc);
      p[7] = lg(zc - 1.0);
    }
    for (int j = 0; j < nc; ++j)
      if (nv::isTrue(B.sideOn[e][j])) sideFunctionCoefficients(j, e);
    // The stream function is carried from each near side into the next.
    B.psi[e][0] = 0.0;
    int last = -1;
    for (int j = 0; j < nc; ++j) {
      if (!nv::isTrue(B.sideOn[e][j])) continue;
      if (j > 0) {
        const double carried = last < 0 ? 0.0 : endStream(last, e);
        B.psi[e][j] = carried;
        B.pn14b[e][j][0] += dcomplex(0.0, carried);
      }
      last = j;
    }
    if (last >= 0) B.psi[e][BWNCMAX] = endStream(last, e);
    for (int j = 0; j < nc; ++j)
      if (nv::isTrue(B.sideOn[e][j])) cauchyCoefficients(j, e);
    const double x = static_cast<double>(B.rw[e]) * B.om[e];
    B.s[e] = -static_cast<double>(B.q[e]) / (kTwoPi * x * BWK1W(x));
  }
  B.stale = LFALSE;
}

}  // namespace nuvek
