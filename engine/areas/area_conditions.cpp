// The conditions of the area elements of solved strength: the head estimate
// and transmissivity at a control point, and the number of unknowns.
//
// Each resistance, multi-resistance or leaky element has one unknown, its
// strength, and one condition at its control point: the resistance times the
// upward leakage equals the head difference across the resistance. Heads
// are linearised about an estimate h0, h = h0 + (Phi - Phi(h0))/T, with T
// the transmissivity that ARCTRLVAL returns for that estimate.
#include <algorithm>

#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/field.h"
#include "engine/areas/area_internal.h"
#include "engine/areas/areas.h"
#include "engine/command/common.h"
#include "engine/density/density.h"
#include "engine/solver/state.h"

namespace nuvek {

float ARCTRLVAL(const int& layer, const int& n, const int& kind, const int& side) {
  ArTable& T = ARTABLE;
  const int i = n - 1;
  if (SVITERNR() > 0) T.ARITERFLAG = LTRUE;
  scomplex zc = T.ARZCTRL[i];
  const dcomplex zd = nv::widen(zc);
  float h1;
  if (kind == ar::KLEAKY) {
    int l = layer;
    h1 = AQBASE(l, zc) + AQTHICK(layer, zc);
  } else {
    h1 = T.ARHEAD[i][0];
  }
  const double phi = FEOMEGAD(layer, zd).real();
  float h;
  if (nv::isTrue(VDLAYERON(layer))) {
    double k, H, b, porosity;
    AQPROPS(layer, zd, k, H, b, porosity);
    // The elevation of the boundary the element lies on.
    const bool upper = kind == ar::KLEAKY ? side == 2 : side == 1;
    const double e = upper ? b + H : b;
    h = static_cast<float>(VDPOTTOHEAD(layer, zd.real(), zd.imag(), e, phi, k, H, b));
  } else if (nv::isTrue(T.ARITERFLAG) && phi > 0.0) {
    h = AQHEADFROMPOT(layer, static_cast<float>(phi), zc);
  } else {
    h = h1;
  }
  if (kind == ar::KLEAKY && side == 2) T.ARHEAD[i][3] = h;
  else T.ARHEAD[i][2] = h;
  return AQTRANSMIS(layer, h, zc);
}

int ARNEQN() {
  const int nlayers = std::min(AQNLAYERS(), nv::MAXLAYERS);
  int n = 0;
  for (int layer = 1; layer <= nlayers; ++layer)
    for (int side = 1; side <= 2; ++side)
      n += ar::count(ar::KRESIST, layer, side) + ar::count(ar::KMULTI, layer, side);
  for (int j = 1; j <= std::min(nlayers - 1, ar::MAXBOUNDS); ++j) n += ar::leakyCount(j);
  return n;
}

}  // namespace nuvek
