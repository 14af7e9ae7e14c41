// PUTA: the resistances at the points of the parameter-estimation polygons,
// as the solution gives them, handed to the aquitard data.
#include <cmath>

#include "engine/aquifer/field.h"
#include "engine/areas/aquitards.h"
#include "engine/command/start.h"
#include "engine/numeric/numeric.h"
#include "engine/varel/va_internal.h"
#include "engine/varel/varel.h"

namespace nuvek {

NV_CONSTINIT VaPutaBatch VAPUTABATCH;

namespace {

using Sent = VaPutaBatch::Sent;

// The batch is still the tail of the aquitard data: nothing was added after
// it, no other batch began, and the aquitard data were not reset since.
bool batchIsLast() {
  const VaPutaBatch& b = VAPUTABATCH;
  return nv::isTrue(VAMODULE.putaRan) && b.count > 0 && nv::isTrue(ATSTATE.PUTHELD) &&
         ATSTATE.PUTSTART == b.start && ATDATA.NATPT == b.end && ATDATA.NATPOLY == b.polygons;
}

// Takes the last batch back in the order it was sent (kinds negated).
void takeBack() {
  int first = LTRUE;
  for (int n = 0; n < VAPUTABATCH.count; ++n) {
    Sent s = VAPUTABATCH.points[n];
    int kind = -s.kind, solve = LFALSE;
    ATPUTPOINT(s.z, s.value, s.layer, s.boundary, s.polygon, kind, first, solve);
    first = LFALSE;
  }
}

// The resistance at point z of polygon c of the kind and boundary: the
// head difference across the boundary over the leakage through it, 1.0E30
// where there is no leakage.
double resistanceAt(int c, const dcomplex& z) {
  const int layer = VAGETCONTLAY(c);
  const int kind = VATABLE.contKind[c - 1];
  const int boundary = VATABLE.contBound[c - 1];
  double h1 = 0.0, h2 = 0.0, q = 0.0;
  if (kind == VAKLEAKY) {
    h1 = FEHEADD(boundary, z);
    h2 = FEHEADD(boundary + 1, z);
    q = FELEAKD(boundary + 1, boundary + 1, z, 0.0);
  } else if (boundary == 1) {
    h1 = FEATGIVHEAD(layer, layer, z, 0.0);
    h2 = FEHEADD(layer, z);
    q = FELEAKD(layer, layer, z, 0.0);
  } else {
    h1 = FEHEADD(layer, z);
    h2 = FEATGIVHEAD(layer, layer + 1, z, 0.0);
    q = FELEAKD(layer, layer + 1, z, 0.0);
  }
  return std::fabs(q) > NMTINYD() ? (h2 - h1) / q : 1.0e30;
}

}  // namespace

void VAPUTAQUITARD() {
  VaTable& T = VATABLE;
  // The batch of the call before is taken back only while it is still the
  // last of the aquitard data: after other aquitard input or a reset its
  // points are no longer the ones a count-down would remove.
  if (batchIsLast()) takeBack();
  VaPutaBatch& b = VAPUTABATCH;
  b.count = 0;
  b.start = ATDATA.NATPT + 1;
  int first = LTRUE;
  for (int c = 1; c <= T.ncont; ++c) {
    if (!nv::isTrue(T.paflag[c - 1])) continue;
    for (int i = 1; i <= VAGETNPTSCONT(c); ++i) {
      Sent s;
      VAGETXY(s.z, VAGETADDELCONT(VAPOINTINDEX(i, c)));
      s.value = resistanceAt(c, s.z);
      s.layer = VAGETCONTLAY(c);
      s.boundary = T.contBound[c - 1];
      s.polygon = VAGETBNPTRCONT(c);
      s.kind = T.contKind[c - 1];
      Sent call = s;
      int solve = LFALSE;
      ATPUTPOINT(call.z, call.value, call.layer, call.boundary, call.polygon, call.kind, first, solve);
      first = LFALSE;
      if (b.count < VAMAXVAREL) b.points[b.count++] = s;
    }
  }
  b.end = ATDATA.NATPT;
  b.polygons = ATDATA.NATPOLY;
  VAMODULE.putaRan = LTRUE;
  // The fits of the aquitard data that the batch changed.
  if (b.count > 0) {
    Sent s = b.points[b.count - 1];
    int solve = LTRUE;
    first = LFALSE;
    ATPUTPOINT(s.z, s.value, s.layer, s.boundary, s.polygon, s.kind, first, solve);
  }
}

}  // namespace nuvek
