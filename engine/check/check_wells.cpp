// The well check: the WELL loop of CHECK with its input and discharge
// listings by range, the control-point listing of the head and
// multi-aquifer wells, the well summary, and WLMOVE.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/field.h"
#include "engine/check/check.h"
#include "engine/check/check_internal.h"
#include "engine/command/common.h"
#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/command/menu.h"
#include "engine/command/modelstate.h"
#include "engine/command/parse.h"
#include "engine/elements/wells.h"
#include "engine/output/draw.h"
#include "engine/solver/state.h"

namespace nuvek {

namespace {

// The check keeps its layer and range in C between commands. The well table W is flat: the
// per-layer lists hold 1-based table numbers, so a well's data are read at index n - 1, and each
// list is itself read at i - 1.
CkState& C = CKSTATE;
WlTable& W = WLTABLE;

const menu::Frame kFrame = {"check#well#", "+++ILLEGAL COMMAND IN WELL-CHECK+++",
                            "+++ILLEGAL OR MISSING PARAMETERS IN WELL-CHECK+++"};

enum Keyword { SUMM = 1, CONT, DISC, INPU, RANG, LAYO, PAGE, HELP, LAYE, RETU };
// The words stand in the order of Keyword, because command() casts the number of the matched word
// straight to that enumeration. A new command has to go into both at the same place.
constexpr char kKeywords[] = "SUMM CONT DISC INPU RANG LAYO PAGE HELP LAYE RETU $";
static_assert(menu::ends(kKeywords, RETU, "RETU"));

void outLine(const std::string& text) { io::message(STREAM_OUTPUT, text); }

std::string e135(double v) { return fmt::pew(v, 13, 5); }

// Wells of a kind in a layer (0 for a number that names no layer), and the
// table number of the i-th of them (1..count).
int count(int layer, int kind) {
  // The layer is tested before it becomes an index. The 0 returned for a bad layer or an unknown
  // kind makes loops bounded by this count empty, so slot() is not reached for them.
  if (!nv::isLayer(layer)) return 0;
  const int l = layer - 1;
  switch (kind) {
    case CKWLGIVE: return W.NGIVEN[l];
    case CKWLHEAD: return W.NHEADW[l];
    case CKWLTIME: return W.NTRANS[l];
    case CKWLMULT: return W.NMULTI[l];
    default: return 0;
  }
}

// Nothing is checked here: the layer must exist and i must lie in 1..count(layer, kind), which
// callers ensure by looping within that count. A kind that is none of the first three is read from
// the multi-aquifer list.
int slot(int layer, int kind, int i) {
  const int l = layer - 1;
  switch (kind) {
    case CKWLGIVE: return W.GIVEN[l][i - 1];
    case CKWLHEAD: return W.HEADW[l][i - 1];
    case CKWLTIME: return W.TRANSW[l][i - 1];
    default: return W.MULTI[l][i - 1];
  }
}

// The list positions of a range that exist in the layer: a range kept from
// another layer never reads past the layer's list.
void positions(int layer, int kind, int start, int end, int& first, int& last) {
  // With 6 wells in the layer, a kept range 3..10 becomes 3..6 and 0..4 becomes 1..4. In a layer
  // without such wells last is 0 and first at least 1, so the caller's loop does not run.
  first = std::max(start, 1);
  last = std::min(end, count(layer, kind));
}

std::string label(int n) { return ck::label16(W.LABEL[n - 1]); }

// The point lies one radius from the centre in the positive x direction, on the rim of the well:
// centre (100, 50) with radius 0.5 gives (100.5, 50).
scomplex controlPoint(int n) { return W.Z[n - 1] + scomplex(W.RADIUS[n - 1], 0.0f); }

// A multi-aquifer well whose sections would lie below the last layer or
// past the table cannot be listed: an error line instead of a read past
// the tables.
bool sectionsOk(int layer, int n) {
  const int k = W.NLAY[n - 1];
  // The sections of one well take consecutive layers and consecutive table numbers. A well of 3
  // sections that starts in layer 2 at number 7 uses layers 2 to 4 and numbers 7 to 9, hence the -
  // 1 in both bounds.
  if (k >= 1 && layer + k - 1 <= AQMAXLAY && n + k - 1 <= W.N) return true;
  ck::errorLine("+++WELL NR" + fmt::iw(n, 5) + " HAS AN ILLEGAL NUMBER OF AQUIFERS (" + fmt::iw(k, 4) +
                "); NOT LISTED+++");
  return false;
}

void banner() {
  io::messageSet(
      1, "\\\\\\  Module=CHECK  Layer " + fmt::iw(C.WLLAYER, 4) + "   Level=2    Routine=WELL" + " CHECK        ///");
  io::messageSet(2, std::string("<SUMMARY><LAYER>(NR)<RANGE>(<GIVEN>/<HEAD>/<TIME><MULTI>),NR1)") + "[NR2]<HELP>");
  io::messageSet(3, "<CONTROL><INPUT><DISCHARGE><LAYOUT><PAGE><RETURN>");
  IOLINE(STREAM_MESSAGES, 3);
}

void range() {
  int kind = 0;
  // The number of the matched word is stored as the well kind, so the order of this list must
  // agree with the CKWL constants that count() and slot() switch on.
  PRKEYWORD("GIVE HEAD TIME MULT $", 2, kind);
  if (nv::flagged()) return;
  int start = PRGETINT(3);
  if (nv::flagged()) return;
  // Without a fourth word the range is the single well named by the third.
  int end = start;
  if (start < 1) start = 1;
  C.WLKIND = kind;
  C.WLSTART = start;
  if (pr::wordExists(4)) {
    end = PRGETINT(4);
    if (nv::flagged()) return;
  }
  const int n = count(C.WLLAYER, kind);
  if (start > n)
    ck::errorLine("+++START ADDRESS OUT OF RANGE, THERE ARE " + fmt::iw(n, 6) + " SUCH" + " WELLS+++");
  else if (end > n)
    ck::errorLine("+++END ADDRESS OUT OF RANGE, THERE ARE " + fmt::iw(n, 6) + " SUCH" + " WELLS+++");
  // An address past the list is reported, yet the range is still set. With 5 wells, 2 to 9 is kept
  // as 2..5, while a start of 8 leaves 8..5, which lists nothing.
  C.WLEND = std::min(end, n);
  C.WLRANGESET = LTRUE;
}

// LAYE: the layer becomes the model's active layer (MNSETLAYER asks before
// it adds a layer); the range is trimmed to the wells of its kind there.
void layer() {
  int n = C.WLLAYER;
  PRGETI(n, 2);
  if (nv::isTrue(PARSESTATE.ILLEGAL)) return;
  MNSETLAYER(n);
  // The layer is read back, not copied from n, because the number asked for need not be the one
  // that became active.
  C.WLLAYER = ck::activeLayer();
  // Every kind, the multi-aquifer wells too, is trimmed: a range kept past
  // the new layer's list would be read past its end.
  const int n2 = count(C.WLLAYER, C.WLKIND);
  // For a kept range 4..9, a layer with 6 such wells leaves 4..6. A layer with 3 leaves start 0,
  // which marks the range as lost, and the flag cleared below makes DISC and INPU require a new
  // one.
  if (C.WLSTART > n2) C.WLSTART = 0;
  if (C.WLEND > n2) C.WLEND = n2;
  if (C.WLSTART == 0 || C.WLEND == 0) C.WLRANGESET = LFALSE;
}

void input() {
  const int L = C.WLLAYER;
  const int kind = C.WLKIND;
  int first, last;
  positions(L, kind, C.WLSTART, C.WLEND, first, last);
  switch (kind) {
    case CKWLGIVE:
      outLine("LAYER NUMBER = " + fmt::iw(L, 4));
      for (int i = first; i <= last; ++i) {
        // The number printed in the listing is the position i in the layer's list, the one RANG
        // takes, not the table number n.
        const int n = slot(L, kind, i);
        outLine(fmt::iw(i, 4) + e135(W.Z[n - 1].real()) + e135(W.Z[n - 1].imag()) + e135(W.RADIUS[n - 1]) + " " +
                label(n));
      }
      break;
    case CKWLHEAD:
      io::messageSet(1, "LAYER NUMBER = " + fmt::iw(L, 4));
      io::messageSet(2, " NR" + fmt::nx(13) + "XW" + fmt::nx(12) + "YW" + fmt::nx(10) + "HEAD" + fmt::nx(8) + "RADIUS" +
                            fmt::nx(6) + "LABEL");
      IOLINE(STREAM_OUTPUT, 2);
      for (int i = first; i <= last; ++i) {
        const int n = slot(L, kind, i);
        outLine(fmt::iw(i, 4) + e135(W.Z[n - 1].real()) + e135(W.Z[n - 1].imag()) + e135(W.HEAD[n - 1]) +
                e135(W.RADIUS[n - 1]) + " " + label(n));
      }
      break;
    case CKWLTIME: {
      io::messageSet(1, "LAYER NUMBER = " + fmt::iw(L, 4));
      io::messageSet(2, " NR" + fmt::nx(11) + "XW" + fmt::nx(10) + "YW" + fmt::nx(3) + "DISCHARGE" + fmt::nx(4) +
                            "START T" + fmt::nx(5) + "RADIUS" + fmt::nx(6) + "LABEL");
      IOLINE(STREAM_OUTPUT, 2);
      const float scale = MNTIMESCALE();
      for (int i = first; i <= last; ++i) {
        const int n = slot(L, kind, i);
        // For a time-dependent well the HEAD entry holds its starting time, which is why it is
        // divided by the time scale and printed under START T. The discharge is divided by
        // W.FACTOR for printing, as in the discharge listing.
        outLine(fmt::iw(i, 4) + fmt::pew(W.Z[n - 1].real(), 12, 4) + fmt::pew(W.Z[n - 1].imag(), 12, 4) +
                fmt::pew(W.Q[n - 1] / W.FACTOR, 12, 4) + fmt::pew(W.HEAD[n - 1] / scale, 11, 4) +
                fmt::pew(W.RADIUS[n - 1], 11, 4) + " " + label(n));
      }
      break;
    }
    default:
      for (int i = first; i <= last; ++i) {
        const int n = slot(L, kind, i);
        // Only the bad well is skipped; the rest of the range is still listed.
        if (!sectionsOk(L, n)) continue;
        // The layers of the well: from the loop layer down to its last one.
        io::messageSet(
            1, "MULTI-AQUIFER WELL IN LAYERS " + fmt::iw(L, 4) + " THROUGH " + fmt::iw(L + W.NLAY[n - 1] - 1, 4));
        io::messageSet(
            2, "AT " + e135(W.Z[n - 1].real()) + e135(W.Z[n - 1].imag()) + " OF RADIUS " + e135(W.RADIUS[n - 1]));
        io::messageSet(3, "AND WITH LABEL " + fmt::aw(label(n), 30));
        IOLINE(STREAM_OUTPUT, 3);
      }
      break;
  }
}

void dischargeListing() {
  const int L = C.WLLAYER;
  const int kind = C.WLKIND;
  int first, last;
  positions(L, kind, C.WLSTART, C.WLEND, first, last);
  outLine("LAYER NUMBER " + fmt::iw(L, 4));
  for (int i = first; i <= last; ++i) {
    const int n = slot(L, kind, i);
    // Wells of the other kinds have one table entry and need one line. Only a multi-aquifer well
    // goes on to a line for each section.
    if (kind != CKWLMULT) {
      outLine("NR,DISCHARGE " + fmt::iw(i, 4) + fmt::ew(W.Q[n - 1] / W.FACTOR, 14, 6) + " " + label(n));
      continue;
    }
    if (!sectionsOk(L, n)) continue;
    const int k = W.NLAY[n - 1];
    outLine("NR,NR OF AQUIFERS,DISCHARGE " + fmt::iw(i, 4) + " " + fmt::iw(k, 3) + e135(W.QTOT[n - 1]) + fmt::nx(2) +
            label(n));
    for (int m = 1; m <= k; ++m) {
      int Lm = L + m - 1;
      // Layer and table number advance together: for a well at number 7 whose top section is in
      // layer 2, m = 3 is layer 4 and number 9.
      const int s = n + m - 1;
      scomplex z = W.Z[s - 1];
      const float h = FEHEAD(Lm, z);
      outLine("LAYER,DISCHARGE,HEAD " + fmt::iw(Lm, 4) + e135(W.Q[s - 1] / W.FACTOR) + e135(h));
    }
  }
}

void layout() {
  // With no wells in the whole table, not just in this layer, there is nothing to draw or to wait
  // for.
  if (W.N == 0) {
    PLBEGIN();
    return;
  }
  DRAWIN();
  WLDRAW(C.WLLAYER);
  IOWAITLINE();
  PLRESET();
}

void control() {
  // Only head and multi-aquifer wells have control points to compare. CONT is absent from the
  // needsRange list in WLCHECK, so the kind is tested here.
  if (C.WLKIND != CKWLHEAD && C.WLKIND != CKWLMULT) {
    ck::errorLine("+++YOU MUST SET THE RANGE FIRST FOR THIS COMMAND+++");
    return;
  }
  // WLCNTRL takes its layer and range from these WLB fields, not from the loop's own range, so
  // they must be filled before the call.
  C.WLBLAYER = C.WLLAYER;
  C.WLBKIND = C.WLKIND;
  C.WLBSTART = C.WLSTART;
  C.WLBEND = C.WLEND;
  if (W.N > 0) {
    int selector = C.WLKIND;
    WLCNTRL(selector);
  }
}

// The control point of a head well: the computed head against the given one.
void headWellRow(int L, int n) {
  scomplex zc = controlPoint(n);
  const float h = FEHEAD(L, zc);
  io::messageSet(1, "WELL NR, CONTROL POINT,LABEL     " + fmt::iw(n, 3) + e135(zc.real()) + e135(zc.imag()) +
                        fmt::nx(2) + label(n));
  io::messageSet(
      2, "COMPUTED HEAD,SPECIFIED HEAD,|ER|" + e135(h) + e135(W.HEAD[n - 1]) + e135(std::fabs(h - W.HEAD[n - 1])));
  IOLINE(STREAM_OUTPUT, 2);
}

// A multi-aquifer well: in each of its layers the head at its control point
// against the head in its bottom layer, or the dry line.
void multiWellRows(int L, int n) {
  if (!sectionsOk(L, n)) return;
  const int k = W.NLAY[n - 1];
  scomplex zc = controlPoint(n);
  int bottom = L + k - 1;
  // Every layer is compared at the same point, that of the well's top entry n, so the bottom head
  // is computed once. The last row sets the bottom layer against itself and shows a difference of
  // 0 unless it is dry.
  const float hb = FEHEAD(bottom, zc);
  for (int m = 1; m <= k; ++m) {
    int Lm = L + m - 1;
    const float hm = FEHEAD(Lm, zc);
    io::messageSet(1, "LAYER,WELL NR,COORDINATES(X,Y) " + fmt::iw(Lm, 3) + fmt::iw(n + m - 1, 5) + e135(zc.real()) +
                  e135(zc.imag()));
    io::messageSet(2, "LABEL                          " + label(n));
    IOLINE(STREAM_OUTPUT, 2);
    const float base = AQBASE(Lm, zc);
    // A head less than CHECKTOL above the base counts as dry, and so does one below it. With a
    // tolerance of 0.01 and a base at 10, a head of 10.005 gives the dry line.
    if (hm - base < W.CHECKTOL)
      outLine("HEAD,BASE (DRY CONDITIONS)     " + e135(hm) + e135(base));
    else
      outLine("HEAD,HEADBOTTOM,ABS DIFF       " + e135(hm) + e135(hb) + e135(std::fabs(hb - hm)));
  }
}

// The loop's own commands.
void command(int key) {
  // Only three keywords are dealt with here. SUMM, LAYO, RANG and LAYE have their handlers
  // registered in WLCHECK, and the remaining ones are left to the loop.
  switch (static_cast<Keyword>(key)) {
    case CONT: control(); break;
    case DISC: dischargeListing(); break;
    case INPU: input(); break;
    default: break;
  }
}

}  // namespace

void WLCHECK() {
  ck::Loop(kFrame, kKeywords, banner)
      .help("ZyWlChck.hlp")
      .layer(C.WLLAYER, ck::StartLayer::ACTIVE)
      .summary(WLSUMM)
      .layout(layout)
      .range(range)
      .layerCommand(layer)
      .needsRange(C.WLRANGESET, C.WLNEEDRANGE, "DISC INPU $")
      .run(command);
}

void WLCNTRL(int& selector) {
  if (W.N == 0) return;
  // A selector of CKWLHEAD or CKWLMULT lists that kind alone, over the layer and range stored in
  // the WLB fields. Any other value lists both kinds in full for every layer and ignores those
  // fields.
  const bool all = selector != CKWLHEAD && selector != CKWLMULT;
  int firstLayer = 1, lastLayer = AQNLAYERS();
  if (!all) {
    firstLayer = lastLayer = C.WLBLAYER;
    if (!nv::isLayer(firstLayer)) return;
  }
  for (int L = firstLayer; L <= lastLayer; ++L) {
    outLine("CONTROL: WELL - LAYER NUMBER " + fmt::iw(L, 4));
    if (all || selector == CKWLHEAD) {
      int first = 1, last = count(L, CKWLHEAD);
      // The stored range is clipped again to the present list, since the number of wells may
      // differ from when it was set.
      if (!all) positions(L, CKWLHEAD, C.WLBSTART, C.WLBEND, first, last);
      for (int i = first; i <= last; ++i) headWellRow(L, slot(L, CKWLHEAD, i));
    }
    if (all || selector == CKWLMULT) {
      int first = 1, last = count(L, CKWLMULT);
      if (!all) positions(L, CKWLMULT, C.WLBSTART, C.WLBEND, first, last);
      for (int j = first; j <= last; ++j) multiWellRows(L, slot(L, CKWLMULT, j));
    }
  }
}

void WLSUMM() {
  io::messageSet(1, "MAXIMUM NUMBER OF WELLS              : " + fmt::iw(WLMAXSLOTS, 5));
  io::messageSet(2, "FACTOR FOR GIVEN DISCHARGE = " + fmt::ew(W.FACTOR, 14, 6));
  IOLINE(STREAM_OUTPUT, 2);
  const int nlayers = AQNLAYERS();
  for (int L = 1; L <= nlayers; ++L) {
    const int g = count(L, CKWLGIVE), h = count(L, CKWLHEAD), t = count(L, CKWLTIME), m = count(L, CKWLMULT);
    const int total = g + h + t + m;
    // Layers without wells get no block, while the table size and the factor above are printed in
    // any case.
    if (total <= 0) continue;
    io::messageSet(1, " WELL SUMMARY - AQUIFER NR " + fmt::iw(L, 4));
    io::messageSet(2, " TOTAL NUMBER OF WELLS               : " + fmt::iw(total, 5));
    io::messageSet(3, " WITH GIVEN STRENGTH                 : " + fmt::iw(g, 5));
    io::messageSet(4, " WITH HEAD SPECIFIED                 : " + fmt::iw(h, 5));
    io::messageSet(5, " TIME DEPENDENT                      : " + fmt::iw(t, 5));
    io::messageSet(6, " MULTI-AQUIFER                       : " + fmt::iw(m, 5));
    IOLINE(STREAM_OUTPUT, 6);
  }
}

void WLMOVE(scomplex& from, scomplex& to, float& tol, int& noneFound, int& valueGiven, float& value) {
  // The flag stays true unless a well within tol of from turns up among the given-discharge and
  // head wells of the active layer. Time-dependent and multi-aquifer wells are not searched.
  noneFound = LTRUE;
  if (W.N == 0) {
    ck::errorLine("+++THERE ARE NO WELLS TO BE MOVED+++");
    valueGiven = LFALSE;
    return;
  }
  const int L = ck::activeLayer();
  // Set only when a position or a value is written, so a call that merely reports wells leaves the
  // caches and the solution alone.
  bool changed = false;
  for (int kind : {CKWLGIVE, CKWLHEAD}) {
    const bool given = kind == CKWLGIVE;
    const int n = count(L, kind);
    for (int i = 1; i <= n; ++i) {
      const int s = slot(L, kind, i);
      scomplex& z = W.Z[s - 1];
      if (std::abs(z - from) > tol) continue;
      // A reference into the table, so assigning to it below changes the well itself: its
      // discharge for a given well, its head for a head well.
      float& stored = given ? W.Q[s - 1] : W.HEAD[s - 1];
      // Without a given value, value is an output. If several wells match, the caller is left with
      // that of the last one.
      if (!nv::isTrue(valueGiven)) value = stored;
      outLine((given ? "DISCHARGE-SPECIFIED WELL NR " : "HEAD-SPECIFIED WELL NR ") + fmt::iw(i, 5));
      bool moved = false;
      // A target closer to from than tol means no move. With tol 5 and from (100, 100), a target
      // of (102, 100) moves nothing. With (110, 100), a well at (103, 100) goes to exactly (110,
      // 100), without keeping its offset, so several matching wells end on one point.
      if (std::abs(to - from) >= tol) {
        io::messageSet(1, "POSITION CHANGED FROM");
        io::messageSet(2, fmt::ew(z.real(), 14, 6) + fmt::ew(z.imag(), 14, 6));
        io::messageSet(3, "TO");
        io::messageSet(4, fmt::ew(to.real(), 14, 6) + fmt::ew(to.imag(), 14, 6));
        IOLINE(STREAM_OUTPUT, 4);
        z = to;
        moved = true;
        changed = true;
      }
      const std::string what = given ? "DISCHARGE" : "HEAD";
      if (nv::isTrue(valueGiven)) {
        outLine(what + " CHANGED FROM " + fmt::ew(stored, 14, 6) + " TO " + fmt::ew(value, 14, 6));
        stored = value;
        changed = true;
      } else if (!moved) {
        outLine("WELL AT " + fmt::ew(z.real(), 14, 6) + fmt::ew(z.imag(), 14, 6) + " " + what + " " +
                fmt::ew(value, 14, 6));
      }
      noneFound = LFALSE;
    }
  }
  // The request is used up on both ways out, so a caller must set the flag again before each call
  // that is to change a value.
  valueGiven = LFALSE;
  // The field has changed: the cached heads go and the next solve checks
  // the control points again.
  if (changed) {
    aq::resetCaches();
    SVINVALID();
  }
}

}  // namespace nuvek
