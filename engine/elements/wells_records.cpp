// The well table's record of the solution file and the wells' strokes of
// the layout file.
#include <string>

#include "engine/aquifer/aquifer.h"
#include "engine/check/check.h"
#include "engine/command/fmt.h"
#include "engine/elements/superblocks.h"
#include "engine/elements/wells.h"
#include "engine/output/records.h"

namespace nuvek {

namespace {

constexpr const char* kRecord = "WELL";

// The per-layer lists of the five kinds, with their counts.
struct KindList {
  int (*count)[WLMAXLAY];
  int (*list)[WLMAXLAY][WLMAXSLOTS];
};

// Superblock near lists: the running total of every slot, each box's list
// (at most WLBOXNEAR entries), the window slot's list over the whole table,
// and every layer's share of each slot.
bool nearLists(rs::Io& io, int wells, int nlayers) {
  WlTable& T = WLTABLE;
  const int slots = SBWINSLOT();
  if (slots < 1 || slots > WLNEARSLOTS) {
    io.invalid(kRecord);
    return false;
  }
  for (int b = 0; b < slots; ++b) {
    // A box whose list overflowed in the last boxing counts the refused
    // well too; only the entries stored are moved.
    int c = T.NEAR[0][b];
    if (!io.reading() && b < slots - 1 && c > WLBOXNEAR) c = WLBOXNEAR;
    const int max = b < slots - 1 ? WLBOXNEAR : wells;
    if (!io.count(c, max, kRecord)) return false;
    if (io.reading()) T.NEAR[0][b] = c;
  }
  for (int b = 0; b < slots - 1 && io.ok(); ++b) io.i4(T.BOXLIST[b], T.NEAR[0][b]);
  io.i4(T.WINLIST, wells);
  for (int l = 1; l <= nlayers; ++l)
    for (int b = 0; b < slots; ++b)
      if (!io.count(T.NEAR[l][b], wells, kRecord)) return false;
  if (!io.ok() || !io.reading()) return io.ok();
  for (int b = 0; b < slots - 1; ++b)
    for (int j = 0; j < T.NEAR[0][b]; ++j)
      if (!io.within(T.BOXLIST[b][j], 1, wells, kRecord)) return false;
  for (int j = 0; j < T.NEAR[0][slots - 1]; ++j)
    if (!io.within(T.WINLIST[j], 1, wells, kRecord)) return false;
  return true;
}

}  // namespace

void RSWELLIO(int& direction, int& unit, int& status) {
  rs::Io io(direction, unit, status);
  WlTable& T = WLTABLE;
  const bool countOk = io.count(T.N, WLMAXSLOTS, kRecord, [](int v) {
    rs::refuse({"+++NUMBER OF WELLS READ FROM RESTART FILE IS " + fmt::iw(v, 5),
                "AND EXCEEDS MAXIMUM ALLOWABLE NUMBER (" + fmt::iw(WLMAXSLOTS, 5) + "); I/O ABORTED+++"});
  });
  if (!countOk) return;
  const int w = T.N;
  io.labels(T.LABEL, w);
  io.i4(&T.NSECTIONS);
  io.r4(&T.DEFRADIUS);
  // The range of the well check.
  io.i4(&CKSTATE.WLSTART);
  io.l4(&CKSTATE.WLRANGESET);
  io.i4(&CKSTATE.WLEND);
  const KindList kinds[5] = {{&T.NGIVEN, &T.GIVEN}, {&T.NHEADW, &T.HEADW}, {&T.NTRANS, &T.TRANSW},
                             {&T.NMULTI, &T.MULTI}, {&T.NSECT, &T.SECT}};
  for (const KindList& k : kinds)
    for (int l = 0; l < WLMAXLAY; ++l)
      if (!io.count((*k.count)[l], w, kRecord)) return;
  if (io.reading() && !io.within(T.NSECTIONS, 0, w, kRecord)) return;
  io.c8(T.Z, w);
  io.r4(T.Q, w);
  io.r4(T.QTOT, w);
  io.i4(T.TOP, w);
  io.r4(T.HAVG, w);
  io.r4(T.TRANS, w);
  io.i4(T.NLAY, w);
  io.r4(T.RADIUS, w);
  io.r4(T.HEAD, w);
  io.r4(&T.SBFAREAD);
  io.r4(&T.SBFAR);
  io.r4(&T.SBBASE);
  io.i4(T.LAYER, w);
  io.r8(T.STORCOEF, w);
  io.r8(T.SYIELD, w);
  if (!io.ok()) return;
  if (io.reading()) {
    for (int i = 0; i < w; ++i) {
      if (!io.within(T.LAYER[i], 1, WLMAXLAY, kRecord) || !io.within(T.TOP[i], 0, w, kRecord) ||
          !io.within(T.NLAY[i], 0, WLMAXLAY, kRecord))
        return;
    }
  }
  if (!nearLists(io, w, AQNLAYERS())) return;
  for (const KindList& k : kinds) {
    for (int l = 0; l < WLMAXLAY && io.ok(); ++l) {
      io.i4((*k.list)[l], (*k.count)[l]);
      if (!io.reading() || !io.ok()) continue;
      for (int j = 0; j < (*k.count)[l]; ++j)
        if (!io.within((*k.list)[l][j], 1, w, kRecord)) return;
    }
  }
  io.r4(&T.FACTOR);
  io.r8(&T.DEFSYIELD);
}

void WLLAYOUTIO(int& direction, int& unit, int& status) {
  rs::Io io(direction, unit, status);
  WlTable& T = WLTABLE;
  for (int i = 0; i < T.N && io.ok(); ++i) io.stroke(RSWELL, T.Z[i]);
}

}  // namespace nuvek
