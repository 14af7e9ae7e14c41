// The doublet check: the DOUB loop of CHECK with its listings by range
// (aquifer data of both sides, end points), the control listing of the
// heads on both sides at the control points, the test of a changed
// strength coefficient, and the doublet summary.
#include <string>

#include "engine/aquifer/aquifer.h"
#include "engine/check/check.h"
#include "engine/check/check_internal.h"
#include "engine/command/common.h"
#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/command/menu.h"
#include "engine/command/parse.h"
#include "engine/density/density.h"
#include "engine/elements/doublets.h"

namespace nuvek {

// Holds the state of the doublet check, and below it the loop and the control listing that use it.
// Doublets of all layers share one table; listings pick those of a layer by counting them, and the
// range refers to that count. CONT copies the layer and range into separate B fields and calls
// DBCNTRL, which can also be called from outside and then works on the whole table or on the
// copied range, depending on BFLAG. TEST is the one command that changes the table.
NV_CONSTINIT DbCheckState DBCHECKSTATE;

namespace {

DbCheckState& C = DBCHECKSTATE;
const DbTable& T = DBTABLE;

const menu::Frame kFrame = {"check#doublet#", "+++ILLEGAL COMMAND IN DBCHECK+++",
                            "+++ILLEGAL OR MISSING PARAMETERS IN DBCHECK+++"};

// Positions in kKeywords counted from 1; keep both in the same order.
enum Keyword { SUMM = 1, RANG, LAYE, HELP, PROP, NODE, CONT, TEST, RETU };
constexpr const char* kKeywords = "SUMM RANG LAYE HELP PROP NODE CONT TEST RETU $";
static_assert(menu::ends(kKeywords, RETU, "RETU"));

// The coefficient array as CHECK's TEST numbers it: six per doublet.
constexpr int kCoefficients = DBMAX * DBORDERMAX;

void outLine(const std::string& text) { io::message(STREAM_OUTPUT, text); }
std::string d(double v) { return fmt::pdw(v, 13, 5); }

int countInLayer(int layer) {
  int n = 0;
  for (int i = 0; i < T.COUNT; ++i)
    if (T.LAYER[i] == layer) ++n;
  return n;
}

// Calls f(doublet) for the doublets of the layer whose count among the
// layer's doublets lies in start..end.
template <class F>
void forRange(int layer, int start, int end, F&& f) {
  int k = 0;
  for (int n = 1; n <= T.COUNT; ++n) {
    if (T.LAYER[n - 1] != layer) continue;
    ++k;
    // The function receives the table number, not the count. With doublets in layers 1, 2, 1, 1, a
    // range of 2 to 3 in layer 1 visits doublets 3 and 4.
    if (k >= start && k <= end) f(n);
  }
}

void banner() {
  io::messageSet(
      1, "\\\\\\  Module=CHECK; Layer=" + fmt::iw(C.LAYER, 4) + "   Level=2    Routine=DOUBLET" + " CHECK     ///");
  io::messageSet(2, std::string("<SUMMARY><LAYER>(NR)<RANGE>(nr1)[nr2]<HELP><RETURN><PROPERTIES>") + "<NODES>");
  io::messageSet(3, "<CONTROL>");
  IOLINE(STREAM_MESSAGES, 3);
}

void range() {
  C.RANGESET = LTRUE;
  const int nr1 = PRGETINT(2);
  const int nr2 = pr::wordExists(3) ? PRGETINT(3) : nr1;
  if (nv::isTrue(PARSESTATE.ILLEGAL)) return;
  // The numbers are stored before they are compared with the layer's count, and a range beyond it
  // is reported but kept. With five doublets in the layer, 4 to 9 gives the message and the
  // listings then show 4 and 5.
  C.START = nr1;
  C.END = nr2;
  const int count = countInLayer(C.LAYER);
  if (nr1 > count)
    ck::errorLine("+++START ADDRESS OUT OF RANGE, THERE ARE " + fmt::iw(count, 6) + " SUCH" + " DOMAINS+++");
  else if (nr2 > count)
    ck::errorLine("+++END ADDRESS OUT OF RANGE, THERE ARE " + fmt::iw(count, 6) + " SUCH" + " DOMAINS+++");
}

void properties() {
  forRange(C.LAYER, C.START, C.END, [](int n) {
    // Each side takes three places: permeability, thickness and base of the plus side in 0 to 2
    // and of the minus side in 3 to 5. Place 7 is the jump that controlPoints() adds to the
    // doublet's own.
    const double* s = T.SIDE[n - 1];
    io::messageSet(1, "k+,h+,b+: " + d(s[0]) + d(s[1]) + d(s[2]));
    io::messageSet(2, "k-,h-,b-: " + d(s[3]) + d(s[4]) + d(s[5]));
    io::messageSet(3, "aq-jump : " + d(s[7]));
    IOLINE(STREAM_OUTPUT, 3);
  });
}

void nodes() {
  forRange(C.LAYER, C.START, C.END, [](int n) {
    const int i = n - 1;
    outLine("start node:" + d(T.Z1[i].real()) + d(T.Z1[i].imag()) + " end node:" + d(T.Z2[i].real()) +
            d(T.Z2[i].imag()));
  });
}

void control() {
  // CONT tests for a range itself, as it is not among the keywords named to needsRange in DBCHECK.
  if (!nv::isTrue(C.RANGESET)) {
    ck::errorLine("+++ILLEGAL OR MISSING PARAMETERS IN DBCHECK+++");
    return;
  }
  // The block gets its own copy, so later LAYE or RANG commands do not alter what DBCNTRL lists
  // until CONT is given again.
  C.BLAYER = C.LAYER;
  C.BSTART = C.START;
  C.BEND = C.END;
  if (T.COUNT == 0) return;
  C.BFLAG = LTRUE;
  int selector = 2;
  DBCNTRL(selector);
}

// TEST n value: overwrites strength coefficient n (coefficient j of doublet
// e is n = 6(e - 1) + j) and derives that doublet's series anew, so that
// the listings show the field of the changed strength.
void test() {
  int n = C.TESTNR;
  double v = C.TESTVALUE;
  if (pr::wordExists(2)) PRGETI(n, 2);
  if (pr::wordExists(3)) PRGETD(v, 3);
  if (nv::isTrue(PARSESTATE.ILLEGAL)) return;
  if (n < 1 || n > kCoefficients) {
    PARSESTATE.MISSING = LTRUE;
    PARSESTATE.ILLEGAL = LTRUE;
    return;
  }
  C.TESTNR = n;
  C.TESTVALUE = v;
  // With six coefficients per doublet, n = 14 gives e = 13 / 6 + 1 = 3 and index 13 % 6 = 1, the
  // second coefficient of doublet 3.
  const int e = (n - 1) / DBORDERMAX + 1;
  DBTABLE.COEF[e - 1][(n - 1) % DBORDERMAX] = v;
  // The order matters: the series is derived from the coefficient just stored, and cached results
  // are dropped last, so that nothing computed with the old strength is used again.
  db::coefficientsOf(e);
  aq::resetCaches();
}

// Prints the heads on both sides of doublet n at its control points. Where the doublet meets its
// condition, HEAD+ and HEAD- should be nearly equal.
void controlPoints(int n) {
  const int i = n - 1;
  const int L = T.LAYER[i];
  const double* s = T.SIDE[i];
  const double kp = s[0], Hp = s[1], bp = s[2], km = s[3], Hm = s[4], bm = s[5], jump = s[7];
  // The stored count is held to the size of the control-point array.
  const int M = T.NCTRL[i] < DBCTRLMAX ? T.NCTRL[i] : DBCTRLMAX;
  for (int k = 0; k < M; ++k) {
    const dcomplex zc = T.CTRL[i][k];
    const double x = zc.real(), y = zc.imag();
    const double phi = DBOMEGAAT(L, n, zc);
    const double J = DBJUMP(n, zc).real();
    // The potential at the point is taken as the mean of both sides, so half the total jump is
    // added for one and subtracted for the other. With phi = 10, J = 3 and jump = 1, half is 2 and
    // the sides get 12 and 8.
    const double half = (J + jump) * 0.5;
    const double phip = phi + half, phim = phi - half;
    // The head of each side is evaluated at the top of that side's aquifer, base plus thickness,
    // with that side's own properties.
    const double hp = VDPOTTOHEAD(L, x, y, Hp + bp, phip, kp, Hp, bp);
    const double hm = VDPOTTOHEAD(L, x, y, Hm + bm, phim, km, Hm, bm);
    // Both heads must clear both bases by 0.01 for an ordinary row. Otherwise a side whose
    // potential is below 0.0001 is reported as dry, beside its base and the other side's head; the
    // plus side is tested first.
    if (hp > bp + 0.01 && hp > bm + 0.01 && hm > bp + 0.01 && hm > bm + 0.01) {
      outLine("X,Y,HEAD+,HEAD-   " + d(x) + d(y) + d(hp) + d(hm));
    } else if (phip < 0.0001) {
      outLine("DRY:X,Y,HEAD+,BASE+" + d(x) + d(y) + d(hp) + d(bp));
      outLine("        POT+ ,HEAD-" + d(phip) + d(hm));
    } else if (phim < 0.0001) {
      outLine("DRY:X,Y,HEAD-,BASE-" + d(x) + d(y) + d(hm) + d(bm));
      outLine("        POT- ,HEAD+" + d(phim) + d(hp));
    }
  }
}

// The loop's own commands.
void command(int key) {
  switch (static_cast<Keyword>(key)) {
    case PROP: properties(); break;
    case NODE: nodes(); break;
    case CONT: control(); break;
    case TEST: test(); break;
    default: break;
  }
}

}  // namespace

// PROP and NODE are refused by the loop while no range is set, so their handlers do not test for
// one.
void DBCHECK() {
  ck::Loop(kFrame, kKeywords, banner)
      .help("ZyDbChck.hlp")
      .layer(C.LAYER, ck::StartLayer::LAYERS)
      .summary(DBSUMM)
      .range(range)
      .needsRange(C.RANGESET, C.NEEDRANGE, "PROP NODE $")
      .run(command);
}

void DBSUMM() {
  outLine("DOUBLET SUMMARY:");
  outLine("TOTAL NUMBER OF ELEMENTS : " + fmt::iw(T.COUNT, 6));
  const int nlayers = AQNLAYERS();
  for (int L = 1; L <= nlayers; ++L)
    outLine("NUMBER OF ELEMENTS IN LAYER " + fmt::iw(L, 4) + " EQUALS " + fmt::iw(countInLayer(L), 6));
}

// Selector 0 lifts the restriction to the copied range and 2 applies it; other values leave BFLAG
// as the last call set it. The flag is updated even when the table is empty.
void DBCNTRL(int& selector) {
  if (selector == 0) C.BFLAG = LFALSE;
  else if (selector == 2) C.BFLAG = LTRUE;
  if (T.COUNT == 0) return;
  if (nv::isTrue(C.BFLAG)) {
    forRange(C.BLAYER, C.BSTART, C.BEND, controlPoints);
    return;
  }
  for (int n = 1; n <= T.COUNT; ++n) controlPoints(n);
}

}  // namespace nuvek
