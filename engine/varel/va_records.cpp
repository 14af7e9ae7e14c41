// The variable-strength area elements' record of the solution file: counts,
// kind lists, settings, every varel's and constant-strength element's
// values, the polygons' tables, the parameter-estimation points, the
// approximate-mode side sums and the storage histories. Every count and index
// read is checked before it governs an array or names an entry, so a damaged
// file never reaches past a table. On reading, the set-up rebuilds what it
// derives from the polygons and the values read.
#include <algorithm>
#include <memory>
#include <string>

#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/polygon.h"
#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/command/modelstate.h"
#include "engine/numeric/numeric.h"
#include "engine/output/records.h"
#include "engine/varel/va_internal.h"
#include "engine/varel/varel.h"
#include "gui/store/zy_access.h"

namespace nuvek {

namespace {

constexpr const char* kRecord = "VAREL";

VaTable& T = VATABLE;
VaSettings& S = VARELSET;
VaModule& M = VAMODULE;

// A value of the store moved through a one-item scratch value: the getter
// fills it, the record moves it, the setter stores it.
template <class Get, class Set>
void viaR8(rs::Io& io, int n, Get get, Set set) {
  for (int i = 1; i <= n && io.ok(); ++i) {
    double x = get(i);
    io.r8(&x);
    if (io.ok()) set(i, x);
  }
}
template <class Get, class Set>
void viaC16(rs::Io& io, int n, Get get, Set set) {
  for (int i = 1; i <= n && io.ok(); ++i) {
    dcomplex z;
    get(z, i);
    io.c16(&z);
    if (io.ok()) set(i, z);
  }
}

// A message of two lines, status -2.
bool refuse2(rs::Io& io, const std::string& a, const std::string& b) {
  rs::refuse({a, b});
  io.status() = -2;
  return false;
}

// n entries that must lie in lo..hi once read.
bool entries(rs::Io& io, int* a, int n, int lo, int hi) {
  io.i4(a, n);
  if (!io.ok() || !io.reading()) return io.ok();
  for (int i = 0; i < n; ++i)
    if (!io.within(a[i], lo, hi, kRecord)) return false;
  return true;
}

// A count of 0..room, stored only when it is valid: a refused count never
// stays in a table that loops over it.
bool listCount(rs::Io& io, int& n, int room) {
  int value = n;
  if (!io.count(value, room, kRecord)) return false;
  n = value;
  return true;
}

bool countsAndLists(rs::Io& io, int NL, int NB) {
  const int V = T.nvarel, E = T.nconst;
  for (int L = 0; L < NL; ++L)
    for (int b = 0; b < 2; ++b)
      if (!listCount(io, T.nptrs[L][b], VAMAXVAREL) || !listCount(io, T.nptrsc[L][b], VAMAXCONST) ||
          !listCount(io, T.nptrr[L][b], VAMAXVAREL) || !listCount(io, T.nptrmr[L][b], VAMAXVAREL))
        return false;
  for (int k = 0; k < NB; ++k)
    if (!listCount(io, T.nptrl[k], VAMAXVAREL)) return false;
  if (io.reading()) {
    // Layers and interfaces the aquifer read before does not have hold none.
    for (int L = NL; L < nv::MAXLAYERS; ++L)
      for (int b = 0; b < 2; ++b) T.nptrs[L][b] = T.nptrsc[L][b] = T.nptrr[L][b] = T.nptrmr[L][b] = 0;
    for (int k = std::max(NB, 0); k < nv::MAXLAYERS - 1; ++k) T.nptrl[k] = 0;
  }
  for (auto [lists, counts] : {std::pair{T.jzyptrs, T.nptrs}, std::pair{T.jzyptrr, T.nptrr},
                               std::pair{T.jzyptrmr, T.nptrmr}})
    for (int b = 0; b < 2; ++b)
      for (int L = 0; L < NL; ++L)
        if (!entries(io, lists[L][b], counts[L][b], 1, V)) return false;
  for (int b = 0; b < 2; ++b)
    for (int L = 0; L < NL; ++L)
      if (!entries(io, T.jzyptrsc[L][b], T.nptrsc[L][b], 1, E)) return false;
  for (int k = 0; k < NB; ++k)
    if (!entries(io, T.jzyptrl[k], T.nptrl[k], 1, V)) return false;
  return true;
}

// The kind, boundary and layer of every polygon from the lists of the
// elements on it: a file written in exact mode carries no kind and boundary,
// and the block of polygon layers holds only as many entries as varels.
void polygonsFromLists(bool kinds, int fromLayer) {
  const int NL = AQNLAYERS();
  if (kinds)
    for (int c = 0; c < T.ncont; ++c) T.contKind[c] = T.contBound[c] = 0;
  const auto mark = [&](int c, int kind, int bound, int layer) {
    if (c < 1 || c > T.ncont) return;
    if (kinds) {
      T.contKind[c - 1] = kind;
      T.contBound[c - 1] = bound;
    }
    if (c > fromLayer) T.jzycontlay[c - 1] = layer;
  };
  for (int L = 1; L <= NL; ++L)
    for (int b = 1; b <= 2; ++b) {
      for (int i = 0; i < T.nptrsc[L - 1][b - 1]; ++i) mark(T.jzycontc[T.jzyptrsc[L - 1][b - 1][i] - 1], VAKGIVEN, b, L);
      for (int i = 0; i < T.nptrs[L - 1][b - 1]; ++i) mark(T.jzycont[T.jzyptrs[L - 1][b - 1][i] - 1], VAKGIVEN, b, L);
      for (int i = 0; i < T.nptrr[L - 1][b - 1]; ++i) mark(T.jzycont[T.jzyptrr[L - 1][b - 1][i] - 1], VAKRESIST, b, L);
      for (int i = 0; i < T.nptrmr[L - 1][b - 1]; ++i) mark(T.jzycont[T.jzyptrmr[L - 1][b - 1][i] - 1], VAKMULTI, b, L);
    }
  for (int k = 1; k <= NL - 1; ++k)
    for (int i = 0; i < T.nptrl[k - 1]; ++i) mark(T.jzycont[T.jzyptrl[k - 1][i] - 1], VAKLEAKY, k, k);
  // Storage varels lie on the upper boundary; their kind is on the file.
  for (int v = 1; v <= T.nvarel; ++v) {
    const int c = T.jzycont[v - 1];
    if (T.jzytype[v - 1] == VAKSTORAGE && c >= 1 && c <= T.ncont) mark(c, VAKSTORAGE, 1, T.jzycontlay[c - 1]);
  }
}

// Step 52: the approximate mode's side sums, net strengths and polygon kinds.
bool approximate(rs::Io& io) {
  VaCoef& K = VARELCOEF;
  const int C = T.ncont;
  if (!listCount(io, K.ANLEN, VAMAXSIDES * (VAMAXAPTE + 1)) || !listCount(io, K.BNLEN, VAMAXSIDES * VAMAXAPTE) ||
      !listCount(io, K.FFLEN, VAMAXSIDES * VAMAXFTER))
    return false;
  io.c16(K.AN, K.ANLEN);
  io.c16(K.BN, K.BNLEN);
  io.c16(K.FF, K.FFLEN);
  io.r8(K.QNET, C);
  // A polygon that holds no element yet has kind and boundary 0.
  if (!entries(io, T.contKind, C, 0, VAKSTORAGE) || !entries(io, T.contBound, C, 0, nv::MAXLAYERS - 1)) return false;
  // The pair store's own record: its lengths. The arrays are not on the
  // file; the set-up the next solve runs fills them.
  VACOEFIO(io.unit(), io.direction(), io.status());
  M.coefStale = LTRUE;
  return io.ok();
}

// Steps 54 to 60: the storage varels and their histories.
void storage(rs::Io& io, int NL) {
  if (!listCount(io, T.nstor, VAMAXSTOR)) return;
  const int N = MNGETNSTEPS();
  for (int L = 0; L < NL; ++L)
    if (io.ok()) {
      io.i4(&T.nstorl[L]);
      if (io.reading() && io.ok() && !io.within(T.nstorl[L], 0, T.nstor, kRecord)) return;
    }
  io.r8(T.scoef, T.nstor);
  io.r8(T.sunif, T.ncont);
  io.i4(&M.eqRange[2], 2);
  // The histories hold the steps 0 to 75.
  if (io.ok() && T.nstor > 0 && N > VAMAXSTEP) {
    io.invalid(kRecord);
    return;
  }
  const int steps = std::max(N, 0) + 1;
  for (int s = 0; s < T.nstor && io.ok(); ++s)
    for (double* h : {T.syield[s], T.srate[s], T.sstr[s], T.shead[s]}) io.r8(h, steps);
  for (int L = 0; L < NL; ++L) {
    if (!entries(io, T.storVarel[L], T.nstor, 0, T.nvarel)) return;
    if (!entries(io, T.storElem[L], T.nstor, 0, T.nstor)) return;
  }
}

// Steps 1 to 5 and checks 1 to 3: the counts of varels (V), constant
// elements (E) and polygons (C) with the polygons' sides, stored once they
// pass, and the counts of given and unknown varels. False when the I/O
// ends here.
bool counts(rs::Io& io, int& V, int& E, int& C) {
  const auto tooMany = [&io](const std::string& what, int n, int max) {
    return refuse2(io, "+++NUMBER OF " + what + fmt::iw(n, 5),
                   "AND EXCEEDS MAXIMUM ALLOWABLE NUMBER (" + fmt::iw(max, 5) + "); I/O ABORTED+++");
  };
  V = T.nvarel, E = T.nconst, C = T.ncont;
  io.i4(&V);
  io.i4(&E);
  if (!io.ok()) return false;
  if (V > VAMAXVAREL) return tooMany("ZYAREA-ELEMENTS READ FROM RESTART FILE IS ", V, VAMAXVAREL);
  io.i4(&C);
  if (!io.ok()) return false;
  if (C > VAMAXCONT) return tooMany("ZYAREA-POLYGONS READ FROM RESTART FILE IS ", C, VAMAXCONT);
  if (V < 0 || E < 0 || C < 0) {
    io.invalid(kRecord);
    return false;
  }
  io.i4(T.nsides, C);
  if (!io.ok()) return false;
  if (E > VAMAXCONST) return tooMany("CONSTANT ZYAREA-ELEMENTS READ FROM RESTART FILE IS ", E, VAMAXCONST);
  T.nvarel = V;
  T.ncont = C;
  T.nconst = E;
  // The element count a second time, the one kept.
  io.i4(&T.ngiven);
  io.i4(&T.nunkn);
  if (!listCount(io, T.nconst, VAMAXCONST)) return false;
  if (io.reading() && (!io.within(T.ngiven, 0, V, kRecord) || !io.within(T.nunkn, 0, V, kRecord))) return false;
  E = T.nconst;
  return true;
}

// Steps 13 to 31: the settings of the far field, and the values of the
// varels, constant elements and polygons.
void values(rs::Io& io, int V, int E, int C) {
  for (double* x : {&S.RZYT, &S.FAR, &S.CFAR, &S.ZMFA, &S.ROOT1, &S.ROOT2}) io.r8(x);
  viaR8(io, V, VAGETGSTR, VASETGSTR);
  viaR8(io, V, VAGETSTR, VASETSTR);
  io.i4(T.jzysumofsides, C);
  viaR8(io, E, VAGETCSTR, VASETCSTR);
  viaR8(io, C, VAGETCONTSTR, VASETCONTSTR);
  viaC16(io, V, VAGETXY, VASETXY);
  viaC16(io, E, VAGETCXY, VASETCXY);
  viaC16(io, C, VAGETCONTCEN, VASETCONTCEN);
  for (int k = 1; k <= 2; ++k)
    viaR8(io, V, [k](int v) { return VAGETRES(v, k); }, [k](int v, double x) { VASETRES(v, k, x); });
  io.l4(T.useat, V);
  viaR8(io, V, VAGETSEPHEAD, VASETSEPHEAD);
  for (int k = 1; k <= 2; ++k)
    viaR8(io, V, [k](int v) { return VAGETHEAD(v, k); }, [k](int v, double x) { VASETHEAD(v, k, x); });
  for (int k = 1; k <= 2; ++k)
    viaR8(io, V, [k](int v) { return VAGETBVAL(v, k); }, [k](int v, double x) { VASETBVAL(v, k, x); });
  viaR8(io, V, VAGETTHICK, VASETTHICK);
  viaR8(io, V, VAGETPORO, VASETPORO);
  io.l4(&M.vaiterflag);
  io.i4(&T.label[0][0], 4 * V);
  io.i4(&T.clabel[0][0], 4 * E);
}

// Steps 32 to 38: the polygon of every varel, the polygons' layers and
// store polygons, the equation rows, and the polygons of the constant
// elements. The block of polygon layers holds one entry per varel; entries
// past the polygon table are written as 0 and skipped on reading. False
// when the I/O ends here.
bool polygonLinks(rs::Io& io, int V, int E, int C, int NL) {
  if (!entries(io, T.jzycont, V, 1, C)) return false;
  for (int k = 0; k < V && io.ok(); ++k) {
    // Only the polygons' entries are the model's: the rest are written as
    // 0, whatever an earlier model left in them.
    int layer = k < C ? T.jzycontlay[k] : 0;
    io.i4(&layer);
    if (io.reading() && io.ok() && k < C) {
      if (!io.within(layer, 1, NL, kRecord)) return false;
      T.jzycontlay[k] = layer;
    }
  }
  if (!entries(io, T.jzybnptrcont, C, 1, BNNPOLY())) return false;
  int rows[4] = {M.eqRange[0], M.eqRange[1], 0, 0};
  io.i4(rows, 4);
  if (io.reading() && io.ok()) {
    M.eqRange[0] = rows[0];
    M.eqRange[1] = rows[1];
  }
  io.i4(T.jzycontrow, V);
  return entries(io, T.jzycontc, E, 1, C) && entries(io, T.jzyadconstcont, C, 0, E);
}

// Checks 4 and 5: the sides of each polygon and of all of them within
// their limits. False (reported) when they are not.
bool sidesFit(rs::Io& io, int C) {
  for (int c = 1; c <= C; ++c)
    if (T.nsides[c - 1] > VAMAXNODES || T.nsides[c - 1] < 0) {
      if (T.nsides[c - 1] < 0) {
        io.invalid(kRecord);
        return false;
      }
      return refuse2(io, "+++THE NUMBER OF SIDES READ FROM THE RESTART FILE FOR POLYGON NR " + fmt::iw(c, 6),
                     "IS LARGER THAN THE MAXIMUM OF " + fmt::iw(VAMAXNODES, 6) + " IN ZYAREA; I/O ABORTED+++");
    }
  if (C >= 1 && T.nsides[C - 1] >= 1) {
    int sum = 0;
    for (int c = 0; c < C; ++c) sum += T.nsides[c];
    const int total = std::max(VASIDEINDEX(T.nsides[C - 1], C), sum);
    if (total > VAMAXSIDES)
      return refuse2(io, "+++THE TOTAL NUMBER OF SIDES READ FROM THE RESTART FILE IS " + fmt::iw(total, 8),
                     "   AND IS LARGER THAN THE MAXIMUM OF " + fmt::iw(VAMAXSIDES, 8) + "I/O ABORTED+++");
  }
  return true;
}

// Steps 39 and 40 with checks 6 and 7: the module's settings, the numbers
// of far-field terms within their limits. False when the I/O ends here.
bool settings(rs::Io& io) {
  io.r8(&S.NODE);
  io.i4(&S.FTER);
  io.i4(&S.FZMT);
  io.i4(&S.FCTE);
  if (!io.ok()) return false;
  if (S.FTER > VAMAXFTER)
    return refuse2(io, "+++THE NUMBER OF FAR-FIELD TERMS READ IS LARGER THAN THE    MAXIMUM OF",
                   "   " + fmt::iw(VAMAXFTER, 6) + " IO ABORTED+++");
  if (S.FCTE > VAMAXFTER)
    return refuse2(io, "+++THE NUMBER OF FAR-FIELD TERMS FOR THE CONSTANT COMPONENT READ IS ",
                   "   LARGER THAN THE MAXIMUM OF " + fmt::iw(VAMAXFTER, 6) + " IO ABORTED+++");
  if (io.reading() && (S.FTER < 1 || S.FZMT < 1 || S.FCTE < 1)) {
    io.invalid(kRecord);
    return false;
  }
  io.i4(&S.TERM);
  io.l4(&S.LKUP);
  io.l4(&S.TOP);
  io.l4(M.draw, 8);
  io.i4(&S.APTE);
  io.r8(&S.NODERATIO);
  io.l4(&S.APPR);
  return !(io.reading() && io.ok() && !io.within(S.APTE, 1, VAMAXAPTE, kRecord));
}

// Steps 41 to 51: the kinds of the varels, the EXTRA flags, and the
// parameter-estimation points with their polygons. False when the I/O
// ends here.
bool kindsAndEstimation(rs::Io& io, int V, int C, int NL) {
  if (!entries(io, T.jzytype, V, VAKGIVEN, VAKSTORAGE)) return false;
  io.l4(T.extra, V);
  if (!entries(io, T.nextra, C, 0, VAMAXNODES)) return false;
  if (!listCount(io, T.npa, VAMAXPA)) return false;
  io.l4(T.paflag, C);
  io.c16(T.paXY, T.npa);
  io.r8(T.paHead, T.npa);
  if (!entries(io, T.paLayer, T.npa, 1, NL)) return false;
  if (!entries(io, T.jzypacont, T.npa, 1, C)) return false;
  if (!entries(io, T.npacont, C, 0, T.npa)) return false;
  for (int c = 0; c < C; ++c)
    if (!entries(io, T.jzypaptr[c], T.npacont[c], 1, T.npa)) return false;
  return io.ok();
}

// Step 53: after a read, the polygons rebuilt from the lists, the entry
// state of the point levels cleared, and the set-up run again (without
// the fit in approximate mode: the pair coefficients are not on the file,
// so the next solve reruns it).
void rebuild(int V, int E, int C, bool appr, double* grid, int& neq, double* part1, double* part2, double* part3,
             double* part4, int& status) {
  if (!appr) polygonsFromLists(true, C);
  polygonsFromLists(false, std::min(V, VAMAXCONT));
  M.psCount = 0;
  M.psCounted = LFALSE;
  M.lastPoly = 0;
  M.curPoly = 0;
  if (V > 0 && !appr) {
    NMDILOGTAB();
    M.dilogPending = LFALSE;
  }
  if (E == 0 && V == 0) return;
  int skip = LTRUE;
  VASETUP(grid, neq, part1, part2, part3, part4, status, skip);
  if (status == -2) {
    io::messageSet(1, "+++THE SUM OF THE PRODUCTS OF ZYAREA ELEMENTS AND THE NUMBER 'OF POLYGONS");
    io::messageSet(2, "READ FROM THE RESTART FILE IS EXCEEDS THE MAXIMUM ");
    io::messageSet(3, "THE I/O PROCESS HAS BEEN ABORTED+++");
    IOLINE(STREAM_ERROR, 3);
  }
  if (appr) M.coefStale = LTRUE;
}

}  // namespace

void VALAYOUTIO(int& /*direction*/, int& /*unit*/, int& /*status*/, int& /*flag*/) {}

// The varel blocks of the solution file, written or read in the order of
// their steps; a read that fails a check ends there (reported).
void VARESTART(int& direction, int& unit, int& status, double* grid, int& neq, double* part1, double* part2,
               double* part3, double* part4) {
  rs::Io io(direction, unit, status);
  if (!io.ok()) return;
  const int NL = AQNLAYERS(), NB = AQNBOUNDS();
  int V = 0, E = 0, C = 0;
  if (!counts(io, V, E, C)) return;
  // Steps 6 to 12.
  if (!countsAndLists(io, NL, NB)) return;
  values(io, V, E, C);
  if (!polygonLinks(io, V, E, C, NL) || !sidesFit(io, C) || !settings(io) || !kindsAndEstimation(io, V, C, NL)) return;
  // Step 52.
  const bool appr = nv::isTrue(S.APPR);
  if (appr && !approximate(io)) return;
  if (io.reading()) rebuild(V, E, C, appr, grid, neq, part1, part2, part3, part4, status);
  // Steps 54 to 60.
  storage(io, NL);
}

namespace va {

namespace {

// What a read of the solution file may replace outside the tables: the
// values in the shell's store. Once the read is over, the coefficient blocks
// the tables do not point at are freed.
struct Image {
  ZyStoreCopy* store = nullptr;
  Image() = default;
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;
  ~Image() {
    settleCoefficients();
    zyFreeStoreCopy(store);
  }
};

}  // namespace

std::shared_ptr<void> keepStore() {
  auto image = std::make_shared<Image>();
  image->store = zyCopyStore();
  return image;
}

void restoreStore(const std::shared_ptr<void>& image) {
  const auto* kept = static_cast<const Image*>(image.get());
  if (kept != nullptr) zyRestoreStore(kept->store);
  settleCoefficients();
}

}  // namespace va

}  // namespace nuvek
