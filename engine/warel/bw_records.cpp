// The Bessel-well elements' record of the solution file: the elements, their
// side tables and coefficients as the last build left them, the family's
// settings and tables. The counts are checked before they size a transfer,
// so that a damaged file never indexes past a table.
#include <algorithm>
#include <string>

#include "engine/command/fmt.h"
#include "engine/output/records.h"
#include "engine/warel/besselwells.h"

namespace nuvek {

namespace {

BwTable& B = BWTAB;
constexpr const char* kRecord = "BESSEL-WELL";

// Entry k of the eight side logarithms of every side of element e.
void sideLogs(rs::Io& io, int e, int s, int k) {
  dcomplex tmp[BWNCMAX];
  for (int j = 0; j < s; ++j) tmp[j] = B.sipar[e][j][k];
  io.c16(tmp, s);
  for (int j = 0; j < s; ++j) B.sipar[e][j][k] = tmp[j];
}

// One of the per-layer tables of all elements at a layer slot.
template <class T>
void layerSlot(int E, int l, T (*table)[6], void (rs::Io::*move)(int*, int), rs::Io& io) {
  int tmp[BWNMAX];
  for (int e = 0; e < E; ++e) tmp[e] = table[e][l];
  (io.*move)(tmp, E);
  for (int e = 0; e < E; ++e) table[e][l] = tmp[e];
}

bool counts(rs::Io& io, int& E, int* nc) {
  E = B.n;
  const bool ok = io.count(E, BWNMAX, kRecord, [](int n) {
    rs::refuse({"+++NUMBER OF BESSEL-WELL ELEMENTS READ FROM RESTART FILE IS " + fmt::iw(n, 4),
                "AND EXCEEDS MAXIMUM ALLOWABLE NUMBER (" + fmt::iw(BWNMAX, 4) + "); I/O ABORTED+++"});
  });
  if (!ok) return false;
  for (int e = 0; e < E; ++e) nc[e] = B.nc[e];
  io.i4(nc, E);
  if (!io.ok()) return false;
  // The first element of the most sides.
  int worst = 0;
  for (int e = 0; e < E; ++e)
    if (nc[e] > nc[worst]) worst = e;
  if (E > 0 && nc[worst] > BWNCMAX) {
    rs::refuse({"+++ELEMENT " + fmt::iw(worst + 1, 4) + " HAS " + fmt::iw(nc[worst], 4) + " SIDES, WHICH EXCEEDS THE " +
                "MAXIMUM OF " + fmt::iw(BWNCMAX, 4)});
    io.status() = -2;
    return false;
  }
  for (int e = 0; e < E; ++e)
    if (nc[e] < 0) {
      io.invalid(kRecord);
      return false;
    }
  B.n = E;
  for (int e = 0; e < E; ++e) B.nc[e] = nc[e];
  return true;
}

}  // namespace

void RSBESSELIO(int& direction, int& unit, int& status) {
  rs::Io io(direction, unit, status);
  int E = 0;
  int nc[BWNMAX] = {};
  if (!counts(io, E, nc)) return;
  // The end flags of the side evaluations and the manual level's boundary
  // state do not outlive a transfer.
  bwScratch.singA = LFALSE;
  bwScratch.singB = LFALSE;
  B.bndSet = LFALSE;
  B.bndLines = 0;
  dcomplex cfac(0.0, -1.0 / 6.283185307179586);
  io.c16(&cfac);

  io.r8(B.om, E);
  for (int e = 0; e < E; ++e) {
    const int s = nc[e];
    io.chars(B.label[e], 4);
    io.r8(B.xa[e], s);
    io.c16(B.za[e], s);
    io.r8(B.xb[e], s);
    io.c16(B.corner[e], s + 1);
    io.c16(B.zb[e], s);
    io.c16(B.szw[e], s);
    io.r8(B.slen[e], s);
    io.r8(B.sdist[e], s);
    io.r8(B.sq[e], s);
    io.l4(B.sideOn[e], s);
  }

  io.r8(B.s, E);
  io.r8(&B.r0);
  for (double* t : {B.coefI0, B.coefI1, B.coefK0, B.coefK1, B.coefK0W, B.coefK1W}) io.r8(t, BWNCOEF);
  io.i4(&B.powM);
  io.i4(&B.powN);
  io.i4(&B.terms);
  io.r8(&B.dist);
  io.r8(&B.far);
  io.r8(&B.sing);
  io.r8(&B.tol);
  io.r8(B.invsq, BWNINVSQ);

  for (int e = 0; e < E; ++e) {
    const int s = nc[e];
    io.r8(B.psi[e], s);
    for (int j = 0; j < s; ++j) {
      io.c16(B.pn14a[e][j], BWNSER);
      io.c16(B.pn14b[e][j], BWNSER);
      io.c16(B.pn13[e][j], BWNSER - 1);
      io.c16(B.fc[e][j], BWNSER);
    }
  }

  io.r8(&B.truncD);
  io.i4(&B.nfar);
  io.i4(&B.nsing);
  io.r8(&B.truncA);
  io.i4(&B.pos);
  char word[4] = {B.posWord[0], B.posWord[1], B.posWord[2], ' '};
  io.chars(word, 1);  // three characters and a blank
  std::copy(word, word + 3, B.posWord);
  // Settings that index the family's tables.
  const bool powers = B.powM >= 1 && B.powM <= 6 && B.powN >= 1 && B.powN <= 6 && B.powM != B.powN;
  if (io.reading() && io.ok() &&
      (B.nfar < 1 || B.nfar > BWNSER - 1 || B.nsing != BWNSER || !powers || B.pos < 1 || B.pos > 2)) {
    io.invalid(kRecord);
    return;
  }

  for (int e = 0; e < E; ++e) {
    const int s = nc[e];
    for (int j = 0; j < s; ++j) {
      io.c16(B.ca[e][j], BWNSER);
      io.c16(B.cb[e][j], BWNSER);
    }
    io.c16(B.se[e], s);
  }

  for (int e = 0; e < E; ++e) {
    io.c16(B.zw, E);
    io.r4(B.q, E);
    io.r4(B.rw, E);
    for (int k = 0; k < E; ++k) io.r8(&B.psi[k][BWNCMAX]);
    io.l4(B.wellIn, E);
  }

  io.i4(&B.bndElem);
  io.r8(&B.truncB);
  for (int e = 0; e < E; ++e)
    for (int k = 0; k < 8; ++k) sideLogs(io, e, nc[e], k);

  for (int l = 0; l < 6; ++l) {
    layerSlot(E, l, B.lpos, &rs::Io::i4, io);
    layerSlot(E, l, B.lon, &rs::Io::l4, io);
  }
  io.i4(&B.lcount[0][0], 12);
  io.l4(B.hasBnd, E);
  if (io.reading() && io.ok()) B.stale = LFALSE;
}

}  // namespace nuvek
