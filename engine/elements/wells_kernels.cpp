// Influence functions of the wells: the unit potential and discharge of one
// well, the sums over the wells of a layer, the Theis drawdown of transient
// wells, and the superblock near lists and series of the wells.
#include <algorithm>
#include <cmath>

#include "engine/command/common.h"
#include "engine/command/fmt.h"
#include "engine/command/modelstate.h"
#include "engine/elements/wells.h"
#include "engine/elements/wells_internal.h"
#include "engine/elements/superblocks.h"

namespace nuvek {

namespace {

constexpr double PI = 3.14159265358979323846;

using nv::widen;

// ln|d/rw| of a well at zw with radius rw, in single precision; false on and
// inside the screen. The squared distance is formed in double (exact for
// single-precision coordinates): this is the solver's innermost kernel, and
// the general complex logarithm costs several times more.
bool logRatio(const scomplex& d, float rw, float& re) {
  const double dx = d.real();
  const double dy = d.imag();
  const double r2 = dx * dx + dy * dy;
  const double rw2 = static_cast<double>(rw) * rw;
  if (rw2 >= r2) return false;
  re = static_cast<float>(0.5 * std::log(r2 / rw2));
  return true;
}

// Unit potential of a well at zw with radius rw: 0 on and inside the screen.
// The logarithm is taken as ln|d/rw| + i arg(d), the principal logarithm.
scomplex omegaUnit(const scomplex& z, const scomplex& zw, float rw) {
  const scomplex d = z - zw;
  float re;
  if (!logRatio(d, rw, re)) return {0.0f, 0.0f};
  const float im = std::atan2(d.imag(), d.real());
  return WLTABLE.UNIT * scomplex(re, im);
}

// Its real part alone, with the same operations: no stream function.
float unitPhi(const scomplex& z, const scomplex& zw, float rw) {
  float re;
  if (!logRatio(z - zw, rw, re)) return 0.0f;
  return WLTABLE.UNIT * re;
}

// Unit discharge: computed in double precision, 0 inside the screen.
scomplex dischUnit(const scomplex& z, const scomplex& zw, float rw) {
  const dcomplex d = widen(z - zw);
  if (rw > std::abs(d)) return {0.0f, 0.0f};
  const dcomplex w = -static_cast<double>(WLTABLE.UNIT) * std::conj(d) / std::norm(d);
  return {static_cast<float>(w.real()), static_cast<float>(w.imag())};
}

// Argument u of the Theis well function of transient slot i at time t;
// false while the well has not started.
bool theisArgument(int i, const dcomplex& d, double t, double& u, double& rho) {
  const double dt = t - static_cast<double>(WLTABLE.HEAD[i]);
  if (dt <= 0.0) return false;
  rho = std::max(std::abs(d), static_cast<double>(WLTABLE.RADIUS[i]));
  u = rho * rho * WLTABLE.STORCOEF[i] / dt;
  return true;
}

// Sums of a list of slots of the layer: Q times the unit function.
template <typename F>
scomplex sumList(int count, const int* list, F unit, const scomplex& z) {
  scomplex sum(0.0f, 0.0f);
  for (int j = 0; j < count; ++j) {
    const int i = list[j] - 1;
    sum += WLTABLE.Q[i] * unit(z, WLTABLE.Z[i], WLTABLE.RADIUS[i]);
  }
  return sum;
}

// The transient wells' share of the potential (real part only), added one
// well at a time to omega (scomplex, or double for Phi alone).
template <typename T>
void addTransientOmega(T& omega, int layer, const scomplex& z) {
  const int l = layer - 1;
  const double t = MNGETTIME();
  for (int j = 0; j < WLTABLE.NTRANS[l]; ++j) {
    const int i = WLTABLE.TRANSW[l][j] - 1;
    double u, rho;
    if (!theisArgument(i, widen(z - WLTABLE.Z[i]), t, u, rho)) continue;
    const double phi = WLTABLE.Q[i] * (-wells::e1(u) / (4.0 * PI));
    omega += T(static_cast<float>(phi));
  }
}

void addTransientDisch(scomplex& w, int layer, const scomplex& z) {
  const int l = layer - 1;
  const double t = MNGETTIME();
  for (int j = 0; j < WLTABLE.NTRANS[l]; ++j) {
    const int i = WLTABLE.TRANSW[l][j] - 1;
    const dcomplex d = widen(z - WLTABLE.Z[i]);
    double u, rho;
    if (!theisArgument(i, d, t, u, rho) || u > WLE1UMAX) continue;
    const dcomplex term = WLTABLE.Q[i] * (-std::exp(-u) / (2.0 * PI)) * std::conj(d) / (rho * rho);
    w += scomplex(static_cast<float>(term.real()), static_cast<float>(term.imag()));
  }
}

}  // namespace

// The window slot follows the last box. A box whose list overflowed in the
// last boxing has counts beyond its capacity; only the stored entries are
// read.
int wells::nearList(int box, int layer, const int*& list) {
  list = nullptr;
  if (box < 1 || box > WLNEARSLOTS || !wells::isLayer(layer)) return 0;
  const int b = box - 1;
  const int c = WLTABLE.NEAR[layer][b];
  if (c < 1) return 0;
  int o = 0;
  for (int l = 1; l < layer; ++l) o += WLTABLE.NEAR[l][b];
  const bool window = box > SBNBOXES();
  if (window) {
    list = WLTABLE.WINLIST + o;
    return std::max(0, std::min(c, WLMAXSLOTS - o));
  }
  if (box > WLMAXBOX) return 0;
  list = WLTABLE.BOXLIST[b] + o;
  return std::max(0, std::min(c, WLBOXNEAR - o));
}

// ---------------------------------------------------------------------------
// One well of unit discharge
// ---------------------------------------------------------------------------

void WLOMEGAUNIT(scomplex& result, const scomplex& z, const int& i) {
  if (i < 1 || i > WLMAXSLOTS) {
    result = {0.0f, 0.0f};
    return;
  }
  result = omegaUnit(z, WLTABLE.Z[i - 1], WLTABLE.RADIUS[i - 1]);
}

float wells::phiUnit(const scomplex& z, const int& i) {
  if (i < 1 || i > WLMAXSLOTS) return 0.0f;
  return unitPhi(z, WLTABLE.Z[i - 1], WLTABLE.RADIUS[i - 1]);
}

void WLDISCHUNIT(scomplex& result, const scomplex& z, const scomplex& zw, const float& rw) {
  result = dischUnit(z, zw, rw);
}

// ---------------------------------------------------------------------------
// Sums over a layer
// ---------------------------------------------------------------------------

void WLOMEGAGIVEN(scomplex& omega, const int& layer, const scomplex& z) {
  omega = {0.0f, 0.0f};
  if (!wells::isLayer(layer)) return;
  const int l = layer - 1;
  omega = sumList(WLTABLE.NGIVEN[l], WLTABLE.GIVEN[l], omegaUnit, z);
  addTransientOmega(omega, layer, z);
}

void WLOMEGASOLVED(scomplex& omega, const int& layer, const scomplex& z) {
  omega = {0.0f, 0.0f};
  if (!wells::isLayer(layer)) return;
  const int l = layer - 1;
  omega = sumList(WLTABLE.NHEADW[l], WLTABLE.HEADW[l], omegaUnit, z);
  omega += sumList(WLTABLE.NSECT[l], WLTABLE.SECT[l], omegaUnit, z);
}

float wells::phiGiven(const int& layer, const scomplex& z) {
  if (!wells::isLayer(layer)) return 0.0f;
  double phi = wells::steadyPhi(layer, 0, z);
  addTransientOmega(phi, layer, z);
  return static_cast<float>(phi);
}

float wells::phiSolved(const int& layer, const scomplex& z) {
  return wells::isLayer(layer) ? static_cast<float>(wells::steadyPhi(layer, 1, z)) : 0.0f;
}

void WLDISCHGIVEN(scomplex& w, const int& layer, const scomplex& z) {
  w = {0.0f, 0.0f};
  if (!wells::isLayer(layer)) return;
  const int l = layer - 1;
  w = sumList(WLTABLE.NGIVEN[l], WLTABLE.GIVEN[l], dischUnit, z);
  addTransientDisch(w, layer, z);
}

void WLDISCHSOLVED(scomplex& w, const int& layer, const scomplex& z) {
  w = {0.0f, 0.0f};
  if (!wells::isLayer(layer)) return;
  const int l = layer - 1;
  w = sumList(WLTABLE.NHEADW[l], WLTABLE.HEADW[l], dischUnit, z);
  w += sumList(WLTABLE.NSECT[l], WLTABLE.SECT[l], dischUnit, z);
}

// ---------------------------------------------------------------------------
// Transient wells
// ---------------------------------------------------------------------------

double wells::e1(const double& u) {
  if (u <= 1.0) {
    const double* a = WLE1A;
    const double poly = a[0] + u * (a[1] + u * (a[2] + u * (a[3] + u * (a[4] + u * a[5]))));
    return poly - std::log(u == 0.0 ? 1.0e-50 : u);
  }
  if (u <= WLE1UMAX) {
    const double ratio = (u * u + WLE1P1 * u + WLE1P2) / (u * u + WLE1Q1 * u + WLE1Q2);
    return ratio / (u * std::exp(u));
  }
  return 0.0;
}

double WLDPHIDT(const int& layer, const dcomplex& z, const double& t) {
  if (!wells::isLayer(layer)) return 0.0;
  const int l = layer - 1;
  double sum = 0.0;
  for (int j = 0; j < WLTABLE.NTRANS[l]; ++j) {
    const int i = WLTABLE.TRANSW[l][j] - 1;
    const double dt = t - static_cast<double>(WLTABLE.HEAD[i]);
    if (dt <= 1.0e-50) continue;
    const double rho = std::max(std::abs(z - widen(WLTABLE.Z[i])), static_cast<double>(WLTABLE.RADIUS[i]));
    const double u = rho * rho * WLTABLE.STORCOEF[i] / dt;
    if (u > WLE1UMAX) continue;
    sum += WLTABLE.Q[i] * WLTABLE.SYIELD[i] * (-std::exp(-u)) / (4.0 * PI * dt);
  }
  return sum;
}

// ---------------------------------------------------------------------------
// Superblock mode
// ---------------------------------------------------------------------------

void WLOMEGABOX(scomplex& omega, const int& box, const int& layer, const scomplex& z) {
  omega = {0.0f, 0.0f};
  const int* list;
  const int c = wells::nearList(box, layer, list);
  for (int j = 0; j < c; ++j) {
    const int i = list[j] - 1;
    omega += WLTABLE.Q[i] * omegaUnit(z, WLTABLE.Z[i], WLTABLE.RADIUS[i]);
  }
}

void WLDISCHBOX(scomplex& w, const int& box, const int& layer, const scomplex& z) {
  w = {0.0f, 0.0f};
  const int* list;
  const int c = wells::nearList(box, layer, list);
  for (int j = 0; j < c; ++j) {
    const int i = list[j] - 1;
    w += WLTABLE.Q[i] * dischUnit(z, WLTABLE.Z[i], WLTABLE.RADIUS[i]);
  }
}

void WLSBOXES(const int& layer, const int& box, const scomplex& zc, const float& R, const float& Rw, const int& N,
              dcomplex* work, dcomplex* coef, int& error) {
  if (box < 1 || box > WLNEARSLOTS || !wells::isLayer(layer)) return;
  const int b = box - 1;
  if (layer == 1) WLTABLE.NEAR[0][b] = 0;
  WLTABLE.NEAR[layer][b] = 0;
  if (WLTABLE.N == 0) return;
  const bool window = box > SBNBOXES();
  const int terms = std::max(0, std::min(N, WLMAXTERMS));
  // The outer series writes one value more than it is asked for.
  dcomplex series[WLMAXTERMS + 1];
  const dcomplex c0(WLTABLE.UNIT, 0.0);
  const dcomplex centre = widen(zc);
  for (int s = 1; s <= WLTABLE.N; ++s) {
    const int i = s - 1;
    if (WLTABLE.LAYER[i] != layer) continue;
    const scomplex zw = WLTABLE.Z[i];
    const float rw = WLTABLE.RADIUS[i];
    if (nv::isTrue(SBFARPOINT(box, zw, WLTABLE.SBFAR, rw))) {
      const dcomplex C(-std::log(static_cast<double>(rw)) * static_cast<double>(WLTABLE.UNIT), 0.0);
      if (window) SBPTOUTER(terms, c0, C, centre, widen(zw), series, static_cast<double>(Rw));
      else SBPTLOCAL(terms, c0, C, centre, widen(zw), series, static_cast<double>(R));
      for (int k = 0; k < terms; ++k) {
        work[k] = series[k];
        coef[k] += static_cast<double>(WLTABLE.Q[i]) * series[k];
      }
      continue;
    }
    ++WLTABLE.NEAR[layer][b];
    const int m = ++WLTABLE.NEAR[0][b];
    if (window) {
      if (m <= WLMAXSLOTS) WLTABLE.WINLIST[m - 1] = s;
      continue;
    }
    if (m > WLBOXNEAR) {
      wells::errorLine("+++THE NUMBER OF WELLS IN BOX NR " + fmt::iw(box, 4) + " EXCEEDS THE MAXIMUM" + "OF " +
                       fmt::iw(WLBOXNEAR, 4) + "+++");
      error = LTRUE;
      return;
    }
    WLTABLE.BOXLIST[b][m - 1] = s;
  }
}

}  // namespace nuvek
