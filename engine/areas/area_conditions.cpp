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
#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/density/density.h"
#include "engine/solver/state.h"

namespace nuvek {

namespace {

// The saturated thickness a dry layer's head estimate starts from, the
// thickness the aquifer gives a dry layer.
constexpr float kDryThickness = 0.01f;

}  // namespace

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
  } else if (nv::isTrue(T.ARITERFLAG) && kind == ar::KLEAKY) {
    // The last solution left the layer dry here. The head of an unconfined
    // layer is concave in the potential, so its tangent lies above it and
    // a solution of the linearised condition drains the layer at least as
    // far as the condition itself would: taken again from the top of the
    // layer, the tangent puts the head half a layer above a dry base and
    // every pass drains the layer dry once more. From just above the base
    // the passes climb to the saturated thickness the condition asks for.
    h = ar::dryEstimate(layer, zc);
  } else {
    h = h1;
  }
  if (kind == ar::KLEAKY && side == 2) T.ARHEAD[i][3] = h;
  else T.ARHEAD[i][2] = h;
  return AQTRANSMIS(layer, h, zc);
}

float ar::dryEstimate(int layer, const scomplex& z) {
  scomplex zc = z;
  return AQBASE(layer, zc) + kDryThickness;
}

bool ar::drainsDryLayer(int b, int n) {
  const ArTable& T = ARTABLE;
  const int i = n - 1;
  if (nv::isTrue(VDLAYERON(b)) || nv::isTrue(VDLAYERON(b + 1))) return false;
  const scomplex zc = T.ARZCTRL[i];
  const dcomplex zd = nv::widen(zc);
  if (T.ARHEAD[i][2] > dryEstimate(b, zc)) return false;
  if (FEOMEGAD(b, zd).real() > 0.0) return false;
  return FEHEADD(b + 1, zd) < AQBASED(b, zd);
}

void ar::reportDrainedDry() {
  constexpr int kListed = 10;
  int found = 0;
  for (int b = 1; b <= boundsOfModel(); ++b)
    for (int p = 1; p <= leakyCount(b); ++p) {
      const int n = leakyNumber(b, p);
      if (!drainsDryLayer(b, n)) continue;
      if (++found == 1) {
        io::messageSet(1, "WARNING:  THESE LEAKY ELEMENTS DRAIN A DRY LAYER (THE HEAD BELOW LIES UNDER");
        io::messageSet(2, "          ITS BASE): THEIR CONDITIONS CANNOT BE MET AND WERE NOT JUDGED");
        IOLINE(STREAM_MESSAGES, 2);
      }
      if (found > kListed) continue;
      const scomplex z = ARTABLE.ARZCTRL[n - 1];
      io::message(STREAM_MESSAGES, "  LEAKY ELEMENT" + fmt::iw(p, 4) + " AT THE BOTTOM OF LAYER" + fmt::iw(b, 2) +
                                       ", X, Y =" + fmt::pew(z.real(), 13, 5) + fmt::pew(z.imag(), 13, 5));
    }
  if (found > kListed) io::message(STREAM_MESSAGES, "  AND" + fmt::iw(found - kListed, 5) + " MORE");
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
