// The double-root check: the DROO loop of CHECK with its listings by range
// (end points, boundary values, poles, coefficients), the control listing
// of the element conditions, and the double-root summary.
#include <algorithm>
#include <climits>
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
#include "engine/command/parse.h"
#include "engine/elements/droots.h"
#include "engine/output/draw.h"

namespace nuvek {

// Holds the state of the double-root check, followed by its loop and control listing. Elements of
// one kind in one layer lie next to each other in the table, so RANG turns numbers within a kind
// into table numbers, which all later commands use. Listings go through listing(), whose callback
// can end it early. CONT copies layer, kind and range into the B fields and calls DRCNTRL, which
// walks layers and kinds and leaves the comparison at the control points to controlRows().
NV_CONSTINIT DrCheckState DRCHECKSTATE;

namespace {

using cf = std::complex<float>;

DrCheckState& C = DRCHECKSTATE;
const DrTable& T = DRTABLE;

const menu::Frame kFrame = {"check#droot#", "+++ ILLEGAL COMMAND IN DRCHECK +++",
                            "+++ ILLEGAL OR MISSING PARAMETERS IN DRCHECK +++"};

// Counted from 1 in the order of kKeywords. ZVAR stands for the typed word 0VAR, because a C++
// name cannot begin with a digit.
enum Keyword { SUMM = 1, RANG, ENDS, CONT, POLE, ZVAR, PVAR, HELP, BVAL, LAYO, PAGE, LAYE, RETU };
constexpr const char* kKeywords = "SUMM RANG ENDS CONT POLE 0VAR PVAR HELP BVAL LAYO PAGE LAYE RETU $";
static_assert(menu::ends(kKeywords, RETU, "RETU"));

// Indexed by kind minus 1, like kHeadings and the tables in DRSUMM. The order must also match the
// keyword list in range(), which supplies the kind.
const char* const kKindNames[DRNKIND] = {"CRACK  ", "CANAL  ", "LEAKY W", "DRAIN  ", "IMP. W."};

void outLine(const std::string& text) { io::message(STREAM_OUTPUT, text); }
std::string e(double v) { return fmt::pew(v, 13, 5); }
std::string label(int n) { return ck::label16(T.LABEL[n - 1]); }
// Tests the array size as well as the count, so a number that passes can index the element arrays.
bool exists(int n) { return n >= 1 && n <= T.COUNT && n <= DRMAX; }

void banner() {
  io::messageSet(
      1, "\\\\\\  Module=CHECK; Layer=" + fmt::iw(C.LAYER, 4) + "   Level=2    Routine=DOUBLE-" + "ROOT CHECK ///");
  io::messageSet(2, "<SUMMARY><LAYER>(NR)<RANGE>(<TYPE>EL1)[EL2]<ENDS><CONTROL>");
  io::messageSet(3, "<POLES><BVAL><0VAR><PVAR><LAYOUT><PAGE><HELP><RETURN>");
  IOLINE(STREAM_MESSAGES, 3);
}

// Reads the kind and the numbers within that kind, and stores them as table numbers.
void range() {
  int kind = 0;
  PRKEYWORD("CRAC CANA LEAK DRAI IMPE $", 2, kind);
  if (nv::isTrue(PARSESTATE.MISSING) || nv::isTrue(PARSESTATE.ILLEGAL) || nv::isTrue(PARSESTATE.BLANK)) return;
  C.RANGESET = LTRUE;
  C.KIND = kind;
  const int el1 = PRGETINT(3);
  const int el2 = pr::wordExists(4) ? PRGETINT(4) : el1;
  if (nv::isTrue(PARSESTATE.ILLEGAL)) return;
  const int L = C.LAYER;
  const int first = T.FIRST[L - 1][kind - 1];
  const int count = T.KINDCOUNT[L - 1][kind - 1];
  // Taken wide and held to the integer range: element numbers near its ends
  // must not overflow.
  const long long start = static_cast<long long>(first) + el1 - 1;
  const long long end = start + (static_cast<long long>(el2) - el1);
  C.START = static_cast<int>(std::clamp<long long>(start, INT_MIN, INT_MAX));
  C.END = static_cast<int>(std::clamp<long long>(end, INT_MIN, INT_MAX));
  const int last = first + count - 1;
  // The range is already stored at this point: one that is too long is reported, and listing()
  // later trims it to the table.
  if (C.START > last) {
    ck::errorLine("+++ STARTING ADDRESS OUT OF RANGE +++");
  } else if (C.END > last) {
    ck::errorLine("+++ ENDING ADDRESS OUT OF RANGE +++");
  } else {
    outLine("LAYER= " + fmt::iw(L, 4) + "  TYPE=" + kKindNames[kind - 1] + "  START NR=" + fmt::iw(C.START, 4) +
            "   END NR=" + fmt::iw(C.END, 4));
  }
}

// A listing of the set range: the layer line, then f(n) for every element
// number of the range that exists in the table.
template <class F>
void listing(F&& f) {
  outLine("LAYER NUMBER " + fmt::iw(C.LAYER, 4));
  // Only the numbers of the table are visited: a range reaching far beyond
  // it lists the same and ends at once.
  const int from = std::max(C.START, 1);
  const int to = std::min(C.END, std::min(T.COUNT, DRMAX));
  for (int n = from; n <= to; ++n) {
    if (!exists(n)) continue;
    // A callback that returns false ends the whole listing, not just its own element.
    if (!f(n)) return;
  }
}

bool ends(int n) {
  const int i = n - 1;
  io::messageSet(1, label(n) + "  EL NR=" + fmt::iw(n, 4) + ":");
  io::messageSet(2, "XSTART=" + e(T.Z1[i].real()) + fmt::nx(2) + "YSTART=" + e(T.Z1[i].imag()));
  io::messageSet(3, "XEND=  " + e(T.Z2[i].real()) + fmt::nx(2) + "YEND  =" + e(T.Z2[i].imag()));
  IOLINE(STREAM_OUTPUT, 3);
  return true;
}

void boundaryValues() {
  // Kept outside the callback so that the column heading appears once, before the first row.
  bool headed = false;
  listing([&headed](int n) {
    const int i = n - 1;
    // The range holds a single kind, so one heading fits all its rows. Drains and impermeable
    // walls have no row here; for them just the layer line is printed.
    switch (C.KIND) {
      case DRKCRACK:
      case DRKLEAKY: {
        const bool crack = C.KIND == DRKCRACK;
        if (!headed)
          outLine(crack ? "LABEL" + fmt::nx(12) + "EL NR" + fmt::nx(4) + "TRANSMISSIVITY" + fmt::nx(9) + "WIDTH" +
                              fmt::nx(6) + "POROSITY"
                        : "LABEL" + fmt::nx(12) + "EL NR" + fmt::nx(8) + "RESISTANCE" + fmt::nx(9) + "WIDTH" +
                              fmt::nx(6) + "POROSITY");
        headed = true;
        outLine(label(n) + fmt::iw(n, 6) + fmt::nx(4) + e(crack ? T.TRANSM[i] : T.RESIST[i]) + e(T.WIDTH[i]) +
                e(T.POROSITY[i]));
        break;
      }
      case DRKCANAL:
        if (!headed) outLine("LABEL" + fmt::nx(12) + "EL NR" + fmt::nx(14) + "HEAD");
        headed = true;
        outLine(label(n) + fmt::iw(n, 6) + fmt::nx(4) + e(T.HEAD[i]));
        break;
      default: break;
    }
    return true;
  });
}

std::string poleHead(int n) {
  const int i = n - 1;
  return label(n) + "  EL NR=" + fmt::iw(n, 4) + fmt::nx(2) + "NR.POLES=" + fmt::iw(T.NPOLES[i], 4) + fmt::nx(2) +
         "ORDER OF POLES=" + fmt::iw(T.ORDER[i], 4);
}

// Elements with a pole count of 1 come only from outside data: their pole
// positions are not formed.
bool listablePoles(int n) { return T.NPOLES[n - 1] >= 2; }

// Lists where the poles of an element lie, in the reference plane and in global coordinates. An
// element with fewer than two poles ends the listing.
bool poles(int n) {
  const int i = n - 1;
  if (!listablePoles(n)) return false;
  outLine(poleHead(n));
  // RHO is measured against the radius R: with RHO = 1.2 and R = 1.5 the distance shown is 1 - 0.8
  // = 0.2.
  outLine("DISTANCE FROM BOUNDARY IN REFERENCE PLANE=" + e(1.0f - T.RHO[i] / T.R));
  for (int j = 1; j <= T.NPOLES[i]; ++j) {
    cf zp, zg;
    // CFDRDL gives the pole in the reference plane and DRTOGLOBAL maps it through element n. Both
    // are printed, the global position first.
    CFDRDL(zp, n, j);
    DRTOGLOBAL(zg, n, zp);
    outLine("POLE NR " + fmt::iw(j, 4) + fmt::nx(2) + "CZPOLE=" + e(zg.real()) + e(zg.imag()));
    outLine(fmt::nx(14) + "CDELTA=" + e(zp.real()) + e(zp.imag()));
  }
  return true;
}

bool polynomial(int n) {
  const int i = n - 1;
  outLine("CENTRAL POLYNOMIAL COEFFICIENTS FOR EL NR " + fmt::iw(n, 4) + fmt::nx(2) + label(n));
  std::string line;
  int inLine = 0;
  for (int j = 0; j < T.NPOLY[i]; ++j) {
    // All elements share one coefficient array. POLYSTART is the 1-based place of this element's
    // first coefficient, and a place outside the array ends the loop before it is read.
    const int slot = T.POLYSTART[i] + j;
    if (slot < 1 || slot > DRMAXSLOT) break;
    line += e(T.POLY[slot - 1]);
    // Four values fill a line and the rest follows after the loop: ten coefficients give lines of
    // 4, 4 and 2.
    if (++inLine == 4) {
      outLine(line);
      line.clear();
      inLine = 0;
    }
  }
  if (inLine > 0) outLine(line);
  return true;
}

bool poleCoefficients(int n) {
  const int i = n - 1;
  if (!listablePoles(n)) return false;
  outLine(poleHead(n));
  const int m = T.ORDER[i];
  for (int p = 1; p <= T.NPOLES[i]; ++p) {
    outLine("POLE NR " + fmt::iw(p, 4));
    std::string line;
    int inLine = 0;
    for (int j = 0; j < m; ++j) {
      // Coefficients are stored pole after pole, ORDER of them for each. With POLESTART = 21 and
      // order 3, those of pole 2 begin at 21 + 1 * 3 + 0 = 24.
      const int slot = T.POLESTART[i] + (p - 1) * m + j;
      if (slot < 1 || slot > DRMAXSLOT) break;
      line += fmt::ew(T.POLE[slot - 1].real(), 14, 6) + fmt::ew(T.POLE[slot - 1].imag(), 14, 6);
      // Complex values take two columns, so two of them fill a line.
      if (++inLine == 2) {
        outLine(line);
        line.clear();
        inLine = 0;
      }
    }
    if (inLine > 0) outLine(line);
  }
  return true;
}

void control() {
  if (!nv::isTrue(C.RANGESET)) {
    ck::errorLine("+++YOU MUST SET THE RANGE FIRST FOR THIS COMMAND+++");
    return;
  }
  // DRCNTRL reads these copies, so later LAYE and RANG commands leave its restriction unchanged
  // until the next CONT.
  C.BLAYER = C.LAYER;
  C.BKIND = C.KIND;
  C.BSTART = C.START;
  C.BEND = C.END;
  if (T.COUNT == 0) return;
  C.BFLAG = LTRUE;
  int selector = 2;
  DRCNTRL(selector);
}

// With no elements the plot is only begun. Otherwise the picture stays until IOWAITLINE returns,
// and the plot is reset after that.
void layout() {
  if (T.COUNT == 0) {
    PLBEGIN();
    return;
  }
  DRAWIN();
  DRDRAW(C.LAYER);
  IOWAITLINE();
  PLRESET();
}

const char* const kHeadings[DRNKIND] = {
    "CONTROL: DROOT FOR CRACK (FAC=TRANSMISSIVITY/PERM)", "CONTROL: DROOT FOR CANAL",
    "CONTROL: DROOT FOR LEAKY WALL (FAC=RESISTANCE*PERM)", "CONTROL: DROOT FOR DRAIN",
    "CONTROL: DROOT FOR IMPERMEABLE WALL"};

// The control-point rows of element n of layer L.
void controlRows(int L, int n) {
  const int i = n - 1;
  const int kind = T.KIND[i];
  const int N = T.NCTRL[i];
  // Must come before the spacing is worked out, which relies on at least one point.
  if (N <= 0) {
    ck::errorLine("ILLEGAL NR OF CONTROL POINTS IN DRCNTRL");
    return;
  }
  const cf z1 = T.Z1[i], z2 = T.Z2[i], dz = z2 - z1;
  const double dx = dz.real(), dy = dz.imag();
  const float len = static_cast<float>(std::sqrt(dx * dx + dy * dy));
  const cf u = dz / len;
  // Cracks, leaky walls and impermeable walls have their control points drawn in from both ends by
  // the fraction TOL of the length; canals and drains use the full length.
  const float t = (kind == DRKCANAL || kind == DRKDRAIN) ? 0.0f : T.TOL;
  const cf zs = z1 + t * dz, ze = z2 - t * dz;
  outLine(kHeadings[kind - 1]);
  // Number of equal steps along the element. Five points on a canal take four steps and include
  // both ends. A drain takes as many steps as points and starts one step in, leaving out its first
  // end, whose head is the reference below.
  int m = kind == DRKDRAIN ? N : N - 1;
  // A single point on a kind other than a drain would give zero steps. Two steps with k = 1 place
  // it halfway and avoid a division by zero.
  if (m == 0) m = 2;
  const cf s = (ze - zs) / static_cast<float>(m);
  for (int c = 1; c <= N; ++c) {
    const int k = (kind == DRKDRAIN || N == 1) ? c : c - 1;
    cf zc = zs + static_cast<float>(k) * s;
    // Multiplying the unit direction by i turns it a quarter to the left, so zp lies left of the
    // line from start to end and zm right of it. For a length of 100 each is 0.001 away, enough to
    // read the values on either side of the jump.
    const cf d = cf(0.0f, 1.0f) * (1.0e-5f * len * u);
    const cf zp = zc + d, zm = zc - d;
    // A fresh copy for every point, so nothing a call does to it reaches L or the next point.
    int layer = L;
    cf op, om;
    FEOMEGAR(op, layer, zp);
    FEOMEGAR(om, layer, zm);
    cf w(0.0f, 0.0f);
    // The discharge is needed for three kinds only; for canals and drains w stays zero and is not
    // used in their rows.
    if (kind == DRKCRACK || kind == DRKLEAKY || kind == DRKIMPERM) FEDISCH(w, layer, zc);
    // The complex discharge is Qx - i Qy, hence the change of sign for the y component.
    const float qx = w.real(), qy = -w.imag();
    // Components along the element and along its left normal. For an element pointing in the x
    // direction, qs = qx and qn = qy.
    const float qs = u.real() * qx + u.imag() * qy;
    const float qn = u.real() * qy - u.imag() * qx;
    const float kappa = AQPERM(L, zc);
    outLine("X,Y " + e(zc.real()) + e(zc.imag()) + fmt::nx(2) + label(n));
    switch (kind) {
      case DRKCRACK:
        outLine("DPSI,FAC*QS " + fmt::pew(op.imag() - om.imag(), 14, 6) +
                ck::valueOrSingular(-(T.TRANSM[i] / kappa) * qs, 14, 6));
        break;
      case DRKCANAL: outLine("FIGV,FI" + e(T.HEAD[i]) + e(FEHEAD(layer, zc))); break;
      case DRKLEAKY:
        // Across a leaky wall it is the real part that jumps, in proportion to the flow through
        // it; the factor is resistance times permeability.
        outLine("DPHI,-FAC*QN " + e(op.real() - om.real()) + ck::valueOrSingular(-(T.RESIST[i] * kappa) * qn, 13, 5));
        break;
      case DRKDRAIN: {
        cf a = z1;
        // A drain has one unknown head along its length, so the head at its first end serves as
        // the value the other points should show.
        const float h1 = FEHEAD(layer, a);
        outLine("FIST,FI " + e(h1) + e(FEHEAD(layer, zc)));
        break;
      }
      // A control point at an end of another element (a T-junction) has a
      // singular discharge.
      default: outLine("QN " + ck::valueOrSingular(qn, 13, 5)); break;
    }
  }
}

// The loop's own commands.
void command(int key) {
  switch (static_cast<Keyword>(key)) {
    case ENDS: listing(ends); break;
    case CONT: control(); break;
    case POLE: listing(poles); break;
    case ZVAR: listing(polynomial); break;
    case PVAR: listing(poleCoefficients); break;
    case BVAL: boundaryValues(); break;
    default: break;
  }
}

}  // namespace

// The loop asks for a range before the five listings named here; CONT is not among them and makes
// its own test in control().
void DRCHECK() {
  ck::Loop(kFrame, kKeywords, banner)
      .help("ZyDrChck.hlp")
      .layer(C.LAYER, ck::StartLayer::ACTIVE)
      .summary(DRSUMM)
      .layout(layout)
      .range(range)
      .needsRange(C.RANGESET, C.NEEDRANGE, "ENDS POLE 0VAR PVAR BVAL $")
      .run(command);
}

// Selector 0 lists all elements and 2 restricts the listing to the copied layer, kind and range;
// any other value keeps the former choice.
void DRCNTRL(int& selector) {
  if (selector == 0) C.BFLAG = LFALSE;
  else if (selector == 2) C.BFLAG = LTRUE;
  if (T.COUNT == 0) return;
  const bool restricted = nv::isTrue(C.BFLAG);
  const int nlayers = AQNLAYERS();
  for (int L = 1; L <= nlayers; ++L) {
    if (restricted && L != C.BLAYER) continue;
    outLine("LAYER NUMBER:" + fmt::iw(L, 4));
    for (int kind = 1; kind <= DRNKIND; ++kind) {
      if (restricted && kind != C.BKIND) continue;
      const int first = T.FIRST[L - 1][kind - 1];
      const int count = T.KINDCOUNT[L - 1][kind - 1];
      for (int n = first; n < first + count; ++n) {
        if (!exists(n)) continue;
        // BSTART and BEND are table numbers, so they are compared with n directly and not with a
        // place within the kind.
        if (restricted && (n < C.BSTART || n > C.BEND)) continue;
        controlRows(L, n);
      }
    }
  }
}

void DRSUMM() {
  // The capacity is printed even when there are no elements; the rest of the summary is not.
  outLine("MAXIMUM NUMBER OF DOUBLE-ROOT ELEMENTS: " + fmt::iw(DRMAX, 3));
  if (T.COUNT == 0) return;
  outLine("DOUBLE ROOT SUMMARY");
  outLine("TOTAL NUMBER OF DOUBLE ROOT ELEMENTS  : " + fmt::iw(T.COUNT, 3));
  const int nlayers = AQNLAYERS();
  static const char* const counts[DRNKIND] = {
      " CRACKS                              : ", " CANALS                              : ",
      " LEAKY WALLS                         : ", " DRAINS                              : ",
      " IMPERMEABLE WALLS                   : "};
  static const char* const addresses[DRNKIND] = {" CRACKS            ", " CANALS            ",
                                                 " LEAKY WALLS       ", " DRAINS            ",
                                                 " IMPERMEABLE WALLS "};
  for (int L = 1; L <= nlayers; ++L) {
    outLine("LAYER NUMBER " + fmt::iw(L, 4));
    outLine(" NUMBER OF ELEMENTS:");
    for (int k = 0; k < DRNKIND; ++k) outLine(counts[k] + fmt::iw(T.KINDCOUNT[L - 1][k], 3));
    outLine("ADDRESSES FOR:");
    // These are the table numbers of the first element of each kind, the base that range() adds to
    // a typed number.
    for (int k = 0; k < DRNKIND; ++k) outLine(addresses[k] + fmt::iw(T.FIRST[L - 1][k], 3));
  }
  outLine("NUMBER OF DEGREES OF FREEDOM");
  outLine("IN CENTRAL POLYNOMIAL");
  outLine(" CURRENT VALUE                       : " + fmt::iw(T.POLYTOTAL, 3));
  // The polynomial and pole coefficients are kept in separate arrays with the same capacity, so
  // this limit appears again for the poles.
  outLine("MAXIMUM NUMBER                       : " + fmt::iw(DRMAXSLOT, 3));
  outLine("VALUE OF SUM I=1,NPOLES (POLE(I)*ORDER(I))");
  outLine(" CURRENT VALUE                       : " + fmt::iw(T.POLETOTAL, 3));
  outLine("MAXIMUM NUMBER                       : " + fmt::iw(DRMAXSLOT, 3));
}

}  // namespace nuvek
