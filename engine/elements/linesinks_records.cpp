// The line-sink table's record of the solution file and the line-sinks'
// strokes of the layout file.
#include <string>

#include "engine/aquifer/aquifer.h"
#include "engine/command/fmt.h"
#include "engine/elements/linesinks.h"
#include "engine/elements/superblocks.h"
#include "engine/output/records.h"

namespace nuvek {

namespace {

// Writes or reads the line-sink table through one sequence of transfers, so the order of the calls
// is the file format. The line-sink count goes first because it sizes the arrays and bounds the
// numbers in the lists by kind and layer. The superblock near lists go last and take their slot
// count from the superblock module. The layout routine walks the same lists to give each line-sink
// of one layer as a stroke.
constexpr const char* kRecord = "LINE-SINK";

// Superblock near lists: the running total of every slot, each box's list,
// the window slot's list over the whole table and every layer's share.
bool nearLists(rs::Io& io, int count, int nlayers) {
  LsTable& T = LSTABLE;
  const int slots = SBWINSLOT();
  if (slots < 1 || slots > LSMAXBOX) {
    io.invalid(kRecord);
    return false;
  }
  // The window slot comes last and is bounded by the whole table: with 4 boxes, slots is 5, b = 0
  // to 3 may hold LSBOXNEAR and b = 4 up to count.
  for (int b = 0; b < slots; ++b)
    if (!io.count(T.NEARCOUNT[b][0], b < slots - 1 ? LSBOXNEAR : count, kRecord)) return false;
  for (int b = 0; b < slots - 1 && io.ok(); ++b) io.i4(T.NEARLIST[b], T.NEARCOUNT[b][0]);
  io.i4(T.WINLIST, count);
  for (int l = 1; l <= nlayers; ++l)
    for (int b = 0; b < slots; ++b)
      if (!io.count(T.NEARCOUNT[b][l], count, kRecord)) return false;
  // The lists hold numbers from 1 that later serve as indices, so a reading run checks them; a
  // writing run ends here.
  if (!io.ok() || !io.reading()) return io.ok();
  for (int b = 0; b < slots - 1; ++b)
    for (int j = 0; j < T.NEARCOUNT[b][0]; ++j)
      if (!io.within(T.NEARLIST[b][j], 1, count, kRecord)) return false;
  for (int j = 0; j < T.NEARCOUNT[slots - 1][0]; ++j)
    if (!io.within(T.WINLIST[j], 1, count, kRecord)) return false;
  return true;
}

}  // namespace

void RSLINESINKIO(int& direction, int& unit, int& status) {
  rs::Io io(direction, unit, status);
  LsTable& T = LSTABLE;
  const bool countOk = io.count(T.COUNT, LSMAX, kRecord, [](int v) {
    rs::refuse({"+++NUMBER OF LINE-SINKS READ FROM RESTART FILE IS " + fmt::iw(v, 5),
                "AND EXCEEDS MAXIMUM ALLOWABLE NUMBER (" + fmt::iw(LSMAX, 5) + "); I/O ABORTED+++"});
  });
  if (!countOk) return;
  const int n = T.COUNT;
  const int nlayers = AQNLAYERS();
  for (int k = 0; k < LSNKIND; ++k)
    for (int l = 0; l < nlayers; ++l)
      if (!io.count(T.NLIST[k][l], n, kRecord)) return;
  for (int k = 0; k < LSNKIND && io.ok(); ++k) {
    for (int l = 0; l < nlayers && io.ok(); ++l) {
      io.i4(T.LIST[k][l], T.NLIST[k][l]);
      // A failed transfer also skips the check, since the entries may not have been filled.
      if (!io.reading() || !io.ok()) continue;
      for (int j = 0; j < T.NLIST[k][l]; ++j)
        if (!io.within(T.LIST[k][l][j], 1, n, kRecord)) return;
    }
  }
  io.c8(T.Z1, n);
  io.c8(T.Z2, n);
  io.c8(T.ZC, n);
  io.r4(T.SIGMA, n);
  io.r4(T.LENGTH, n);
  io.r4(T.C1, n);
  io.r4(T.C2, n);
  io.r4(T.HSEP, n);
  io.r4(T.HSTAR, n);
  io.r4(T.HS, n);
  io.r4(T.WIDTH, n);
  io.labels(T.LABEL, n);
  io.r4(&T.SBHALF);
  io.i4(T.LAYER, n);
  if (!io.ok()) return;
  if (io.reading())
    for (int i = 0; i < n; ++i)
      if (!io.within(T.LAYER[i], 1, LSMAXLAY, kRecord)) return;
  nearLists(io, n, nlayers);
}

void LSLAYOUTIO(int& direction, int& unit, int& status, const int& layer) {
  rs::Io io(direction, unit, status);
  LsTable& T = LSTABLE;
  if (layer < 1 || layer > LSMAXLAY) return;
  for (int k = 0; k < LSNKIND; ++k) {
    for (int j = 0; j < T.NLIST[k][layer - 1] && io.ok(); ++j) {
      // List entries count from 1, the arrays from 0: line-sink 7 is at index 6.
      const int i = T.LIST[k][layer - 1][j] - 1;
      io.stroke(RSMOVE, T.Z1[i]);
      io.stroke(RSDRAW, T.Z2[i]);
    }
  }
}

}  // namespace nuvek
