// The polygon store's record of the solution file: the polygons with their
// geometry and keys, the side store of the well-area elements, and the
// bounding polygon that the shell keeps.
#include <algorithm>
#include <cstring>
#include <string>

#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/polygon.h"
#include "engine/command/bridge.h"
#include "engine/command/fmt.h"
#include "engine/output/records.h"

namespace nuvek {

namespace {

constexpr const char* kRecord = "POLYGON";

// The key dictionary moves as 4-character items at the positions 1, 5, 9, ...
// that do not exceed its length plus the remainder of that length by 4.
// Characters beyond the dictionary's capacity are blanks on writing and are
// dropped on reading.
void keyDictionary(rs::Io& io, int length) {
  PolygonStore& s = BNSTORE;
  const int reach = length + length % 4;
  const int items = reach >= 1 ? (reach - 1) / 4 + 1 : 0;
  const int chars = 4 * items;
  char buffer[BN_DICTLEN + 16];
  std::memset(buffer, ' ', sizeof buffer);
  const int inside = std::min(chars, BN_DICTLEN);
  if (!io.reading()) std::memcpy(buffer, s.DICT, static_cast<std::size_t>(inside));
  io.chars(buffer, items);
  if (io.reading() && io.ok()) std::memcpy(s.DICT, buffer, static_cast<std::size_t>(inside));
}

void boundingPolygon(rs::Io& io) {
  dcomplex points[GUBOUNDPOINTS];
  EInt codes[GUBOUNDCODES] = {};
  int count = 0, ncodes = 0, value = 0;
  if (!io.reading()) GUGETBOUND(points, count, codes, ncodes, value);
  io.i4(&value);
  if (!io.count(count, GUBOUNDPOINTS, "BOUNDING-POLYGON")) return;
  io.c16(points, count);
  if (!io.count(ncodes, GUBOUNDCODES, "BOUNDING-POLYGON")) return;
  io.i4(codes, ncodes);
  if (io.reading() && io.ok()) GUPUTBOUND(points, count, codes, ncodes, value);
}

void sideStore(rs::Io& io) {
  SideStore& S = BNSIDES;
  if (!io.count(S.NLISTS, BN_SIDELISTS, kRecord)) return;
  if (!io.count(S.TOTAL, BN_STORESIDES, kRecord)) return;
  for (int l = 1; l <= S.NLISTS; ++l)
    if (!io.count(S.COUNT[l], BN_STORESIDES, kRecord)) return;
  io.c16(S.START + 1, S.TOTAL);
  io.c16(S.END + 1, S.TOTAL);
  for (int l = 1; l <= S.NLISTS && io.ok(); ++l) {
    io.i4(S.INDEX[l] + 1, S.COUNT[l]);
    if (!io.reading() || !io.ok()) continue;
    for (int i = 1; i <= S.COUNT[l]; ++i)
      if (!io.within(S.INDEX[l][i], 1, S.TOTAL, kRecord)) return;
  }
}

}  // namespace

void RSPOLYGONIO(int& direction, int& unit, int& status) {
  rs::Io io(direction, unit, status);
  PolygonStore& s = BNSTORE;
  const bool countOk = io.count(s.NPOLY, BN_MAXPOLY, kRecord, [](int v) {
    rs::refuse({"+++NUMBER OF POLYGONS READ FROM RESTART FILE IS " + fmt::iw(v, 5),
                "AND EXCEEDS THE MAXIMUM ALLOWABLE NUMBER (" + fmt::iw(BN_MAXPOLY, 5) + "); I/O ABORTED+++"});
  });
  if (!countOk) return;
  const int np = s.NPOLY;
  io.i4(s.NSIDES + 1, np);
  if (!io.ok()) return;
  for (int p = 1; p <= np; ++p) {
    const int ns = s.NSIDES[p];
    if (ns > BN_MAXSIDES) {
      rs::refuse({"+++NUMBER OF SIDES OF POLYGON NR " + fmt::iw(p, 5) + " READ FROM RESTART FILE IS " + fmt::iw(ns, 5),
                  "AND EXCEEDS THE MAXIMUM ALLOWABLE NUMBER (" + fmt::iw(BN_MAXSIDES, 5) + "); I/O ABORTED+++"});
      status = -2;
      return;
    }
    if (!io.within(ns, 0, BN_MAXSIDES, kRecord)) return;
  }
  const bool nodesOk = io.count(s.NTOTAL, BN_MAXNODES, kRecord, [](int v) {
    rs::refuse({"+++TOTAL NUMBER OF NODES IN MODULE POLYGON READ FROM RESTART FILE IS " + fmt::iw(v, 6),
                "AND EXCEEDS THE MAXIMUM ALLOWABLE NUMBER (" + fmt::iw(BN_MAXNODES, 6) + "); I/O ABORTED+++"});
  });
  if (!nodesOk) return;
  const int nn = s.NTOTAL;
  for (int p = 1; p <= np && io.ok(); ++p) {
    io.i4(s.NODEINDEX[p] + 1, s.NSIDES[p]);
    if (!io.reading() || !io.ok()) continue;
    for (int i = 1; i <= s.NSIDES[p]; ++i)
      if (!io.within(s.NODEINDEX[p][i], 1, nn, kRecord)) return;
  }
  io.r4(&s.LISTTOL);
  io.r8(&s.TOL);
  io.c16(s.NODE + 1, nn);
  io.r8(s.SIDELEN + 1, nn);
  io.r8(s.ANGLE + 1, nn);
  io.r8(s.PERIMETER + 1, np);
  io.r8(s.AREA + 1, np);
  io.labels(s.LABEL + 1, nn);
  io.l4(&s.DRAWON);
  io.i4(&s.LASTKEYPOS);
  if (!io.count(s.DICTUSED, BN_DICTLEN, kRecord)) return;
  if (io.reading() && !io.within(s.LASTKEYPOS, 0, s.DICTUSED, kRecord)) return;
  keyDictionary(io, s.DICTUSED);
  for (int p = 1; p <= np; ++p) io.r8(s.BOX[p], 4);
  if (!io.ok()) return;
  sideStore(io);
  if (!io.ok()) return;
  boundingPolygon(io);
  if (!io.ok() || !io.reading()) return;
  // The tolerances follow from the perimeters as the geometry sets them;
  // the record holds the nodes counter-clockwise, without the order given.
  for (int p = 1; p <= np; ++p) {
    s.GIVENCW[p] = LFALSE;
    const int ns = s.NSIDES[p];
    s.NODETOL[p] = ns < 1 ? 0.0 : s.TNOD * s.PERIMETER[p] / ns;
    s.SIDETOL[p] = ns < 1 ? 0.0 : s.TSID * s.PERIMETER[p] / ns;
  }
  BNINCACHECLR();
  BNINCACHE2CLR();
  aq::resetCaches();
}

}  // namespace nuvek
