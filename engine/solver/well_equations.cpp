// The well family's equations. The unknowns are the discharges of the head
// wells and of every section of the multi-aquifer wells, in this order: for
// each layer, its head wells, then the sections (top to bottom) of each
// multi-aquifer well whose top layer it is.
//
// A head well states that the potential at its screen is the potential of
// its head. A multi-aquifer well of m layers states, in m - 1 two-layer
// rows, that the head in each of its layers equals the head in its deepest
// layer (linearised about the current average head), and in one strength row
// that its section discharges add up to its total discharge.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/field.h"
#include "engine/command/common.h"
#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/elements/wells.h"
#include "engine/solver/families.h"
#include "engine/solver/solver_internal.h"

namespace nuvek {

NV_CONSTINIT sv::WellRows sv::wellRows;

namespace {

const WlTable& W = WLTABLE;

// The control point of slot s: at the radius on the positive x side.
scomplex screen(int s) { return W.Z[s - 1] + scomplex(W.RADIUS[s - 1], 0.0f); }
using nv::widen;
using nv::narrow;

int headWell(int layer, int k) { return W.HEADW[layer - 1][k - 1]; }
int multiWell(int layer, int k) { return W.MULTI[layer - 1][k - 1]; }

// Real part of the complex potential of the elements of given strength.
double givenPhi(int layer, const dcomplex& z) { return fe::phiGiven(layer, z); }

}  // namespace

int WLNEQN() {
  const int nlayers = std::min(AQNLAYERS(), WLMAXLAY);
  int n = 0;
  for (int layer = 1; layer <= nlayers; ++layer) {
    n += W.NHEADW[layer - 1];
    for (int k = 1; k <= W.NMULTI[layer - 1]; ++k) n += W.NLAY[multiWell(layer, k) - 1];
  }
  return n;
}

void WLMAQHEAD(const int& k, const int& L) {
  if (SVITERNR() > 0) WLTABLE.SOLVEDHEADS = LTRUE;
  const int s = multiWell(L, k);
  const int m = W.NLAY[s - 1];
  const scomplex zs = screen(s);
  const dcomplex z = widen(zs);
  const bool solved = nv::isTrue(W.SOLVEDHEADS);
  float sum = 0.0f;
  for (int j = 1; j <= m; ++j) {
    const int layer = L + j - 1;
    sum += static_cast<float>(solved ? FEHEADD(layer, z) : GetRfHead(layer));
  }
  const float average = sum / static_cast<float>(m);
  for (int j = 1; j <= m; ++j) {
    const int layer = L + j - 1;
    WLTABLE.HAVG[s + j - 2] = average;
    WLTABLE.TRANS[s + j - 2] = AQTRANSMIS(layer, average, zs);
  }
}

void WLEQCTRL(const int& first, const int& last, int& n, SvTables& t) {
  const int from = std::max(first, 1), to = std::min(last, WLMAXLAY);
  for (int layer = from; layer <= to; ++layer) {
    for (int k = 1; k <= W.NHEADW[layer - 1]; ++k) {
      const int s = headWell(layer, k);
      sv::addRow(t, n, widen(screen(s)), layer, 1.0, dcomplex(0.0, 0.0), layer, 1.0, 1);
    }
    for (int k = 1; k <= W.NMULTI[layer - 1]; ++k) {
      WLMAQHEAD(k, layer);
      const int s = multiWell(layer, k);
      const int m = W.NLAY[s - 1];
      const int deepest = layer + m - 1;
      for (int j = 0; j <= m - 2; ++j) {
        const dcomplex z = widen(screen(s + j));
        sv::addRow(t, n, z, layer + j, W.TRANS[s + m - 2], z, deepest, W.TRANS[s + j - 1], -1);
      }
    }
  }
  sv::wellRows.firstQ = n + 1;
  for (int layer = from; layer <= to; ++layer) {
    for (int k = 1; k <= W.NMULTI[layer - 1]; ++k) {
      const dcomplex z = widen(W.Z[multiWell(layer, k) - 1]);
      sv::addRow(t, n, z, layer, 1.0, z, 0, 0.0, 5);
    }
  }
  sv::wellRows.lastQ = n;
  sv::closeSquare(t, n);
}

void WLEQKNOWN(const int& nlayers, int& n, SvTables& t) {
  const int last = std::min(nlayers, WLMAXLAY);
  for (int layer = 1; layer <= last; ++layer) {
    for (int k = 1; k <= W.NHEADW[layer - 1]; ++k) {
      const int s = headWell(layer, k);
      const dcomplex z = widen(screen(s));
      sv::setKnown(t, n, AQPOTFROMHEADD(layer, W.HEAD[s - 1], z) - givenPhi(layer, z));
    }
    for (int k = 1; k <= W.NMULTI[layer - 1]; ++k) {
      const int s = multiWell(layer, k);
      const int m = W.NLAY[s - 1];
      const int b = layer + m - 1;
      for (int j = 0; j <= m - 2; ++j) {
        const int row = n + 1;
        if (row > t.maxRows) {
          sv::setKnown(t, n, 0.0);
          continue;
        }
        const dcomplex z = t.pts1[row - 1];
        const int a = layer + j;
        const double termA = AQPOTFROMHEADD(a, W.HAVG[s + j - 1], z) - givenPhi(a, z);
        const double termB = AQPOTFROMHEADD(b, W.HAVG[s + m - 2], z) - givenPhi(b, z);
        sv::setKnown(t, n, t.fac1[row - 1] * termA - t.fac2[row - 1] * termB);
      }
    }
  }
  for (int layer = 1; layer <= last; ++layer) {
    for (int k = 1; k <= W.NMULTI[layer - 1]; ++k) sv::setKnown(t, n, W.QTOT[multiWell(layer, k) - 1]);
  }
}

void WLEQROW(const int& nlayers, const int& r, int& col, SvTables& t) {
  const int i = r - 1;
  const scomplex z1 = narrow(t.pts1[i]);
  const scomplex z2 = narrow(t.pts2[i]);
  const int kind = t.kinds[i];
  const int absKind = std::abs(kind);
  const int layer1 = t.lay1[i], layer2 = t.lay2[i];
  // Strength row number q (0-based) of this pass, or -1.
  const int q = (r >= sv::wellRows.firstQ && r <= sv::wellRows.lastQ) ? r - sv::wellRows.firstQ : -1;
  int multi = 0;  // multi-aquifer wells met so far, in the order of the strength rows

  // The coefficients of slot s, whose own layer is `own`.
  auto coefficient = [&](int s, int own, bool section, int well) {
    double first = 0.0, second = 0.0;
    switch (absKind) {
      case 1:
      case 2: {
        // Potential rows (1) need the real part alone; stream-function
        // rows (2) the imaginary part.
        auto unit = [&](const scomplex& z) -> double {
          if (absKind == 1) return wells::phiUnit(z, s);
          scomplex u;
          WLOMEGAUNIT(u, z, s);
          return u.imag();
        };
        if (own == layer1) first = unit(z1);
        if (kind < 0 && own == layer2) second = unit(z2);
        break;
      }
      case 3:
      case 4: {
        if (own == layer1) {
          scomplex w;
          WLDISCHUNIT(w, z1, W.Z[s - 1], W.RADIUS[s - 1]);
          const scomplex p = w * z2;
          first = absKind == 3 ? p.imag() : p.real();
        }
        break;
      }
      case 5:
        // The strength row of a multi-aquifer well sums its own sections;
        // the well is known by its place among the strength rows, so that two
        // wells at one point keep their rows apart.
        if (section && well == q) first = 1.0;
        break;
      default:
        break;
    }
    sv::setColumn(t, col, first, second, LFALSE);
  };

  const int last = std::min(nlayers, WLMAXLAY);
  for (int layer = 1; layer <= last; ++layer) {
    for (int k = 1; k <= W.NHEADW[layer - 1]; ++k) coefficient(headWell(layer, k), layer, false, -1);
    for (int k = 1; k <= W.NMULTI[layer - 1]; ++k) {
      const int s = multiWell(layer, k);
      for (int j = 0; j < W.NLAY[s - 1]; ++j) coefficient(s + j, layer + j, true, multi);
      ++multi;
    }
  }
  t.rowFlags[i] = LFALSE;
}

void WLEQSTR(const int& nlayers, const double* sol, int& col) {
  const int last = std::min(nlayers, WLMAXLAY);
  for (int layer = 1; layer <= last; ++layer) {
    for (int k = 1; k <= W.NHEADW[layer - 1]; ++k) {
      WLTABLE.Q[headWell(layer, k) - 1] = static_cast<float>(sol[col]);
      col += 1;
    }
    for (int k = 1; k <= W.NMULTI[layer - 1]; ++k) {
      const int s = multiWell(layer, k);
      for (int j = 0; j < W.NLAY[s - 1]; ++j) {
        WLTABLE.Q[s + j - 1] = static_cast<float>(sol[col]);
        col += 1;
      }
    }
  }
}

void WLEQCONV(int& converged, const double& accuracy) {
  converged = LTRUE;
  if (W.NSECTIONS == 0) return;
  const int nlayers = std::min(AQNLAYERS(), WLMAXLAY);
  int wells = 0;
  double sum = 0.0, worst = 0.0;
  for (int layer = 1; layer <= nlayers; ++layer) {
    for (int k = 1; k <= W.NMULTI[layer - 1]; ++k) {
      const int s = multiWell(layer, k);
      const int m = W.NLAY[s - 1];
      ++wells;
      const dcomplex z = widen(screen(s));
      const double hb = FEHEADD(layer + m - 1, z);
      for (int j = 1; j <= m; ++j) {
        const int a = layer + j - 1;
        const double h = FEHEADD(a, z);
        const double above = std::fabs(h - AQBASED(a, z));
        // A section nearly dry at the well counts its saturated thickness.
        const double e = accuracy >= above ? above : std::fabs(hb - h);
        sum += e;
        worst = std::max(worst, e);
      }
    }
  }
  if (wells == 0) return;
  converged = LOGICAL(worst <= accuracy);
  if (!nv::isTrue(converged)) svIterError(worst);
  io::messageSet(1, fmt::iw(wells, 6) + " MAQ-WELLS:");
  io::messageSet(2, "MAX ERR, RQRD ACC, AV ERR " + fmt::pew(worst, 13, 5) + fmt::pew(accuracy, 13, 5) +
                fmt::pew(sum / wells, 13, 5));
  IOLINE(STREAM_OUTPUT, 2);
}

int wells::rowWell(const int& layer, const int& row) {
  if (layer < 1 || layer > WLMAXLAY || row < 1) return 0;
  int k = row;
  const int l = layer - 1;
  if (k <= W.NHEADW[l]) return headWell(layer, k);
  k -= W.NHEADW[l];
  for (int w = 1; w <= W.NMULTI[l]; ++w) {
    const int s = multiWell(layer, w);
    const int rows = W.NLAY[s - 1] - 1;
    if (k <= rows) return s;
    k -= rows;
  }
  if (k <= W.NMULTI[l]) return multiWell(layer, k);
  return 0;
}

}  // namespace nuvek
