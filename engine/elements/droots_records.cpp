// The double-root table's record of the solution file and the elements'
// strokes of the layout file.
#include <string>

#include "engine/aquifer/aquifer.h"
#include "engine/command/fmt.h"
#include "engine/elements/droots.h"
#include "engine/output/records.h"

namespace nuvek {

namespace {

// Moves the double-root table to or from the solution file with one sequence of calls for both
// directions, so the order of the calls is the layout of the record. The counts come first because
// they set the lengths of the arrays that follow. After a read the indices are checked before
// kindValues uses them to place each kind's values, and only then are the next free slots set.
// Writing relies on DRSORT having set FIRST and the totals.
constexpr const char* kRecord = "DOUBLE-ROOT";

// The values of the elements of a kind in the layers, gathered in layer
// order from the sorted table (written) or scattered back (read).
void kindValues(rs::Io& io, int kind, int nlayers, float (&array)[DRMAX]) {
  DrTable& T = DRTABLE;
  for (int l = 0; l < nlayers && io.ok(); ++l) {
    const int start = T.FIRST[l][kind - 1], n = T.KINDCOUNT[l][kind - 1];
    // An empty or out of range group moves nothing, and since the counts travel in the record both
    // directions skip the same groups. FIRST counts from 1: a start of 4 with n = 3 moves array[3]
    // to array[5].
    if (start < 1 || n < 1 || start + n - 1 > T.COUNT) continue;
    io.r4(&array[start - 1], n);
  }
}

}  // namespace

void RSDROOTIO(int& direction, int& unit, int& status) {
  rs::Io io(direction, unit, status);
  DrTable& T = DRTABLE;
  const int nlayers = AQNLAYERS();
  // These two tables are read before the number of elements is known, so their values can be
  // checked only further down.
  for (int l = 0; l < nlayers; ++l) io.i4(T.KINDCOUNT[l], DRNKIND);
  for (int l = 0; l < nlayers; ++l) io.i4(T.FIRST[l], DRNKIND);
  if (!io.ok()) return;
  if (!io.count(T.COUNT, DRMAX, kRecord, [](int v) {
        rs::refuse({"+++NUMBER OF DOUBLE-ROOT ELEMENTS READ FROM RESTART FILE IS " + fmt::iw(v, 4),
                    "AND EXCEEDS MAXIMUM ALLOWABLE NUMBER (" + fmt::iw(DRMAX, 4) + "); I/O ABORTED+++"});
      }))
    return;
  if (!io.count(T.POLYTOTAL, DRMAXSLOT, kRecord, [](int v) {
        rs::refuse({"+++NUMBER OF VARIABLES IN CENTRAL POLYNOMIALS READ FROM FILE IS " + fmt::iw(v, 5),
                    "AND EXCEEDS MAXIMUM ALLOWABLE NUMBER (" + fmt::iw(DRMAXSLOT, 5) + "); I/O ABORTED+++"});
      }))
    return;
  if (!io.count(T.POLETOTAL, DRMAXSLOT, kRecord, [](int v) {
        rs::refuse({"+++NUMBER OF VARIABLES IN EXPANSIONS ABOUT POLES READ FROM FILE IS " + fmt::iw(v, 5),
                    "AND EXCEEDS MAXIMUM ALLOWABLE NUMBER (" + fmt::iw(DRMAXSLOT, 5) + "); I/O ABORTED+++"});
      }))
    return;
  // The io.count calls above have held the three totals to their table sizes, so the lengths used
  // from here on fit the arrays.
  const int n = T.COUNT;
  io.labels(T.LABEL, n);
  io.c8(T.Z1, n);
  io.c8(T.Z2, n);
  io.i4(T.NCTRL, n);
  io.i4(T.NPOLY, n);
  io.i4(T.NPOLES, n);
  io.i4(T.ORDER, n);
  io.r4(T.RHO, n);
  io.i4(T.KIND, n);
  io.i4(T.LAYER, n);
  io.i4(T.POLYSTART, n);
  io.i4(T.POLESTART, n);
  io.r4(T.POLY, T.POLYTOTAL);
  io.c8(T.POLE, T.POLETOTAL);
  if (!io.ok()) return;
  if (io.reading()) {
    // Every index the functions follow must name an entry of its table.
    int counted = 0;
    for (int l = 0; l < nlayers; ++l) {
      for (int k = 0; k < DRNKIND; ++k) {
        if (!io.within(T.KINDCOUNT[l][k], 0, n, kRecord)) return;
        counted += T.KINDCOUNT[l][k];
        if (T.KINDCOUNT[l][k] > 0 && !io.within(T.FIRST[l][k] + T.KINDCOUNT[l][k] - 1, 1, n, kRecord)) return;
      }
    }
    // The groups together must account for all n elements; otherwise the sums over layers and
    // kinds would miss some or take some twice.
    if (counted != n) {
      io.invalid(kRecord);
      return;
    }
    for (int i = 0; i < n; ++i) {
      if (!io.within(T.KIND[i], 1, DRNKIND, kRecord) || !io.within(T.LAYER[i], 1, nlayers, kRecord)) return;
      const int np = T.NPOLY[i], poles = T.NPOLES[i] * T.ORDER[i];
      // The control points must equal the unknowns, as DRSTORE arranges: np = 2, order 2 and 3
      // poles need 2 + 2 * 2 * 2 = 10. One pole is refused because CFDRDL stops on it. Without
      // poles POLESTART may be one past POLETOTAL.
      const bool valid = np >= 1 && T.NPOLES[i] != 1 && T.NPOLES[i] >= 0 && T.ORDER[i] >= 1 &&
                         T.NCTRL[i] == np + 2 * T.ORDER[i] * (T.NPOLES[i] > 0 ? T.NPOLES[i] - 1 : 0) &&
                         T.POLYSTART[i] >= 1 && T.POLYSTART[i] + np - 1 <= T.POLYTOTAL && T.POLESTART[i] >= 1 &&
                         T.POLESTART[i] + poles - 1 <= T.POLETOTAL;
      if (!valid) {
        io.invalid(kRecord);
        return;
      }
    }
  }
  // The kinds' own values: cracks T, width, porosity; canals their head and
  // width; leaky walls c, width, porosity.
  kindValues(io, DRKCRACK, nlayers, T.TRANSM);
  kindValues(io, DRKCRACK, nlayers, T.WIDTH);
  kindValues(io, DRKCRACK, nlayers, T.POROSITY);
  kindValues(io, DRKCANAL, nlayers, T.HEAD);
  kindValues(io, DRKCANAL, nlayers, T.WIDTH);
  kindValues(io, DRKLEAKY, nlayers, T.RESIST);
  kindValues(io, DRKLEAKY, nlayers, T.WIDTH);
  kindValues(io, DRKLEAKY, nlayers, T.POROSITY);
  // New elements are to be stored after the ones just read, and results cached for the former
  // table no longer apply.
  if (io.ok() && io.reading()) {
    T.NEXTPOLY = T.POLYTOTAL + 1;
    T.NEXTPOLE = T.POLETOTAL + 1;
    aq::resetCaches();
  }
}

}  // namespace nuvek
