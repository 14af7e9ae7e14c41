// The line-sink check: the LINE loop of CHECK with its listings by range
// (lengths and discharges, end points, boundary values), the control-point
// listing of the head, resistance and multi-resistance line-sinks, the
// line-sink summary, and LSMOVE.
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
#include "engine/elements/linesinks.h"
#include "engine/output/draw.h"
#include "engine/solver/state.h"

namespace nuvek {

namespace {

// Lists, checks and edits the line-sinks held in LSTABLE. An element is reached in two steps: a
// layer and kind select a list, and a position in that list yields the element number that indexes
// the data arrays. RANG and LAYE keep the chosen kind and positions in CKSTATE, and the range
// listings read them from there. The control listing works from its own copy of the range, so it
// can be run again from outside the loop. LSMOVE alone changes elements, and it drops cached
// results when it has done so.
CkState& C = CKSTATE;
LsTable& T = LSTABLE;

const menu::Frame kFrame = {"check#linesink#", "+++ILLEGAL COMMAND IN LINESINK-CHECK++",
                        "+++ILLEGAL OR MISSING PARAMETERS IN LINESINK-CHECK+++"};

// These are 1-based positions in kKeywords, so the two lists must keep the same order.
enum Keyword { SUMM = 1, CONT, DISC, ENDS, BVAL, RANG, LAYO, PAGE, HELP, LAYE, RETU };
constexpr const char* kKeywords = "SUMM CONT DISC ENDS BVAL RANG LAYO PAGE HELP LAYE RETU $";
static_assert(menu::ends(kKeywords, RETU, "RETU"));

void outLine(const std::string& text) { io::message(STREAM_OUTPUT, text); }

std::string e(double v, int w, int d) { return fmt::pew(v, w, d); }

// An invalid layer or kind counts as an empty list, so callers that loop up to the count do
// nothing instead of indexing outside NLIST.
int count(int layer, int kind) {
  if (!nv::isLayer(layer) || kind < 1 || kind > LSNKIND) return 0;
  return T.NLIST[kind - 1][layer - 1];
}

// The position i is not checked here; callers keep it within 1..count. The result is an element
// number that also starts at 1, so the data arrays are read at n - 1.
int number(int layer, int kind, int i) { return T.LIST[kind - 1][layer - 1][i - 1]; }

// The label is taken at its fixed length without relying on a terminator, and null characters
// become blanks so that none reach the listing.
std::string label(int n) {
  std::string s(T.LABEL[n - 1], LSLABELLEN);
  for (char& c : s)
    if (c == '\0') c = ' ';
  return s;
}

// The list positions of a range that exist in the layer: a range kept from
// another layer never reads past the layer's list.
void positions(int layer, int kind, int start, int end, int& first, int& last) {
  // With 6 elements in the list a range 4..9 gives 4..6; with only 2 it gives 4..2, and the
  // caller's loop does not run.
  first = std::max(start, 1);
  last = std::min(end, count(layer, kind));
}

void banner() {
  io::messageSet(
      1, "\\\\\\  Module=CHECK; Layer=" + fmt::iw(C.LSLAYER, 4) + "        Level=2  Routine=" + "LINE-SINK CHECK///");
  io::messageSet(2, std::string("<SUMMARY><RANGE>(TYPE,NR1)[NR2] ") + "TYPE=<GIVEN>/<HEAD>/<RESISTANCE>/<MRESISTANCE>");
  io::messageSet(3, std::string("<LAYER>(NR)<CONTROL><ENDS><BVAL><DISCHARGE><LAYOUT><PAGE>") + "<HELP><RETURN>");
  IOLINE(STREAM_MESSAGES, 3);
}

void range() {
  int kind = 0;
  // The keyword's position is used directly as the kind, so this order has to match the LSK
  // constants that index the lists.
  PRKEYWORD("GIVE HEAD RESI MRES $", 2, kind);
  // A missing or unknown kind leaves the earlier range in force.
  if (nv::isTrue(PARSESTATE.ILLEGAL) || nv::isTrue(PARSESTATE.BLANK)) return;
  const int nr1 = PRGETINT(3);
  const int nr2 = pr::wordExists(4) ? PRGETINT(4) : nr1;
  if (nv::isTrue(PARSESTATE.ILLEGAL)) return;
  C.LSKIND = kind;
  // The start is raised to 1 but not lowered to n. With 6 elements, RANG HEAD 8 9 reports the
  // start only and keeps 8..6, which lists nothing.
  C.LSSTART = nr1 > 0 ? nr1 : 1;
  C.LSRANGESET = LTRUE;
  const int n = count(C.LSLAYER, kind);
  if (C.LSSTART > n)
    ck::errorLine("+++START ADDRESS OUT OF RANGE, THERE ARE " + fmt::iw(n, 6) + " SUCH" + " LINESINKS+++");
  else if (nr2 > n)
    ck::errorLine("+++END ADDRESS OUT OF RANGE, THERE ARE " + fmt::iw(n, 6) + " SUCH" + " LINESINKS+++");
  C.LSEND = std::min(n, nr2);
}

void layer() {
  int n = C.LSLAYER;
  if (pr::wordExists(2)) PRGETI(n, 2);
  if (nv::isTrue(PARSESTATE.ILLEGAL)) return;
  AQCHKLAYER(n);
  C.LSLAYER = n;
  // The kept range is measured against the same kind in the new layer. A kind outside the valid
  // ones counts 0, which makes LSEND 0 and unsets the range.
  const int c = count(C.LSLAYER, C.LSKIND);
  // Zero marks a start that the new layer does not have. With 5 elements, 7..9 is unset and 3..9
  // becomes 3..5.
  if (C.LSSTART > c) C.LSSTART = 0;
  C.LSEND = std::min(C.LSEND, c);
  if (C.LSSTART == 0 || C.LSEND == 0) C.LSRANGESET = LFALSE;
}

void control() {
  // CONT is not in the loop's ranged list, so it tests the range itself and refuses directly
  // instead of raising the flag for the next pass.
  if (!nv::isTrue(C.LSRANGESET)) {
    ck::errorLine("+++YOU MUST SET THE RANGE FIRST FOR THIS COMMAND+++");
    return;
  }
  // Line-sinks of given strength have no condition to verify, and LSCNTRL has no listing for them.
  if (C.LSKIND == LSKGIVEN) return;
  // The range is copied so that a later LSCNTRL call can repeat this restricted listing even after
  // RANG or LAYE has changed the loop's own range.
  C.LSBLAYER = C.LSLAYER;
  C.LSBKIND = C.LSKIND;
  C.LSBSTART = C.LSSTART;
  C.LSBEND = C.LSEND;
  C.LSBFLAG = LTRUE;
  int selector = 2;
  LSCNTRL(selector);
}

// Strength is per unit length, so the discharge is strength times length: ends (0,0) and (3,4)
// with strength 0.2 give length 5 and discharge 1. The NR column is the element number n, whereas
// the end-point and boundary-value listings print the position i that RANG takes.
void discharges() {
  const int L = C.LSLAYER;
  int first, last;
  positions(L, C.LSKIND, C.LSSTART, C.LSEND, first, last);
  for (int i = first; i <= last; ++i) {
    const int n = number(L, C.LSKIND, i);
    const std::complex<float> d = T.Z2[n - 1] - T.Z1[n - 1];
    // The squares are summed in double, so they neither overflow nor lose digits as float squares
    // could.
    const double dx = d.real(), dy = d.imag();
    const float length = static_cast<float>(std::sqrt(dx * dx + dy * dy));
    const float sigma = T.SIGMA[n - 1];
    outLine("LAYER,NR,LEN,STR,Q" + fmt::iw(L, 3) + fmt::iw(n, 3) + e(length, 13, 5) + e(sigma, 13, 5) +
            e(sigma * length, 13, 5) + " " + label(n));
  }
}

void ends() {
  const int L = C.LSLAYER;
  outLine(std::string("LAYER,EL.NR,     XS            YS           XE     ") + "      YE       LABEL");
  int first, last;
  positions(L, C.LSKIND, C.LSSTART, C.LSEND, first, last);
  for (int i = first; i <= last; ++i) {
    const int n = number(L, C.LSKIND, i);
    const int j = n - 1;
    outLine(" " + fmt::iw(L, 3) + fmt::nx(4) + fmt::iw(i, 3) + " " + e(T.Z1[j].real(), 13, 5) +
            e(T.Z1[j].imag(), 13, 5) + e(T.Z2[j].real(), 13, 5) + e(T.Z2[j].imag(), 13, 5) + label(n));
  }
}

void boundaryValues() {
  const int L = C.LSLAYER;
  int first, last;
  positions(L, C.LSKIND, C.LSSTART, C.LSEND, first, last);
  for (int i = first; i <= last; ++i) {
    const int n = number(L, C.LSKIND, i);
    const int j = n - 1;
    const std::string li = fmt::iw(L, 3) + fmt::iw(i, 3);
    // All rows of one listing take the same branch, since a range holds a single kind. The default
    // is the multi-resistance kind, with two resistances and the separating head between them.
    switch (C.LSKIND) {
      case LSKGIVEN: outLine("LAYER,NR,STRENGTH [L^2/T] " + li + e(T.SIGMA[j], 13, 5) + " " + label(n)); break;
      case LSKHEAD: outLine("LAYER,NR,HEAD " + li + e(T.HSTAR[j], 14, 6) + " " + label(n)); break;
      case LSKRESI:
        io::messageSet(1, "LAYER,I,RESIST,HEAD " + li + e(T.C1[j], 14, 6) + e(T.HSTAR[j], 14, 6) + " " + label(n));
        io::messageSet(2, "  WIDTH             " + fmt::nx(6) + e(T.WIDTH[j], 14, 6));
        IOLINE(STREAM_OUTPUT, 2);
        break;
      default:
        io::messageSet(1, "LAYER,I,RESIST1,RES2  " + li + e(T.C1[j], 14, 6) + e(T.C2[j], 14, 6) + " " + label(n));
        io::messageSet(2, "  SEP HEAD,HEAD,WIDTH " + fmt::nx(6) + e(T.HSEP[j], 14, 6) + e(T.HSTAR[j], 14, 6) +
                      e(T.WIDTH[j], 14, 6));
        IOLINE(STREAM_OUTPUT, 2);
        break;
    }
  }
}

void layout() {
  // With no line-sinks in any layer there is nothing to draw or wait for, so only a new drawing is
  // begun.
  if (T.COUNT == 0) {
    PLBEGIN();
    return;
  }
  DRAWIN();
  LSDRAW(C.LSLAYER);
  // The wait stands between drawing and reset, so the layout stays up until a line is entered.
  IOWAITLINE();
  PLRESET();
}

// One row of the control listing of a resistance or multi-resistance
// line-sink: the linearised and the exact resistance law against the flux
// through the bed.
void resistanceRow(int layer, int kind, int n) {
  const int j = n - 1;
  scomplex zc = T.ZC[j];
  int l = layer;
  // The real part of the complex potential is the discharge potential. It is turned into a head at
  // the control point, because the exact law is written in heads and the linearised one in
  // potentials.
  const float phi = FEOMEGA(l, zc).real();
  const float hc = AQHEADFROMPOT(layer, phi, zc);
  const float hs = T.HS[j];
  const float phis = AQPOTFROMHEAD(layer, hs, zc);
  const float rho = LSRESCOEF(layer, n, kind, 1);
  // A multi-resistance line-sink uses its second resistance once the computed head is above the
  // separating head, and the first otherwise.
  const float c = (kind == LSKMRES && T.HSEP[j] < hc) ? T.C2[j] : T.C1[j];
  // The exact law: a computed head of 12 over a specified 10 with resistance 4 gives a flux of
  // 0.5.
  const float r2 = (hc - T.HSTAR[j]) / c;
  // The flux the elements really carry: the given leakage at the aquifer top plus the strength
  // spread over the width, so strength 2 on width 4 adds 0.5. The row is in balance when this
  // agrees with the column before it.
  const float r3 = FELEAKGIV(layer, layer, zc, AQTOP(layer, zc)) + T.SIGMA[j] / T.WIDTH[j];
  // No transmissivity at the line's level (at or below the base, with a dry
  // aquifer at the control point): the linearised law has nothing to
  // divide by, and the line is marked dry instead.
  const std::string first =
      rho > 0.0f ? e((phi - phis) / rho + (hs - T.HSTAR[j]) / c, 12, 4) : std::string(9, ' ') + "DRY";
  // The first column is 12 wide in both forms, 9 blanks plus DRY or a number, so the later columns
  // stay aligned. When phi equals phis its potential term vanishes and the resistance term at HS
  // remains.
  outLine(fmt::iw(n, 3) + e(zc.real(), 12, 4) + e(zc.imag(), 12, 4) + first + e(r2, 12, 4) + e(r3, 12, 4) + " " +
          label(n));
}

void headRow(int layer, int n) {
  const int j = n - 1;
  scomplex zc = T.ZC[j];
  int l = layer;
  // The head is computed afresh from the whole model, so the last column shows how far the present
  // solution misses the specified head.
  const float h = FEHEAD(l, zc);
  outLine(fmt::iw(n, 3) + e(zc.real(), 12, 4) + e(zc.imag(), 12, 4) + e(h, 12, 4) + e(T.HSTAR[j], 12, 4) +
          e(std::fabs(h - T.HSTAR[j]), 12, 4) + " " + label(n));
}

// The loop's own commands.
void command(int key) {
  switch (static_cast<Keyword>(key)) {
    case CONT: control(); break;
    case DISC: discharges(); break;
    case ENDS: ends(); break;
    case BVAL: boundaryValues(); break;
    // The shared commands are answered by the loop before this switch, and RETU ends the loop, so
    // neither needs a case.
    default: break;
  }
}

}  // namespace

// LAYE has its own command here because a change of layer must also trim the kept range, which the
// loop's plain layer reading does not do. CONT is left out of the ranged list since it makes that
// test itself.
void LSCHECK() {
  ck::Loop(kFrame, kKeywords, banner)
      .help("ZyLsChck.hlp")
      .layer(C.LSLAYER, ck::StartLayer::ACTIVE)
      .summary(LSSUMM)
      .layout(layout)
      .range(range)
      .layerCommand(layer)
      .needsRange(C.LSRANGESET, C.LSNEEDRANGE, "DISC ENDS BVAL $")
      .run(command);
}

void LSSUMM() {
  const int nlayers = std::min(AQNLAYERS(), LSMAXLAY);
  for (int L = 1; L <= nlayers; ++L) {
    const int g = count(L, LSKGIVEN), h = count(L, LSKHEAD), r = count(L, LSKRESI), m = count(L, LSKMRES);
    // Layers without line-sinks are skipped; the table's capacity is printed in any case.
    if (g + h + r + m == 0) continue;
    io::messageSet(1,
                   std::string("LINE-SINK SUMMARY - TOTAL NUMBER OF LINE-SINKS ") + "IN AQUIFER NR " + fmt::iw(L, 4));
    io::messageSet(2, "  WITH GIVEN STRENGTH                : " + fmt::iw(g, 5));
    io::messageSet(3, "  WITH HEAD SPECIFIED                : " + fmt::iw(h, 5));
    io::messageSet(4, "  WITH RESISTANCE SPECIFIED          : " + fmt::iw(r, 5));
    io::messageSet(5, "  WITH MULTI-RESISTANCE SPECIFIED    : " + fmt::iw(m, 5));
    IOLINE(STREAM_OUTPUT, 5);
  }
  outLine("MAXIMUM NUMBER OF LINE-SINKS         : " + fmt::iw(LSMAX, 5));
}

// Selector 0 lifts the restriction to the copied range and 2 imposes it; another value keeps the
// state left by the last call. Unrestricted, the listing covers every layer and the three kinds
// that have a condition to check.
void LSCNTRL(int& selector) {
  if (selector == 0) C.LSBFLAG = LFALSE;
  else if (selector == 2) C.LSBFLAG = LTRUE;
  const bool restricted = nv::isTrue(C.LSBFLAG);
  int firstLayer = 1, lastLayer = std::min(AQNLAYERS(), LSMAXLAY);
  if (restricted) {
    firstLayer = lastLayer = C.LSBLAYER;
    // The copied layer may name no layer, and the lists must not be indexed with it.
    if (!nv::isLayer(firstLayer)) return;
  }
  // Indexed by kind - 1; the first entry is blank because the loop starts at the head-specified
  // kind.
  static const char* const headings[LSNKIND] = {
      "", "CONTROL: LINE-SINK WITH SPECIFIED HEAD IN LAYER ", "CONTROL: LINE-SINK RESISTANCE ELEMENTS IN LAYER ",
      "CONTROL: LINE-SINK MULTI-RESISTANCE ELEMENTS IN LAYER "};
  for (int L = firstLayer; L <= lastLayer; ++L) {
    for (int kind = LSKHEAD; kind <= LSKMRES; ++kind) {
      const int n = count(L, kind);
      if (n == 0 || (restricted && kind != C.LSBKIND)) continue;
      io::messageSet(1, headings[kind - 1] + fmt::iw(L, 3));
      if (kind == LSKHEAD)
        io::messageSet(2, std::string("NR    XCONTROL   YCONTROL  COMPUTED RFI ") + "SPECIFIED RFI   |ERROR|");
      else
        io::messageSet(2, std::string("NR    XCONTROL   YCONTROL  DPHI/RHO-DFI/C ") + "(FI-FIO)/C  LEAKAGE");
      IOLINE(STREAM_OUTPUT, 2);
      int first = 1, last = n;
      // The copied range is fitted to the list as it is now, which may have become shorter since
      // the copy was made.
      if (restricted) positions(L, kind, C.LSBSTART, C.LSBEND, first, last);
      for (int i = first; i <= last; ++i) {
        const int m = number(L, kind, i);
        if (kind == LSKHEAD) headRow(L, m);
        else resistanceRow(L, kind, m);
      }
    }
  }
}

// Searches the active layer for line-sinks with an end within tolerance of zfrom and treats each
// match in turn, so ends that meet at one point move together. Without change, value is an output
// and returns the strength or head of the last match; with change it is an input written to every
// match. notfound stays true when no end is near enough.
void LSMOVE(scomplex& zfrom, scomplex& zto, float& tolerance, int& notfound, int& change, float& value) {
  notfound = LTRUE;
  const int L = ck::activeLayer();
  if (T.COUNT == 0) {
    ck::errorLine("+++THERE ARE NO LINE-SINKS IN LAYER" + fmt::iw(L, 3) + " TO BE MOVED+++");
    return;
  }
  static const char* const texts[LSNKIND] = {
      "DISCHARGE SPECIFIED LINESINK NUMBER IN LAYER", "HEAD SPECIFIED LINESINK NUMBER IN LAYER",
      "RESISTANCE SPECIFIED LINESINK NUMBER IN LAYER", "MULTI-RESISTANCE SPECIFIED LINESINK NUMBER IN LAYER"};
  const dcomplex from(zfrom.real(), zfrom.imag());
  bool changed = false;
  for (int kind = LSKGIVEN; kind <= LSKMRES; ++kind) {
    for (int i = 1; i <= count(L, kind); ++i) {
      const int n = number(L, kind, i);
      const int j = n - 1;
      const dcomplex a(T.Z1[j].real(), T.Z1[j].imag()), b(T.Z2[j].real(), T.Z2[j].imag());
      bool start;
      // The starting point is tested first, so one end at most is moved when both lie within
      // tolerance.
      if (std::abs(from - a) <= tolerance) start = true;
      else if (std::abs(from - b) <= tolerance) start = false;
      else continue;
      notfound = LFALSE;
      // A reference into the table, so the assignment further down changes the element itself: its
      // strength for the given kind, its specified head for the others.
      float& quantity = kind == LSKGIVEN ? T.SIGMA[j] : T.HSTAR[j];
      if (!nv::isTrue(change)) value = quantity;
      outLine(texts[kind - 1] + fmt::iw(L, 3) + " IS" + fmt::iw(i, 5));
      // A move shorter than the tolerance counts as none. With tolerance 1, going from (0,0) to
      // (0.3,0.4) is a distance of 0.5, so the element is only listed or given its new value.
      bool small = std::abs(zto - zfrom) < tolerance;
      // A move onto the other end would leave a line-sink of no length,
      // whose potential divides by zero: the end point stays.
      if (!small && zto == (start ? T.Z2[j] : T.Z1[j])) {
        ck::errorLine("+++ILLEGAL OR MISSING PARAMETERS IN LINESINK+++");
        small = true;
      }
      if (!small) {
        const scomplex old = start ? T.Z1[j] : T.Z2[j];
        io::messageSet(1, "LAYER " + fmt::iw(L, 4) +
                      (start ? " COORDINATES OF STARTING POINT MOVED FROM" : " COORDINATES OF ENDPOINT MOVED FROM"));
        io::messageSet(2, fmt::ew(old.real(), 14, 6) + fmt::ew(old.imag(), 14, 6));
        io::messageSet(3, "TO");
        io::messageSet(4, fmt::ew(zto.real(), 14, 6) + fmt::ew(zto.imag(), 14, 6));
        IOLINE(STREAM_OUTPUT, 4);
        const scomplex z1 = start ? zto : T.Z1[j];
        const scomplex z2 = start ? T.Z2[j] : zto;
        T.Z1[j] = z1;
        T.Z2[j] = z2;
        // The control point and length are derived from the ends and must follow them. Ends (0,0)
        // and (4,2) put the control point at (2,1).
        T.ZC[j] = (z1 + z2) * 0.5f;
        const scomplex d = z2 - z1;
        T.LENGTH[j] = static_cast<float>(std::abs(dcomplex(d.real(), d.imag())));
        changed = true;
      }
      const bool given = kind == LSKGIVEN;
      // Independent of the move, so one call can shift the end and set the value. The plain
      // listing below appears only when neither was done.
      if (nv::isTrue(change)) {
        outLine("LAYER " + fmt::iw(L, 4) + (given ? " STRENGTH CHANGED FROM  " : " HEAD CHANGED FROM     ") +
                fmt::ew(quantity, 14, 6) + " TO " + fmt::ew(value, 14, 6));
        quantity = value;
        changed = true;
      } else if (small) {
        io::messageSet(
            1, "LAYER " + fmt::iw(L, 4) + (given ? " STRENGTH   :" : " HEAD       :") + fmt::ew(quantity, 14, 6));
        io::messageSet(2, "      " + fmt::nx(4) + " END-POINTS :" + fmt::ew(T.Z1[j].real(), 14, 6) +
                              fmt::ew(T.Z1[j].imag(), 14, 6) + fmt::ew(T.Z2[j].real(), 14, 6) +
                              fmt::ew(T.Z2[j].imag(), 14, 6));
        IOLINE(STREAM_OUTPUT, 2);
      }
    }
  }
  // Results computed from the old geometry or values no longer hold after an edit. A call that
  // only looked up an element leaves them in place.
  if (changed) {
    aq::resetCaches();
    SVINVALID();
  }
}

}  // namespace nuvek
