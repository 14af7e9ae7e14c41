// The superblock table's record of the solution file: the box layout and
// every layer's series of every slot.
#include <string>

#include "engine/aquifer/aquifer.h"
#include "engine/command/fmt.h"
#include "engine/elements/superblocks.h"
#include "engine/output/records.h"

namespace nuvek {

namespace {

constexpr const char* kRecord = "SUPERBLOCK";

auto oneLine(const char* what, int max) {
  return [what, max](int v) {
    rs::refuse({std::string("+++NUMBER OF ") + what + ", " + fmt::iw(v, 6) + " ON FILE IS GREATER THAN MAX OF " +
                fmt::iw(max, 6) + " +++"});
  };
}

}  // namespace

void RSSUPERBLOCKIO(int& direction, int& unit, int& status) {
  rs::Io io(direction, unit, status);
  SbTable& S = SBTABLE;
  // The slots of the boxes and the window slot after them.
  if (!io.count(S.NBOXES, SBMAXBOX, kRecord, oneLine("BOXES", SBMAXBOX))) return;
  if (!io.count(S.LAYNX, SBMAXSIDE, kRecord, oneLine("X-BOXES", SBMAXSIDE))) return;
  if (!io.count(S.NY, SBMAXSIDE, kRecord, oneLine("Y-BOXES", SBMAXSIDE))) return;
  const bool termsOk = io.count(S.NTERMS, SBMAXTERMS, kRecord, [](int v) {
    rs::refuse({"+++MAX NUMBER OF TERMS IN TAYLOR SERIES FOR EACH BOX, " + fmt::iw(v, 6),
                "IS LARGER THAN THE MAXIMUM OF " + fmt::iw(SBMAXTERMS, 6)});
  });
  if (!termsOk) return;
  // The window slot follows the boxes in the tables.
  if (S.NBOXES != S.LAYNX * S.NY || S.NBOXES + 1 > SBMAXBOX) {
    io.invalid(kRecord);
    return;
  }
  const int slots = S.NBOXES + 1;
  io.l4(&S.ON);
  io.r4(&S.X1);
  io.r4(&S.Y1);
  io.r4(&S.X2);
  io.r4(&S.Y2);
  io.r4(&S.TOL);
  io.r4(&S.WIDTH);
  io.r4(&S.HALF);
  io.c8(S.CENTRE, slots);
  io.r4(&S.R);
  io.r4(&S.RW);
  // The centres of the columns and of the rows.
  io.r4(S.XC, S.LAYNX);
  io.r4(S.YC, S.NY);
  io.l4(&S.DRAW);
  const int nlayers = AQNLAYERS();
  for (int l = 0; l < nlayers && io.ok(); ++l)
    for (int b = 0; b < slots; ++b) io.c16(S.COEF[l][b], S.NTERMS);
  if (!io.ok() || !io.reading()) return;
  // The series read belong to the layout read; with the boxes on they serve
  // at once, off they are built again when the boxes are switched on.
  S.NX = S.LAYNX;
  S.BUILT = S.ON;
  aq::resetCaches();
}

}  // namespace nuvek
