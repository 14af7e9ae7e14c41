// The area elements' strokes of the layout file: the outline of every
// element of the active layer whose kind and boundary are drawn.
#include "engine/aquifer/aquifer.h"
#include "engine/areas/areas.h"
#include "engine/output/records.h"

namespace nuvek {

namespace {

void outline(rs::Io& io, int element) {
  ArTable& T = ARTABLE;
  for (int k = 0; k <= 4 && io.ok(); ++k) io.stroke(k == 0 ? RSMOVE : RSDRAW, T.ARZCORNER[element - 1][k % 4]);
}

void outlines(rs::Io& io, const int* list, int count) {
  for (int j = 0; j < count && io.ok(); ++j)
    if (list[j] >= 1 && list[j] <= ARMAXEL) outline(io, list[j]);
}

}  // namespace

void ARLAYOUTIO(int& direction, int& unit, int& status, const int& layer) {
  rs::Io io(direction, unit, status);
  ArTable& T = ARTABLE;
  if (layer < 1 || layer > 6) return;
  const int nlayers = AQNLAYERS();
  // Kinds given, resistance, multi-resistance and leaky, each for the upper
  // then the lower boundary of the layer, as far as their drawing is on.
  for (int kind = 1; kind <= 4; ++kind) {
    for (int side = 0; side < 2; ++side) {
      if (!nv::isTrue(T.ARDRAWSW[2 * (kind - 1) + side])) continue;
      if (kind < 4) {
        outlines(io, T.ARPTR[kind - 1][layer - 1][side], T.NAR[kind - 1][layer - 1][side]);
        continue;
      }
      // Leaky elements lie on the separating boundary above or below.
      const int boundary = side == 0 ? layer - 1 : layer;
      if (boundary >= 1 && boundary <= nlayers - 1 && boundary <= 5)
        outlines(io, T.ARPTRL[boundary - 1], T.NARL[boundary - 1]);
    }
  }
}

}  // namespace nuvek
