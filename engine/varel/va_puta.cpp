// PUTA: the resistances at the points of the parameter-estimation polygons,
// as the solution gives them, handed to the aquitard data.
#include <cmath>

#include "engine/aquifer/field.h"
#include "engine/areas/aquitards.h"
#include "engine/numeric/numeric.h"
#include "engine/varel/va_internal.h"
#include "engine/varel/varel.h"

void VAPUTAQUITARD() {
  VaTable& T = VATABLE;
  // A later call first takes back the points the call before sent (kinds
  // negated), then sends them anew.
  const int passes = nv::isTrue(VAMODULE.putaRan) ? 2 : 1;
  VAMODULE.putaRan = LTRUE;
  bool sent = false;
  dcomplex lastZ;
  double lastValue = 0.0;
  int lastLayer = 0, lastBoundary = 0, lastPolygon = 0, lastKind = 0;
  for (int pass = 1; pass <= passes; ++pass) {
    int first = 1;
    for (int c = 1; c <= T.ncont; ++c) {
      if (!nv::isTrue(T.paflag[c - 1])) continue;
      const int layer = VAGETCONTLAY(c);
      const int kind = T.contKind[c - 1];
      const int boundary = T.contBound[c - 1];
      for (int i = 1; i <= VAGETNPTSCONT(c); ++i) {
        dcomplex z;
        VAGETXY(z, VAGETADDELCONT(VAPOINTINDEX(i, c)));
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
        double value = std::fabs(q) > NMTINYD() ? (h2 - h1) / q : 1.0e30;
        int L = layer, b = boundary, p = VAGETBNPTRCONT(c);
        int k = passes == 2 && pass == 1 ? -kind : kind;
        int solve = 0;
        ATPUTPOINT(z, value, L, b, p, k, first, solve);
        first = 0;
        sent = true;
        lastZ = z;
        lastValue = value;
        lastLayer = layer;
        lastBoundary = boundary;
        lastPolygon = VAGETBNPTRCONT(c);
        lastKind = k;
      }
    }
  }
  if (sent && lastKind > 0) {
    int first = 0, solve = 1;
    ATPUTPOINT(lastZ, lastValue, lastLayer, lastBoundary, lastPolygon, lastKind, first, solve);
  }
}
