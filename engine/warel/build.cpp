// The coefficient build of the well-area elements and its store: for every
// Bessel well the portions of its polygon's sides within reach, their
// near-side series chained around the polygon, and a polynomial line element
// fitted to each portion, summed into one stored side per distinct portion
// and layer.
#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <vector>

#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/polygon.h"
#include "engine/command/bridge.h"
#include "engine/command/entry.h"
#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/numeric/numeric.h"
#include "engine/solver/state.h"
#include "engine/command/start.h"
#include "engine/warel/warel.h"

namespace nuvek {

NV_CONSTINIT WaCoefStore WACOEFSTORE;
NV_CONSTINIT WaCurSide WACURSIDE;

namespace {

constexpr double kTwoPi = 6.283185307179586;
WaTable& T = WARELTAB;
WaCoefStore& CS = WACOEFSTORE;
WaSideWork& SW = WASIDEWORK;

// The limit that the distinct near portions of the lists 1..nl pass,
// counted list by list until one is passed.
wa::SideExcess countPortions(int nl);

// The current side's function at Z: the strength of the current well times
// its near-side series.
dcomplex sideFunction(const dcomplex& Z) {
  dcomplex f;
  WANEARSERIES(f, Z, SW.curSide);
  return T.bwStrength[SW.curWell - 1] * f;
}

// Im F of near side n at the end of its portion.
double endStream(int n) {
  dcomplex f;
  WANEARSERIES(f, dcomplex(1.0, 0.0), n);
  return f.imag();
}

bool listFull(int layer) {
  if (WAMODULE.nLaySides[layer - 1] < WAMAXLAYSIDES) return false;
  nv::errorLine("+++THE MAXIMUM NUMBER OF SIDES PER LAYER, " + fmt::iw(WAMAXLAYSIDES, 6) + " IS EXCEEDED+++");
  return true;
}

}  // namespace

int WACOEFIDX1(const int& s) { return (s - 1) * (T.terms + 1) + 1; }
int WACOEFIDX2(const int& s) { return (s - 1) * T.terms + 1; }
int WACOEFIDX3(const int& s) { return (s - 1) * T.fterms + 1; }

int WAFARTERMS(const double& d, const double& f, const int& n) {
  return std::min(static_cast<int>(n * f / d) + 2, T.fterms);
}

void WACOEFALLOC(int& status) {
  status = 0;
  CS.nsides = BNSIDETOTAL();
  CS.count1 = CS.nsides * (T.terms + 1);
  CS.count2 = CS.nsides * T.terms;
  CS.count3 = CS.nsides * T.fterms;
  // The storage is fixed at the side store's capacity and the largest
  // orders, so sizing it cannot fail.
  std::fill(CS.near, CS.near + std::max(CS.count1, 0), dcomplex(0.0, 0.0));
  std::fill(CS.comp, CS.comp + std::max(CS.count2, 0), dcomplex(0.0, 0.0));
  std::fill(CS.farc, CS.farc + std::max(CS.count3, 0), dcomplex(0.0, 0.0));
  std::fill(CS.startVal, CS.startVal + CS.nsides, 0.0);
  std::fill(CS.endVal, CS.endVal + CS.nsides, 0.0);
  std::fill(CS.startFlag, CS.startFlag + CS.nsides, LFALSE);
  std::fill(CS.endFlag, CS.endFlag + CS.nsides, LFALSE);
  CS.allocated = LTRUE;
}

void WACOEFCLEAR(int& status) {
  status = 0;
  if (!nv::isTrue(CS.allocated)) return;
  // A released store is empty: nothing of it is read or written again.
  CS.allocated = LFALSE;
  CS.nsides = 0;
  CS.count1 = CS.count2 = CS.count3 = 0;
}

void WACOEFGET(const int& s) {
  std::copy_n(CS.near + WACOEFIDX1(s) - 1, T.terms + 1, WACURSIDE.p);
  std::copy_n(CS.comp + WACOEFIDX2(s) - 1, std::max(T.terms, 0), WACURSIDE.q);
  std::copy_n(CS.farc + WACOEFIDX3(s) - 1, std::max(T.fterms, 0), WACURSIDE.a);
  WACURSIDE.c1 = CS.startVal[s - 1];
  WACURSIDE.c2 = CS.endVal[s - 1];
  WACURSIDE.f1 = CS.startFlag[s - 1];
  WACURSIDE.f2 = CS.endFlag[s - 1];
}

void WACOEFADD(const int& kind, const int& s, const double* values, const int& count, const int& part,
               const int& add) {
  const double sign = nv::isTrue(add) ? 1.0 : -1.0;
  dcomplex* target = nullptr;
  if (kind == 1) target = CS.near + WACOEFIDX1(s) - 1;
  if (kind == 2) target = CS.comp + WACOEFIDX2(s) - 1;
  if (kind == 3) target = CS.farc + WACOEFIDX3(s) - 1;
  if (target != nullptr) {
    for (int i = 0; i < count; ++i) {
      if (part == 1)
        target[i].real(target[i].real() + sign * values[i]);
      else
        target[i].imag(target[i].imag() + sign * values[i]);
    }
    return;
  }
  if (kind != 4) return;
  const int n = SW.curSide;
  if (SW.x1[n - 1] > -1.0) {
    CS.startFlag[s - 1] = LTRUE;
    CS.startVal[s - 1] += sign * sideFunction(dcomplex(-1.0, -0.0)).imag();
  }
  if (SW.x2[n - 1] < 1.0 || n == SW.last) {
    CS.endFlag[s - 1] = LTRUE;
    CS.endVal[s - 1] += sign * sideFunction(dcomplex(1.0, 0.0)).imag();
  }
}

wa::SideExcess wa::sideExcess() {
  const int nl = std::min(AQNLAYERS(), 6);
  // The clipping marks the wells that reach their polygon; the marks of the
  // last build are kept.
  const std::vector<int> near(T.bwNear, T.bwNear + T.nbw);
  const SideExcess excess = countPortions(nl);
  std::copy(near.begin(), near.end(), T.bwNear);
  return excess;
}

namespace {

// Calls visit(a, b) with the ends of every side portion that list i
// takes: the near portions of the wells of layer i (its top) and of layer
// i + 1 (its bottom), each well clipped against its polygon first. Stops
// when visit answers false; answers whether it ran to the end.
template <class Visit>
bool forEachNearPortion(int i, Visit&& visit) {
  for (int D = 1; D <= 2; ++D) {
    for (int k = 1; k <= T.nbw; ++k) {
      if (T.bwLayer[k - 1] != i + D - 1) continue;
      WANEARCLIP(k);
      if (!nv::isTrue(T.bwNear[k - 1])) continue;
      for (int n = 1; n <= SW.nsides; ++n)
        if (nv::isTrue(SW.near[n - 1]) && !visit(SW.za[n - 1], SW.zb[n - 1])) return false;
    }
  }
  return true;
}

wa::SideExcess countPortions(int nl) {
  wa::SideExcess excess;
  int total = 0;
  for (int i = 1; i <= nl; ++i) {
    // The portions of list i, compared exactly as the side store does.
    std::set<std::array<double, 4>> portions;
    forEachNearPortion(i, [&](const dcomplex& a, const dcomplex& b) {
      if (portions.insert({a.real(), a.imag(), b.real(), b.imag()}).second) ++total;
      if (static_cast<int>(portions.size()) > WAMAXLAYSIDES) excess.layer = i;
      else if (total > BN_STORESIDES) excess.store = true;
      return !excess;
    });
    if (excess) return excess;
  }
  return excess;
}

}  // namespace

void wa::refuseSides(const SideExcess& excess) {
  if (excess.layer > 0) {
    io::messageSet(1, "+++THE MAXIMUM NUMBER OF SIDES PER LAYER, " + fmt::iw(WAMAXLAYSIDES, 6) +
                          " IS EXCEEDED IN LAYER" + fmt::iw(excess.layer, 4));
    io::messageSet(2, "   BY THE SIDES OF THE WELL AREA ELEMENTS; LAST ENTRY VOID+++");
  } else {
    io::messageSet(1, "+++THE SIDES OF THE WELL AREA ELEMENTS WOULD EXCEED THE MAXIMUM OF " +
                          fmt::iw(BN_STORESIDES, 6));
    io::messageSet(2, "   SIDES OF THE SIDE STORE; LAST ENTRY VOID+++");
  }
  IOLINE(STREAM_ERROR, 2);
}

void WASIDEFUN(dcomplex& result, const double& x) { result = sideFunction(dcomplex(x, 0.0)); }

void WABUILD(double* work, const int&, double*, double*, double*, double*, int& status) {
  // The truncated series follow R0 and the exponents as they are now, so
  // that the clipping radius and the zero of K0* agree.
  WATRUNCSET();
  const int nl = std::min(AQNLAYERS(), 6);

  // The entries and R0 are refused when their portions would not fit the
  // side store or a layer's list; a table that still needs more (read from
  // elsewhere) loses its last wells, with the message, rather than the
  // program stopping or the lists losing sides.
  if (const wa::SideExcess excess = wa::sideExcess()) {
    wa::refuseSides(excess);
    do --T.nbw;
    while (T.nbw > 0 && wa::sideExcess());
  }

  // First pass: the distinct portions of every layer.
  BNSIDERESET(nl);
  for (int i = 1; i <= nl; ++i) {
    WAMODULE.nLaySides[i - 1] = 0;
    forEachNearPortion(i, [i](const dcomplex& a, const dcomplex& b) {
      int added = 0, pos = 0;
      BNADDSIDE(a, b, added, pos, i);
      if (nv::isTrue(added) && !listFull(i)) WAMODULE.laySides[i - 1][WAMODULE.nLaySides[i - 1]++] = pos;
      return true;
    });
  }
  WACOEFALLOC(status);
  if (status != 0) GUFATAL("+++insufficient memory to store all requested warels+++");

  // Second pass: series, chain, fit.
  BNSIDERESET(nl);
  const int lw = MNMAXEQ();
  for (int i = 1; i <= nl; ++i) {
    for (int D = 1; D <= 2; ++D) {
      const int add = LOGICAL(D == 1);
      for (int k = 1; k <= T.nbw; ++k) {
        if (T.bwLayer[k - 1] != i + D - 1 || !nv::isTrue(T.bwNear[k - 1])) continue;
        WANEARCLIP(k);
        WANEARBUILD(k);
        const int np = SW.nsides;
        WAMODULE.buildSides = np;
        int prev = 0;
        for (int j = 1; j <= np; ++j) SW.chain[j - 1] = 0.0;
        for (int j = 2; j <= np; ++j) {
          if (nv::isTrue(SW.near[j - 1])) {
            prev = 0;
            for (int s = j - 1; s >= 1; --s)
              if (nv::isTrue(SW.near[s - 1])) {
                prev = s;
                break;
              }
          }
          const double c = prev > 0 ? endStream(prev) : 0.0;
          SW.chain[j - 1] = c;
          SW.q[j - 1][0] += dcomplex(0.0, c);
        }
        SW.last = 0;
        for (int s = np; s >= 1; --s)
          if (nv::isTrue(SW.near[s - 1])) {
            SW.last = s;
            break;
          }
        WAMODULE.buildLast = SW.last;
        SW.e = SW.last > 0 ? endStream(SW.last) : 0.0;
        T.bwNet[k - 1] = (kTwoPi - SW.e) * T.bwStrength[k - 1];
        for (int n = 1; n <= np; ++n) {
          if (!nv::isTrue(SW.near[n - 1])) continue;
          int added = 0, pos = 0;
          BNADDSIDE(SW.za[n - 1], SW.zb[n - 1], added, pos, i);
          const int s = BNSIDEINDEX(pos, i);
          SW.curSide = n;
          SW.curWell = k;
          for (int part = 1; part >= 0; --part) {
            int order = T.terms, ok = 0, i1 = 0, n1 = 0, i2 = 0, n2 = 0, i3 = 0;
            NMCHEBSETUP(work, lw, order, T.fterms, T.overfac, ok, part, i1, n1, i2, n2, i3, WASIDEFUN);
            WACOEFADD(1, s, work + i1 - 1, n1, part, add);
            WACOEFADD(2, s, work + i2 - 1, n2, part, add);
            WACOEFADD(3, s, work + i3 - 1, T.fterms, part, add);
          }
          WACOEFADD(4, s, nullptr, 0, 0, add);
        }
      }
    }
  }
  SVINVALID();
}

}  // namespace nuvek
