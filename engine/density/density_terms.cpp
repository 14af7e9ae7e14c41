// The density terms of head, potential and discharge: closed-form vertical
// integrals of one kernel, their sums over a layer's active points, the
// conversions between discharge potential and head, and the specific
// discharge in three dimensions.
//
// Along the vertical through (x, y) the head varies as dh/dz = -nu and the
// potential is k times the integral of h over the layer's thickness, so the
// head is
//   h(z) = Phi/(kH) + (c0 (T^2 - b^2)/2 + S_G(T) - S_G(b))/H - S_F(z) - c0 z
// with S_F, S_G the sums of the single and double vertical integrals of the
// kernels. Nothing here writes shared state: grids evaluate it on worker
// threads.
#include <cmath>

#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/field.h"
#include "engine/density/density.h"
#include "engine/density/density_internal.h"

namespace nuvek {

namespace {

const VdData& T = VDDATA;

// Multiquadric form at offset D: a = D/s, q = sqrt(1 + a^2), L = asinh(a)
// (asinh keeps L accurate for large negative offsets, where ln(a + q)
// cancels).
struct Mq {
  double s, a, q, L;
  Mq(double s_, double D) : s(s_), a(D / s_), q(std::sqrt(1.0 + (D / s_) * (D / s_))), L(std::asinh(D / s_)) {}
  double F() const { return 0.5 * s * s * (a * q + L); }
  double G() const { return 0.5 * s * s * s * (a * L + (a * a - 2.0) * q / 3.0 + 2.0 / 3.0); }
  double dF() const { return 0.5 * L; }
  double dG() const { return 0.5 * s * (a * L - q + 1.0); }
  // Laplacian factors without hs^2: of G (with the factor 1 - e/s^2 on the
  // last term) and of F.
  double lapG(double e) const { return s * (2.0 * (a * L - q + 1.0) - (1.0 - e / (s * s)) * (q - 1.0)); }
  double lapF() const { return 2.0 * L - a / q; }
};

// Cubic form inside the radius at offset D.
struct Cu {
  Mq m;
  double D, R, t;
  Cu(double s, double D_, double R_, double t_) : m(s, D_), D(D_), R(R_), t(t_) {}
  double F() const {
    const double s = m.s, a = m.a, q = m.q, L = m.L;
    return D * ((D * D + t) / 3.0 + s * s) / R - (s * s * s * s / (8.0 * t)) * (L + a * q * (5.0 + 2.0 * a * a) / 3.0);
  }
  double G() const {
    const double s = m.s, a = m.a, q = m.q, L = m.L;
    return D * D * (t / 6.0 + s * s / 2.0 + D * D / 12.0) / R -
           (s * s * s * s * s / (8.0 * t)) * (a * L + 8.0 / 15.0 + q * ((0.4 * a * a + 1.8) * a * a - 1.6) / 3.0);
  }
  double dF() const { return D / R - (m.s * m.s / (4.0 * t)) * (m.a * m.q + m.L); }
  double dG() const {
    const double s = m.s, a = m.a, q = m.q, L = m.L;
    return D * D / (2.0 * R) - (s * s * s / (4.0 * t)) * (a * L + (a * a - 2.0) * q / 3.0 + 2.0 / 3.0);
  }
  double lapG() const {
    const double s = m.s, a = m.a, q = m.q, L = m.L;
    return 2.0 * D * D / R - s * s * s * (6.0 * a * L + (a * a - 5.0) * q + 5.0) / (3.0 * t);
  }
  double lapF() const { return 4.0 * D / R - m.s * m.s * (2.0 * m.L + m.a * m.q) / t; }
};

// The sums over a layer's active points at (x, y) and elevation w.
struct Sums {
  double F = 0.0, G = 0.0, Fx = 0.0, Fy = 0.0, Gx = 0.0, Gy = 0.0, lap = 0.0;
};

enum Need { VALUES = 1, DERIVS = 2, LAPLACE = 4 };

Sums sums(int layer, double x, double y, double w, int need) {
  Sums S;
  const vd::Shape k = vd::shape(layer);
  const int n = T.NLIST[layer - 1];
  for (int j = 0; j < n; ++j) {
    const int p = T.LIST[layer - 1][j] - 1;
    if (nv::isTrue(T.OFF[p])) continue;
    const double dx = x - T.X[p], dy = y - T.Y[p];
    const double s2 = vd::floorS2(k, dx * dx + dy * dy);
    const vd::Integrals I = vd::integrals(k, s2, w - T.Z[p]);
    const double a = T.COEF[p];
    if (need & VALUES) {
      S.F += a * I.F;
      S.G += a * I.G;
    }
    if (need & DERIVS) {
      const double gx = 2.0 * k.hs2 * dx, gy = 2.0 * k.hs2 * dy;
      S.Fx += a * gx * I.dF;
      S.Fy += a * gy * I.dF;
      S.Gx += a * gx * I.dG;
      S.Gy += a * gy * I.dG;
    }
    if (need & LAPLACE) S.lap += a * I.lap;
  }
  return S;
}

// The part of the head that the density adds to Phi/(kH) at elevation z.
double densityHead(int layer, double x, double y, double z, double H, double b) {
  const double top = b + H;
  const double c0 = T.C0[layer - 1];
  const double GT = sums(layer, x, y, top, VALUES).G;
  const double GB = sums(layer, x, y, b, VALUES).G;
  const double Fz = sums(layer, x, y, z, VALUES).F;
  return (c0 * (top * top - b * b) / 2.0 + GT - GB) / H - Fz - c0 * z;
}

}  // namespace

void vd::gradients(int layer, double x, double y, double w, double g[4]) {
  const Sums S = sums(layer, x, y, w, DERIVS);
  g[0] = S.Fx;
  g[1] = S.Fy;
  g[2] = S.Gx;
  g[3] = S.Gy;
}

vd::Shape vd::shape(int layer) {
  Shape k;
  k.linear = nv::isTrue(T.LINEAR);
  k.hs2 = T.HS2[layer - 1];
  k.t = T.D2[layer - 1];
  k.R = T.DELTA[layer - 1];
  k.e = k.linear ? k.t : 0.0;
  return k;
}

double vd::floorS2(const Shape& k, double r2) { return std::max(1.0e-5, k.hs2 * r2 + k.e); }

double vd::kernel(const Shape& k, double s2, double D) {
  const double rho2 = s2 + D * D;
  if (k.linear || rho2 > k.t) return std::sqrt(rho2);
  const double rho = std::sqrt(rho2);
  return rho2 / k.R - rho * rho2 / (3.0 * k.t) + k.R / 3.0;
}

vd::Integrals vd::integrals(const Shape& k, double s2, double D) {
  Integrals I;
  const double s = std::sqrt(s2);
  const double h = k.hs2;
  if (k.linear || k.R == 0.0 || k.t < s2) {
    const Mq m(s, D);
    I.F = m.F();
    I.G = m.G();
    I.dF = m.dF();
    I.dG = m.dG();
    I.lap = h * m.lapG(k.e);
    return I;
  }
  if (D * D + s2 <= k.t) {
    const Cu c(s, D, k.R, k.t);
    I.F = c.F();
    I.G = c.G();
    I.dF = c.dF();
    I.dG = c.dG();
    I.lap = h * c.lapG();
    return I;
  }
  // The vertical leaves the radius at offset c (with the sign of D): the
  // cubic form up to c, the multiquadric beyond. The kernel and its
  // s^2-derivative meet at the radius, so c may be held fixed in the
  // derivatives.
  const double c = std::copysign(std::sqrt(k.t - s2), D);
  const Cu C(s, c, k.R, k.t);
  const Mq Mc(s, c), Md(s, D);
  const double span = D - c;
  I.F = C.F() + Md.F() - Mc.F();
  I.G = C.G() + C.F() * span + Md.G() - Mc.G() - Mc.F() * span;
  I.dF = C.dF() + Md.dF() - Mc.dF();
  I.dG = C.dG() + C.dF() * span + Md.dG() - Mc.dG() - Mc.dF() * span;
  I.lap = h * (C.lapG() + Md.lapG(0.0) - Mc.lapG(0.0) + (C.lapF() - Mc.lapF()) * span);
  return I;
}

int VDLAYERON(const int& layer) {
  if (layer == 0) return T.FARC;
  if (!nv::isLayer(layer)) return LFALSE;
  return T.ACTIVE[layer - 1];
}

double VDPOTTOHEAD(const int& layer, const double& x, const double& y, const double& elevation, const double& phi,
                   const double& k, const double& H, const double& b) {
  // Without a thickness there is no column to integrate over: the ordinary
  // conversion.
  if (!nv::isLayer(layer) || !nv::isTrue(VDLAYERON(layer)) || !(H > 0.0)) return AQHEADFORMULA(phi, k, H, b);
  const double P = (phi != 0.0 && k * H > 0.0) ? phi / (k * H) : 0.0;
  return P + densityHead(layer, x, y, elevation, H, b);
}

double VDHEADTOPOT(const int& layer, const double& x, const double& y, const double& elevation, const double& head,
                   const double& k, const double& H, const double& b) {
  if (!nv::isLayer(layer) || !nv::isTrue(VDLAYERON(layer)) || !(H > 0.0)) return AQPOTFORMULA(head, k, H, b);
  return k * H * (head - densityHead(layer, x, y, elevation, H, b));
}

void VDQXYZ(const int& layer, const double& x, const double& y, const double& z, double& qx, double& qy, double& qz) {
  qx = qy = qz = 0.0;
  if (!nv::isLayer(layer)) return;
  const dcomplex p(x, y);
  double k = 0.0, H = 0.0, b = 0.0, n = 0.0;
  AQPROPS(layer, p, k, H, b, n);
  if (!(H > 0.0)) return;  // a layer without thickness carries no flow
  const double top = b + H;
  dcomplex Q;
  FEDISCHD(Q, layer, p);
  const double qx0 = Q.real() / H, qy0 = -Q.imag() / H;
  const int below = layer + 1;
  const double Nt = FELEAKD(layer, layer, p, z);
  const double Nb = layer == AQMAXLAYERS() ? 0.0 : FELEAKD(layer, below, p, z);
  const double zeta = (z - b) / H;
  // The leakage through top and base, interpolated linearly: with the
  // horizontal components it conserves mass over the column.
  qz = Nt * zeta + Nb * (1.0 - zeta);
  qx = qx0;
  qy = qy0;
  if (!nv::isTrue(VDLAYERON(layer))) return;
  const Sums Sz = sums(layer, x, y, z, DERIVS | LAPLACE);
  const Sums ST = sums(layer, x, y, top, DERIVS | LAPLACE);
  const Sums SB = sums(layer, x, y, b, DERIVS | LAPLACE);
  qx = qx0 + k * (Sz.Fx - (ST.Gx - SB.Gx) / H);
  qy = qy0 + k * (Sz.Fy - (ST.Gy - SB.Gy) / H);
  // The vertical component that continuity of (qx, qy) asks for: its
  // z-derivative cancels their divergence, and it meets the leakage at base
  // and top.
  qz -= k * (Sz.lap - SB.lap - (z - b) * (ST.lap - SB.lap) / H);
}

void VDTODBL3(double& d1, double& d2, double& d3, const float& s1, const float& s2, const float& s3) {
  d1 = s1;
  d2 = s2;
  d3 = s3;
}

void VDTOSGL3(float& s1, float& s2, float& s3, const double& d1, const double& d2, const double& d3) {
  s1 = static_cast<float>(d1);
  s2 = static_cast<float>(d2);
  s3 = static_cast<float>(d3);
}

namespace vd {

void boundaryEstimate(int L, int k, double thickness, double hb, const dcomplex& z, double& phib, double& D) {
  double kh, H, base, porosity;
  AQPROPS(L, z, kh, H, base, porosity);
  const double e = k == 1 ? base + H : base;
  D = thickness * 0.5 * VDRELDENS(L, z.real(), z.imag(), e);
  phib = VDHEADTOPOT(L, z.real(), z.imag(), e, hb, kh, H, base);
}

void boundaryHead(int L, int k, double thickness, const dcomplex& z, double& h, double& D) {
  D = 0.0;
  if (!nv::isTrue(VDLAYERON(L))) {
    h = FEHEADD(L, z);
    return;
  }
  double kh, H, base, porosity;
  AQPROPS(L, z, kh, H, base, porosity);
  const double e = k == 1 ? base + H : base;
  h = FEHEADVD(L, z, e);
  D = thickness * 0.5 * VDRELDENS(L, z.real(), z.imag(), e);
}

void interfaceEstimates(int b, double hU, double hL, const dcomplex& z, double& phiU, double& phiL, double& D) {
  double kU, HU, bU, nU, kL, HL, bL, nL;
  AQPROPS(b, z, kU, HU, bU, nU);
  AQPROPS(b + 1, z, kL, HL, bL, nL);
  const double eU = bU, eL = bL + HL;
  D = (VDRELDENS(b, z.real(), z.imag(), eU) + VDRELDENS(b + 1, z.real(), z.imag(), eL)) * 0.5 * (eU - eL);
  phiU = VDHEADTOPOT(b, z.real(), z.imag(), eU, hU, kU, HU, bU);
  phiL = VDHEADTOPOT(b + 1, z.real(), z.imag(), eL, hL, kL, HL, bL);
}

}  // namespace vd

}  // namespace nuvek
