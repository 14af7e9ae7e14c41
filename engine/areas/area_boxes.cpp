// The area elements in superblock mode: their share of the box series and
// the exact evaluation of the elements on a box's near list.
//
// An element of unit strength is split into five parts that a series can
// carry: along each side k a line doublet of quadratic strength P_k, whose
// potential is (-i/(2 pi)) G_k(Z_k) with Z_k the side's local coordinate and
// G_k(Z) = P_k(Z) Log((Z - 1)/(Z + 1)) + 2 c2 Z + 2 c1 = -integral over
// [-1, 1] of P_k(t)/(Z - t) dt, and a point sink at corner 1 that withdraws
// the element's area. Inside the element an inside term x^2/2 (x along
// side 1 from the control point) carries the withdrawal itself; it is not
// harmonic, so only the near lists carry it. A part far from a box goes into
// the box's series; an element with a near part, or whose inside term
// reaches into the box, goes on the box's near list.
#include <algorithm>
#include <cmath>

#include "engine/aquifer/polygon.h"
#include "engine/areas/area_internal.h"
#include "engine/areas/areas.h"
#include "engine/command/common.h"
#include "engine/command/fmt.h"
#include "engine/elements/superblocks.h"
#include "engine/numeric/numeric.h"

namespace nuvek {

namespace {

ArTable& T = ARTABLE;
ArBoxes& B = ARBOXES;

using ar::div;
using nv::narrow;
using nv::widen;

const scomplex I(0.0f, 1.0f);
constexpr double PI = 3.14159265358979323846;

// The number of terms of the side series: 2..12, the slots a side has.
int sideTerms() { return std::clamp(T.ARSBTERMS, 2, ARSERSLOTS); }

// A/(2 pi) of element n, from its geometry.
float sinkStrength(int n) { return T.ARSCALE[n - 1] * (T.ARA2[n - 1] + T.ARA3[n - 1]); }

// The unit vector conj(d)/|d| of side 1, which turns side 1 onto the real axis.
scomplex sideOneTurn(int n) {
  const scomplex d = T.ARZCORNER[n - 1][1] - T.ARZCORNER[n - 1][0];
  return div(scomplex(std::abs(d), 0.0f), d);
}

// The coordinate along side 1 from the control point.
float alongSideOne(int n, const scomplex& z) { return (sideOneTurn(n) * (z - T.ARZCTRL[n - 1])).real(); }

// Unit series of side k (0-based) of element n about a box centre zb in
// (z - zb)/R: the Taylor coefficients of (-i/(2 pi)) G(Z(z)).
void sideLocal(int n, int k, const dcomplex& zb, double R, dcomplex* out, int terms) {
  const scomplex* c = T.ARZCORNER[n - 1];
  const dcomplex a = widen(c[k]), b = widen(c[(k + 1) % 4]);
  const dcomplex d = b - a;
  const dcomplex c0 = widen(B.COEF[n - 1][k][0]), c1 = widen(B.COEF[n - 1][k][1]), c2 = widen(B.COEF[n - 1][k][2]);
  const dcomplex Z = (2.0 * zb - a - b) / d;
  const dcomplex P = c0 + Z * (c1 + Z * c2), dP = c1 + 2.0 * c2 * Z;
  const dcomplex f(0.0, -1.0 / (2.0 * PI));
  const dcomplex r = 2.0 * R / d;
  // Lambda_m = r^m / m! times the m-th derivative of Log((Z-1)/(Z+1)).
  const dcomplex rho1 = R / (zb - b), rho2 = R / (zb - a);
  dcomplex p1 = 1.0, p2 = 1.0;
  dcomplex lambda[SBMAXTERMS];
  lambda[0] = std::log((Z - 1.0) / (Z + 1.0));
  for (int m = 1; m < terms; ++m) {
    p1 *= rho1;
    p2 *= rho2;
    const double sign = (m % 2 == 1) ? 1.0 : -1.0;
    lambda[m] = sign / m * (p1 - p2);
  }
  out[0] = f * (P * lambda[0] + 2.0 * c2 * Z + 2.0 * c1);
  for (int j = 1; j < terms; ++j) {
    dcomplex v = P * lambda[j] + dP * r * lambda[j - 1];
    if (j >= 2) v += c2 * r * r * lambda[j - 2];
    if (j == 1) v += 2.0 * c2 * r;
    out[j] = f * v;
  }
}

// Outer series of side k of element n about the window centre zw in
// w = (z - zw)/Rw: entry j + 1 is the coefficient of w^-j (entries 0 and 1,
// the logarithm and the constant, are 0), T + 1 entries.
void sideOuter(int n, int k, const dcomplex& zw, double Rw, dcomplex* out, int terms) {
  const scomplex* c = T.ARZCORNER[n - 1];
  const dcomplex a = widen(c[k]), b = widen(c[(k + 1) % 4]);
  const dcomplex d = b - a;
  const dcomplex coef[3] = {widen(B.COEF[n - 1][k][0]), widen(B.COEF[n - 1][k][1]), widen(B.COEF[n - 1][k][2])};
  // (zeta(t) - zw)/Rw = M + t h along the side.
  const dcomplex M = ((a + b) * 0.5 - zw) / Rw, h = d * 0.5 / Rw;
  const dcomplex factor = dcomplex(0.0, 1.0) * d / (4.0 * PI * Rw);
  out[0] = out[1] = 0.0;
  // q holds the coefficients in t of (M + t h)^(j-1).
  dcomplex q[SBMAXTERMS + 3] = {};
  q[0] = 1.0;
  int degree = 0;
  auto moment = [](int m) { return m % 2 == 0 ? 2.0 / (m + 1) : 0.0; };
  for (int j = 1; j < terms; ++j) {
    dcomplex integral = 0.0;
    for (int i = 0; i <= degree; ++i)
      integral += q[i] * (coef[0] * moment(i) + coef[1] * moment(i + 1) + coef[2] * moment(i + 2));
    out[j + 1] = factor * integral;
    for (int i = degree + 1; i >= 1; --i) q[i] = q[i] * M + q[i - 1] * h;
    q[0] *= M;
    ++degree;
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// Set-up
// ---------------------------------------------------------------------------

void ARSBFAR() {
  const int terms = sideTerms();
  for (int n = 1; n <= T.NAREL; ++n) {
    const int i = n - 1;
    const scomplex* z = T.ARZCORNER[i];
    const scomplex zc = T.ARZCTRL[i];
    const scomplex e = sideOneTurn(n);
    scomplex W[5];
    for (int j = 0; j < 4; ++j) W[j] = (z[j] - zc) * e;
    W[4] = W[0];
    float S = 0.0f;
    for (int k = 0; k < 4; ++k) {
      const scomplex a = W[k], b = W[k + 1];
      const float Xa = a.real(), Xb = b.real();
      const scomplex ba = b - a;
      const scomplex c0 = -I * S - Xa * Xa / 2.0f - (3.0f * Xa + Xb) * ba / 8.0f;
      const scomplex c1 = -(Xa + Xb) * ba / 4.0f;
      const scomplex c2 = -(Xb - Xa) * ba / 8.0f;
      scomplex* coef = B.COEF[i][k];
      coef[0] = c0;
      coef[1] = c1;
      coef[2] = c2;
      coef[3] = 2.0f * c2;
      coef[4] = 2.0f * c1;
      scomplex* ser = B.SER[i][k];
      std::fill(ser, ser + ARSERSLOTS, scomplex(0.0f, 0.0f));
      for (int m = 1; m < terms; ++m) {
        const float fm = static_cast<float>(m);
        ser[m] = (m % 2 == 1) ? -2.0f * c0 / fm - 2.0f * c2 / (fm + 2.0f) : -2.0f * c1 / (fm + 1.0f);
      }
      S += (Xa + Xb) * (b.imag() - a.imag()) / 2.0f;
    }
    scomplex centre;
    const int four = 4;
    BNLISTRADII(centre, B.DMIN[i], B.RMAX[i], four, z);
  }
}

void ARSBPART(const int& n, const int& p, const int& box, const scomplex& zc, const float& R, const float& Rw,
              dcomplex* out, const int& T) {
  const int terms = std::clamp(T, 1, SBMAXTERMS);
  const bool window = box > SBNBOXES();
  const dcomplex centre = widen(zc);
  if (p == 5) {
    const scomplex* c = ARTABLE.ARZCORNER[n - 1];
    const dcomplex b = sinkStrength(n);
    const dcomplex a0 = -b * std::log(widen(c[1] - c[0]));
    if (window) SBPTOUTER(terms, b, a0, centre, widen(c[0]), out, static_cast<double>(Rw));
    else SBPTLOCAL(terms, b, a0, centre, widen(c[0]), out, static_cast<double>(R));
    return;
  }
  if (p < 1 || p > 4) return;
  if (window) sideOuter(n, p - 1, centre, Rw, out, terms);
  else sideLocal(n, p - 1, centre, R, out, terms);
}

void ARSBOXES(const int& layer, const int& box, const scomplex& zc, const float& R, const float& Rw, const int& N,
              dcomplex* work, dcomplex* coef, int& error) {
  if (box < 1 || box > ARBOXSLOTS || !nv::isLayer(layer)) return;
  const int b = box - 1;
  if (layer == 1) {
    B.NEARALL[b] = 0;
    std::fill(B.NEARCNT[b], B.NEARCNT[b] + 6, 0);
  }
  B.NEARCNT[b][layer - 1] = 0;
  if (T.NAREL == 0) return;
  const bool window = box > SBNBOXES();
  const int terms = std::clamp(N, 1, SBMAXTERMS);
  // The outer series has one entry more (the logarithm); all the slot holds
  // are added.
  const int added = window ? std::min(terms + 1, SBMAXTERMS) : terms;
  const int maximum = window ? ARMAXEL : ARBOXNEAR;
  for (int n = 1; n <= T.NAREL; ++n) {
    const int i = n - 1;
    const int s = ar::signOn(n, layer);
    if (s == 0) continue;
    B.SIGN[i] = s;
    const double weight = s * static_cast<double>(T.ARSIGMA[i]);
    const scomplex* c = T.ARZCORNER[i];
    int near[5];
    int nnear = 0;
    for (int p = 1; p <= 5; ++p) {
      const int far = p <= 4 ? SBFARLINE(box, c[p - 1], c[p % 4], T.ARSIDE[i][p - 1], T.ARSBHALF)
                             : SBFARPOINT(box, c[0], T.ARSBHALF, T.ARSIDE[i][0]);
      if (!nv::isTrue(far)) {
        near[nnear++] = p;
        continue;
      }
      ARSBPART(n, p, box, zc, R, Rw, work, terms);
      for (int j = 0; j < added; ++j) coef[j] += weight * work[j];
    }
    int inside = LFALSE, contains = LFALSE;
    const int four = 4;
    const int crosses = SBAREALOC(box, four, c, T.ARZCTRL[i], B.DMIN[i], B.RMAX[i], inside, contains);
    const bool loc = nv::isTrue(crosses) || nv::isTrue(inside);
    const bool loc2 = !window && nv::isTrue(contains);
    // An element whose parts are all far but whose inside reaches into the
    // box still needs its inside term there.
    if (nnear == 0 && !loc && !loc2) continue;
    const int m = B.NEARALL[b] + 1;
    if (m > maximum) {
      nv::errorLine("+++THE NR. OF AREA-SINKS IN BOX NR " + fmt::iw(box, 4) + ",EXCEEDS THE MAXIMUM" + "OF " +
                    fmt::iw(maximum, 4) + "+++");
      error = LTRUE;
      return;
    }
    B.NEARALL[b] = m;
    B.NEARCNT[b][layer - 1] += 1;
    if (window) {
      B.NEARW[m - 1] = s * n;
      B.PARTSW[m - 1][0] = nnear;
      for (int p = 0; p < nnear; ++p) B.PARTSW[m - 1][p + 1] = near[p];
      B.LOCW[m - 1] = LOGICAL(loc);
    } else {
      B.NEAR[b][m - 1] = s * n;
      B.NPARTS[b][m - 1] = nnear;
      for (int p = 0; p < nnear; ++p) B.PARTS[b][m - 1][p] = near[p];
      B.LOC[b][m - 1] = LOGICAL(loc);
      B.LOC2[b][m - 1] = LOGICAL(loc2);
    }
  }
}

// ---------------------------------------------------------------------------
// Near lists
// ---------------------------------------------------------------------------

namespace {

// One near-list entry of a slot: the signed element, its parts and flags.
struct Entry {
  int n;
  float sign;
  int nparts;
  const int* parts;
  bool loc;
  bool loc2;
};

// f(entry) for every entry of the slot in the layer.
template <class F>
void forEntries(int box, int layer, F&& f) {
  if (box < 1 || box > ARBOXSLOTS || !nv::isLayer(layer)) return;
  const int b = box - 1;
  const int m = B.NEARCNT[b][layer - 1];
  if (m <= 0) return;
  const bool window = box == SBWINSLOT();
  int p = 0;
  for (int l = 0; l < layer - 1; ++l) p += B.NEARCNT[b][l];
  for (int e = p; e < p + m; ++e) {
    const int signedNumber = window ? B.NEARW[e] : B.NEAR[b][e];
    Entry entry;
    entry.n = std::abs(signedNumber);
    entry.sign = signedNumber > 0 ? 1.0f : -1.0f;
    entry.nparts = window ? B.PARTSW[e][0] : B.NPARTS[b][e];
    entry.parts = window ? &B.PARTSW[e][1] : B.PARTS[b][e];
    entry.loc = nv::isTrue(window ? B.LOCW[e] : B.LOC[b][e]);
    entry.loc2 = !window && nv::isTrue(B.LOC2[b][e]);
    if (entry.n >= 1 && entry.n <= T.NAREL) f(entry);
  }
}

}  // namespace

void AROMEGABOX(scomplex& omega, const int& box, const int& layer, const scomplex& z) {
  omega = scomplex(0.0f, 0.0f);
  const float tol = T.RARTOL;
  const float half2 = 2.0f * T.ARSBHALF;
  const int terms = sideTerms();
  const scomplex f(0.0f, -ar::INV2PI);
  forEntries(box, layer, [&](const Entry& e) {
    const int i = e.n - 1;
    const scomplex* c = T.ARZCORNER[i];
    const float weight = e.sign * T.ARSIGMA[i];
    bool corner = false;
    for (int q = 0; q < e.nparts; ++q) {
      const int part = e.parts[q];
      scomplex t(0.0f, 0.0f);
      if (part == 5) {
        const float b = sinkStrength(e.n);
        if (std::abs(z - c[0]) < tol) {
          corner = true;
          t = b * scomplex(-2.0f, ar::PI);
        } else {
          t = b * std::log(div(z - c[0], c[1] - c[0]));
        }
      } else if (part >= 1 && part <= 4) {
        const int k = part - 1;
        const scomplex za = c[k], zb = c[(k + 1) % 4], zn = c[(k + 2) % 4];
        const scomplex* co = B.COEF[i][k];
        scomplex Z;
        NMZLOCALS(Z, z, za, zb);
        if (std::abs(Z) > half2) {
          scomplex s;
          NMHORNERZS(s, terms, B.SER[i][k], div(scomplex(1.0f, 0.0f), Z));
          t = f * s;
        } else if (std::abs(z - zb) < tol) {
          corner = true;
          const scomplex P1 = co[0] + co[1] + co[2];
          const scomplex branch = div(2.0f * zb - za - zn, zn - za).imag() < 0.0f ? scomplex(0.0f, ar::TWOPI)
                                                                                   : scomplex(0.0f, 0.0f);
          const scomplex next = B.COEF[i][(k + 1) % 4][0];
          t = f * (P1 * (std::log(div(z - zn, z - za)) + branch) + 2.0f * (next - co[0]));
        } else if (std::abs(z - za) < tol) {
          corner = true;
        } else {
          const scomplex L = std::log(div(Z - 1.0f, Z + 1.0f));
          t = f * ((co[0] + co[1] * Z + co[2] * Z * Z) * L + co[3] * Z + co[4]);
        }
      }
      omega += weight * t;
    }
    if (e.loc2 || corner || (e.loc && ar::inside(e.n, z))) {
      const float x = alongSideOne(e.n, z);
      omega += weight * (x * x / 2.0f);
    }
  });
}

void ARDISCHBOX(scomplex& w, const int& box, const int& layer, const scomplex& z) {
  w = scomplex(0.0f, 0.0f);
  const float tol = T.RARTOL;
  const float half2 = 2.0f * T.ARSBHALF;
  // The series' last coefficient is never filled: its derivative reads the
  // coefficients 1 to T - 1.
  const int terms = sideTerms() - 1;
  forEntries(box, layer, [&](const Entry& e) {
    const int i = e.n - 1;
    const scomplex* c = T.ARZCORNER[i];
    const float weight = e.sign * T.ARSIGMA[i];
    for (int q = 0; q < e.nparts; ++q) {
      const int part = e.parts[q];
      scomplex t(0.0f, 0.0f);
      if (part == 5) {
        const scomplex zp = std::abs(z - c[0]) < tol ? c[0] + tol : z;
        t = -sinkStrength(e.n) * div(scomplex(1.0f, 0.0f), zp - c[0]);
      } else if (part >= 1 && part <= 4) {
        const int k = part - 1;
        const scomplex za = c[k], zb = c[(k + 1) % 4];
        const scomplex dk = zb - za;
        const scomplex factor = div(scomplex(0.0f, 1.0f / ar::PI), dk);
        const scomplex* co = B.COEF[i][k];
        scomplex Z;
        NMZLOCALS(Z, z, za, zb);
        if (std::abs(Z) <= half2) {
          scomplex zp = z;
          if (std::abs(z - za) < tol) zp = za + tol;
          else if (std::abs(z - zb) < tol) zp = zb + tol;
          NMZLOCALS(Z, zp, za, zb);
          const scomplex L = std::log(div(Z - 1.0f, Z + 1.0f));
          const scomplex num = 2.0f * (co[0] - co[2]) + 2.0f * co[1] * Z + 4.0f * co[2] * Z * Z;
          t = factor * ((co[1] + 2.0f * co[2] * Z) * L + div(num, Z * Z - 1.0f));
        } else {
          scomplex D;
          NMHORNERZDS(D, terms, &B.SER[i][k][1], div(scomplex(1.0f, 0.0f), Z));
          t = factor * D;
        }
      }
      w += weight * t;
    }
    if (e.loc2 || (e.loc && ar::inside(e.n, z))) {
      const float x = alongSideOne(e.n, z);
      w -= weight * x * sideOneTurn(e.n);
    }
  });
}

}  // namespace nuvek
