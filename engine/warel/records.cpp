// The well-area elements' record of the solution file: the settings, the
// Bessel wells, the build's side lists, the current system and the series
// tables, then the coefficient store. Counts and indices are checked before
// they enter a table, so that a damaged file never indexes past one.
#include <algorithm>
#include <string>

#include "engine/aquifer/polygon.h"
#include "engine/command/fmt.h"
#include "engine/output/records.h"
#include "engine/warel/warel.h"

namespace nuvek {

namespace {

WaTable& T = WARELTAB;
WaModule& MD = WAMODULE;

int moveInt(rs::Io& io, int value) {
  io.i4(&value);
  return value;
}

void tooHighOrder(int order) {
  rs::refuse({"+++The order of the warel elements read in from file is " + fmt::iw(order, 4),
              "   This is higher than the maximum of " + fmt::iw(WAMAXTERMS, 4),
              "   allowed by this version of the program+++"});
}

void tooManyTerms(int terms) {
  rs::refuse({"+++The number of terms in the far-field, " + fmt::iw(terms, 4),
              "   exceeds the maximum of " + fmt::iw(WAMAXFTERMS, 4), "   allowed byt this version of the program+++"});
}

void tooManyWells(int w) {
  rs::refuse({"+++The number of WARELS read from the file, " + fmt::iw(w, 4),
              "   is larger than the maximum of " + fmt::iw(WAMAXBW, 4),
              "   allowed by this version of the program+++"});
}

bool refused(rs::Io& io) {
  io.invalid("WAREL");
  return false;
}

// A count moved through a local; a read above max is refused with its own
// lines, one below min as an invalid record. What the engine writes is in
// range, so only a read is checked against max.
bool checkedCount(rs::Io& io, int& value, int min, int max, void (*tooMany)(int)) {
  value = moveInt(io, value);
  if (!io.ok()) return false;
  if (io.reading() && value > max) {
    tooMany(value);
    io.status() = -2;
    return false;
  }
  return value >= min || refused(io);
}

// The Bessel wells' fields, W of each.
bool wells(rs::Io& io, int w) {
  io.l4(&T.exact);
  io.l4(T.bwTop, w);
  io.r8(&T.far);
  io.r8(T.bwLamInv, w);
  io.l4(T.bwInside, w);
  io.r8(T.bwStrength, w);
  io.c16(T.bwPos, w);
  io.r8(T.bwQ, w);
  io.r8(T.bwRadius, w);
  io.i4(T.bwLayer, w);
  io.i4(T.bwPoly, w);
  io.i4(T.bwIaq, w);
  io.l4(T.bwNear, w);
  io.r8(T.bwNet, w);
  io.labels(T.bwLabel, w);
  if (!io.ok()) return false;
  const int npoly = BNNPOLY();
  for (int k = 0; k < w; ++k)
    if (T.bwLayer[k] < 1 || T.bwLayer[k] > 6 || T.bwPoly[k] < 1 || T.bwPoly[k] > npoly) return refused(io);
  return true;
}

bool sideLists(rs::Io& io) {
  int counts[6];
  for (int l = 0; l < 6; ++l) counts[l] = moveInt(io, MD.nLaySides[l]);
  if (!io.ok()) return false;
  for (int l = 0; l < 6; ++l)
    if (counts[l] < 0 || counts[l] > WAMAXLAYSIDES) return refused(io);
  std::copy(counts, counts + 6, MD.nLaySides);
  for (int l = 0; l < 6; ++l) {
    io.i4(MD.laySides[l], counts[l]);
    if (!io.ok()) return false;
    for (int i = 0; i < counts[l]; ++i) {
      const int n = MD.laySides[l][i];
      if (n < 1 || n > BNSIDES.COUNT[l + 1]) return refused(io);
    }
  }
  return true;
}

}  // namespace

void RSWARELIO(int& direction, int& unit, int& status) {
  if (status != 0) return;
  rs::Io io(direction, unit, status);
  int terms = T.terms, fterms = T.fterms, w = T.nbw;
  if (!checkedCount(io, terms, 1, WAMAXTERMS, tooHighOrder)) return;
  if (!checkedCount(io, fterms, 1, WAMAXFTERMS, tooManyTerms)) return;
  T.terms = terms;
  T.fterms = fterms;
  io.r8(&T.overfac);
  if (!checkedCount(io, w, 0, WAMAXBW, tooManyWells)) return;
  T.nbw = w;
  if (!wells(io, w) || !sideLists(io)) return;
  // The system of the well entered last.
  io.i4(T.bndPoly, 6);
  io.r8(T.thick, 6);
  io.r8(T.perm, 6);
  io.r8(T.resist, 6);
  io.r8(T.sqlam, 4);
  io.r8(T.qtop, 16);
  io.r8(T.qbot, 16);
  io.l4(T.bndAuto, 7);
  io.r8(T.bndRes, 6);
  // Truncation and series tables.
  io.r8(&T.tol);
  const int m = moveInt(io, T.powerM);
  const int n = moveInt(io, T.powerN);
  if (!io.ok()) return;
  if (m < 1 || m > 6 || n < 1 || n > 6 || m == n) return void(refused(io));
  T.powerM = m;
  T.powerN = n;
  io.r8(&T.r0);
  io.r8(&T.truncD);
  io.r8(&T.truncA);
  io.r8(&T.truncB);
  io.r8(T.k0orig, 7);
  io.r8(T.k1orig, 7);
  io.r8(T.k0tab, 7);
  io.r8(T.k1tab, 7);
  io.r8(T.i0tab, 7);
  io.r8(T.i1tab, 7);
  if (!io.ok()) return;
  if (io.reading()) MD.changed = LTRUE;
  WACOEFIO(unit, direction, status);
}

void WACOEFIO(const int& unit, const int& direction, int& status) {
  WaCoefStore& CS = WACOEFSTORE;
  if (status != 0) return;
  if (direction == RSREAD) {
    int released = 0;
    WACOEFCLEAR(released);
    WACOEFALLOC(status);
    if (status != 0) return;
  } else if (!nv::isTrue(CS.allocated)) {
    return;  // a released store is written as an empty one
  }
  int u = unit, d = direction;
  int n1 = CS.count1, n2 = CS.count2, n3 = CS.count3, ns = CS.nsides;
  RSBUFC16B(CS.near, n1, u, d, status);
  RSBUFC16B(CS.comp, n2, u, d, status);
  RSBUFC16B(CS.farc, n3, u, d, status);
  RSBUFD(CS.startVal, ns, u, d, status);
  RSBUFD(CS.endVal, ns, u, d, status);
  RSBUFR4B(CS.startFlag, ns, u, d, status);
  RSBUFR4B(CS.endFlag, ns, u, d, status);
}

}  // namespace nuvek
