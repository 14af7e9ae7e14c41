// The doublet table, the DOUBLET command with its entry parameters and
// their reconciliation, adding, finding and clearing doublets, drawing and
// label records.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/aquifer/aquifer.h"
#include "engine/command/common.h"
#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/command/menu.h"
#include "engine/command/modelstate.h"
#include "engine/command/parse.h"
#include "engine/command/start.h"
#include "engine/command/units.h"
#include "engine/elements/doublets.h"
#include "engine/output/draw.h"

namespace nuvek {

namespace {

// Every slot starts with two control points, as after a reset.
constexpr void slotsAtStart(DbTable& t) { nv::fillAll(t.NCTRL, 2); }

}  // namespace

// Doublet n sits at index n - 1 of parallel arrays, and only the first COUNT slots are in use. The
// command and the adding services fill a slot and have db::prepare derive its side data and
// control points; the solver's coefficients and the series summed from them stay zero until a
// solve. Changes that affect computed fields must be followed by aq::resetCaches.
NV_CONSTINIT DbTable DBTABLE = nv::startValues<DbTable>(slotsAtStart);
NV_CONSTINIT DbEntry DBENTRY;

namespace {

DbTable& T = DBTABLE;
DbEntry& E = DBENTRY;

constexpr const char* kMissing = "+++ILLEGAL OR MISSING PARAMETERS IN DOUBLET+++";
constexpr const char* kInput = "+++illegal or missing parameters in dbinput+++";

// The values are the positions of the words in kKeywords, since DOUBLET casts the matched index to
// this type. The assertion below checks only the last word, so two words swapped in the middle
// would go unnoticed.
enum Keyword { ORDE = 1, OVER, LAYE, ELEM, HELP, TOLE, FAR, TERM, MINT, CONT, RETU, RESE };
constexpr const char* kKeywords = "ORDE OVER LAYE ELEM HELP TOLE FAR TERM MINT CONT RETU RESE $";
static_assert(menu::ends(kKeywords, RESE, "RESE"));

using nv::flagged;

void refuse() {
  PARSESTATE.MISSING = LTRUE;
  PARSESTATE.ILLEGAL = LTRUE;
}

std::string bannerLine(int layer) {
  return "\\\\\\  MODULE=DOUBLET; LAYER=" + fmt::iw(layer, 4) + "  LEVEL=1     ROUTINE=INPUT   " + "       ///";
}

void banner(int layer) {
  io::messageSet(1, bannerLine(layer));
  io::messageSet(2, std::string("<ELEMENT><ORDER>(N)<OVERSPEC>(N)<LAYER>(N)<HELP>") + "<RETURN>");
  io::messageSet(3, "<RESET><TOLERANCE>(T{[.]})<FAR>(D{[.]}<TERMS>(N)<MINTERMS>(N)");
  IOLINE(STREAM_MESSAGES, 3);
}

void fullMessage() { nv::errorLine("+++max.number of elements, " + fmt::iw(DBMAX, 6) + " exceeded+++"); }

// Prints the typed values from the arguments but the adjusted ones from DBENTRY, so reconcile must
// store its results before calling this.
void mismatch(int c, int order, int over) {
  io::messageSet(1, "+++ CONTROLPOINTS NOT EQUAL TO ORDER * OVERSPEC +++");
  io::messageSet(2, "+++           " + fmt::iw(c, 2) + "   !=   " + fmt::iw(order, 2) + "  * " + fmt::iw(over, 2) +
                "                +++");
  io::messageSet(3, "+++        VALUE FOR ORDER SET TO " + fmt::iw(E.ORDER, 2) + "            +++");
  io::messageSet(4, "+++      VALUE FOR OVERSPEC SET TO " + fmt::iw(E.OVERSPEC, 2) + "           +++");
  io::messageSet(5, "+++    VALUE FOR CONTROLPOINTS SET TO " + fmt::iw(E.CONTROL, 2) + "        +++");
  IOLINE(STREAM_ERROR, 5);
}

// Makes ORDER, OVERSPEC and CONTROLPOINTS agree with what was given last.
void reconcile() {
  // Starts from the count as typed, not from E.CONTROL, which earlier calls may have rounded down
  // to a product.
  const int C = E.LASTCONT;
  const bool cont = nv::isTrue(E.CONTGIVEN), orde = nv::isTrue(E.ORDEGIVEN), over = nv::isTrue(E.OVERGIVEN);
  if (!cont) {
    E.CONTROL = E.ORDER * E.OVERSPEC;
  } else if (orde && C < E.ORDER) {
    E.CONTROL = E.ORDER;
    E.OVERSPEC = 1;
    io::messageSet(1, "+++ CONTROLPOINTS CANNOT BE SET LOWER THAN ORDER +++");
    io::messageSet(2, "+++      VALUE FOR CONTROLPOINTS SET TO " + fmt::iw(E.ORDER, 2) + "       +++");
    IOLINE(STREAM_ERROR, 2);
  } else if (orde && over) {
    // Goes back to the typed factor, because an earlier pass may have replaced OVERSPEC.
    E.OVERSPEC = E.LASTOVER;
    if (E.ORDER * E.LASTOVER == C) {
      E.CONTROL = C;
    } else {
      // With 10 control points, order 4 and factor 3, the product 12 does not fit; 10 / 4 gives
      // factor 2 and 8 control points. The order wins over the factor.
      const int v = std::max(1, C / E.ORDER);
      E.OVERSPEC = v;
      E.CONTROL = E.ORDER * v;
      mismatch(C, E.ORDER, E.LASTOVER);
    }
  } else if (orde) {
    const int v = std::max(1, C / E.ORDER);
    E.OVERSPEC = v;
    E.CONTROL = E.ORDER * v;
    if (v != DBOVERDEF || E.CONTROL != C) mismatch(C, E.ORDER, DBOVERDEF);
  } else if (over) {
    // The order stays within the terms a doublet stores.
    const int o = std::min(DBORDERMAX, std::max(1, C / E.OVERSPEC));
    // With 20 control points and factor 2, the quotient 10 is cut to order 6 and CONTROL becomes
    // 12. With 3 points and factor 5 the quotient 0 is raised to 1, and CONTROL becomes 5.
    E.ORDER = o;
    E.CONTROL = E.OVERSPEC * o;
    if (o != DBORDERMAX || E.CONTROL != C) mismatch(C, DBORDERMAX, E.OVERSPEC);
  } else {
    // The order is made as high as the storage allows: 20 points give order 6, factor 3 and 18
    // points, while 4 points give order 4, factor 1 and 4 points.
    E.ORDER = std::min(DBORDERMAX, C);
    E.OVERSPEC = std::max(1, C / DBORDERMAX);
    E.CONTROL = E.ORDER * E.OVERSPEC;
    if (E.OVERSPEC != DBOVERDEF || E.CONTROL != C) mismatch(C, DBORDERMAX, DBOVERDEF);
  }
}

// ORDE, OVER or CONT: the integer of word 2 (kept when absent, which the
// next banner reports), refused where valid() says the tables cannot hold
// it; then `given` is set and the three are reconciled.
template <class Valid, class Store>
void setEntry(int current, int& given, Valid&& valid, Store&& store) {
  int n = current;
  PRGETI(n, 2);
  // A malformed number stops here with nothing changed. A missing one goes on with the current
  // value, which then counts as given just as if it had been typed.
  if (nv::isTrue(PARSESTATE.ILLEGAL) && !nv::isTrue(PARSESTATE.MISSING)) return;
  if (!valid(n)) {
    refuse();
    return;
  }
  store(n);
  given = LTRUE;
  reconcile();
}

// A doublet stores six coefficients and 24 control points.
void setOrder() {
  // The product is limited only while CONT has not been given, because it then becomes the number
  // of control points: order 6 passes with factor 4 (24) but not with factor 5 (30). Once CONT is
  // given, reconcile fits the factor to that count instead.
  setEntry(
      E.ORDER, E.ORDEGIVEN,
      [](int n) { return n >= 1 && n <= DBORDERMAX && (nv::isTrue(E.CONTGIVEN) || n * E.OVERSPEC <= DBCTRLMAX); },
      [](int n) { E.ORDER = n; });
}

// Keeps the typed factor in LASTOVER as well, since reconcile may overwrite OVERSPEC.
void setOver() {
  setEntry(
      E.OVERSPEC, E.OVERGIVEN,
      [](int n) { return n >= 1 && n <= DBCTRLMAX && (nv::isTrue(E.CONTGIVEN) || n * E.ORDER <= DBCTRLMAX); },
      [](int n) { E.OVERSPEC = E.LASTOVER = n; });
}

void setControl() {
  setEntry(
      E.CONTROL, E.CONTGIVEN, [](int n) { return n >= 1 && n <= DBCTRLMAX; }, [](int n) { E.LASTCONT = n; });
}

void outLine(const std::string& text) { io::message(STREAM_OUTPUT, text); }

void tolerance() {
  if (!pr::wordExists(2)) {
    outLine("TOLERANCE FOR DOUBLETS IS " + fmt::pew(T.TOL, 23, 15));
    return;
  }
  const double v = PRGETDBLE(2);
  if (flagged()) return;
  if (!std::isfinite(v) || v < 0.0) {
    refuse();
    return;
  }
  T.TOL = v;
  aq::resetCaches();
}

void farDistance() {
  if (!pr::wordExists(2)) {
    outLine("DIMENSIONLESS DISTANCE TO FAR-FIELD " + fmt::pew(T.RFAR, 23, 15));
    return;
  }
  const double v = PRGETDBLE(2);
  if (flagged()) return;
  // The far series converges only outside the unit circle of the local
  // coordinate, and its number of terms divides by 1 - |Z|^2.
  if (!std::isfinite(v) || v <= 1.0) {
    refuse();
    return;
  }
  T.RFAR = v;
  aq::resetCaches();
}

// DBFARTERMS adds to MINTERM a share of NTERM that shrinks with distance. With MINTERM 5, NTERM 20
// and RFAR 2, a point at |Z| = 3 gets 5 + 20 * 3 / 8 = 12.5, cut to 12 terms. NTERM may be 0,
// which leaves MINTERM terms everywhere; MINTERM must be at least 1.
void terms(bool minimum) {
  if (!pr::wordExists(2)) {
    outLine((minimum ? "MINIMUM NUMBER OF TERMS IN FAR-FIELD EXPANSION " : "NUMBER OF TERMS IN FAR-FIELD EXPANSION ") +
            fmt::iw(minimum ? T.MINTERM : T.NTERM, 8));
    return;
  }
  const int v = PRGETINT(2);
  if (flagged()) return;
  // A doublet stores 200 far-field coefficients.
  if (v < (minimum ? 1 : 0) || v > DBFARMAX) {
    refuse();
    return;
  }
  if (minimum) T.MINTERM = v;
  else T.NTERM = v;
  aq::resetCaches();
}

// Reads a line of the entry; false when it is to be taken as a command
// (word 1 begins with a letter) or was refused; blank lines are skipped.
enum class Entry { POINT, COMMAND, REFUSED };

Entry readPoint(int layer, const char* prompt, dcomplex& z) {
  for (;;) {
    io::messageSet(1, bannerLine(layer));
    io::messageSet(2, prompt);
    IOLINE(STREAM_MESSAGES, 2);
    pr::clearFlags();
    IOLINE(STREAM_INPUT, 1);
    PRTOKEN();
    // Leaves ILLEGAL set, which tells enterDoublets to end the entry; the refusal of bad
    // coordinates below clears the flags first, so there the entry goes on.
    if (nv::isTrue(PARSESTATE.ILLEGAL)) return Entry::REFUSED;
    if (!pr::wordExists(1) || nv::isTrue(PARSESTATE.BLANK)) continue;
    char first = ' ';
    PRGETCHAR(first, 1);
    if (nv::isTrue(PRISLETTER(first))) return Entry::COMMAND;
    double xy[2] = {0.0, 0.0};
    PRGETD2(xy, 1);
    if (flagged() || !std::isfinite(xy[0]) || !std::isfinite(xy[1])) {
      pr::clearFlags();
      nv::errorLine(kInput);
      return Entry::REFUSED;
    }
    z = dcomplex(xy[0], xy[1]);
    return Entry::POINT;
  }
}

// The caller must have checked that a slot is free and that the ends differ. NLAYER is not updated
// here; DBBYLAYER recounts it later.
void append(const dcomplex& z1, const dcomplex& z2, int layer, int order, int over, int count) {
  // COUNT has to grow first, because db::prepare ignores numbers above it. The ends, layer and
  // NCTRL must also be stored before that call, which reads them.
  const int n = ++T.COUNT;
  const int i = n - 1;
  T.Z1[i] = z1;
  T.Z2[i] = z2;
  T.LENGTH[i] = std::abs(z2 - z1);
  T.ORDER[i] = order;
  T.OVER[i] = over;
  T.LAYER[i] = layer;
  T.NCTRL[i] = count;
  DBCLEARCOEF(n);
  db::prepare(n);
}

// ELEM: doublets entered point by point. True when it ended on a command.
bool enterDoublets(int layer) {
  for (;;) {
    dcomplex z1, z2;
    Entry e = readPoint(layer, "(x1,y1)", z1);
    if (e == Entry::COMMAND) return true;
    if (e == Entry::REFUSED) {
      if (nv::isTrue(PARSESTATE.ILLEGAL)) return false;
      continue;
    }
    // Checked before the second point is asked for, so that a full table is reported at once.
    if (T.COUNT >= DBMAX) {
      fullMessage();
      continue;
    }
    e = readPoint(layer, "(x2,y2)", z2);
    if (e == Entry::COMMAND) {
      // The second point must be a point.
      pr::clearFlags();
      nv::errorLine(kInput);
      continue;
    }
    if (e == Entry::REFUSED) {
      if (nv::isTrue(PARSESTATE.ILLEGAL)) return false;
      continue;
    }
    // A doublet of no length has no local coordinate.
    if (z1 == z2) {
      nv::errorLine(kInput);
      continue;
    }
    if (T.COUNT >= DBMAX) {
      fullMessage();
      continue;
    }
    if (nv::isTrue(DBDUPLICATE(z1, z2))) continue;
    append(z1, z2, layer, E.ORDER, E.OVERSPEC, E.CONTROL);
    T.MARKER = -1;
    aq::resetCaches();
  }
}

// Compares the printed forms, so coordinates that differ only beyond the printed digits count as
// the same point, which an exact comparison would miss.
bool samePoint(const dcomplex& a, const dcomplex& b) {
  return fmt::pew(a.real(), 23, 14) == fmt::pew(b.real(), 23, 14) &&
         fmt::pew(a.imag(), 23, 14) == fmt::pew(b.imag(), 23, 14);
}

// Removes the doublets but keeps TOL, RFAR, NTERM and MINTERM, unlike DBRESET. The series are
// zeroed in all DBMAX slots, whatever COUNT was.
void clearTable() {
  T.COUNT = 0;
  for (int& n : T.NLAYER) n = 0;
  for (int i = 0; i < DBMAX; ++i) {
    T.NCTRL[i] = 2;
    for (double& v : T.COEF[i]) v = 0.0;
    for (double& v : T.POWER[i]) v = 0.0;
    for (double& v : T.INTEG[i]) v = 0.0;
    for (double& v : T.FAR[i]) v = 0.0;
  }
  aq::resetCaches();
}

}  // namespace

// ---------------------------------------------------------------------------
// Table services
// ---------------------------------------------------------------------------

void DBADDSEG(const dcomplex& a, const dcomplex& b, const int& layer, const int& order, const int& factor,
              const int& product) {
  if (T.COUNT >= DBMAX) {
    fullMessage();
    return;
  }
  if (a == b || !nv::isLayer(layer)) return;
  if (nv::isTrue(DBDUPLICATE(a, b))) return;
  // The table stores six terms and 24 control points of a doublet.
  const int m = std::min(DBORDERMAX, std::max(1, order));
  // Clamped separately from the order, not recomputed from it: order 8 with product 30 is stored
  // as 6 terms and 24 control points.
  const int c = std::min(DBCTRLMAX, std::max(1, product));
  append(a, b, layer, m, factor, c);
  T.MARKER = -1;
  aq::resetCaches();
}

// Finds the segment in either direction. The layer is not compared, so the same segment in another
// layer counts as a duplicate.
int DBDUPLICATE(const dcomplex& a, const dcomplex& b) {
  for (int i = 0; i < T.COUNT; ++i) {
    if ((samePoint(T.Z1[i], a) && samePoint(T.Z2[i], b)) || (samePoint(T.Z1[i], b) && samePoint(T.Z2[i], a)))
      return LTRUE;
  }
  return LFALSE;
}

// Lists doublet n as n when p is its first end and as -n when it is its second; numbering from 1
// lets the first doublet carry a sign too. The list needs room for COUNT entries, as nothing here
// limits k.
void DBATPOINT(const dcomplex& p, int* list, int& k) {
  k = 0;
  for (int i = 0; i < T.COUNT; ++i) {
    if (samePoint(T.Z1[i], p)) list[k++] = i + 1;
    else if (samePoint(T.Z2[i], p)) list[k++] = -(i + 1);
  }
}

// Accepts any slot up to DBMAX, not just those in use. The caches are left to the caller, so
// clearing several doublets needs only one reset.
void DBCLEARCOEF(const int& n) {
  if (n < 1 || n > DBMAX) return;
  const int i = n - 1;
  for (double& v : T.COEF[i]) v = 0.0;
  for (double& v : T.POWER[i]) v = 0.0;
  for (double& v : T.INTEG[i]) v = 0.0;
  for (double& v : T.FAR[i]) v = 0.0;
}

// Also drops the doublets and the solver's equation data. The entry parameters in DBENTRY are not
// touched, so the next ELEM uses the same order and factor.
void DBRESET() {
  // The far-field terms far away are the user's setting.
  nv::restartKeeping(T, &DbTable::MINTERM);
  slotsAtStart(T);
  // The values after a reset, which differ from those at start.
  T.TOL = 1.0e-8;
  T.RFAR = 2.0;
  T.MARKER = -1;
  // The equations of the last assembly name doublets that are gone.
  nv::restart(DBEQ);
  aq::resetCaches();
}

void DBCLEAR() { clearTable(); }

// Recounts from zero, so it can be called at any time. DOUBLET calls it on RETURN and the solution
// file after reading, because adding a doublet leaves NLAYER alone.
void DBBYLAYER() {
  for (int& n : T.NLAYER) n = 0;
  for (int i = 0; i < T.COUNT; ++i)
    if (nv::isLayer(T.LAYER[i])) T.NLAYER[T.LAYER[i] - 1] += 1;
}

// Keeps the geometry and control points; with every series zero the doublets add nothing to the
// field.
void DBZERO() {
  for (int n = 1; n <= T.COUNT; ++n) DBCLEARCOEF(n);
  aq::resetCaches();
}

// Counts coefficients, not control points: doublets of order 6 and 4 make 10 unknowns, however
// many control points they have.
int DBNEQN() {
  int n = 0;
  for (int i = 0; i < T.COUNT; ++i) n += T.ORDER[i];
  return n;
}

int DBCOUNT() { return T.COUNT; }
// Despite the name, this sets MARKER, which the command and DBRESET set to -1; no doublet's layer
// changes.
void DBSETLAYER(int& value) { T.MARKER = value; }
int DBGETLAYER() { return T.MARKER; }

// Unlike DBADDSEG it makes no duplicate check and works out the control points itself: order 6
// with factor 5 gives 30, cut to 24.
void DBADDELEM(const int& layer, const dcomplex& z1, const dcomplex& z2, const int& order, const int& over) {
  if (T.COUNT >= DBMAX) {
    fullMessage();
    return;
  }
  if (z1 == z2 || !nv::isLayer(layer)) return;
  const int m = std::min(DBORDERMAX, std::max(1, order));
  const int v = std::max(1, over);
  const int n = ++T.COUNT;
  const int i = n - 1;
  T.Z1[i] = z1;
  T.Z2[i] = z2;
  T.LENGTH[i] = std::abs(z2 - z1);
  T.ORDER[i] = m;
  T.OVER[i] = v;
  T.LAYER[i] = layer;
  T.NCTRL[i] = std::min(DBCTRLMAX, m * v);
  db::prepare(n);
  aq::resetCaches();
}

// Leaves the outputs as they were when n is out of range, so the caller should set them
// beforehand.
void DBGETELEM(const int& n, int& layer, dcomplex& z1, dcomplex& z2, int& order, int& over) {
  if (n < 1 || n > T.COUNT) return;
  const int i = n - 1;
  layer = T.LAYER[i];
  z1 = T.Z1[i];
  z2 = T.Z2[i];
  order = T.ORDER[i];
  over = T.OVER[i];
}

int DBMAXORDER() { return DBORDERMAX; }
int DBMAXELEM() { return DBMAX; }
// Returns the default factor, not a limit; OVER accepts values up to DBCTRLMAX.
int DBMAXOVER() { return DBOVERDEF; }

void DBDRAW(int& layer) {
  for (int i = 0; i < T.COUNT; ++i) {
    if (T.LAYER[i] != layer) continue;
    const scomplex a = nv::narrow(T.Z1[i]), b = nv::narrow(T.Z2[i]);
    PLDRAW(a.real(), a.imag(), 0);
    PLDRAW(b.real(), b.imag(), 1);
  }
}

// Writes three records for each doublet of the layer: a heading, then the first and the second
// end.
void DBLABELS(int& layer, int& unit) {
  for (int i = 0; i < T.COUNT; ++i) {
    if (T.LAYER[i] != layer) continue;
    const std::string head = "\"doublet\" \"\" " + fmt::iw(-2, 8);
    const std::string a = fmt::pew(T.Z1[i].real(), 23, 15) + fmt::pew(T.Z1[i].imag(), 23, 15);
    const std::string b = fmt::pew(T.Z2[i].real(), 23, 15) + fmt::pew(T.Z2[i].imag(), 23, 15);
    lu::writeRecord(unit, head.data(), static_cast<int>(head.size()));
    lu::writeRecord(unit, a.data(), static_cast<int>(a.size()));
    lu::writeRecord(unit, b.data(), static_cast<int>(b.size()));
  }
}

void DBSBFAR() {}
void DBSBOXES() {}

// ---------------------------------------------------------------------------
// The DOUBLET command
// ---------------------------------------------------------------------------

void DOUBLET() {
  int layer = MNACTLAYER();
  if (!nv::isLayer(layer)) AQCLAMPLAYER(layer);
  pr::clearFlags();
  const menu::Frame frame = {"doublet#", "+++ILLEGAL COMMAND IN DOUBLET+++", kMissing};
  for (menu::Loop loop(frame);;) {
    loop.read([&layer] { banner(layer); });
    int key = 0;
    if (!menu::match(kKeywords, key)) continue;
    switch (static_cast<Keyword>(key)) {
      case ORDE: setOrder(); break;
      case OVER: setOver(); break;
      case CONT: setControl(); break;
      case LAYE: aq::menuLayer(layer); break;
      case ELEM:
        // The line that ended the entry is itself a command, so the loop keeps it instead of
        // reading a new one.
        if (enterDoublets(layer)) loop.keep();
        break;
      case HELP: nv::showHelp("ZyDbIn.hlp"); break;
      case TOLE: tolerance(); break;
      case FAR: farDistance(); break;
      case TERM: terms(false); break;
      case MINT: terms(true); break;
      case RETU: DBBYLAYER(); return;
      case RESE:
        if (nv::isTrue(PRYESNO())) DBRESET();
        break;
    }
  }
}

}  // namespace nuvek
