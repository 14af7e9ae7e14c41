// The aquitard check: the ATAR loop of CHECK with its listings by range (the
// fitted coefficients, the aquitard polygons), the aquitard summary, and the
// control listing of the data points (given beside interpolated values).
#include <algorithm>
#include <string>

#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/field.h"
#include "engine/aquifer/polygon.h"
#include "engine/areas/aquitard_internal.h"
#include "engine/areas/aquitards.h"
#include "engine/check/check.h"
#include "engine/check/check_internal.h"
#include "engine/command/common.h"
#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/command/menu.h"
#include "engine/command/parse.h"
#include "engine/output/draw.h"

namespace nuvek {

namespace {

// Drives the aquitard dialogue: the loop set up in ATCHECK hands each command to a handler, and
// the handlers share the layer, face, kind and range kept in R. RANG stores a kind and two
// positions, and STRE and POLY list those positions from the list current() picks, so the same
// positions name other points after a change of layer or face. CONT copies the selection to
// ATCHKSET and calls ATCNTRL, which sets given beside computed values and can also list all
// points. T is a const view of the data; the writes made here go through ATDATA.
const AtData& T = ATDATA;
AtCheck& R = ATCHECKSTATE;

const menu::Frame kFrame = {"check#atard#", "+++ILLEGAL COMMAND IN AQUITARD-CHECK++",
                            "+++ILLEGAL OR MISSING PARAMETERS IN AQUITARD-CHECK+++"};

// The values follow the order of the words in kKeywords, so a new keyword goes into both at the
// same place. The assertion ties RETU to the end of the table; the order of the words before it
// has to be kept by hand.
enum Keyword { SUMM = 1, CONT, RANG, HELP, LAYO, PAGE, TOP, BOTT, LAYE, LKUP, STRE, POLY, OUTS, RETU };
constexpr char kKeywords[] = "SUMM CONT RANG HELP LAYO PAGE TOP BOTT LAYE LKUP STRE POLY OUTS RETU $";
static_assert(menu::ends(kKeywords, RETU, "RETU"));
// The kinds of RANG, numbered as the table numbers them.
constexpr char kKinds[] = "RRES LRES MRES FHEA MFHE $";

void say(const std::string& text) { io::message(STREAM_OUTPUT, text); }
std::string e(double v) { return fmt::pew(v, 13, 5); }
std::string label(int p) { return ck::label16(T.ATLABEL[p - 1]); }

// 1 is the top of the layer and 2 the bottom, the same numbers that at::list and the side slot of
// ATCHKSET use.
int face() { return nv::isTrue(R.TOP) ? 1 : 2; }

// The separating boundary of the leaky side of layer L.
int leakyBoundary(int L) {
  // Boundary j separates layers j and j + 1. For layer 3 this gives 2 when the points lie on the
  // upper side and 3 when they lie on the lower side. Layer 1 has no separating boundary above it
  // and layer MAXLAYERS none below, so both fall back to the nearest one that exists.
  if (nv::isTrue(T.ATLKUP)) return L == 1 ? 1 : L - 1;
  return L == nv::MAXLAYERS ? L - 1 : L;
}

// The current list of a kind in the check layer.
at::List current(int layer, int kind) {
  // Leaky points belong to a boundary between two layers, not to a layer and face, so their lists
  // are found under layer 0 and the boundary number.
  if (kind == ATKLRES) return at::list(kind, 0, leakyBoundary(layer));
  return at::list(kind, layer, face());
}

void banner() {
  io::messageSet(1, "\\\\\\  Module=CHECK; Layer=" + fmt::iw(R.LAYER, 4) + "  Level= " + fmt::iw(2, 4) +
                        " Routine=AQUIT" + "ARD CHECK   ///");
  io::messageSet(2, std::string("<SUMMARY><LAYER>(NR)<TOP><BOTTOM><LKUP>(<ON>/<OFF>)<CONTROL>") + "<HELP><RETURN>");
  io::messageSet(3, "<RANGE>(<RRESIS>/<MRESIS>/<LRESIS>/<FHEAD><MFHEAD>,NR1)[NR2]");
  io::messageSet(4, "<POLYGON><STRENGTHS><OUTSIDE>(<ON>/<OFF>)");
  IOLINE(STREAM_MESSAGES, 4);
}

// Reads the kind, NR1 and an optional NR2, and writes to R only at the end, so a command that
// returns early leaves the former selection in force.
void range() {
  int kind = 0;
  PRKEYWORD(kKinds, 2, kind);
  if (nv::flagged() || nv::isTrue(PARSESTATE.BLANK)) return;
  int nr1 = PRGETINT(3);
  // With one number the range is that single position.
  int nr2 = pr::wordExists(4) ? PRGETINT(4) : nr1;
  if (nv::flagged()) {
    PARSESTATE.MISSING = LTRUE;
    PARSESTATE.ILLEGAL = LTRUE;
    return;
  }
  // Both ends are cut to the current list after a message. With 10 points, 4 to 20 becomes 4 to
  // 10, and 12 to 20 becomes 10 to 10 with both messages. If the list is empty, a start above 0
  // ends the command here.
  const int n = current(R.LAYER, kind).size();
  if (n < nr1) {
    ck::errorLine("+++START ADDRESS OUT OF RANGE, THERE ARE " + fmt::iw(n, 6) + " SUCH DATA POINTS+++");
    nr1 = n;
    if (n == 0) return;
  }
  if (n < nr2) {
    ck::errorLine("+++END ADDRESS OUT OF RANGE, THERE ARE " + fmt::iw(n, 6) + " SUCH DATA POINTS+++");
    nr2 = n;
  }
  R.KIND = kind;
  R.FIRST = nr1;
  R.LAST = nr2;
  R.RANGESET = LTRUE;
}

// Sets the layer when a number is given; without one it still fits the stored range to the current
// list.
void layer() {
  if (pr::wordExists(2)) {
    int n = R.LAYER;
    PRGETI(n, 2);
    if (nv::flagged()) return;
    R.LAYER = AQCHKLAYER(n);
  }
  // The list must be taken after the layer has changed. A range of 4 to 10 becomes 4 to 6 on a
  // layer with 6 points; with 3 points FIRST turns 0 and RANGESET is cleared, so a new RANG is
  // needed.
  const int n = current(R.LAYER, R.KIND).size();
  if (n < R.FIRST) R.FIRST = 0;
  R.LAST = std::min(R.LAST, n);
  if (R.FIRST == 0 || R.LAST == 0) R.RANGESET = LFALSE;
}

// The positions of the range that exist in the current list: a range kept
// from another layer or face never reads past the list.
void positions(const at::List& l, int& first, int& last) {
  // TOP, BOTT and LKUP change the list without touching the stored range, so it is clipped again
  // at each listing. An empty list gives last = 0, and the callers' loops do not run.
  first = std::max(R.FIRST, 1);
  last = std::min(R.LAST, l.size());
}

void strengths() {
  const int L = R.LAYER;
  // For leaky points the side in the heading comes from ATLKUP, since their list does not depend
  // on the TOP flag. The rows of headings stand in the order of the kind numbers, because R.KIND -
  // 1 is the index.
  const bool upper = R.KIND == ATKLRES ? nv::isTrue(T.ATLKUP) : face() == 1;
  static const char* const headings[ATNKIND][2] = {
      {"R-RESISTIVITY DATA POINTS ON UPPER BOUNDARY OF LAYER ", "RESISTIVITY DATA POINTS ON LOWER BOUNDARY OF LAYER "},
      {"L-RESISTIVITY DATA POINTS ON SEPARATING BED ABOVE LAYER ",
       "RESISTIVITY DATA POINTS ON SEPARATING BED BELOW LAYER "},
      {"MULTI-RESISTIVITY DATA POINTS ON UPPER BOUNDARY OF LAYER ",
       "DUAL RESISTIVITY DATA POINTS ON LOWER BOUNDARY OF LAYER "},
      {"FIXED HEAD DATA POINTS ON UPPER BOUNDARY OF LAYER ", "FIXED HEAD DATA POINTS ON LOWER BOUNDARY OF LAYER "},
      {"MULTI-HEAD DATA POINTS ON UPPER BOUNDARY OF LAYER ", "MULTI-HEAD DATA POINTS ON LOWER BOUNDARY OF LAYER "}};
  say(headings[R.KIND - 1][upper ? 0 : 1] + fmt::iw(L, 4));
  say(std::string("  NR      X            Y        STRENGTH     DELTA    ") + "   LABEL");
  const at::List l = current(L, R.KIND);
  int first, last;
  positions(l, first, last);
  for (int i = first; i <= last; ++i) {
    const int d = l[i];
    const dcomplex z = T.ATZD[d - 1];
    say(fmt::iw(i, 4) + e(z.real()) + e(z.imag()) + e(T.ATCOEF[d - 1]) + e(T.ATDELTA[d - 1]) + label(d));
  }
}

// Goes from the selected data points to the polygons they belong to, and prints the sides once for
// a run of points that share a polygon.
void polygons() {
  const at::List l = current(R.LAYER, R.KIND);
  int first, last;
  positions(l, first, last);
  int previous = 0;
  for (int i = first; i <= last; ++i) {
    const int d = l[i];
    const int g = T.ATPOLY[d - 1];
    // The group number is checked before it indexes ATPOLYNR; one outside the table ends the whole
    // listing.
    if (g < 1 || g > T.NATPOLY) {
      ck::errorLine("+++THERE ARE ONLY " + fmt::iw(T.NATPOLY, 4) + " POLYGONS, PLEASE RE-ENTER+++");
      return;
    }
    // g is the aquitard's own polygon number, which is printed; P is the number the BN calls take.
    const int P = T.ATPOLYNR[g - 1];
    // Compares with the last polygon printed, not with all before it: points on polygons 5, 5, 7,
    // 5 print 5, 7 and 5 again.
    if (P == previous) continue;
    previous = P;
    const int sides = BNNSIDES(P);
    say("POLYGON NUMBER " + fmt::iw(g, 5) + "; NUMBER OF SIDES " + fmt::iw(sides, 5) + " RESISTIVITY " +
        e(T.ATSPARE[d - 1]));
    for (int v = 1; v <= sides; ++v) {
      scomplex z;
      BNVERTEXS(z, v, P);
      char text[BN_LABELLEN];
      BNVERTLABEL(text, v, P);
      say("NODE NR " + fmt::iw(v, 5) + " X " + e(z.real()) + " Y " + e(z.imag()) + fmt::nx(2) +
          std::string(text, BN_LABELLEN));
    }
  }
}

// Copies the selection to ATCHKSET as layer, side, kind, first and last, the order ATCNTRL and
// rows() read it in. The side slot holds a boundary number for leaky points and a face for the
// other kinds. CONT tests RANGESET here because ATCHECK does not name it among the commands that
// need a range.
void control() {
  if (!nv::isTrue(R.RANGESET)) {
    ck::errorLine("+++YOU MUST SET THE RANGE FIRST FOR THIS COMMAND+++");
    return;
  }
  AtData& t = ATDATA;
  t.ATCHKSET[0] = R.LAYER;
  t.ATCHKSET[1] = R.KIND == ATKLRES ? leakyBoundary(R.LAYER) : face();
  t.ATCHKSET[2] = R.KIND;
  t.ATCHKSET[3] = R.FIRST;
  t.ATCHKSET[4] = R.LAST;
  // Mode 2 makes ATCNTRL list the selection and not all points.
  int mode = 2;
  ATCNTRL(mode);
}

void layout() {
  if (T.NATPT == 0) {
    PLBEGIN();
    return;
  }
  DRAWIN();
  ATDRAW(R.LAYER);
  IOWAITLINE();
  PLRESET();
}

// The value of the surface of point d's own aquitard polygon at the point:
// its group's constant and the terms of the points of its list there.
double ownSurface(const at::List& l, int d) {
  const int g = T.ATPOLY[d - 1];
  const dcomplex z = T.ATZD[d - 1];
  double v = T.ATSPARE[d - 1] * ATUNITWT();
  // The sum needs the whole list, not just the selected positions, because points outside the
  // range also shape the surface of their polygon.
  for (int i = 1; i <= l.size(); ++i) {
    const int p = l[i];
    if (T.ATPOLY[p - 1] == g) v += T.ATCOEF[p - 1] * ATMQDIST(z, p);
  }
  return v;
}

struct Section {
  int kind;
  const char* heading;
  const char* columns;
};

// The rows of one section: every position (all points) or the selection's.
void rows(const Section& s, const at::List& l, int L, int other, bool all) {
  // Skips positions outside the selection and leaves the list whole, since ownSurface() sums over
  // it.
  for (int i = 1; i <= l.size(); ++i) {
    if (!all && (i < T.ATCHKSET[3] || i > T.ATCHKSET[4])) continue;
    const int d = l[i];
    const dcomplex z = T.ATZD[d - 1];
    double given = 0.0, computed = 0.0;
    const double none = 0.0;
    switch (s.kind) {
      case ATKRRES:
        given = T.ATRES[d - 1];
        computed = ATRRESATD(L, other, z, none);
        break;
      case ATKLRES:
        given = T.ATRES[d - 1];
        computed = ATLRESATD(L, other, z, none);
        break;
      case ATKFHEA:
        given = T.ATFHEAD[d - 1];
        computed = ATFHEAATD(L, other, z, none);
        break;
      case ATKMRES:
        // The multi kinds have no single given value: it is read from the point's curve at the
        // head computed there, so it moves with the solution.
        given = ATMRESCURVE(d, FEHEADD(L, z));
        computed = ATMRESAT(L, other, z, none);
        break;
      default:
        given = ATMFHECURVE(d, FEHEADD(L, z));
        computed = ATMFHEAT(L, other, z, none);
        break;
    }
    // With OUTS on, the computed value is replaced by the surface of the point's own polygon; the
    // given value stays.
    if (nv::isTrue(T.ATCHKOUTS)) computed = ownSurface(l, d);
    say(e(z.real()) + e(z.imag()) + e(given) + e(computed) + label(d));
  }
}

void heading(const Section& s, int L, const char* side) {
  io::messageSet(1, std::string(s.heading) + " LAYER= " + fmt::iw(L, 4) + " BOUNDARY= " + fmt::aw(side, 6));
  io::messageSet(2, s.columns);
  IOLINE(STREAM_OUTPUT, 2);
}

// LKUP [ON/OFF]: whether the data points for leakage lie on the upper
// boundary, then which it is.
void leakySide() {
  if (pr::wordExists(2)) {
    int answer = 0;
    // An answer of 2 means OFF. Any other answer that is not ON leaves the side as it was, and the
    // message below then reports the setting in force.
    const int on = PRONOFF(answer, 2);
    if (nv::isTrue(on)) ATDATA.ATLKUP = LTRUE;
    else if (answer == 2) ATDATA.ATLKUP = LFALSE;
  }
  io::message(STREAM_MESSAGES,
              std::string(nv::isTrue(T.ATLKUP) ? "DATA POINTS FOR LEAKAGE SET TO THE UPPER BOUNDARY OF THE "
                                               : "DATA POINTS FOR LEAKAGE SET TO THE LOWER BOUNDARY OF THE ") +
                  "AQUIFER");
}

// The loop's own commands.
void command(int key) {
  switch (static_cast<Keyword>(key)) {
    case CONT: control(); break;
    case TOP: R.TOP = LTRUE; break;
    case BOTT: R.TOP = LFALSE; break;
    case LKUP: leakySide(); break;
    case STRE: strengths(); break;
    case POLY: polygons(); break;
    case OUTS: {
      int answer = 0;
      ATDATA.ATCHKOUTS = PRONOFF(answer, 2);
      break;
    }
    default: break;
  }
}

}  // namespace

// The loop gets its handlers here; keys without a case in command(), such as SUMM, LAYO, RANG and
// LAYE, are served by these. STRE and POLY are named as the commands that need a range.
void ATCHECK() {
  ck::Loop(kFrame, kKeywords, banner)
      .help("ZyAtChck.hlp")
      .layer(R.LAYER, ck::StartLayer::ACTIVE)
      .summary(ATSUMM)
      .layout(layout)
      .range(range)
      .layerCommand(layer)
      .needsRange(R.RANGESET, R.NEEDRANGE, "STRE POLY $")
      .run(command);
}

// Prints the capacities, the totals and then the counts by layer and face. Message slots are
// filled from 1 again after each IOLINE, whose second argument is the number of slots filled.
void ATSUMM() {
  io::messageSet(1, "MAXIMUM NUMBER OF AQUITARD POINTS          : " + fmt::iw(ATMAXPT, 8));
  io::messageSet(2, "MAXIMUM NUMBER OF AQUITARD POLYGONS        : " + fmt::iw(ATMAXPOLYS, 8));
  io::messageSet(3, "MAXIMUM NUMBER OF SIDES PER POLYGON        : " + fmt::iw(ATMAXSIDES, 8));
  io::messageSet(4, "MAXIMUM NUMBER OF THE SUM OF POINTS*VALUES :" + fmt::iw(ATMAXROWS, 8));
  IOLINE(STREAM_OUTPUT, 4);
  io::messageSet(1, "AQUITARD SUMMARY");
  io::messageSet(
      2, std::string("TOTAL NUMBER OF AQUITARD DATA POINTS             ") + "            :" + fmt::iw(T.NATPT, 4));
  IOLINE(STREAM_OUTPUT, 2);
  say(std::string("TOTAL NUMBER OF POLYGONS                         ") + "            :" + fmt::iw(T.NATPOLY, 4));
  // Leaky points are left out here because they are counted by boundary in the last loop. The
  // order of kinds must match the rows of texts.
  static const int kinds[4] = {ATKRRES, ATKMRES, ATKFHEA, ATKMFHE};
  static const char* const texts[4][2] = {
      {" WITH RESISTIVITY FOR RES.ELEMENTS AT TOP     :", " WITH RESISTIVITY FOR RES.ELEMENTS AT BOTTOM  :"},
      {" WITH RESISTIVITIES FOR MR ELEMENTS TOP       :", " WITH RESISTIVITIES FOR MR ELEMENTS BOTTOM    :"},
      {" WITH FIXED HEADS FOR HEAD ELEMENTS TOP       :", " WITH FIXED HEADS FOR HEAD ELEMENTS BOTTOM    :"},
      {" WITH FIXED HEADS FOR MULTI-HEAD ELEMENT TOP: ", " WITH FIXED HEADS FOR MULTI-HEAD ELEMENT BOTTOM: "}};
  const int nL = AQNLAYERS();
  for (int j = 1; j <= nL; ++j) {
    for (int f = 1; f <= 2; ++f) {
      for (int k = 0; k < 4; ++k) {
        const int n = at::list(kinds[k], j, f).size();
        if (n > 0) say("  IN LAYER " + fmt::iw(j, 4) + texts[k][f - 1] + fmt::iw(n, 4));
      }
    }
  }
  // nL layers have nL - 1 separating boundaries; the lower limit of 1 keeps boundary 1 in the
  // count when there is a single layer.
  for (int j = 1; j <= std::max(1, nL - 1); ++j) {
    const int n = at::list(ATKLRES, 0, j).size();
    if (n > 0) say("  IN LAYER " + fmt::iw(j, 4) + " WITH RESISTIVITY FOR LEAKY ELEMENTS AT BOTTOM:" + fmt::iw(n, 4));
  }
}

// Mode 0 switches to all points and mode 2 to the selection in ATCHKSET; another mode keeps the
// choice of the call before, which is why it is stored in R.
void ATCNTRL(int& mode) {
  if (T.NATPT == 0) return;
  if (mode == 0) R.ALLPOINTS = LTRUE;
  else if (mode == 2) R.ALLPOINTS = LFALSE;
  const bool all = nv::isTrue(R.ALLPOINTS);
  const int* sel = T.ATCHKSET;
  say("CONTROL POINTS FOR AQUITARD DATA POINTS");
  static const Section faces[4] = {
      {ATKRRES, "RESISTIVITY FOR RESISTANCE ELEMENTS ", "   XCONTROL     YCONTROL    GIVEN RES.  COMPUTED RES."},
      {ATKMRES, "RESISTANCE FOR MULTI-RESISTANCE ELEMENTS ",
       "   XCONTROL     YCONTROL    GIVEN RES.  COMPUTED RES."},
      {ATKMFHE, "HEAD FOR MULTI-RESISTANCE ELEMENTS ", "   XCONTROL     YCONTROL    GIVEN HEAD  COMPUTED HEAD"},
      {ATKFHEA, "HEAD FOR FIXED HEAD ELEMENTS ", "   XCONTROL     YCONTROL    GIVEN HEAD  COMPUTED HEAD"}};
  const int nL = AQNLAYERS();
  for (const Section& s : faces) {
    for (int L = 1; L <= nL; ++L) {
      if (!all && L != sel[0]) continue;
      for (int k = 1; k <= 2; ++k) {
        const bool selected = !all && sel[2] == s.kind && sel[1] == k;
        const at::List l = at::list(s.kind, L, k);
        if (!(all || selected) || l.size() == 0) continue;
        heading(s, L, k == 1 ? "TOP   " : "BOTTOM");
        // L - 1 + k turns layer and face into a boundary number counted from the top of layer 1:
        // the top of layer 3 is 3 and its bottom 4.
        rows(s, l, L, L - 1 + k, all);
      }
    }
  }
  static const Section leaky = {ATKLRES, "RESISTIVITY FOR LEAKY ELEMENTS ",
                                "   XCONTROL     YCONTROL    GIVEN RES.  COMPUTED RES."};
  // Boundaries 2 to nL lie between two layers, and the list number is j = b - 1. The selection is
  // matched on that number and not on the layer in sel[0]: with the points on the upper side,
  // layer 3 selects list 2.
  for (int b = 2; b <= nL; ++b) {
    const int j = b - 1;
    const bool selected = !all && sel[2] == ATKLRES && sel[1] == j;
    const at::List l = at::list(ATKLRES, 0, j);
    if (!(all || selected) || l.size() == 0) continue;
    heading(leaky, j, "BOTTOM");
    rows(leaky, l, j, b, all);
  }
}

}  // namespace nuvek
