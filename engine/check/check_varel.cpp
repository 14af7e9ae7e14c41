// The variable-strength area element check: the VARE loop of CHECK with its
// listings by range (control points, boundary values, strengths,
// discharges), the varel summary and the control-point listing that shows
// whether each varel's condition holds after solving.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/field.h"
#include "engine/aquifer/polygon.h"
#include "engine/areas/aquitards.h"
#include "engine/check/check.h"
#include "engine/check/check_internal.h"
#include "engine/check/check_varel.h"
#include "engine/command/common.h"
#include "engine/command/entry.h"
#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/command/menu.h"
#include "engine/command/modelstate.h"
#include "engine/command/parse.h"
#include "engine/density/density.h"
#include "engine/elements/wells.h"
#include "engine/numeric/numeric.h"
#include "engine/output/draw.h"
#include "engine/solver/state.h"
#include "engine/varel/va_internal.h"
#include "engine/varel/varel.h"

namespace nuvek {

namespace {

VaTable& T = VATABLE;

const menu::Frame kFrame = {"check#varel#", "+++ILLEGAL COMMAND IN VAREL-CHECK++",
                            "+++ILLEGAL OR MISSING PARAMETERS IN VAREL-CHECK+++"};

enum Keyword {
  SUMM = 1, CONT, DISC, BASI, BVAL, RANG, HELP, LAYO, PAGE, TOP, BOTT, LAYE, LKUP, STRE, INPU, POLY, DENS, CAPG,
  CDIS, PARA, APOT, ALEA, ADIS, AHEA, FAR, JUMP, TEST, EXAM, PLEA, LZER, RETU
};
constexpr const char* kKeywords =
    "SUMM CONT DISC BASI BVAL RANG HELP LAYO PAGE TOP BOTT LAYE LKUP STRE INPU POLY DENS CAPG CDIS PARA APOT ALEA "
    "ADIS AHEA FAR JUMP TEST EXAM PLEA LZER RETU $";
static_assert(menu::ends(kKeywords, RETU, "RETU"));

// Kinds of the check's lists, in the order of the RANG keywords.
enum Kind { KGIVE = 1, KRESI, KMRES, KLEAK, KCONS, KSTOR };

CkVarel& S = CKVAREL;

void outLine(const std::string& text) { io::message(STREAM_OUTPUT, text); }

std::string label(int v) {
  char text[LABELLEN];
  PRLABELSTR(v, text, &T.label[0][0]);
  return std::string(text, LABELLEN);
}

std::string constLabel(int c) {
  char text[LABELLEN];
  PRLABELSTR(c, text, &T.clabel[0][0]);
  return std::string(text, LABELLEN);
}

// The count and item i of a kind's list on layer L, face and leaky
// interface V (storage lists belong to the layer).
int listCount(int kind, int L, int face, int V) {
  switch (kind) {
    case KGIVE: return T.nptrs[L - 1][face - 1];
    case KRESI: return T.nptrr[L - 1][face - 1];
    case KMRES: return T.nptrmr[L - 1][face - 1];
    case KLEAK: return T.nptrl[V - 1];
    case KCONS: return T.nptrsc[L - 1][face - 1];
    default: return T.nstorl[L - 1];
  }
}

int listItem(int kind, int L, int face, int V, int i) {
  switch (kind) {
    case KGIVE: return T.jzyptrs[L - 1][face - 1][i - 1];
    case KRESI: return T.jzyptrr[L - 1][face - 1][i - 1];
    case KMRES: return T.jzyptrmr[L - 1][face - 1][i - 1];
    case KLEAK: return T.jzyptrl[V - 1][i - 1];
    case KCONS: return T.jzyptrsc[L - 1][face - 1][i - 1];
    default: return T.storVarel[L - 1][i - 1];
  }
}

bool paPolygon(int c) { return c >= 1 && c <= VAMAXCONT && nv::isTrue(T.paflag[c - 1]); }

dcomplex point(int v) {
  dcomplex z;
  VAGETXY(z, v);
  return z;
}

int face() { return nv::isTrue(VARELSET.TOP) ? 1 : 2; }
// The interface whose leaky varels are listed.
int leaky() {
  const int layer = S.layer;
  if (nv::isTrue(VARELSET.LKUP)) return layer == 1 ? 1 : layer - 1;
  return layer == nv::MAXLAYERS ? nv::MAXLAYERS - 1 : layer;
}
int count(int kind) { return listCount(kind, S.layer, face(), leaky()); }
int item(int kind, int p) { return listItem(kind, S.layer, face(), leaky(), p); }

void banner() {
  io::messageSet(1, "\\\\\\  MODULE=CHECK; LAYER=" + fmt::iw(S.layer, 4) + "   LEVEL=2    ROUTINE=VAREL" +
                        " CHECK       ///");
  io::messageSet(2, std::string("<SUMMARY><LAYER>(NR)<TOP><BOTTOM><LKUP>(<ON>/<OFF>)<CONTROL>") + "<HELP><RETURN>");
  io::messageSet(3, std::string("<RANGE>(<GIVEN>/<RESIS>/<MRESIS>/<LEAK>/<CONSTANT><STORAGE>") + ",NR1)[NR2]");
  io::messageSet(4, std::string("<DISCHARGE><BVAL><POLYGON><CDIS>(POLY 1)[POLY 2]") + "<STRENGTHS>");
  io::messageSet(5, std::string("<BASIS><PLEAK>(POLYKEY)<LZERO>") + "<FAR>(POINT NR,SIDE NR,CONT NR)");
  IOLINE(STREAM_MESSAGES, 5);
}

constexpr const char* kNotConstant = "+++THIS COMMAND DOES NOT APPLY TO TYPE -CONSTANT-+++";

void control() {
  if (!nv::isTrue(S.rangeSet)) {
    ck::errorLine("+++YOU MUST SET THE RANGE FIRST FOR THIS COMMAND+++");
    return;
  }
  if (S.kind == KCONS) {
    ck::errorLine(kNotConstant);
    return;
  }
  S.selLayer = S.layer;
  S.selSide = S.kind == KLEAK ? leaky() : face();
  S.selKind = S.kind;
  S.selFirst = S.first;
  S.selLast = S.last;
  int mode = 2, unused = 0;
  float value = 0.0f;
  VACHKCTRLSGL(mode, unused, value);
}

void heading() {
  static const char* const headings[6][2] = {
      {"GIVEN VAREL ELEMENTS ON UPPER BOUNDARY OF LAYER ", "GIVEN VAREL ELEMENTS ON LOWER BOUNDARY OF LAYER "},
      {"RESISTANCE VAREL ELEMENTS ON UPPER BOUNDARY OF LAYER ",
       "RESISTANCE VAREL ELEMENTS ON LOWER BOUNDARY OF LAYER "},
      {"MULTI-RESISTANCE VAREL ELEMENTS ON UPPER BOUNDARY OF LAYER ",
       "MULTI-RESISTANCE VAREL ELEMENTS ON LOWER BOUNDARY OF LAYER "},
      {"LEAKY ELEMENT ON THE UPPER BOUNDARY OF LAYER ", "LEAKY ELEMENT ON THE LOWER BOUNDARY OF LAYER "},
      {"CONSTANT GIVEN ELEMENTS ON THE UPPER BOUNDARY OF LAYER ",
       "CONSTANT GIVEN ELEMENTS ON THE LOWER BOUNDARY OF LAYER "},
      {"STORAGE ELEMENTS IN LAYER ", "STORAGE ELEMENTS IN LAYER "}};
  const bool upper = S.kind == KLEAK ? nv::isTrue(VARELSET.LKUP) : face() == 1;
  outLine(headings[S.kind - 1][upper ? 0 : 1] + fmt::iw(S.layer, 4));
}

// The net discharge of the item at a position of the range's list.
double discharge(int kind, int item) {
  if (kind == KCONS) return VAGETCSTR(item) * VAGETCONTQ(VAGETCONTC(item));
  const int c = VAGETCONT(item);
  if (nv::isTrue(VAISSINGLE(item))) return VAGETCONTSTR(c) * VAGETCONTQ(c);
  return VAGETSTR(item) * VAGETPTQ(VAPOINTINDEX(VAGETZMPTRPTR(item), c));
}

// DISC, BASI, BVAL and STRE over the positions of the range.
void listing(int key) {
  int kind = S.kind;
  if (kind == KCONS && key == BASI) {
    ck::errorLine(kNotConstant);
    return;
  }
  if (kind == KCONS) key = DISC;
  heading();
  const int first = std::max(S.first, 1), last = std::min(S.last, count(kind));
  float qsum = 0.0f;
  for (int p = first; p <= last; ++p) {
    const int v = item(kind, p);
    if (key == DISC) {
      const double q = discharge(kind, v);
      qsum += static_cast<float>(q);
      if (kind == KCONS)
        outLine("NR,STR,Q,QSUM " + fmt::iw(p, 4) + " " + fmt::pew(VAGETCSTR(v), 13, 5) + fmt::pew(q, 13, 5) +
                fmt::pew(qsum, 13, 5) + " " + constLabel(v));
      else
        outLine("NR,Q,QSUM " + fmt::iw(p, 4) + " " + fmt::pew(q, 13, 5) + fmt::pew(qsum, 13, 5) + " " + label(v));
      continue;
    }
    const dcomplex zc = point(v);
    if (key == BASI) {
      outLine("NR " + fmt::iw(p, 4) + " X,Y " + fmt::pew(zc.real(), 13, 5) + fmt::pew(zc.imag(), 13, 5) + " " +
              label(v));
      continue;
    }
    if (key == STRE) {
      const double s = nv::isTrue(VAISSINGLE(v)) ? VAGETCONTSTR(VAGETCONT(v)) : VAGETSTR(v);
      io::messageSet(1, "PT NR    " + fmt::iw(p, 4) + " X,Y " + fmt::pew(zc.real(), 13, 5) +
                            fmt::pew(zc.imag(), 13, 5));
      io::messageSet(2, "STRENGTH " + fmt::pew(s, 13, 5) + label(v));
      IOLINE(STREAM_OUTPUT, 2);
      continue;
    }
    // BVAL: a point of a parameter-estimation polygon has no resistance
    // of its own.
    if ((kind == KRESI || kind == KLEAK || kind == KSTOR) && paPolygon(VAGETCONT(v))) {
      outLine("POINT USED FOR PARAMETER OPTIMIZATION");
      continue;
    }
    switch (kind) {
      case KGIVE:
        outLine("NR,STRENGTH/UNIT AREA " + fmt::iw(p, 4) + fmt::pew(VAGETGSTR(v), 13, 5) + " " + label(v));
        break;
      case KRESI:
        io::messageSet(1, "NR,RESIST,HEAD,THICK " + fmt::iw(p, 4) + fmt::pew(VAGETRES(v, 1), 13, 5) +
                              fmt::pew(VAGETHEAD(v, 1), 13, 5) + fmt::pew(VAGETTHICK(v), 13, 5));
        io::messageSet(2, std::string(21, ' ') + fmt::nx(4) + label(v));
        IOLINE(STREAM_OUTPUT, 2);
        break;
      case KMRES:
        io::messageSet(1, "NR,RESIST1,RESIST2     " + fmt::iw(p, 4) + fmt::pew(VAGETRES(v, 1), 13, 5) +
                              fmt::pew(VAGETRES(v, 2), 13, 5) + " " + label(v));
        io::messageSet(2, "   HEAD1  ,HEAD2       " + fmt::nx(4) + fmt::pew(VAGETHEAD(v, 1), 13, 5) +
                              fmt::pew(VAGETHEAD(v, 2), 13, 5));
        io::messageSet(3, "   SEP.HEAD,THICKNESS  " + fmt::nx(4) + fmt::pew(VAGETSEPHEAD(v), 13, 5) +
                              fmt::pew(VAGETTHICK(v), 13, 5));
        IOLINE(STREAM_OUTPUT, 3);
        break;
      case KLEAK:
        outLine("NR,RESISTIVITY,POROSITY " + fmt::iw(p, 4) + fmt::pew(VAGETRES(v, 1), 13, 5) +
                fmt::pew(VAGETPORO(v), 13, 5) + " " + label(v));
        break;
      default: {
        const int n = MNGETISTEP();
        const int s = T.storElem[S.layer - 1][p - 1];
        const int step = std::clamp(n, 0, VAMAXSTEP);
        io::messageSet(1, "NR,TIMESTEP,SPECIFIC YIELD,GIVEN EXTR. RATE ");
        io::messageSet(2, fmt::iw(p, 4) + fmt::iw(n, 4) + fmt::pdw(T.syield[s - 1][step], 13, 5) +
                              fmt::pdw(T.srate[s - 1][step], 13, 5) + " " + label(v));
        IOLINE(STREAM_OUTPUT, 2);
        break;
      }
    }
  }
}

// The polygons of the range's items with their nodes, once for each run of
// items on the same polygon.
void polygons() {
  const int first = std::max(S.first, 1), last = std::min(S.last, count(S.kind));
  int listed = 0;
  for (int p = first; p <= last; ++p) {
    const int v = item(S.kind, p);
    const int c = S.kind == KCONS ? VAGETCONTC(v) : VAGETCONT(v);
    if (c < 1 || c > VAGETNCONT()) {
      ck::errorLine("+++THERE ARE ONLY " + fmt::iw(VAGETNCONT(), 4) + " POLYGONS, PLEASE RE-ENTER+++");
      return;
    }
    const int poly = VAGETBNPTRCONT(c);
    if (poly == listed) continue;
    listed = poly;
    const int m = BNNSIDES(poly);
    outLine((paPolygon(c) ? "POLYGON NR " + fmt::iw(c, 5) + "; (PAR.EST.) NR SIDES "
                          : "POLYGON NUMBER " + fmt::iw(c, 5) + "; NUMBER OF SIDES ") +
            fmt::iw(m, 5) + " STRENGTH " + fmt::pew(VAGETCONTSTR(c), 13, 5));
    for (int j = 1; j <= m; ++j) {
      scomplex z;
      BNVERTEXS(z, j, poly);
      char text[LABELLEN];
      BNVERTLABEL(text, j, poly);
      outLine("NODE NR " + fmt::iw(j, 5) + " X " + fmt::pew(z.real(), 13, 5) + " Y " + fmt::pew(z.imag(), 13, 5) +
              fmt::nx(2) + std::string(text, LABELLEN));
    }
  }
}

// The net discharge of varel polygon c: its constant-strength element's,
// or the sum over its basis points plus its uniform strength's.
double polygonDischarge(int c) {
  const int e = VAGETADCONSTCONT(c);
  if (e != 0) return VAGETCSTR(e) * VAGETCONTQ(c);
  double q = VAGETCONTSTR(c) * VAGETCONTQ(c);
  for (int i = 1; i <= VAGETNPTSCONT(c); ++i) q += VAGETSTR(VAPOINTVAREL(i, c)) * VAGETPTQ(VAPOINTINDEX(i, c));
  return q;
}

void polygonDischarges() {
  const int first = PRGETINT(2);
  const int last = pr::wordExists(3) ? PRGETINT(3) : first;
  if (nv::flagged()) return;
  const int n = VAGETNCONT();
  if (n < first) {
    ck::errorLine("+++STARTING ADDRESS OUT OF RANGE; THERE ARE ONLY " + fmt::iw(n, 6) + " POLYGONS+++");
    return;
  }
  if (n < last) {
    ck::errorLine("+++END ADDRESS OUT OF RANGE; THERE ARE ONLY " + fmt::iw(n, 6) + " POLYGONS+++");
    return;
  }
  // A number below 1 names no polygon.
  if (first < 1) {
    PARSESTATE.MISSING = LTRUE;
    return;
  }
  if (last < first) {
    ck::errorLine("+++END ADDRESS BEFORE STARTING ADDRESS+++");
    return;
  }
  outLine("  POLYGON NR.  DISCHARGE    CUMULATIVE DISCHARGE ");
  float sum = 0.0f;
  for (int c = first; c <= last; ++c) {
    const double q = polygonDischarge(c);
    sum += static_cast<float>(q);
    outLine(fmt::iw(c, 6) + fmt::nx(7) + fmt::pew(q, 13, 5) + fmt::pew(sum, 13, 5));
  }
}

// INPU NR S: a new given strength of varel NR, or with NR below 1 of
// constant-strength element 1; the set-up then solves the given strengths
// anew. A line that names no given varel or no element changes nothing.
void input() {
  if (!pr::wordExists(2) || !pr::wordExists(3)) {
    PARSESTATE.MISSING = LTRUE;
    return;
  }
  const int nr = PRGETINT(2);
  const double value = PRGETDBLE(3);
  if (nv::flagged()) return;
  if (nr > VAGETNVAREL() || (nr < 1 && VAGETNCONST() == 0) || (nr >= 1 && T.jzytype[nr - 1] != VAKGIVEN)) {
    PARSESTATE.MISSING = LTRUE;
    return;
  }
  if (nr >= 1) VASETGSTR(nr, value);
  else VASETCSTR(1, value);
  // The model changed: a solution at hand no longer belongs to it.
  SVINVALID();
  GUVAARRAYS();
}

// PARA A H1 H2 HR H K C1 C2: the strip's parameters. Like the strip rows
// it runs on what the parser returns for a missing word; the frame's
// message follows.
void stripParameters() {
  float v[8];
  for (int i = 0; i < 8; ++i) v[i] = PRGETREAL(i + 2);
  StripData& d = STRIPDATA;
  d.A = v[0];
  d.hr = v[3];
  d.H = v[4];
  d.k = v[5];
  d.lambda = std::sqrt(v[6] / (1.0f / v[7]) * d.k * d.H);
  d.phi1 = (v[1] - d.hr) * d.k * d.H;
  d.phi2 = (v[2] - d.hr) * d.k * d.H;
}

// APOT, ALEA, ADIS and AHEA at X (Y is only shown). A strip without width
// or leakage factor has no solution: the row would be a division by 0.
void stripRow(int key) {
  float x = PRGETREAL(2), y = PRGETREAL(3);
  const StripData& d = STRIPDATA;
  if (!(d.lambda > 0.0f) || !(d.A > 0.0f)) {
    ck::errorLine("+++STRIP WIDTH AND LEAKAGE FACTOR MUST BE POSITIVE; SET THEM WITH PARA+++");
    return;
  }
  const char* text = "RX,RY,RPOT ";
  float value = 0.0f;
  switch (key) {
    case APOT: value = VSTRIPPOT(x); break;
    case ALEA: text = "RX,RY,RLEAK "; value = VSTRIPLEAK(x); break;
    case ADIS: text = "RX,RY,RDIS "; value = VSTRIPDIS(x); break;
    default: text = "RX,RY,RHEAD "; value = VSTRIPHEAD(x); break;
  }
  outLine(text + fmt::pew(x, 13, 5) + fmt::pew(y, 13, 5) + fmt::pew(value, 13, 5));
}

// DENS and CAPG at the test point (changed only when both words are
// given): the side-kernel densities of each varel of the range on every
// side of its polygon, or the particular-solution term of its polygon.
void kernels(int key) {
  if (pr::wordExists(2) && pr::wordExists(3)) {
    double xy[2] = {S.point.real(), S.point.imag()};
    PRGETD2(xy, 2);
    if (nv::flagged()) return;
    S.point = {xy[0], xy[1]};
  }
  // Constant-strength elements have no control point: DENS and CAPG show
  // their discharges.
  if (S.kind == KCONS) {
    listing(DISC);
    return;
  }
  const dcomplex z = S.point;
  const int first = std::max(S.first, 1), last = std::min(S.last, count(S.kind));
  for (int p = first; p <= last; ++p) {
    const int v = item(S.kind, p);
    const int c = VAGETCONT(v);
    if (c < 1 || c > VAGETNCONT()) {
      ck::errorLine("+++THERE ARE ONLY " + fmt::iw(VAGETNCONT(), 4) + " POLYGONS, PLEASE RE-ENTER+++");
      return;
    }
    if (key == CAPG) {
      io::messageSet(1, "COLL.PT.NR: " + fmt::iw(v, 6) + " X,Y: " + fmt::pdw(z.real(), 13, 5) +
                            fmt::pdw(z.imag(), 13, 5));
      io::messageSet(2, "G: " + fmt::pew(VAPARTSOL(z, point(v), c), 13, 5));
      IOLINE(STREAM_OUTPUT, 2);
      continue;
    }
    const int i = VAGETZMPTRPTR(v), poly = VAGETBNPTRCONT(c), m = BNNSIDES(poly);
    for (int j = 1; j <= m; ++j) {
      dcomplex z1, z2, d;
      BNVERTEX(z1, j, poly);
      BNVERTEX(z2, j % m + 1, poly);
      const dcomplex Z = (2.0 * z - z1 - z2) / (z2 - z1);
      VASIDEKERNB(d, Z, VAPSINDEX(i, j, c), j, c);
      io::messageSet(1, "COLL.PT.NR: " + fmt::iw(v, 6) + " POLYGON NR: " + fmt::iw(c, 4) + " SIDE NR: " + fmt::iw(j, 4));
      io::messageSet(2, "X,Y: " + fmt::pdw(Z.real(), 13, 5) + fmt::pdw(Z.imag(), 13, 5));
      io::messageSet(3, "DENSITY: " + fmt::pdw(d.real(), 13, 5) + fmt::pdw(d.imag(), 13, 5));
      IOLINE(STREAM_OUTPUT, 3);
    }
  }
}

// Coefficient n of a pair's block of `count` terms from `start` (1-based)
// in a coefficient store of `length`; 0 past the block or when the store
// holds nothing (exact mode).
dcomplex pairCoefficient(const dcomplex* store, int length, int start, int n, int count) {
  if (!nv::isTrue(VARELPAIRCOEF.allocated) || store == nullptr || n > count) return {0.0, 0.0};
  const int at = start + n - 1;
  return at >= 1 && at <= length ? store[at - 1] : dcomplex(0.0, 0.0);
}

std::string complexRow(const std::string& text, const dcomplex& z) {
  return text + fmt::pew(z.real(), 13, 5) + fmt::pew(z.imag(), 13, 5);
}

// FAR [POINT SIDE POLYGON]: the far-field settings and, for a pair that
// exists, its local point and coefficients.
void farField() {
  const VaSettings& v = VARELSET;
  io::messageSet(1, "FAR-FIELD DATA VARELS WITHOUT CONSTANT TERM:");
  io::messageSet(2, "DIMENSIONLESS DISTANCE: " + fmt::pew(v.FAR, 13, 5));
  io::messageSet(3, "NR. OF TERMS:           " + fmt::iw(v.FTER, 6));
  io::messageSet(4, "MAXIMUM NUMBER OF TERMS " + fmt::iw(VAMAXFTER, 6));
  io::messageSet(5, "ZMMAX                   " + fmt::pew(v.ZMFA, 13, 5));
  IOLINE(STREAM_OUTPUT, 5);
  if (!pr::wordExists(2)) return;
  const int i = PRGETINT(2), j = PRGETINT(3), c = PRGETINT(4);
  if (nv::flagged()) return;
  // A pair that is not stored names no data.
  if (c < 1 || c > VAGETNCONT() || i < 1 || i > T.npts[c - 1] || j < 1 || j > T.nsides[c - 1]) {
    PARSESTATE.MISSING = LTRUE;
    return;
  }
  dcomplex zm;
  VAGETPSLOC(zm, VAPSINDEX(i, j, c));
  outLine(complexRow("POINT " + fmt::iw(i, 6) + " SIDE " + fmt::iw(j, 6) + " POLYGN " + fmt::iw(c, 6) + "CTR PT ", zm));
  const VaPairCoef& pc = VARELPAIRCOEF;
  for (int n = 1; n <= v.FTER; ++n) {
    const std::string term = "TERM " + fmt::iw(n, 6);
    outLine(complexRow(term + " FF COEFFICIENT ",
                       pairCoefficient(pc.PFF, pc.PFFLEN, VAPSFFSTART(i, j, c), n, v.FTER)));
    outLine(complexRow(term + " AN COEFFICIENT ",
                       pairCoefficient(pc.PAN, pc.PANLEN, VAPSANSTART(i, j, c), n, v.APTE + 1)));
    outLine(complexRow(term + " BN COEFFICIENT ",
                       pairCoefficient(pc.PBN, pc.PBNLEN, VAPSBNSTART(i, j, c), n, v.APTE)));
  }
}

// The pair (point i, side j) of varel polygon 1 that JUMP and TEST name, or
// the frame's refusal when the polygon, point or side does not exist.
bool pairOfPolygon1(int i, int j) {
  if (VAGETNCONT() < 1 || i < 1 || i > T.npts[0] || j < 1 || j > T.nsides[0]) {
    PARSESTATE.MISSING = LTRUE;
    return false;
  }
  return true;
}

// The potential of side j's term of point i of polygon 1 at the local
// point Z, taken where the point is: the field's lift of points within NODE
// of a side onto the side (which makes the element's potential continuous
// there) would put both points of a jump on the same face.
dcomplex sideTerm(const dcomplex& Z, int i, int j) {
  const int poly = VAGETBNPTRCONT(1);
  dcomplex z1, z2, z, w;
  BNVERTEX(z1, j, poly);
  BNVERTEX(z2, j % BNNSIDES(poly) + 1, poly);
  NMZGLOBAL(z, Z, z1, z2);
  const int v = VAPOINTVAREL(i, 1);
  if (nv::isTrue(VARELSET.APPR)) VACOEFGET(i, 1);
  const double node = VARELSET.NODE;
  VARELSET.NODE = 0.0;
  BNINCACHECLR();
  BNINCACHE2CLR();
  VASIDEPOT(w, z, v, j, 1);
  VARELSET.NODE = node;
  BNINCACHECLR();
  BNINCACHE2CLR();
  return w;
}

// The jump of the side term across the side at the local point Z.
dcomplex sideJump(const dcomplex& Z, int i, int j) {
  constexpr double eps = 1.0e-8;
  return sideTerm(Z + dcomplex(0.0, eps), i, j) - sideTerm(Z - dcomplex(0.0, eps), i, j);
}

std::string dRow(const std::string& text, const dcomplex& z) {
  return text + fmt::pdw(z.real(), 13, 5) + fmt::pdw(z.imag(), 13, 5);
}

// JUMP POINT SIDE: the jumps of the side term of the pair of polygon 1
// across its side at Z = -0.99 and +0.99 next to the pair's side function
// there (with and without its branch constant), which the jumps equal, and
// the particular solution at those local points.
void kernelJumps() {
  const int i = PRGETINT(2), j = PRGETINT(3);
  if (!pairOfPolygon1(i, j)) return;
  const int k = VAPSINDEX(i, j, 1);
  const dcomplex zl(-0.99, 0.0), zr(0.99, 0.0);
  dcomplex zm, dl, dr, nl, nr;
  VAGETPSLOC(zm, k);
  VASIDEKERNB(dl, zl, k, j, 1);
  VASIDEKERNB(dr, zr, k, j, 1);
  VASIDEKERN(nl, zl, k, j, 1);
  VASIDEKERN(nr, zr, k, j, 1);
  outLine("IPOINT,IADZM,ISIDE,ICONT" + fmt::iw(i, 6) + fmt::iw(k, 6) + fmt::iw(j, 6) + fmt::iw(1, 6));
  outLine(dRow("IADZM,PZM" + fmt::iw(k, 6), zm));
  outLine(dRow("PJUMPOMLEFT", sideJump(zl, i, j)));
  outLine(dRow("PJUMPOMRIGHT", sideJump(zr, i, j)));
  outLine(dRow("PDENSLEFT", dl));
  io::messageSet(1, dRow("PDENSRIGHT", dr));
  IOLINE(STREAM_OUTPUT, 3);
  outLine(dRow("PDENSNOMULEFT", nl));
  outLine(dRow("PDENSNOMURIGHT", nr));
  io::messageSet(1, "PH*L,PHI*R" + fmt::pdw(VAPARTSOL(zl, zm, 1), 13, 5) + fmt::pdw(VAPARTSOL(zr, zm, 1), 13, 5));
  IOLINE(STREAM_OUTPUT, 3);
}

// TEST POINT SIDE X Y: the pair of polygon 1 at the local point X + iY: its
// local point, the end values of its substitution variable with their
// logarithms (of the magnitude: an end value is negative where the side
// runs towards the point), the logarithm of the variable at the point, and
// the jump of the side term there (the side function on the side, 0 off
// it).
void kernelTest() {
  const int i = PRGETINT(2), j = PRGETINT(3);
  dcomplex pz;
  PRGETXYD(pz, 4);
  if (!pairOfPolygon1(i, j)) return;
  const int k = VAPSINDEX(i, j, 1);
  dcomplex zm, root;
  VAGETPSLOC(zm, k);
  const double e1 = VAGETPSKSI1(k), e2 = VAGETPSKSI2(k);
  const dcomplex zeta = VAZETA(pz, k, root);
  outLine("IAD,ISIDE,ICONT" + fmt::iw(i, 6) + fmt::iw(j, 6) + fmt::iw(1, 6));
  outLine(dRow("PZ", pz));
  outLine(dRow("PZM", zm));
  outLine("DKSI1,DKSI2" + fmt::pdw(e1, 13, 5) + fmt::pdw(e2, 13, 5));
  outLine("DLOGKSI1,DLOGKSI2" + fmt::pdw(std::log(std::fabs(e1)), 13, 5) + fmt::pdw(std::log(std::fabs(e2)), 13, 5));
  outLine(dRow("PJUMPZETA", std::log(zeta)));
  outLine(dRow("PJUMPOMEGA", sideJump(pz, i, j)));
}

// EXAM P S F: the examination switch, on for F = 1. A point beyond the
// check layer's given varels of the upper face, or a side beyond those of
// varel polygon 1, names no term and is refused.
void examine() {
  const int p = PRGETINT(2), side = PRGETINT(3), flag = PRGETINT(4);
  if (p < 1 || p > T.nptrs[S.layer - 1][0] || side < 1 || VAGETNCONT() < 1 || side > VAGETNSIDESCONT(1)) {
    PARSESTATE.MISSING = LTRUE;
    return;
  }
  VAEXAM.point = p;
  VAEXAM.side = side;
  VAEXAM.on = LOGICAL(flag == 1);
}

// PLEA POLYKEY: the leakage of the varel polygons through a polygon of the
// polygon store, added to the running sum that LZER clears. A word that
// names no polygon ("inf" among them) is refused.
void polygonLeakage() {
  int p = 0;
  BNREADPOLY(2, p);
  if (nv::flagged()) return;
  if (p < 1 || p > BNNPOLY()) {
    PARSESTATE.MISSING = LTRUE;
    return;
  }
  const double leak = VAPOLYLEAK(p);
  S.leakSum += leak;
  outLine("POLY NR,TOT.LEAK,CUM.LEAK" + fmt::iw(p, 6) + fmt::pdw(leak, 20, 12) + fmt::pdw(S.leakSum, 20, 12));
}

void layout() {
  if (VAGETNVAREL() == 0 && VAGETNCONST() == 0) {
    PLBEGIN();
    return;
  }
  DRAWIN();
  int l = S.layer;
  VADRAW(l);
  IOWAITLINE();
  PLRESET();
}

// ---------------------------------------------------------------------------
// The control listing
// ---------------------------------------------------------------------------

void controlHeading(const std::string& first, bool density) {
  io::messageSet(1, first);
  io::messageSet(
      2, std::string(density ? "   XCONTROL     YCONTROL FIDIFDENSCOR " : "   XCONTROL     YCONTROL     FIDIF    ") +
             " LEAK*RESIS   LEAK");
  IOLINE(STREAM_OUTPUT, 2);
}

void controlRow(const dcomplex& zc, double r, double c, double leak, int v) {
  const scomplex zs(static_cast<float>(zc.real()), static_cast<float>(zc.imag()));
  outLine(fmt::pew(zs.real(), 12, 4) + fmt::pew(zs.imag(), 12, 4) + fmt::pew(r, 13, 5) + fmt::pew(c * leak, 13, 5) +
          fmt::pew(leak, 13, 5) + " " + label(v));
}

// The parameter-estimation points of polygon c with their expected and
// computed heads; the head is taken in layer L, or in each point's own
// layer when L is 0.
void paPoints(const char* what, int c, int L) {
  for (int k = 1; k <= T.npacont[c - 1]; ++k) {
    const int q = T.jzypaptr[c - 1][k - 1];
    if (q < 1 || q > VAMAXPA) continue;
    const dcomplex zq = T.paXY[q - 1];
    const int lq = T.paLayer[q - 1];
    io::messageSet(1, std::string(what) + " PARAMETER ESTIMATION POINT AT " + fmt::pdw(zq.real(), 13, 5) +
                          fmt::pdw(zq.imag(), 13, 5));
    io::messageSet(2, "IN LAYER " + fmt::iw(lq, 4));
    io::messageSet(3, "EXPECTED HEAD= " + fmt::pdw(T.paHead[q - 1], 13, 5) +
                          " COMPUTED HEAD= " + fmt::pdw(FEHEADD(L == 0 ? lq : L, zq), 13, 5));
    IOLINE(STREAM_OUTPUT, 3);
  }
}

const char* faceText(int k) { return k == 1 ? "top   " : "bottom"; }

void resistanceSection(int kind, int L, int face, bool all) {
  const int n = listCount(kind, L, face, 1);
  if (n == 0) return;
  const bool density = nv::isTrue(VDLAYERON(L));
  controlHeading(std::string(kind == KRESI ? "RESISTIVITY ELEMENTS WITH GIVEN HEAD "
                                           : "MULTI-RESISTANCE ELEMENTS WITH GIVEN HEAD ") +
                     " LAYER= " + fmt::iw(L, 4) + " BOUNDARY= " + faceText(face),
                 density);
  const int b = L - 1 + face;
  int lastPa = 0;
  for (int i = 1; i <= n; ++i) {
    if (!all && (i < S.selFirst || i > S.selLast)) continue;
    const int v = listItem(kind, L, face, 1, i);
    const dcomplex zc = point(v);
    const int c = VAGETCONT(v);
    if (kind == KRESI && paPolygon(c)) {
      if (c != lastPa) paPoints("RESISTIVITY", c, L);
      lastPa = c;
      continue;
    }
    double phi, d;
    vd::boundaryHead(L, face, VAGETTHICK(v), zc, phi, d);
    double h, res, leak;
    if (kind == KRESI) {
      h = VAGETHEAD(v, 1);
      res = VAGETRES(v, 1);
      const scomplex zs(static_cast<float>(zc.real()), static_cast<float>(zc.imag()));
      leak = FELEAK(L, b, zs, 0.0f);
    } else {
      h = ATMFHEAT(L, b, zc, 0.0);
      res = ATMRESAT(L, b, zc, 0.0);
      leak = FELEAKD(L, b, zc, 0.0);
    }
    const double r = face == 1 ? (phi - h) - d : (h - phi) - d;
    controlRow(zc, r, res, leak, v);
  }
}

void leakySection(int j, bool all) {
  const int n = T.nptrl[j - 1];
  if (n == 0) return;
  const int b = j + 1;
  const bool density = nv::isTrue(VDLAYERON(j)) || nv::isTrue(VDLAYERON(b));
  controlHeading("LEAKY ELEMENTS:  LAYER= " + fmt::iw(j, 4) + " BOUNDARY= " + "bottom", density);
  int lastPa = 0;
  for (int i = 1; i <= n; ++i) {
    if (!all && (i < S.selFirst || i > S.selLast)) continue;
    const int v = T.jzyptrl[j - 1][i - 1];
    const dcomplex zc = point(v);
    const int c = VAGETCONT(v);
    if (paPolygon(c)) {
      if (c != lastPa) paPoints("LEAKAGE", c, 0);
      lastPa = c;
      continue;
    }
    const scomplex zs(static_cast<float>(zc.real()), static_cast<float>(zc.imag()));
    const double leak = 0.5 * (double(FELEAK(j, b, zs, 0.0f)) + double(FELEAK(b, b, zs, 0.0f)));
    double phij, phib, d = 0.0;
    if (!density) {
      int lj = j, lb = b;
      scomplex z1 = zs, z2 = zs;
      phij = FEHEAD(lj, z1);
      phib = FEHEAD(lb, z2);
    } else {
      const double ej = AQBASED(j, zc);
      double k, H, base, por;
      AQPROPS(b, zc, k, H, base, por);
      const double eb = base + H;
      phij = nv::isTrue(VDLAYERON(j)) ? FEHEADVD(j, zc, ej) : FEHEADD(j, zc);
      phib = nv::isTrue(VDLAYERON(b)) ? FEHEADVD(b, zc, eb) : FEHEADD(b, zc);
      d = 0.5 * (ej - eb) * (VDRELDENS(j, zc.real(), zc.imag(), ej) + VDRELDENS(b, zc.real(), zc.imag(), eb));
    }
    controlRow(zc, (phib - phij) - d, VAGETRES(v, 1), leak, v);
  }
}

// The storage varels of layer L in one pass; false when the layer has
// variable density, which ends the listing.
bool storageSection(int L, int pass, bool all) {
  if (nv::isTrue(VDLAYERON(L))) return false;
  const int n = T.nstorl[L - 1];
  if (n == 0) return true;
  io::messageSet(1, "TRANSIENT ELEMENTS:  LAYER= " + fmt::iw(L, 4));
  io::messageSet(2, pass == 1 ? "   XCONTROL     YCONTROL     DFI/DT   EXTRACTION/SPYIELD"
                              : "   XCONTROL     YCONTROL   G.EXTR.RATE SPECIFIC YIELD");
  IOLINE(STREAM_OUTPUT, 2);
  const int step = MNGETISTEP();
  // Steps beyond the stored slots read the last one.
  const int m = std::clamp(step, 0, VAMAXSTEP), m0 = std::clamp(step - 1, 0, VAMAXSTEP);
  const double dt = MNGETTSTEP(), t = MNGETTIME();
  int lastPa = 0;
  for (int i = 1; i <= n; ++i) {
    if (!all && (i < S.selFirst || i > S.selLast)) continue;
    const int v = T.storVarel[L - 1][i - 1];
    const int s = T.storElem[L - 1][i - 1] - 1;
    const int c = VAGETCONT(v);
    const bool pa = paPolygon(c);
    if (pa && c != lastPa) {
      paPoints("RESISTIVITY", c, L);
      lastPa = c;
    }
    const dcomplex zc = point(v);
    const scomplex zs(static_cast<float>(zc.real()), static_cast<float>(zc.imag()));
    double a, e;
    if (pass == 2) {
      a = T.srate[s][m];
      e = T.syield[s][m];
    } else if (step < 1) {
      outLine("");
      continue;
    } else if (pa) {
      continue;
    } else {
      a = (FEHEADD(L, zc) - T.shead[s][m0]) / dt;
      const double w = WLDPHIDT(L, zc, t - 0.5 * dt);
      e = (0.5 * (T.sstr[s][m] + T.sstr[s][m0]) - 0.5 * (T.srate[s][m] + T.srate[s][m0]) + w) /
          (0.5 * (T.syield[s][m0] + T.syield[s][m]));
    }
    outLine(fmt::pew(zs.real(), 13, 5) + fmt::pew(zs.imag(), 13, 5) + fmt::pew(a, 13, 5) + fmt::pew(e, 13, 5) + " " +
            label(v));
  }
  return true;
}

void VACNTRL(int mode) {
  if (VAGETNVAREL() == 0) return;
  if (mode == 0) S.all = LTRUE;
  else if (mode == 2) S.all = LFALSE;
  const bool all = nv::isTrue(S.all);
  const int nlayers = std::min(AQNLAYERS(), nv::MAXLAYERS);
  outLine("CONTROL POINTS FOR VAREL ELEMENTS");
  for (int kind = KGIVE; kind <= KMRES; ++kind)
    for (int L = 1; L <= nlayers; ++L) {
      if (!all && L != S.selLayer) continue;
      for (int face = 1; face <= 2; ++face) {
        if (!all && (S.selKind != kind || S.selSide != face)) continue;
        if (kind != KGIVE) {
          resistanceSection(kind, L, face, all);
          continue;
        }
        const int n = T.nptrs[L - 1][face - 1];
        if (n == 0) continue;
        io::messageSet(1, "GIVEN ELEMENTS  LAYER= " + fmt::iw(L, 4) + " BOUNDARY= " + faceText(face));
        io::messageSet(2, "   XCONTROL     YCONTROL    GIVEN STR.  COMPUTED STR.");
        IOLINE(STREAM_OUTPUT, 2);
        for (int i = 1; i <= n; ++i) {
          if (!all && (i < S.selFirst || i > S.selLast)) continue;
          const int v = T.jzyptrs[L - 1][face - 1][i - 1];
          const dcomplex zc = point(v);
          const scomplex zs(static_cast<float>(zc.real()), static_cast<float>(zc.imag()));
          outLine(fmt::pew(zs.real(), 13, 5) + fmt::pew(zs.imag(), 13, 5) + fmt::pew(VAGETGSTR(v), 13, 5) +
                  fmt::pew(VALEAKGIVEN(L, L - 1 + face, zc, 0.0), 13, 5));
        }
      }
    }
  for (int b = 2; b <= nlayers; ++b) {
    const int j = b - 1;
    if (!all && (S.selKind != KLEAK || S.selSide != j)) continue;
    leakySection(j, all);
  }
  for (int pass = 1; pass <= 2; ++pass)
    for (int L = 1; L <= nlayers; ++L) {
      if (!all && (L != S.selLayer || S.selKind != KSTOR || S.selSide != 1)) continue;
      if (!storageSection(L, pass, all)) return;
    }
}

void range() {
  ck::readRange("GIVE RESI MRES LEAK CONS STOR $", count, "VARELS", S.kind, S.first, S.last, S.rangeSet);
}

void layer() { ck::readLayerKeepingRange(S.layer, count, S.kind, S.first, S.last, S.rangeSet); }

// The loop's own commands.
void command(int key) {
  switch (static_cast<Keyword>(key)) {
    case CONT: control(); break;
    case DISC:
    case BASI:
    case STRE: listing(key); break;
    case POLY: polygons(); break;
    case DENS:
    case CAPG: kernels(key); break;
    case BVAL:
      if (nv::isTrue(S.rangeSet)) listing(key);
      break;
    case TOP: VARELSET.TOP = LTRUE; break;
    case BOTT: VARELSET.TOP = LFALSE; break;
    case LKUP: ck::readLeakySide(VARELSET.LKUP); break;
    case INPU: input(); break;
    case CDIS: polygonDischarges(); break;
    case PARA: stripParameters(); break;
    case APOT:
    case ALEA:
    case ADIS:
    case AHEA: stripRow(key); break;
    case EXAM: examine(); break;
    case FAR: farField(); break;
    case PLEA: polygonLeakage(); break;
    case LZER: S.leakSum = 0.0; break;
    case JUMP: kernelJumps(); break;
    case TEST: kernelTest(); break;
    default: break;
  }
}

}  // namespace

void VACHECK() {
  ck::Loop(kFrame, kKeywords, banner)
      .help("ZyVaChck.hlp")
      .layer(S.layer, ck::StartLayer::ACTIVE)
      .summary(VASUMM)
      .layout(layout)
      .range(range)
      .layerCommand(layer)
      .needsRange(S.rangeSet, S.needRange, "DISC BASI STRE POLY DENS CAPG $")
      .run(command);
}

void VASUMM() {
  const int nlayers = std::min(AQNLAYERS(), nv::MAXLAYERS);
  io::messageSet(1, "VAREL SUMMARY");
  io::messageSet(2, std::string("TOTAL NUMBER OF VAREL ELEMENTS                   ") + "           :" +
                        fmt::iw(VAGETNVAREL() + VAGETNCONST(), 4));
  IOLINE(STREAM_OUTPUT, 2);
  outLine(std::string("TOTAL NUMBER OF POLYGONS                          ") + "           :" +
          fmt::iw(VAGETNCONT(), 4));
  static const char* const texts[4][2] = {
      {" WITH GIVEN CONSTANT INFILTRATION  " " AT TOP    :", " WITH GIVEN CONSTANT INFILTRATION  " " AT BOTTOM :"},
      {" WITH GIVEN INFILTRATION SPECIFIED " " AT TOP    :", " WITH GIVEN INFILTRATION SPECIFIED " " AT BOTTOM :"},
      {" WITH RESISTIVITY SPECIFIED AT TOP " "           :", " WITH RESISTIVITY SPECIFIED AT BOTT" "OM         :"},
      {" WITH MULTI-RESISTIVITY SPECIFIED A" "T TOP      :", " WITH MULTI-RESISTIVITY SPECIFIED A" "T BOTTOM   :"}};
  static const int kinds[4] = {KCONS, KGIVE, KRESI, KMRES};
  for (int j = 1; j <= nlayers; ++j)
    for (int face = 1; face <= 2; ++face) {
      for (int k = 0; k < 4; ++k) {
        const int n = listCount(kinds[k], j, face, 1);
        if (n > 0) outLine("  IN LAYER " + fmt::iw(j, 4) + texts[k][face - 1] + fmt::iw(n, 4));
      }
      if (face == 1 && T.nstorl[j - 1] > 0)
        outLine("  IN LAYER " + fmt::iw(j, 4) + " WITH STORAGE :" + fmt::iw(T.nstorl[j - 1], 4));
    }
  for (int j = 1; j <= std::max(1, nlayers - 1); ++j)
    if (T.nptrl[j - 1] > 0)
      outLine("  IN LAYER " + fmt::iw(j, 4) + " WITH LEAKAGE SPECIFIED AT BOTTOM  " + "           :" +
              fmt::iw(T.nptrl[j - 1], 4));
  outLine(std::string("MAXIMUM NUMBER OF VAREL ELEMENTS                 ") + "           :" + fmt::iw(VAMAXVAREL, 4));
}

void VACHKCTRLSGL(int& mode, int&, float&) { VACNTRL(mode); }

CkVarel CKVAREL;
StripData STRIPDATA;
VaExam VAEXAM;

bool VAEXAMTERM(dcomplex& omega, const int& layer, const dcomplex& z) {
  const VaExam& e = VAEXAM;
  if (!nv::isTrue(e.on)) return false;
  omega = {0.0, 0.0};
  // A layer with fewer given varels has no such term.
  if (layer < 1 || layer > nv::MAXLAYERS || e.point > T.nptrs[layer - 1][0] || VAGETNCONT() < 1 ||
      e.side > VAGETNSIDESCONT(1))
    return true;
  const int v = T.jzyptrs[layer - 1][0][e.point - 1];
  if (nv::isTrue(VARELSET.APPR)) VACOEFGET(T.jzyzmptrptr[v - 1], 1);
  dcomplex w;
  VASIDEPOT(w, z, v, e.side, 1);
  omega = VAGETSTR(v) * w;
  return true;
}

// The hyperbolic functions are formed in double precision: at a strip
// many leakage factors wide the exponentials overflow single precision,
// while their ratios are of order 1.
float VSINH(float& u) { return static_cast<float>(std::sinh(double(u))); }
float VCOSH(float& u) { return static_cast<float>(std::cosh(double(u))); }

namespace {
// sinh(a)/sinh(b) and cosh(a)/sinh(b) without overflow for |a| <= b.
double sinhRatio(double a, double b) { return (std::exp(a - b) - std::exp(-a - b)) / (1.0 - std::exp(-2.0 * b)); }
double coshRatio(double a, double b) { return (std::exp(a - b) + std::exp(-a - b)) / (1.0 - std::exp(-2.0 * b)); }
}  // namespace

float VSTRIPDEV(float& x, float&) {
  const StripData& d = STRIPDATA;
  const double l = d.lambda, b = d.A / l;
  return static_cast<float>(d.phi2 * sinhRatio((x + 0.5 * d.A) / l, b) - d.phi1 * sinhRatio((x - 0.5 * d.A) / l, b));
}

float VSTRIPPOT(float& x) {
  const StripData& d = STRIPDATA;
  float y = 0.0f;
  return (d.hr - 0.5f * d.H) * d.H * d.k + VSTRIPDEV(x, y);
}

float VSTRIPLEAK(float& x) {
  float y = 0.0f;
  return VSTRIPDEV(x, y) / (STRIPDATA.lambda * STRIPDATA.lambda);
}

float VSTRIPDIS(float& x) {
  const StripData& d = STRIPDATA;
  const double l = d.lambda, b = d.A / l;
  return static_cast<float>((d.phi1 * coshRatio((x - 0.5 * d.A) / l, b) - d.phi2 * coshRatio((x + 0.5 * d.A) / l, b)) /
                            l);
}

float VSTRIPHEAD(float& x) {
  const StripData& d = STRIPDATA;
  float y = 0.0f;
  return (VSTRIPDEV(x, y) + d.hr * d.k * d.H) / (d.k * d.H);
}

}  // namespace nuvek
