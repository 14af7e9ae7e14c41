// The double-roots' strokes of the layout file: every element from its
// first point to its second.
#include "engine/elements/droots.h"
#include "engine/output/records.h"

namespace nuvek {

void DRLAYOUTIO(int& direction, int& unit, int& status) {
  rs::Io io(direction, unit, status);
  DrTable& T = DRTABLE;
  for (int e = 0; e < T.COUNT && e < DRMAX && io.ok(); ++e) {
    io.stroke(RSMOVE, T.Z1[e]);
    io.stroke(RSDRAW, T.Z2[e]);
  }
}

}  // namespace nuvek
