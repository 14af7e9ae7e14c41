// The line-sink family's equations. Every head, resistance and
// multi-resistance line-sink has one unknown, its strength, and one control
// point, its midpoint, in this order: for each layer its head, then its
// resistance, then its multi-resistance line-sinks.
//
// A head line-sink states that the potential at its midpoint is that of its
// head. A resistance line-sink states h = h* + c (sigma/w + N), N the
// leakage of the elements of given strength: with the potential linearised
// about a reference head hs by a resistance coefficient a (transmissivity
// times resistance), its row reads
//   sum_j sigma_j Re Omega_j(zc) - (a/w) sigma = Phi(hs) + (a/c)(h* - hs) + a N - Re Omega_given,
// and the iteration moves hs to the head of the solution.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/field.h"
#include "engine/command/common.h"
#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/command/start.h"
#include "engine/elements/linesinks.h"
#include "engine/solver/families.h"
#include "engine/solver/solver_internal.h"

namespace nuvek {

NV_CONSTINIT sv::LineSinkRow sv::lineSinkRow;

namespace {

LsTable& T = LSTABLE;

using nv::widen;
using nv::narrow;

using nv::isLayer;

int count(int layer, int kind) { return isLayer(layer) ? T.NLIST[kind - 1][layer - 1] : 0; }
int number(int layer, int kind, int i) { return T.LIST[kind - 1][layer - 1][i - 1]; }

// Calls f(layer, kind, number) for every solved line-sink in the family's order.
template <typename F>
void forEach(int nlayers, F f) {
  const int last = std::min(nlayers, LSMAXLAY);
  for (int layer = 1; layer <= last; ++layer)
    for (int kind = LSKHEAD; kind <= LSKMRES; ++kind)
      for (int i = 1; i <= count(layer, kind); ++i) f(layer, kind, number(layer, kind, i));
}

// The resistance of a line-sink for a head: c1, or for two resistances c1
// while the separating head is at or above the head, else c2.
float resistance(int n, int kind, float head) {
  const int i = n - 1;
  if (kind == LSKRESI) return T.C1[i];
  if (kind == LSKMRES) return T.HSEP[i] >= head ? T.C1[i] : T.C2[i];
  return 0.0f;
}

// The potential and the head at the midpoint of line-sink n. They are
// evaluated once while the field stays as it is: the known value, the
// coefficient and the convergence measure of a resistance line-sink read
// them, and the convergence test after a solve sees the field that the
// next pass assembles with.
float midpointPhi(int layer, int n) { return static_cast<float>(ls::midpointPhi(layer, n)); }
float midpointHead(int layer, int n) {
  return static_cast<float>(fe::headFromPhi(layer, widen(T.ZC[n - 1]), ls::midpointPhi(layer, n)));
}

// The leakage of the given elements at the midpoint of line-sink n, at the
// current head capped at the aquifer top.
float givenLeakage(int layer, int n) {
  const scomplex zc = T.ZC[n - 1];
  const float h = std::min(midpointHead(layer, n), AQTOP(layer, zc));
  return FELEAKGIV(layer, layer, zc, h);
}

double givenPhi(int layer, const scomplex& z) { return fe::phiGiven(layer, widen(z)); }

}  // namespace

float LSRESCOEF(const int& layer, const int& n, const int& kind, const int& mode) {
  if (SVITERNR() == -1) T.ITERATING = LTRUE;
  const int i = n - 1;
  const scomplex zc = T.ZC[i];
  const float phi = midpointPhi(layer, n);
  if (nv::isTrue(T.ITERATING)) {
    const float hc = AQHEADFROMPOT(layer, phi, zc);
    if (phi > 0.0f) {
      const float c = resistance(n, kind, hc);
      float a;
      if (std::fabs(hc - T.HS[i]) > 1.0e-20f)
        a = c * (phi - AQPOTFROMHEAD(layer, T.HS[i], zc)) / (hc - T.HS[i]);
      else
        a = c * AQTRANSMIS(layer, hc, zc);
      if (mode == 2) T.HS[i] = hc;
      return a;
    }
  }
  const float c = resistance(n, kind, T.HSTAR[i]);
  const float a = AQTRANSMIS(layer, T.HSTAR[i], zc) * c;
  T.HS[i] = T.HSTAR[i];
  return a;
}

void LSEQCTRL(const int& first, const int& last, int& n, SvTables& t) {
  T.FIRSTROW = n + 1;
  T.FIRSTUNKNOWN = t.openUnknown;
  const int from = std::max(first, 1), to = std::min(last, LSMAXLAY);
  for (int layer = from; layer <= to; ++layer)
    for (int kind = LSKHEAD; kind <= LSKMRES; ++kind)
      for (int i = 1; i <= count(layer, kind); ++i)
        sv::addRow(t, n, widen(T.ZC[number(layer, kind, i) - 1]), layer, 1.0, dcomplex(0.0, 0.0), layer, 1.0, 1);
  sv::closeSquare(t, n);
}

void LSEQKNOWN(const int& nlayers, int& n, SvTables& t) {
  forEach(nlayers, [&](int layer, int kind, int m) {
    const int i = m - 1;
    const scomplex zc = T.ZC[i];
    if (kind == LSKHEAD) {
      sv::setKnown(t, n, AQPOTFROMHEADD(layer, T.HSTAR[i], widen(zc)) - givenPhi(layer, zc));
      return;
    }
    const float a = LSRESCOEF(layer, m, kind, 1);
    float c = T.C1[i];
    if (kind == LSKMRES) {
      const float h = nv::isTrue(T.ITERATING) ? midpointHead(layer, m) : T.HSTAR[i];
      c = resistance(m, kind, h);
    }
    const float hs = T.HS[i];
    const float leak = givenLeakage(layer, m);
    const float value = AQPOTFROMHEAD(layer, hs, zc) - static_cast<float>(givenPhi(layer, zc)) + a * leak +
                        a * (T.HSTAR[i] - hs) / c;
    sv::setKnown(t, n, value);
  });
}

void LSEQROW(const int& nlayers, const int& r, int& col, SvTables& t) {
  const int i = r - 1;
  const scomplex z1 = narrow(t.pts1[i]);
  const scomplex z2 = narrow(t.pts2[i]);
  const int kind = t.kinds[i];
  const int k = std::abs(kind);
  const int layer1 = t.lay1[i], layer2 = t.lay2[i];
  // A potential row needs the real parts alone: those of the line-sinks of
  // its layers, all at once, in the family order.
  sv::LineSinkRow& units = sv::lineSinkRow;
  if (k == 1) {
    ls::phiUnits(layer1, z1, units.first);
    if (kind < 0) ls::phiUnits(layer2, z2, units.second);
  }
  int place = 0, placeLayer = 0;  // the line-sink's place among the solved ones of its layer
  forEach(nlayers, [&](int layer, int lskind, int m) {
    const int j = m - 1;
    if (layer != placeLayer) place = 0;
    placeLayer = layer;
    const int at = place++;
    double first = 0.0, second = 0.0;
    switch (k) {
      case 1:
        if (layer == layer1) first = units.first[at];
        if (kind < 0 && layer == layer2) second = units.second[at];
        break;
      case 2: {
        scomplex u;
        if (layer == layer1) {
          LSOMEGAUNIT(u, z1, T.Z1[j], T.Z2[j]);
          first = u.imag();
        }
        if (kind < 0 && layer == layer2) {
          LSOMEGAUNIT(u, z2, T.Z1[j], T.Z2[j]);
          second = u.imag();
        }
        break;
      }
      case 3:
      case 4:
        if (layer == layer1) {
          scomplex w, z = z1;
          LSDISCHUNIT(w, z, T.Z1[j], T.Z2[j]);
          const scomplex p = w * z2;
          first = k == 3 ? p.imag() : p.real();
        }
        break;
      default: break;
    }
    const int c = col + 1;
    if (lskind != LSKHEAD && r - T.FIRSTROW == c - T.FIRSTUNKNOWN) {
      const float a = LSRESCOEF(layer, m, lskind, 2);
      first -= a / T.WIDTH[j];
    }
    sv::setColumn(t, col, first, second, LFALSE);
  });
  t.rowFlags[i] = LFALSE;
}

void LSEQSTR(const int& nlayers, const double* sol, int& col) {
  forEach(nlayers, [&](int, int, int m) {
    T.SIGMA[m - 1] = static_cast<float>(sol[col]);
    col += 1;
  });
}

void LSEQCONV(int& converged, const double& accuracy) {
  T.ITERATING = LTRUE;
  converged = LTRUE;
  int total = 0;
  double err = 0.0;
  const int nlayers = std::min(AQNLAYERS(), LSMAXLAY);
  for (int layer = 1; layer <= nlayers; ++layer) {
    const int m = count(layer, LSKRESI) + count(layer, LSKMRES);
    total += m;
    if (m == 0) continue;
    float sum = 0.0f;
    for (int kind = LSKRESI; kind <= LSKMRES; ++kind)
      for (int i = 1; i <= count(layer, kind); ++i) {
        const int n = number(layer, kind, i) - 1;
        sum += std::fabs(T.SIGMA[n] / T.WIDTH[n] + givenLeakage(layer, n + 1));
      }
    const float avg = sum / static_cast<float>(m);
    // No flux through any bed of the layer: nothing to compare against, and
    // nothing that could still change; the layer counts as converged.
    if (!(avg > 0.0f)) continue;
    for (int kind = LSKRESI; kind <= LSKMRES; ++kind)
      for (int i = 1; i <= count(layer, kind); ++i) {
        const int n = number(layer, kind, i) - 1;
        const scomplex zc = T.ZC[n];
        const float phi = midpointPhi(layer, n + 1);
        const float h = AQHEADFROMPOT(layer, phi, zc);
        const float leak = givenLeakage(layer, n + 1);
        const float c = resistance(n + 1, kind, h);
        const double e = std::fabs(((h - T.HSTAR[n]) / c - T.SIGMA[n] / T.WIDTH[n] - leak) / avg);
        err = std::max(err, e);
      }
  }
  if (err > accuracy) converged = LFALSE;
  if (total > 0)
    io::message(STREAM_OUTPUT, "LS REQUIRED ACCURACY,(DISCH-COMP.DISCH)/AVG.DISCH" + fmt::pew(accuracy, 13, 5) +
                                 fmt::pew(err, 13, 5));
}

}  // namespace nuvek
