// The double-roots' strokes of the layout file: every element from its
// first point to its second.
#include "engine/elements/droots.h"
#include "engine/output/records.h"

void DRLAYOUTIO(int& direction, int& unit, int& status) {
  rs::Io io(direction, unit, status);
  DrTable& T = DRTABLE;
  for (int e = 0; e < T.COUNT && e < DRMAX && io.ok(); ++e) {
    int code = RSMOVE;
    io.i4(&code);
    io.c8(&T.Z1[e]);
    code = RSDRAW;
    io.i4(&code);
    io.c8(&T.Z2[e]);
  }
}
