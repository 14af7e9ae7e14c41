// Potential, discharge and leakage of the well-area elements at a point: the
// side elements of the layer and the Bessel wells acting in it. The routines
// only read the tables, so that points can be evaluated on several threads.
#include <algorithm>
#include <cmath>

#include "engine/aquifer/polygon.h"
#include "engine/numeric/numeric.h"
#include "engine/warel/besselwells.h"
#include "engine/warel/warel.h"

namespace nuvek {

namespace {

// Sums, at one point, the analytic functions of a layer's polygon sides and the radial functions
// of the wells on the boundaries above and below it. WAPOT and WADIS take the same path, first
// over the sides in local coordinates and then over the wells with a sign, so a change to a
// potential needs the matching change to its derivative. WALEAK visits only the wells, because the
// side functions are harmonic and add no leakage.
constexpr double kTwoPi = 6.283185307179586;
const WaTable& T = WARELTAB;
const WaCoefStore& CS = WACOEFSTORE;

// Read-only view of one stored side.
struct Side {
  const dcomplex* p;
  const dcomplex* q;
  const dcomplex* a;
  double c1, c2;
  bool f1, f2;
};

Side side(int s) {
  // The stored positions count from 1, hence the - 1. The view points into the coefficient store
  // and copies no series, so it must not outlive a release of that store.
  return {CS.near + WACOEFIDX1(s) - 1, CS.comp + WACOEFIDX2(s) - 1, CS.farc + WACOEFIDX3(s) - 1,
          CS.startVal[s - 1],          CS.endVal[s - 1],              nv::isTrue(CS.startFlag[s - 1]),
          nv::isTrue(CS.endFlag[s - 1])};
}

// A point on the side's line next to an end is lifted off the line.
dcomplex lifted(const dcomplex& Z) {
  const double tol = T.tol;
  // The logarithms are singular at Z = 1 and Z = -1. Z = 1 becomes 1 + 4 tol i, far enough off for
  // the end terms, which are skipped within tol, to stay in.
  if (std::fabs(Z.imag()) <= tol && (std::fabs(Z.real() - 1.0) < tol || std::fabs(Z.real() + 1.0) < tol))
    return Z + dcomplex(0.0, 4.0 * tol);
  return Z;
}

// omega/(2 pi i)
dcomplex overTwoPiI(const dcomplex& w) { return dcomplex(w.imag(), -w.real()) / kTwoPi; }

dcomplex sidePotential(int s, dcomplex Z) {
  const Side sd = side(s);
  dcomplex w;
  // Far away the two logarithms nearly cancel, so a series in 1/Z is used; the extra factor u
  // makes it start at 1/Z and vanish at infinity.
  if (std::abs(Z) > T.far) {
    const dcomplex u = 1.0 / Z;
    NMHORNERZ(w, T.fterms, sd.a, u);
    w *= u;
  } else {
    Z = lifted(Z);
    dcomplex P, Q;
    NMHORNERZ(P, T.terms + 1, sd.p, Z);
    NMHORNERZ(Q, T.terms, sd.q, Z);
    // The quotient is negative real only between the ends, which puts the jump of the logarithm on
    // the side itself.
    w = Q + P * std::log((Z - 1.0) / (Z + 1.0));
  }
  dcomplex omega = overTwoPiI(w);
  if (sd.f2 && std::abs(Z - 1.0) > T.tol) omega -= (sd.c2 / kTwoPi) * std::log(Z - 1.0);
  if (sd.f1 && std::abs(Z + 1.0) > T.tol) omega += (sd.c1 / kTwoPi) * std::log(Z + 1.0);
  return omega;
}

dcomplex sideDerivative(int s, dcomplex Z, const dcomplex& z1, const dcomplex& z2) {
  const Side sd = side(s);
  dcomplex w;
  if (std::abs(Z) > T.far) {
    NMINVSERZD(w, T.fterms, sd.a, Z);
  } else {
    Z = lifted(Z);
    dcomplex P, dP, dQ;
    NMHORNERZ(P, T.terms + 1, sd.p, Z);
    NMHORNERZD(dP, T.terms + 1, sd.p, Z);
    NMHORNERZD(dQ, T.terms, sd.q, Z);
    // Product rule on Q + P log((Z - 1) / (Z + 1)).
    w = dQ + dP * std::log((Z - 1.0) / (Z + 1.0)) + P * (1.0 / (Z - 1.0) - 1.0 / (Z + 1.0));
  }
  dcomplex d = overTwoPiI(w);
  if (sd.f2 && std::abs(Z - 1.0) > T.tol) d -= (sd.c2 / kTwoPi) / (Z - 1.0);
  if (sd.f1 && std::abs(Z + 1.0) > T.tol) d += (sd.c1 / kTwoPi) / (Z + 1.0);
  // Chain rule from local to global coordinates: a side of length 10 along the x axis gives a
  // factor 0.2.
  return d * 2.0 / (z2 - z1);
}

template <typename F>
void forSides(const int& layer, const dcomplex& z, F f) {
  if (layer < 1 || layer > 6) return;
  for (int i = 0; i < WAMODULE.nLaySides[layer - 1]; ++i) {
    const int n = WAMODULE.laySides[layer - 1][i];
    dcomplex z1, z2, Z;
    BNSIDESTART(z1, n, layer);
    BNSIDEEND(z2, n, layer);
    NMZLOCAL(Z, z, z1, z2);
    f(BNSIDEINDEX(n, layer), Z, z1, z2);
  }
}

// +1 for a well acting in the layer with +, -1 with -, 0 otherwise.
double wellSign(int k, int layer) {
  // A well on boundary 3 adds to layer 3 and subtracts from layer 2, so what one layer gains the
  // other loses.
  if (T.bwLayer[k] == layer) return 1.0;
  if (T.bwLayer[k] == layer + 1) return -1.0;
  return 0.0;
}

bool insidePolygon(const dcomplex& z, int k) { return nv::isTrue(LFBNPTINPOLY(z, T.bwPoly[k], T.tol)); }

dcomplex wellPotential(int k, const dcomplex& z) {
  const dcomplex dz = z - T.bwPos[k];
  const double r = std::abs(dz);
  const double laminv = T.bwLamInv[k];
  const double rw = T.bwRadius[k];
  dcomplex G = 0.0;
  // Within the well radius the value is held at that of the screen, which avoids the singular
  // centre.
  if (nv::isTrue(T.bwInside[k])) G = r >= rw ? std::log(dz * laminv) : dcomplex(std::log(rw * laminv), 0.0);
  double K = 0.0;
  if (r < rw) {
    K = WAK0(rw * laminv);
  } else {
    const double x = r * laminv;
    // K0* is zero from T.r0 on, so the polygon test is made only for points within reach.
    if (x < T.r0 && insidePolygon(z, k)) K = WAK0(x);
  }
  return T.bwStrength[k] * (G + K);
}

dcomplex wellDerivative(int k, const dcomplex& z) {
  const dcomplex dz = z - T.bwPos[k];
  const double r = std::abs(dz);
  const double laminv = T.bwLamInv[k];
  // Zero matches the constant potential inside the radius.
  if (r < T.bwRadius[k]) return 0.0;
  dcomplex d = nv::isTrue(T.bwInside[k]) ? 1.0 / dz : dcomplex(0.0, 0.0);
  const double x = r * laminv;
  // The derivative of K0* is -K1*, and conj(dz) / r gives the direction: dz = 3 + 4i yields 0.6 -
  // 0.8i.
  if (x < T.r0 && insidePolygon(z, k)) d += -laminv * WAK1(x) * std::conj(dz) / r;
  return T.bwStrength[k] * d;
}

}  // namespace

void WAPOT(std::complex<double>& omega, const int& layer, const std::complex<double>& z) {
  dcomplex sum = 0.0;
  forSides(layer, z, [&](int s, const dcomplex& Z, const dcomplex&, const dcomplex&) { sum += sidePotential(s, Z); });
  for (int k = 0; k < T.nbw; ++k) {
    const double sign = wellSign(k, layer);
    if (sign > 0.0) sum += wellPotential(k, z);
    if (sign < 0.0) sum -= wellPotential(k, z);
  }
  omega = sum;
}

void WADIS(std::complex<double>& w, const int& layer, const std::complex<double>& z) {
  dcomplex sum = 0.0;
  forSides(layer, z, [&](int s, const dcomplex& Z, const dcomplex& z1, const dcomplex& z2) {
    sum += sideDerivative(s, Z, z1, z2);
  });
  for (int k = 0; k < T.nbw; ++k) {
    const double sign = wellSign(k, layer);
    if (sign > 0.0) sum += wellDerivative(k, z);
    if (sign < 0.0) sum -= wellDerivative(k, z);
  }
  // Discharge is minus the derivative of the potential.
  w = -sum;
}

double WALEAK(const int& layer, const int& boundary, const std::complex<double>& z, const double&) {
  // Only the layer's own top and bottom boundaries count. The value has the same sign seen from
  // either side.
  if (boundary != layer && boundary != layer + 1) return 0.0;
  const int m = T.powerM;
  const int n = T.powerN;
  double sum = 0.0;
  for (int k = 0; k < T.nbw; ++k) {
    if (T.bwLayer[k] != boundary) continue;
    const double r = std::abs(z - T.bwPos[k]);
    const double laminv = T.bwLamInv[k];
    const double x = r * laminv;
    if (r < T.bwRadius[k] || x >= T.r0 || !insidePolygon(z, k)) continue;
    const double t = 0.25 * x * x;
    // Laplacian of K0* in x: K0 reproduces itself, the constant drops out and t^m gives m * m *
    // t^(m-1), so the plain K0 is needed here. The factor laminv squared converts it to real
    // distance.
    const double bracket = WAK0PLAIN(x) + m * m * T.truncD * NMIPOW(t, m - 1) + n * n * T.truncA * NMIPOW(t, n - 1);
    sum += T.bwStrength[k] * laminv * laminv * bracket;
  }
  return sum;
}

}  // namespace nuvek
