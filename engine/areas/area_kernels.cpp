// The geometry of the area elements and their influence: the potential and
// the discharge of one element of unit strength, the sums over the elements
// of a layer, their leakage through a boundary and the porosity that leaky
// elements give a separating boundary.
//
// An element of unit strength withdraws one per unit area. In the frame of
// its first side, Z = (z - z1)/d with d = z2 - z1, twice the integral of
// Log(Z - w) over the element becomes by Green's theorem a sum over the
// sides (dx = Ek dz along side k, Ek = Re(e)/e for the side's direction e);
// the potential is |d|^2/(4 pi) times that sum. Far from the element a
// series in 1/(Z - c) about the mean c of the local corners takes its place.
// Everything is single precision, the complex quotients formed in double
// precision and rounded, as the tables hold them.
//
// These routines run for every point of a grid, also on worker threads:
// they only read the tables.
#include <algorithm>
#include <cmath>

#include "engine/aquifer/aquifer.h"
#include "engine/areas/area_internal.h"
#include "engine/areas/areas.h"
#include "engine/command/common.h"
#include "engine/numeric/numeric.h"

namespace nuvek {

namespace {

ArTable& T = ARTABLE;

using ar::div;
const scomplex I(0.0f, 1.0f);

// The sum over the given (or the solved) elements of a layer of sigma times
// their unit kernel, with the sign of their side, in the order of the lists.
template <class Kernel>
scomplex layerSum(int layer, bool given, Kernel&& kernel) {
  scomplex sum(0.0f, 0.0f);
  ar::forLayer(layer, given, [&](int n, int sign) {
    const scomplex u = kernel(n);
    if (sign > 0) sum += T.ARSIGMA[n - 1] * u;
    else sum -= T.ARSIGMA[n - 1] * u;
  });
  return sum;
}

}  // namespace

// ---------------------------------------------------------------------------
// Geometry
// ---------------------------------------------------------------------------

void ARGEOM(const int& first) {
  // (-1)^(k+1) 2/(k (k+1) (k+2)), k = 1..10.
  static const float multiplier[ARNFAR] = {1.0f / 3.0f,   -1.0f / 12.0f,  1.0f / 30.0f,  -1.0f / 60.0f,
                                           1.0f / 105.0f, -1.0f / 168.0f, 1.0f / 252.0f, -1.0f / 360.0f,
                                           1.0f / 495.0f, -1.0f / 660.0f};
  for (int n = std::max(first, 1); n <= T.NAREL; ++n) {
    const int i = n - 1;
    const scomplex* z = T.ARZCORNER[i];
    const scomplex d = z[1] - z[0];
    const scomplex dinv = nv::narrow(1.0 / nv::widen(d));
    const scomplex W3 = (z[2] - z[0]) * dinv;
    const scomplex W4 = (z[3] - z[0]) * dinv;
    const float absd = std::sqrt(d.real() * d.real() + d.imag() * d.imag());
    T.ARW3[i] = W3;
    T.ARW4[i] = W4;
    T.ARSCALE[i] = ar::INV2PI * 0.5f * absd * absd;
    const scomplex c = (1.0f + W3 + W4) * 0.25f;
    T.ARLCEN[i] = c;
    const float x3 = W3.real(), y3 = W3.imag(), x4 = W4.real(), y4 = W4.imag();
    const scomplex E2 = div(scomplex(x3 - 1.0f, 0.0f), W3 - 1.0f);
    const scomplex E3 = div(scomplex(x3 - x4, 0.0f), W3 - W4);
    const scomplex E4 = div(scomplex(x4, 0.0f), W4);
    T.ARE2[i] = E2;
    T.ARE3[i] = E3;
    T.ARE4[i] = E4;
    T.ARA2[i] = (1.0f - x3) * y3;
    T.ARA3[i] = (x3 - x4) * (y3 + y4) + x4 * y4;
    // Corner weights: the factor of the side ending at the corner minus that
    // of the side starting there.
    const scomplex W[4] = {scomplex(0.0f, 0.0f), scomplex(1.0f, 0.0f), W3, W4};
    const scomplex delta[4] = {E4 - 1.0f, 1.0f - E2, E2 - E3, E3 - E4};
    scomplex power[4];
    for (int j = 0; j < 4; ++j) power[j] = (c - W[j]) * (c - W[j]);
    for (int k = 0; k < ARNFAR; ++k) {
      scomplex sum(0.0f, 0.0f);
      for (int j = 0; j < 4; ++j) {
        power[j] *= c - W[j];
        sum += delta[j] * power[j];
      }
      T.ARFAR[i][k] = multiplier[k] * I * sum;
    }
    T.ARZCTRL[i] = (z[0] + z[1] + z[2] + z[3]) * 0.25f;
  }
}

// ---------------------------------------------------------------------------
// Potential
// ---------------------------------------------------------------------------

void AROMEGAUNIT(scomplex& omega, const scomplex& z, const int& n) {
  const int i = n - 1;
  const scomplex* zc = T.ARZCORNER[i];
  const scomplex d = zc[1] - zc[0];
  const scomplex Z = div(z - zc[0], d);
  const float A2 = T.ARA2[i], A3 = T.ARA3[i], A = A2 + A3;
  const scomplex c = T.ARLCEN[i];
  if (std::abs(Z - c) >= T.RARFAR) {
    const scomplex t = div(scomplex(1.0f, 0.0f), Z - c);
    scomplex h;
    const int terms = ARNFAR;
    NMHORNERZS(h, terms, T.ARFAR[i], t);
    omega = T.ARSCALE[i] * (A * std::log(Z - c) + h * t);
    return;
  }
  const scomplex W3 = T.ARW3[i], W4 = T.ARW4[i];
  const scomplex E2 = T.ARE2[i], E3 = T.ARE3[i], E4 = T.ARE4[i];
  const scomplex u1 = Z, u2 = Z - 1.0f, u3 = Z - W3, u4 = Z - W4;
  const float x = Z.real();
  const scomplex q12 = I * (x * x) - I * (u1 * u1) - A2;
  const scomplex q23 = q12 + I * (1.0f - E2) * (u2 * u2);
  const scomplex q34 = q23 + I * (E2 - E3) * (u3 * u3);
  const scomplex q41 = -I * (x * x) + I * E4 * (u1 * u1) - A3;
  const float tol = T.RARTOL;
  const float twopi = ar::TWOPI;
  auto L = [](const scomplex& a, const scomplex& b) { return std::log(div(a, b)); };
  scomplex t;
  if (std::abs(z - zc[0]) <= tol) {
    t = q23 * L(u2, u3) + q34 * L(u3, u4) + A3 * L(u4, u2) + A * (scomplex(-1.5f, ar::PI)) + I * (twopi * A3);
  } else if (std::abs(z - zc[1]) <= tol) {
    t = q34 * L(u3, u4) + q41 * L(u1, u4) + A2 * L(u3, u1) - 1.5f * A + I * (twopi * A2);
  } else if (std::abs(z - zc[2]) <= tol) {
    const float K3 = 2.0f * W3.real() * W3.imag();
    t = q12 * L(u1, u2) + q41 * L(u1, u4) + K3 * L(u2, u4) + A * std::log(W3) - 1.5f * A + I * (twopi * K3);
  } else if (std::abs(z - zc[3]) <= tol) {
    const float K4 = W4.real() * W4.imag() + A3;
    t = q12 * L(u1, u2) + q23 * L(u2, u3) - K4 * L(u1, u3) + A * std::log(W4) - 1.5f * A - I * (twopi * K4);
  } else {
    t = A * (std::log(u1) - 1.5f) + q12 * L(u1, u2) + q23 * L(u2, u3) + q34 * L(u3, u4) + q41 * L(u1, u4);
  }
  omega = T.ARSCALE[i] * t;
}

void AROMEGAGIVEN(scomplex& omega, const int& layer, const scomplex& z) {
  omega = layerSum(layer, true, [&z](int n) {
    scomplex u;
    AROMEGAUNIT(u, z, n);
    return u;
  });
}

void AROMEGASOLVED(scomplex& omega, const int& layer, const scomplex& z) {
  omega = layerSum(layer, false, [&z](int n) {
    scomplex u;
    AROMEGAUNIT(u, z, n);
    return u;
  });
}

// ---------------------------------------------------------------------------
// Discharge
// ---------------------------------------------------------------------------

scomplex ARDISCHUNIT(const scomplex& z, const int& n) {
  const int i = n - 1;
  const scomplex* zc = T.ARZCORNER[i];
  const scomplex d = zc[1] - zc[0];
  const scomplex Z = div(z - zc[0], d);
  const scomplex W[5] = {scomplex(0.0f, 0.0f), scomplex(1.0f, 0.0f), T.ARW3[i], T.ARW4[i], scomplex(0.0f, 0.0f)};
  const scomplex E[4] = {scomplex(1.0f, 0.0f), T.ARE2[i], T.ARE3[i], T.ARE4[i]};
  scomplex sum(0.0f, 0.0f);
  for (int k = 0; k < 4; ++k) {
    const scomplex a = Z - W[k + 1], b = Z - W[k];
    // At a corner the factor of both sides that meet there vanishes: the
    // term's limit is 0.
    if (a == scomplex(0.0f, 0.0f) || b == scomplex(0.0f, 0.0f)) continue;
    const scomplex Tk = W[k].real() + E[k] * (Z - W[k]) - Z.real();
    sum += Tk * std::log(div(a, b));
  }
  return scomplex(0.0f, -2.0f) * div(scomplex(T.ARSCALE[i], 0.0f), d) * sum;
}

void ARDISCHGIVEN(scomplex& w, const int& layer, const scomplex& z) {
  w = layerSum(layer, true, [&z](int n) { return ARDISCHUNIT(z, n); });
}

void ARDISCHSOLVED(scomplex& w, const int& layer, const scomplex& z) {
  w = layerSum(layer, false, [&z](int n) { return ARDISCHUNIT(z, n); });
}

// ---------------------------------------------------------------------------
// Leakage and porosity
// ---------------------------------------------------------------------------

// The boundary named by (layer, boundary layer M) as a side of the layer:
// 1 for its top (M = layer), 2 otherwise.
namespace {

// The sum of sigma over the elements of a list of kind 1-3 on (layer, side)
// that contain z.
float containingSum(int kind, int layer, int side, const scomplex& z) {
  float sum = 0.0f;
  for (int i = 1; i <= ar::count(kind, layer, side); ++i) {
    const int n = ar::number(kind, layer, side, i);
    if (ar::inside(n, z)) sum += T.ARSIGMA[n - 1];
  }
  return sum;
}

}  // namespace

float ARLEAKGIVEN(const int& layer, const int& boundary, const scomplex& z, const float&) {
  if (T.NAREL == 0 || !nv::isLayer(layer)) return 0.0f;
  return containingSum(ar::KGIVEN, layer, boundary == layer ? 1 : 2, z);
}

float ARLEAKSOLVED(const int& layer, const int& boundary, const scomplex& z, const float&) {
  if (T.NAREL == 0 || !nv::isLayer(layer)) return 0.0f;
  const int side = boundary == layer ? 1 : 2;
  float sum = containingSum(ar::KRESIST, layer, side, z);
  sum += containingSum(ar::KMULTI, layer, side, z);
  const int j = boundary - 1;
  if (j >= 1 && j <= ar::boundsOfModel())
    for (int i = 1; i <= ar::leakyCount(j); ++i) {
      const int n = ar::leakyNumber(j, i);
      if (ar::inside(n, z)) sum += T.ARSIGMA[n - 1];
    }
  return sum;
}

float ARPOROSAT(const int& boundary, const scomplex& z) {
  // The separating boundary comes as -j; any other number names none.
  const int j = -boundary;
  if (j < 1 || j > ar::MAXBOUNDS) return 0.0f;
  float porosity = 0.0f;
  for (int i = 1; i <= ar::leakyCount(j); ++i) {
    const int n = ar::leakyNumber(j, i);
    if (ar::inside(n, z)) porosity = T.ARPORO[n - 1];
  }
  return porosity;
}

}  // namespace nuvek
