// The aquitard table's record of the solution file: counts first, then the
// lists, the aquitard polygons, the point data with the fitted values, the
// row tables and the labels. On reading every count and every number that
// indexes a table is checked before it is used.
#include <cstring>
#include <string>

#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/polygon.h"
#include "engine/areas/aquitard_internal.h"
#include "engine/areas/aquitards.h"
#include "engine/command/fmt.h"
#include "engine/output/records.h"

namespace nuvek {

namespace {

constexpr const char* kRecord = "AQUITARD";

void tooMany(const char* what, int value, int max) {
  rs::refuse({std::string("+++NUMBER OF ") + what + " READ FROM RESTART FILE IS " + fmt::iw(value, 5),
              "AND EXCEEDS MAXIMUM ALLOWABLE NUMBER (" + fmt::iw(max, 5) + "); I/O ABORTED+++"});
}

// The lists of a kind bound to a layer and side, in the record's order.
const int kSideKinds[4] = {ATKRRES, ATKMRES, ATKMFHE, ATKFHEA};

// Point numbers of a list read back: each names a point of the table.
bool pointsOk(rs::Io& io, const at::List& l, int points) {
  if (!io.reading() || !io.ok()) return io.ok();
  for (int i = 1; i <= l.size(); ++i)
    if (!io.within(l[i], 1, points, kRecord)) return false;
  return true;
}

}  // namespace

void RSAQUITARDIO(int& direction, int& unit, int& status) {
  rs::Io io(direction, unit, status);
  AtData& T = ATDATA;
  if (!io.count(T.NATPT, ATMAXPT, kRecord, [](int v) { tooMany("AQUITARD DATA POINTS", v, ATMAXPT); })) return;
  if (!io.count(T.NATPOLY, ATMAXPOLYS, kRecord, [](int v) { tooMany("AQUITARD-POLYGONS", v, ATMAXPOLYS); }))
    return;
  const int D = T.NATPT, Q = T.NATPOLY;
  const int n = AQNLAYERS();
  for (int* c : {&T.NATRR, &T.NATLR, &T.NATMR, &T.NATMH, &T.NATFH})
    if (!io.count(*c, D, kRecord)) return;
  io.r8(&T.ATTOL);

  // The per-side counts of each layer-bound kind, the pair twice.
  for (int kind : kSideKinds) {
    for (int copy = 0; copy < 2; ++copy) {
      for (int b = 1; b <= 2; ++b) {
        for (int l = 1; l <= n; ++l) {
          const at::List list = at::list(kind, l, b);
          if (!io.count(*list.length, D, kRecord)) return;
        }
      }
    }
  }
  for (int j = 1; j <= n - 1; ++j)
    if (!io.count(*at::list(ATKLRES, 0, j).length, D, kRecord)) return;
  for (int kind : kSideKinds) {
    for (int b = 1; b <= 2; ++b) {
      for (int l = 1; l <= n; ++l) {
        const at::List list = at::list(kind, l, b);
        io.i4(list.points, list.size());
        if (!pointsOk(io, list, D)) return;
      }
    }
  }
  for (int j = 1; j <= n - 1; ++j) {
    const at::List list = at::list(ATKLRES, 0, j);
    io.i4(list.points, list.size());
    if (!pointsOk(io, list, D)) return;
  }

  io.i4(T.ATPOLYNR, Q);
  io.i4(T.ATPOLY, D);
  io.i4(T.ATLAYER, D);
  io.i4(T.ATKIND, D);
  io.i4(T.ATBOUND, D);
  // A per-point integer the table keeps no more: zeros.
  int reserved[ATMAXPT] = {};
  io.i4(reserved, D);
  for (int q = 0; q < Q && io.ok(); ++q) io.i4(T.ATMEMB[q], D);
  io.i4(T.ATPOLYLAY, Q);
  io.c8(T.ATZS, D);
  io.c16(T.ATZD, D);
  io.r8(T.ATRES, D);
  io.r8(T.ATSPARE, D);
  io.r8(T.ATFHEAD, D);
  io.r8(T.ATCOEF, D);
  io.r8(T.ATCONST, Q);
  io.r8(T.ATDELTA, D);
  if (!io.ok()) return;
  if (io.reading()) {
    // The polygon store's record follows this one: a polygon number is
    // checked against the store's size.
    for (int q = 0; q < Q; ++q)
      if (!io.within(T.ATPOLYNR[q], 1, BN_MAXPOLY, kRecord)) return;
    for (int i = 0; i < D; ++i) {
      if (!io.within(T.ATPOLY[i], 1, Q, kRecord) || !io.within(T.ATKIND[i], ATKRRES, ATKMFHE, kRecord) ||
          !io.within(T.ATLAYER[i], 1, ATMAXLAY, kRecord))
        return;
    }
  }

  if (!io.count(T.NATMRROW, ATMAXROWS, kRecord) || !io.count(T.NATMHROW, ATMAXROWS, kRecord)) return;
  io.r8(T.ATMRSEP, T.NATMRROW);
  io.r8(T.ATMRVAL, T.NATMRROW);
  io.r8(T.ATMHSEP, T.NATMHROW);
  io.r8(T.ATMHVAL, T.NATMHROW);
  io.i4(T.ATMRNROW, D);
  io.i4(T.ATMHNROW, D);
  io.i4(T.ATMRSTART, D);
  io.i4(T.ATMHSTART, D);
  io.labels(T.ATLABEL, D);
  if (!io.ok() || !io.reading()) return;
  // The rows of every table point lie in its table.
  for (int i = 0; i < D; ++i) {
    if (!io.within(T.ATMRSTART[i], 0, T.NATMRROW, kRecord) ||
        !io.within(T.ATMRNROW[i], 0, T.NATMRROW - T.ATMRSTART[i], kRecord) ||
        !io.within(T.ATMHSTART[i], 0, T.NATMHROW, kRecord) ||
        !io.within(T.ATMHNROW[i], 0, T.NATMHROW - T.ATMHSTART[i], kRecord))
      return;
  }
  // The grouping of the fits follows the points read.
  for (int q = 0; q < ATMAXPOLYS; ++q) T.NATMEMB[q] = 0;
  for (int p = 1; p <= D; ++p) {
    const int a = T.ATPOLY[p - 1] - 1;
    T.ATMEMB[a][T.NATMEMB[a]++] = p;
  }
  aq::resetCaches();
}

}  // namespace nuvek
