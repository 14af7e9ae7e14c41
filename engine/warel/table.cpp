// The well-area element table: adding a well as Bessel wells (or as
// Bessel-well elements in exact mode), the module's reset and clear, and the
// changed flag the shell reads.
#include <algorithm>
#include <cmath>

#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/polygon.h"
#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/solver/state.h"
#include "engine/command/start.h"
#include "engine/warel/besselwells.h"
#include "engine/warel/warel.h"

namespace nuvek {

NV_CONSTINIT WaTable WARELTAB;
NV_CONSTINIT WaModule WAMODULE;

namespace {

WaTable& T = WARELTAB;

void tooMany(int capacity) {
  nv::errorLine("+++MAXIMUM NUMBER OF BESSEL WELLS, " + fmt::iw(capacity, 4) + " EXCEEDED+++");
}

// Empties the side lists of the build: the per-layer lists, the side store's
// lists and the build's counters.
void emptySideLists() {
  const int nl = std::min(AQNLAYERS(), 6);
  for (int l = 0; l < nl; ++l) WAMODULE.nLaySides[l] = 0;
  BNSIDERESET(0);
  WAMODULE.buildSides = 0;
  WAMODULE.buildLast = 0;
}

}  // namespace

void WAADDWELLS(const int& confined, const int& layer, const dcomplex& position, const int& b1, const int& nb,
                const double& q, const double& radius, const char* label, const int& haslabel, int& status) {
  constexpr double kTwoPi = 6.283185307179586;
  status = 0;
  WATRUNCSET();
  if (T.nbw + nb * nb > WAMAXBW) {
    tooMany(WAMAXBW);
    status = 1;
    return;
  }
  const bool isConfined = nv::isTrue(confined);
  const int first = isConfined ? b1 - 1 : b1;
  for (int b = b1; b <= b1 + nb - 1; ++b) {
    for (int k = 1; k <= nb; ++k) {
      const int n = ++T.nbw;
      const int i = n - 1;
      T.bwQ[i] = q;
      T.bwIaq[i] = layer;
      T.bwLayer[i] = b;
      T.bwTop[i] = LOGICAL(b == b1 && !isConfined);
      T.bwPoly[i] = T.bndPoly[b - 1];
      T.bwPos[i] = position;
      T.bwLamInv[i] = T.sqlam[k - 1];
      T.bwRadius[i] = radius;
      const double x = radius * T.sqlam[k - 1];
      const int aq = b - first + 1;
      T.bwStrength[i] = -T.qtop[(k - 1) * 4 + aq - 1] / (kTwoPi * x * BWK1W(x));
      T.bwNet[i] = kTwoPi * T.bwStrength[i];
      T.bwNear[i] = LFALSE;
      T.bwInside[i] = LFBNPTINPOLY(position, T.bwPoly[i], T.tol);
      if (nv::isTrue(haslabel)) std::copy(label, label + 16, T.bwLabel[i]);
    }
  }
  // The build stores every near portion of the wells' polygon sides in the
  // side store and its layer's list; an entry whose portions would not fit
  // is taken back.
  if (const wa::SideExcess excess = wa::sideExcess()) {
    for (int i = T.nbw - nb * nb; i < T.nbw; ++i) std::fill(T.bwLabel[i], T.bwLabel[i] + 16, '\0');
    T.nbw -= nb * nb;
    wa::refuseSides(excess);
    status = 1;
    return;
  }
  SVINVALID();
}

void WAADDEXACT(const int& confined, const dcomplex& position, const int& b1, const int& nb, const double* sqlam,
                const double* qtop, const double* qbot, const int& ld, const int* bndpoly, const double& radius) {
  const bool isConfined = nv::isTrue(confined);
  const int first = isConfined ? b1 - 1 : b1;
  const int last = b1 + nb - 1;
  for (int L = first; L <= last; ++L) {
    for (int j = 1; j <= 2; ++j) {
      if (L == last && j == 2) continue;
      if (L == first && j == 1 && isConfined) continue;
      if (BWTAB.n + nb > BWNMAX) {
        tooMany(BWNMAX);
        return;
      }
      const int p = j == 1 ? bndpoly[L - 1] : bndpoly[L];
      const int corners = BNNSIDES(p);
      if (corners > BWNCMAX) {
        nv::errorLine("+++MAXIMUM NUMBER OF CORNERS " + fmt::iw(BWNCMAX, 4) + " EXCEEDED+++");
        return;
      }
      for (int k = 1; k <= nb; ++k) {
        const int n = ++BWTAB.n;
        const int e = n - 1;
        BWTAB.nc[e] = corners;
        for (int v = 1; v <= corners; ++v) BNVERTEX(BWTAB.corner[e][v - 1], v, p);
        BWTAB.lcount[L - 1][j - 1] += 1;
        BWTAB.zw[e] = position;
        BWTAB.lpos[e][L - 1] = j;
        BWTAB.lon[e][L - 1] = LTRUE;
        BWTAB.om[e] = sqlam[k - 1];
        const int aq = L - first + 1;
        const double value = j == 1 ? qtop[(k - 1) * ld + aq - 1] : qbot[(k - 1) * ld + aq - 1];
        BWTAB.q[e] = static_cast<float>(value);
        BWTAB.rw[e] = static_cast<float>(radius);
        BWTAB.stale = LTRUE;
      }
    }
  }
  SVINVALID();
}

void WARESET() {
  // The truncation's radius and exponents and the series tables made from
  // them, and the boundaries' polygons, flags and resistances are the
  // user's: a reset leaves them.
  nv::restartKeeping(T, &WaTable::r0, &WaTable::powerM, &WaTable::powerN, &WaTable::k0tab, &WaTable::k1tab,
                     &WaTable::i0tab, &WaTable::i1tab, &WaTable::truncD, &WaTable::truncA, &WaTable::truncB,
                     &WaTable::bndPoly, &WaTable::bndAuto, &WaTable::bndRes);
  T.bndAuto[0] = LTRUE;
  nv::restart(WACOEFSTORE);
  nv::restart(WASIDEWORK);
  nv::restart(WAEIGWK);
  // The side lists go with the store: a restart read sizes the store from
  // them, so they must not outlive the Bessel wells they were built for.
  BNSIDERESET(0);
  // The command's layer, polygon, resistance and drawing switches stay.
  nv::restartKeeping(WAMODULE, &WaModule::layer, &WaModule::poly, &WaModule::polySet, &WaModule::drawTop,
                     &WaModule::drawBot, &WaModule::drawOn, &WaModule::circle, &WaModule::pendingRes);
  // The shell reads the emptied tables back.
  WAMODULE.changed = LTRUE;
  SVINVALID();
}

void WACLEAR() {
  T.nbw = 0;
  int status = 0;
  WACOEFCLEAR(status);
  emptySideLists();
  SVINVALID();
}

int WAGETLAYER() { return WAMODULE.changed; }
void WASETLAYER(int& value) { WAMODULE.changed = value; }

}  // namespace nuvek
