// The area-element family's equations. Every resistance, multi-resistance
// and leaky area element has one unknown, its strength sigma, and one row at
// its control point, in this order: resistance elements layer by layer (top,
// then bottom), multi-resistance elements likewise, then the leaky elements
// boundary by boundary.
//
// With the head linearised about the estimate hb of ARCTRLVAL, h = hb +
// (Phi - Phi(hb))/T, the resistance condition c q = h - H on the top of a
// layer (q the upward leakage through the element) reads
//   sum_j Re U_j(zc) sigma_j / T - c sigma = H - hb - (Phi_given - Phi(hb))/T + c N_given,
// a bottom element has the signs of its head difference and of its
// influence reversed, and a leaky element on boundary b takes the heads of
// layers b + 1 and b: c q = h(below) - h(above).
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/field.h"
#include "engine/areas/area_internal.h"
#include "engine/areas/areas.h"
#include "engine/command/common.h"
#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/density/density.h"
#include "engine/solver/families.h"

namespace nuvek {

namespace {

ArTable& T = ARTABLE;

using nv::narrow;
using nv::widen;

// One solved element in the family's order: its kind, its layer (the layer
// below for a leaky element, whose boundary is then layer - 1), its side (1
// top, 2 bottom; 0 for a leaky element) and its number.
struct Item {
  int kind;
  int layer;
  int side;
  int n;
};

// f(item) for the solved elements of the layers first..last and of the
// separating boundaries from..to.
template <class F>
void forItems(int first, int last, int from, int to, F&& f) {
  for (int kind = ar::KRESIST; kind <= ar::KMULTI; ++kind)
    for (int layer = std::max(first, 1); layer <= std::min(last, nv::MAXLAYERS); ++layer)
      for (int side = 1; side <= 2; ++side)
        for (int i = 1; i <= ar::count(kind, layer, side); ++i)
          f(Item{kind, layer, side, ar::number(kind, layer, side, i)});
  for (int b = std::max(from, 1); b <= std::min(to, ar::MAXBOUNDS); ++b)
    for (int i = 1; i <= ar::leakyCount(b); ++i) f(Item{ar::KLEAKY, b + 1, 0, ar::leakyNumber(b, i)});
}

// Every solved element of an aquifer of nlayers layers.
template <class F>
void forAll(int nlayers, F&& f) {
  forItems(1, nlayers, 1, nlayers - 1, f);
}

// The resistance and head of a multi-resistance element for a head at its
// control point: the second pair once the separating head lies below it.
void multiPair(int i, float head, float& c, float& h) {
  const bool second = T.ARSEPHEAD[i] < head;
  c = second ? T.ARRES2[i] : T.ARRES1[i];
  h = second ? T.ARHEAD[i][1] : T.ARHEAD[i][0];
}

double givenPhi(int layer, const scomplex& z) {
  scomplex omega;
  FEOMEGAGIV(omega, layer, z);
  return omega.real();
}

float givenLeak(int layer, int boundary, const scomplex& z) {
  const float zero = 0.0f;
  return FELEAKGIV(layer, boundary, z, zero);
}

// The potential of the head estimate hb in a layer at z, and the density
// term D, for an element on the given side (1 top, 2 bottom) with the given
// thickness of its resistance layer.
void estimatePotential(int layer, int side, float thickness, float hb, const scomplex& z, double& phib, double& D) {
  if (!nv::isTrue(VDLAYERON(layer))) {
    phib = AQPOTFROMHEAD(layer, hb, z);
    D = 0.0;
    return;
  }
  vd::boundaryEstimate(layer, side, thickness, hb, widen(z), phib, D);
}

// The density term of a leaky element and the potentials of the two head
// estimates, upper layer b and lower layer b + 1.
void leakyEstimates(int b, float hU, float hL, const scomplex& z, double& phiU, double& phiL, double& D) {
  if (!nv::isTrue(VDLAYERON(b)) && !nv::isTrue(VDLAYERON(b + 1))) {
    phiU = AQPOTFROMHEAD(b, hU, z);
    phiL = AQPOTFROMHEAD(b + 1, hL, z);
    D = 0.0;
    return;
  }
  vd::interfaceEstimates(b, hU, hL, widen(z), phiU, phiL, D);
}

// The factor 1/T of a row; a control point without transmissivity (dry, or
// at the base) gives no equation: the pass fails (reported once).
double inverse(float t, bool& failed) {
  if (t > 0.0f) return 1.0 / t;
  failed = true;
  return 0.0;
}

}  // namespace

void AREQCTRL(const int& first, const int& last, int& n, SvTables& t) {
  if (T.NAREL == 0) return;
  T.EQFIRSTROW = n + 1;
  T.EQFIRSTUNKNOWN = t.openUnknown;
  const int nbounds = std::min(AQNLAYERS(), nv::MAXLAYERS) - 1;
  // The boundaries of the layers first..last; for a single layer the ones
  // above and below it.
  int from = 1, to = std::min(last, nv::MAXLAYERS) - 1;
  if (first == last) {
    from = first - 1;
    to = first;
  }
  from = std::max(from, 1);
  to = std::min(to, nbounds);
  bool failed = false;
  forItems(first, last, from, to, [&](const Item& item) {
    const int i = item.n - 1;
    const dcomplex z = widen(T.ARZCTRL[i]);
    if (item.kind != ar::KLEAKY) {
      const float tr = ARCTRLVAL(item.layer, item.n, item.kind, item.side);
      const double f = inverse(tr, failed);
      sv::addRow(t, n, z, item.layer, item.side == 1 ? f : -f, dcomplex(0.0, 0.0), item.layer, 0.0, 1);
      return;
    }
    const int b = item.layer - 1;
    const float t1 = ARCTRLVAL(b + 1, item.n, ar::KLEAKY, 2);
    const float t2 = ARCTRLVAL(b, item.n, ar::KLEAKY, 1);
    const double f1 = inverse(t1, failed), f2 = inverse(t2, failed);
    sv::addRow(t, n, z, b + 1, f1, z, b, f2, -1);
  });
  sv::closeSquare(t, n);
  if (failed) {
    nv::errorLine("+++Error constructing equations for area elements; T=0+++");
    SVSTATE.SOLFAIL = LTRUE;
  }
}

void AREQKNOWN(const int& nlayers, int& n, SvTables& t) {
  if (T.NAREL == 0) return;
  forAll(nlayers, [&](const Item& item) {
    const int i = item.n - 1;
    const int r = n;  // the row is r + 1
    const scomplex z = narrow(t.pts1[r]);
    const double f1 = t.fac1[r];
    if (item.kind == ar::KLEAKY) {
      const int b = item.layer - 1;
      const float hU = T.ARHEAD[i][2], hL = T.ARHEAD[i][3];
      double phiU, phiL, D;
      leakyEstimates(b, hU, hL, z, phiU, phiL, D);
      const double f2 = t.fac2[r];
      const double AU = f2 * (givenPhi(b, z) - phiU) + hU;
      const double AL = f1 * (givenPhi(b + 1, z) - phiL) + hL;
      const double leak = 0.5 * (givenLeak(b, b + 1, z) + givenLeak(b + 1, b + 1, z));
      sv::setKnown(t, n, static_cast<float>(D + AU - AL + T.ARRES1[i] * leak));
      return;
    }
    const int L = item.layer;
    const float hb = T.ARHEAD[i][2];
    double phib, D;
    estimatePotential(L, item.side, T.ARTHICK[i], hb, z, phib, D);
    const double A = std::fabs(f1) * (givenPhi(L, z) - phib) + hb;
    float c = T.ARRES1[i], h = T.ARHEAD[i][0];
    if (item.kind == ar::KMULTI) multiPair(i, hb, c, h);
    const double value = item.side == 1 ? D - A + h : D + A - h;
    sv::setKnown(t, n, static_cast<float>(value + c * givenLeak(L, L - 1 + item.side, z)));
  });
}

void AREQROW(const int& nlayers, const int& r, int& col, SvTables& t) {
  if (T.NAREL == 0) return;
  const int row = r - 1;
  t.rowFlags[row] = LFALSE;
  const scomplex z1 = narrow(t.pts1[row]);
  const scomplex z2 = narrow(t.pts2[row]);
  const int L1 = t.lay1[row], L2 = t.lay2[row];
  const int kind = t.kinds[row];
  const int k = std::abs(kind);
  forAll(nlayers, [&](const Item& item) {
    const int i = item.n - 1;
    double first = 0.0, second = 0.0;
    // The sign of the element in layer L, 0 where it does not act.
    auto sign = [&item](int L) {
      if (item.kind != ar::KLEAKY) return L == item.layer ? (item.side == 1 ? 1.0 : -1.0) : 0.0;
      if (L == item.layer) return 1.0;
      if (L == item.layer - 1) return -1.0;
      return 0.0;
    };
    const double s1 = sign(L1), s2 = sign(L2);
    if (s1 != 0.0 || s2 != 0.0) {
      if (k == 3 || k == 4) {
        if (s1 != 0.0) {
          const scomplex p = ARDISCHUNIT(z1, item.n) * z2;
          first = s1 * (k == 3 ? p.imag() : p.real());
        }
      } else if (k == 1 || k == 2) {
        scomplex u;
        if (s1 != 0.0) {
          AROMEGAUNIT(u, z1, item.n);
          first = s1 * (k == 1 ? u.real() : u.imag());
        }
        if (kind < 0 && s2 != 0.0) {
          AROMEGAUNIT(u, z2, item.n);
          second = s2 * (k == 1 ? u.real() : u.imag());
        }
      }
    }
    const int c = col + 1;
    if (r - T.EQFIRSTROW == c - T.EQFIRSTUNKNOWN) {
      float resistance = T.ARRES1[i];
      if (item.kind == ar::KMULTI) {
        float h;
        multiPair(i, T.ARHEAD[i][2], resistance, h);
      }
      t.diag = -resistance;
    }
    sv::setColumn(t, col, first, second, LFALSE);
  });
}

void AREQSTR(const int& nlayers, const double* sol, int& col) {
  if (T.NAREL == 0) return;
  forAll(nlayers, [&](const Item& item) {
    T.ARSIGMA[item.n - 1] = static_cast<float>(sol[col]);
    col += 1;
  });
  aq::resetCaches();
}

void AREQCONV(int& converged, const double& accuracy) {
  converged = LTRUE;
  if (T.NAREL == 0) return;
  T.ARITERFLAG = LTRUE;
  const int nlayers = std::min(AQNLAYERS(), nv::MAXLAYERS);
  int count[3] = {0, 0, 0};
  int drained = 0;  // leaky elements under a dry layer whose conditions cannot be met
  float worst[3] = {0.0f, 0.0f, 0.0f}, sum[3] = {0.0f, 0.0f, 0.0f};
  const float zero = 0.0f;
  forAll(nlayers, [&](const Item& item) {
    const int i = item.n - 1;
    const dcomplex zd = widen(T.ARZCTRL[i]);
    const scomplex z = T.ARZCTRL[i];
    float residual;
    if (item.kind == ar::KLEAKY && ar::drainsDryLayer(item.layer - 1, item.n)) {
      drained += 1;
      return;
    }
    if (item.kind == ar::KLEAKY) {
      const int b = item.layer - 1;
      double hU, hL, D = 0.0;
      if (!nv::isTrue(VDLAYERON(b)) && !nv::isTrue(VDLAYERON(b + 1))) {
        hU = FEHEADD(b, zd);
        hL = FEHEADD(b + 1, zd);
      } else {
        double kU, HU, bU, nU, kL, HL, bL, nL;
        AQPROPS(b, zd, kU, HU, bU, nU);
        AQPROPS(b + 1, zd, kL, HL, bL, nL);
        const double eU = bU, eL = bL + HL;
        hU = nv::isTrue(VDLAYERON(b)) ? FEHEADVD(b, zd, eU) : FEHEADD(b, zd);
        hL = nv::isTrue(VDLAYERON(b + 1)) ? FEHEADVD(b + 1, zd, eL) : FEHEADD(b + 1, zd);
        D = (eU - eL) * 0.5 * (VDRELDENS(b, zd.real(), zd.imag(), eU) + VDRELDENS(b + 1, zd.real(), zd.imag(), eL));
      }
      residual = static_cast<float>(std::fabs((hL - hU - D) / T.ARRES1[i] - FELEAK(b, b + 1, z, zero) +
                                              T.ARSIGMA[i] - FELEAK(b + 1, b + 1, z, zero)));
    } else {
      const int L = item.layer;
      double h, D;
      vd::boundaryHead(L, item.side, T.ARTHICK[i], zd, h, D);
      float c = T.ARRES1[i], hstar = T.ARHEAD[i][0];
      if (item.kind == ar::KMULTI) multiPair(i, static_cast<float>(h), c, hstar);
      double delta = h - hstar;
      if (item.side == 2) delta = -delta;
      residual = static_cast<float>(std::fabs((delta - D) / c - FELEAK(L, L - 1 + item.side, z, zero)));
    }
    const int category = item.kind - ar::KRESIST;
    count[category] += 1;
    worst[category] = std::max(worst[category], residual);
    sum[category] += std::fabs(T.ARSIGMA[i]);
  });
  static const char* const titles[3] = {"RESISTANCE ELEMENTS WITH GIVEN HEAD:",
                                        "MULTI-RESISTANCE ELEMENTS WITH GIVEN HEAD:", "LEAKY ELEMENTS :"};
  // Nothing is left to judge when every leaky element drains a dry layer.
  if (count[2] == 0 && drained > 0) T.ARRESID[2] = 0.0f;
  for (int c = 0; c < 3; ++c) {
    if (count[c] == 0) continue;
    const float average = sum[c] / static_cast<float>(count[c]);
    if (!(average > 0.0f)) continue;
    T.ARRESID[c] = worst[c] / average;
    io::messageSet(1, titles[c]);
    io::messageSet(2, "(DIFF IN HEAD/RESISTANCE-LEAKAGE)/AVERAGE LEAKAGE=" + fmt::pew(T.ARRESID[c], 13, 5));
    IOLINE(STREAM_OUTPUT, 2);
  }
  const double largest = std::max({T.ARRESID[0], T.ARRESID[1], T.ARRESID[2]});
  converged = LOGICAL(accuracy >= largest);
  if (!nv::isTrue(converged)) svIterError(largest);
}

}  // namespace nuvek
