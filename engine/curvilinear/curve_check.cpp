// CHECK CURE: the curvilinear strings of one type in the check layer, by a
// range of their ordinals: nodes, boundary values, strengths (with trial
// values), the element mathematics at a point, the mapping and storage
// data; the summary of all strings and the residuals of every condition
// at the control points.
#include <algorithm>
#include <complex>
#include <string>

#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/field.h"
#include "engine/check/check_internal.h"
#include "engine/command/bridge.h"
#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/command/menu.h"
#include "engine/command/modelstate.h"
#include "engine/command/parse.h"
#include "engine/curvilinear/cu_internal.h"
#include "engine/curvilinear/curve_field.h"
#include "engine/curvilinear/curvilinear.h"
#include "engine/output/draw.h"

namespace nuvek {

namespace cu {

// Holds the chosen range between commands: range() and layer() write it, the listings read it
// through forRange(), and CUCNTRL() applies it when restricted. START and END are ordinals among
// the strings of TYPE in LAYER, not string indices; CUGETSTRINDEX turns one into the other.
CuCheckRange checkRange;

namespace {

const menu::Frame kFrame = {"check#curel#", "+++ILLEGAL COMMAND IN SD/CUREL-CHECK++",
                            "+++ILLEGAL OR MISSING PARAMETERS IN SD/CUREL-CHECK+++"};

// The values must follow the order of the words in kKeywords, because command() casts the keyword
// number straight to this enum. A word added to one list alone shifts the meaning of those after
// it.
enum Keyword { SUMM = 1, CONT, NODE, BVAL, RANG, LAYO, PAGE, HELP, LAYE, STRE, FUNC, LAMB, COEF, RETU };
constexpr char kKeywords[] = "SUMM CONT NODE BVAL RANG LAYO PAGE HELP LAYE STRE FUNC LAMB COEF RETU $";
static_assert(menu::ends(kKeywords, RETU, "RETU"));

// Indexed directly by the type number, which starts at 1, so place 0 is an empty filler. The order
// must agree with TYPES in range() and with the counts in CUSUMM().
constexpr const char* kTypeNames[CU_NTYPES + 1] = {"",
                                                   "LEAKY",
                                                   "IMPERMEABLE",
                                                   "CRACK",
                                                   "DRAIN",
                                                   "DISCHARGE DRAIN",
                                                   "HEAD SINK",
                                                   "GIVEN DISCHARGE",
                                                   "LEFT DISCHARGE",
                                                   "RESISTANCE",
                                                   "MULTI-RESISTANCE"};

void out(const std::string& text) { io::message(STREAM_OUTPUT, text); }

std::string pair(const dcomplex& z, int w, int d) { return fmt::pew(z.real(), w, d) + fmt::pew(z.imag(), w, d); }
// E fields without scale factor (0.12345E+01).
std::string plain(const dcomplex& z, int w, int d) { return fmt::ew(z.real(), w, d) + fmt::ew(z.imag(), w, d); }

// The length 32 is given explicitly, so the key needs no terminating null, and blanks at its end
// are kept.
std::string key(int s) {
  char k[32];
  CUGETSTRKEY(k, s);
  return std::string(k, 32);
}

// The ordinals of the range that exist in the check layer: a range kept
// from before a reset or another layer can name strings that are gone.
int lastOrdinal() {
  // With END 8 and 5 such strings left, the answer is 5; with none left it is 0, and forRange()
  // then makes no call.
  const CuCheckRange& r = checkRange;
  return std::min({r.END, CUGETNUMSTRTYPE(r.LAYER, r.TYPE), CU_MAXSTRINGS});
}

// Calls f(k, s) for every string of the range.
template <typename F>
void forRange(F f) {
  const CuCheckRange& r = checkRange;
  // START can be 0 after layer() has dropped a range, hence the lower bound of 1. The callback
  // gets both numbers: k is the ordinal shown to the user, s the string index the CUGET functions
  // take.
  for (int k = std::max(r.START, 1); k <= lastOrdinal(); ++k) f(k, CUGETSTRINDEX(k, r.LAYER, r.TYPE));
}

void header(int k, int s) {
  std::string name = kTypeNames[checkRange.TYPE];
  // Padding to 16 keeps the string numbers in one column; the longest name, MULTI-RESISTANCE, has
  // exactly 16 characters, so none is cut.
  name.resize(16, ' ');
  out("LAYER" + fmt::iw(checkRange.LAYER, 3) + " " + name + " STRING #" + fmt::iw(k, 4) +
      " KEY " + key(s));
}

// Reads the type from word 2 and the ordinals from words 3 and 4, then checks them against the
// strings of the current layer. For example, CRAC 2 5 gives TYPE 3, START 2 and END 5.
void range() {
  // The position of a word becomes the type number, so this order is tied to the CU type codes.
  static constexpr char TYPES[] = "LEAK IMPE CRAC DRAI QDRA HEAD GIVE LDIS RESI MRES $";
  int type = 0;
  PRKEYWORD(TYPES, 2, type);
  if (nv::isTrue(PARSESTATE.ILLEGAL) || nv::isTrue(PARSESTATE.MISSING) || nv::isTrue(PARSESTATE.BLANK)) return;
  const int nr1 = PRGETINT(3);
  // Without a second number the range is the single string nr1.
  const int nr2 = pr::wordExists(4) ? PRGETINT(4) : nr1;
  // Leaving here keeps the former range untouched when a number cannot be read.
  if (nv::flagged()) return;
  CuCheckRange& r = checkRange;
  r.START = nr1 >= 1 ? nr1 : 1;
  r.END = nr2;
  r.TYPE = type;
  // Assumed valid first; each of the three tests below can withdraw it. The tests are independent,
  // so with 3 strings the range 5 to 4 gives three messages. The refused numbers stay stored, and
  // SET alone tells that they may not be used.
  r.SET = LTRUE;
  const int count = CUGETNUMSTRTYPE(r.LAYER, r.TYPE);
  if (r.START > count) {
    nv::errorLine("+++START ADDRESS OUT OF RANGE, THERE ARE " + fmt::iw(count, 6) + " SUCH" + " STRINGS+++");
    r.SET = LFALSE;
  }
  if (r.END > count) {
    nv::errorLine("+++END ADDRESS OUT OF RANGE, THERE ARE " + fmt::iw(count, 6) + " SUCH" + " STRINGS+++");
    r.SET = LFALSE;
  }
  if (r.END < r.START) {
    nv::errorLine("+++START ADDRESS " + fmt::iw(r.START, 4) + " MUST BE LESS OR EQUAL TO END" + " ADDRESS " +
                  fmt::iw(r.END, 4) + "+++");
    r.SET = LFALSE;
  }
}

// Changes the layer and fits the present range to the strings of the same type there. An illegal
// number leaves LAYER as it was, but the fitting is still done.
void layer() {
  CuCheckRange& r = checkRange;
  PRGETI(r.LAYERCELL, 2);
  if (!nv::isTrue(PARSESTATE.ILLEGAL)) {
    int n = r.LAYERCELL;
    r.LAYER = AQCHKLAYER(n);
  }
  const int count = CUGETNUMSTRTYPE(r.LAYER, r.TYPE);
  // START 0 marks a lost range, while a range that is only too long is shortened. Range 4 to 6
  // becomes 4 to 5 in a layer with 5 strings; with 3 strings START becomes 0 and SET is cleared.
  if (r.START > count) r.START = 0;
  if (r.END > count) r.END = count;
  if (r.START == 0) r.SET = LFALSE;
}

// A string of n elements has n + 1 nodes, numbered from its first element f: element e runs from
// node e to node e + 1. With f = 10 and n = 3 the start is node 10, nodes 2 and 3 are 11 and 12,
// and the end is node 13.
void nodes() {
  forRange([](int k, int s) {
    const int f = CUGETSTRFIRSTEL(s), n = CUGETSTRNUMEL(s);
    header(k, s);
    out("                            X               Y");
    if (n >= 1) out("START  NODE  " + fmt::nx(7) + pair(CUGETNODE(f), 16, 8));
    for (int i = 1; i <= n; ++i) {
      const int e = f + i - 1;
      if (i >= 2) out("NODE         " + fmt::iw(i, 4) + fmt::nx(3) + pair(CUGETNODE(e), 16, 8));
      // An anchor point is listed after the start node of its element; tip elements are passed
      // over.
      if (!nv::isTrue(CUGETELTIP(e))) out("ANCHOR POINT " + fmt::iw(i, 4) + fmt::nx(3) + pair(CUGETELANCHOR(e), 16, 8));
    }
    out("END    NODE  " + fmt::nx(7) + pair(CUGETNODE(f + n), 16, 8));
  });
}

// The heading tails and values of a type's rows: the values of a data
// point (boundary) or a control point.
struct Values {
  // Filled from the front in the order of the columns of headingTail(); places from n on are zero
  // and are not printed.
  double v[5];
  int n;
};

// Collects the columns of one row. The boundary flag chooses between the data point and control
// point getters, and p must be an index of that same kind. Types without a case of their own, such
// as drains and impermeable walls, have the thickness alone.
Values pointValues(int type, int p, bool boundary) {
  auto get = [&](double (*bc)(const int&), double (*cp)(const int&)) { return boundary ? bc(p) : cp(p); };
  auto resist = [&](int i) { return boundary ? CUGETBCRESIST(p, i) : CUGETCPRESIST(p, i); };
  const double thick = get(CUGETBCTHICK, CUGETCPTHICK);
  switch (type) {
    case CU_LEAKY: return {{resist(1), thick, get(CUGETBCPOROS, CUGETCPPOROS)}, 3};
    case CU_CRACK: return {{get(CUGETBCTRANSM, CUGETCPTRANSM), thick, get(CUGETBCPOROS, CUGETCPPOROS)}, 3};
    case CU_HEAD: return {{get(CUGETBCHEAD, CUGETCPHEAD), thick}, 2};
    case CU_GIVEN:
    case CU_LDISCHARGE: return {{get(CUGETBCDISCH, CUGETCPDISCH), thick}, 2};
    case CU_RESISTANCE: return {{resist(1), get(CUGETBCHEAD, CUGETCPHEAD), thick}, 3};
    case CU_MRESISTANCE:
      // Five values do not fit on one line with the coordinates, so pointRows() prints the first
      // three there and the last two on a second line.
      return {{resist(1), resist(2), get(CUGETBCSEPHEAD, CUGETCPSEPHEAD), get(CUGETBCHEAD, CUGETCPHEAD), thick}, 5};
    default: return {{thick}, 1};
  }
}

// The titles must stay in the order in which pointValues() returns the values. For the
// multi-resistance type, pointRows() adds the titles of the last two values itself.
const char* headingTail(int type) {
  switch (type) {
    case CU_LEAKY: return "RESISTANCE  THICKNESS    POROSITY";
    case CU_CRACK: return "TRANSMISSIVITY THICKNESS   POROSITY";
    case CU_HEAD: return "   HEAD     THICKNESS";
    case CU_GIVEN: return "DISCHARGE   THICKNESS";
    case CU_LDISCHARGE: return "DISCHARGE     THICKNESS";
    case CU_RESISTANCE: return "RESISTANCE     HEAD     THICKNESS";
    case CU_MRESISTANCE: return "RESISTANCE1 RESISTANCE2  SEP.HEAD";
    default: return "THICKNESS";
  }
}

// Writes one table for count points from index first on. The argument f is the first element of
// the string and serves to number elements within it: with f = 10, a point on element 12 is listed
// under 3.
void pointRows(int type, int first, int f, int count, bool boundary) {
  std::string head = boundary ? "EL.NR. XBOUNDARY   YBOUNDARY    ARCLENGTH" : "EL.NR.  XCONTROL    YCONTROL    ARCLENGTH";
  // The crack heading gets less space because its first title, TRANSMISSIVITY, is longer than the
  // others.
  head += type == CU_CRACK ? " " : "   ";
  out(head + headingTail(type));
  if (type == CU_MRESISTANCE) out(std::string(44, ' ') + "   HEAD     THICKNESS");
  for (int p = first; p < first + count; ++p) {
    const int e = boundary ? CUGETBCELEMENT(p) : CUGETCPELEMENT(p);
    const dcomplex z = boundary ? CUGETBCPOINT(p) : CUGETCPPOINT(p);
    const double arc = boundary ? CUGETBCARCLEN(p) : CUGETCPARCLEN(p);
    const Values v = pointValues(type, p, boundary);
    // These fields take 4 + 1 + 24 + 1 + 12 = 42 columns, which is the indent of the second line
    // of a multi-resistance row below.
    std::string line = fmt::iw(e - f + 1, 4) + fmt::nx(1) + pair(z, 12, 4) + fmt::nx(1) + fmt::pew(arc, 12, 4);
    const int onFirst = type == CU_MRESISTANCE ? 3 : v.n;
    for (int i = 0; i < onFirst; ++i) line += fmt::pew(v.v[i], 12, 4);
    out(line);
    if (type == CU_MRESISTANCE) out(fmt::nx(42) + fmt::pew(v.v[3], 12, 4) + fmt::pew(v.v[4], 12, 4));
  }
}

void boundaryValues() {
  forRange([](int k, int s) {
    header(k, s);
    const int type = CUGETSTRTYPE(s), f = CUGETSTRFIRSTEL(s);
    pointRows(type, CUGETSTRFIRSTBC(s), f, CUGETSTRNUMBC(s), true);
    pointRows(type, CUGETSTRFIRSTCP(s), f, CUGETSTRNUMCP(s), false);
  });
}

// The trial values of STRE, for the first string of the range. A node,
// element or order that is missing or not of that string is refused, so
// that nothing is written into another string's data.
void trialValues() {
  // The numbers are read into this cell of the shared range state, so it keeps the last one after
  // the command ends.
  double& cell = checkRange.VALUE;
  static constexpr char SUBS[] = "ENTE QENT TCOE $";
  int sub = 0;
  PRKEYWORD(SUBS, 2, sub);
  if (nv::isTrue(PARSESTATE.ILLEGAL) || nv::isTrue(PARSESTATE.MISSING)) return;
  const CuCheckRange& r = checkRange;
  // An empty range has no first string to write to, and the index lookup below needs an ordinal
  // that exists.
  if (std::max(r.START, 1) > lastOrdinal()) return;
  const int s = CUGETSTRINDEX(std::max(r.START, 1), r.LAYER, r.TYPE);
  const int f = CUGETSTRFIRSTEL(s), n = CUGETSTRNUMEL(s);
  auto refuse = [] { nv::errorLine("+++ILLEGAL OR MISSING PARAMETERS IN SD/CUREL-CHECK+++"); };
  switch (sub) {
    case 1: {
      int m = 0;
      PRGETI(m, 3);
      // Node ordinals run to n + 1 because the end node has strengths too. With f = 10 and n = 3,
      // m = 4 addresses node 13.
      if (nv::flagged() || m < 1 || m > n + 1) {
        refuse();
        break;
      }
      PRGETD(cell, 4);
      LFCUSETNODESTRG(1, f + m - 1, cell);
      // Flags raised while reading word 4 must not carry over to the reading of word 5.
      pr::clearFlags();
      PRGETD(cell, 5);
      LFCUSETNODESTRG(2, f + m - 1, cell);
      break;
    }
    case 2:
      // The total discharge belongs to the string as a whole, so word 3 is the value itself and no
      // node or element number is read.
      PRGETD(cell, 3);
      LFCUSETSTRQTOT(s, cell);
      break;
    default: {
      int el = 0, order = 0;
      PRGETI(el, 3);
      PRGETI(order, 4);
      // The order of the tests matters: el is known to lie in the string before the order of
      // element f + el - 1 is looked up. An element of order 0 has no coefficients, so no order is
      // accepted for it.
      if (nv::flagged() || el < 1 || el > n || order < 1 || order > CUGETELORDER(f + el - 1)) {
        refuse();
        break;
      }
      // The cell starts from the present coefficient, not from a number left by an earlier
      // command.
      cell = CUGETELCOEF(order, f + el - 1);
      PRGETD(cell, 5);
      LFCUSETELCOEF(order, f + el - 1, cell);
      break;
    }
  }
  // strengths() tests the flags right after this call. Clearing them lets the listing follow even
  // after a refusal, whereas the early return for a bad subcommand leaves them set and stops it.
  pr::clearFlags();
}

void strengths() {
  // Trial values are stored before the listing, so the listing already shows them.
  if (pr::wordExists(2)) trialValues();
  if (nv::isTrue(PARSESTATE.ILLEGAL) || nv::isTrue(PARSESTATE.MISSING)) return;
  forRange([](int k, int s) {
    const int f = CUGETSTRFIRSTEL(s), n = CUGETSTRNUMEL(s);
    header(k, s);
    out("             NODE      STRENGTH 1      STRENGTH 2");
    auto both = [](int j) { return fmt::pew(CUGETNODESTRG(1, j), 16, 8) + fmt::pew(CUGETNODESTRG(2, j), 16, 8); };
    if (n >= 1) {
      // At a tip the first strength is left out, and 16 blanks hold its place so that the second
      // stays in its own column.
      if (!nv::isTrue(CUGETELTIP(f))) {
        out("START  NODE " + fmt::nx(7) + both(f));
      } else {
        out("START  NODE " + fmt::nx(7) + fmt::nx(16) + fmt::pew(CUGETNODESTRG(2, f), 16, 8));
      }
    }
    for (int i = 2; i <= n; ++i) out("NODE        " + fmt::iw(i, 4) + fmt::nx(3) + both(f + i - 1));
    // The end node f + n follows the last element, so whether it is a tip is asked of element f +
    // n - 1. The test n >= 1 keeps that index inside the string.
    if (n >= 1 && nv::isTrue(CUGETELTIP(f + n - 1))) {
      out("END    NODE " + fmt::nx(7) + fmt::nx(16) + fmt::pew(CUGETNODESTRG(2, f + n), 16, 8));
    } else {
      out("END    NODE " + fmt::nx(7) + both(f + n));
    }
    if (nv::isTrue(CUGETSTRKIND(s, 2))) out("TOTAL DISCHARGE OF STRING:" + fmt::pew(CUGETSTRQTOT(s), 16, 8));
    // The orders are added up first so that the heading is left out when no element has a
    // Chebyshev coefficient.
    int orders = 0;
    for (int e = f; e < f + n; ++e) orders += CUGETELORDER(e);
    if (orders > 0) {
      out("CHEBYSHEV POLYNOMIAL");
      out("  ELEMENT  ORDER      COEFFICIENT");
      for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= CUGETELORDER(f + i - 1); ++j)
          out(fmt::nx(1) + fmt::iw(i, 4) + fmt::nx(4) + fmt::iw(j, 4) + fmt::nx(4) +
              fmt::pew(CUGETELCOEF(j, f + i - 1), 16, 8));
    }
  });
}

// Rounds to single precision before printing; the five decimals shown are within what a float
// holds.
std::string single(const dcomplex& z) {
  const std::complex<float> f(static_cast<float>(z.real()), static_cast<float>(z.imag()));
  return fmt::ew(f.real(), 13, 5) + fmt::ew(f.imag(), 13, 5);
}

// Evaluates the element functions at one point z for the elements of the range, to compare them by
// hand. Ordinary elements are worked in the chord coordinate Z, tip elements in chi, and each kind
// prints its own set of functions.
void functions() {
  dcomplex z;
  PRGETXYD(z, 2);
  if (nv::isTrue(PARSESTATE.ILLEGAL) || nv::isTrue(PARSESTATE.MISSING)) return;
  forRange([&](int k, int s) {
    const int f = CUGETSTRFIRSTEL(s), n = CUGETSTRNUMEL(s);
    for (int i = 1; i <= n; ++i) {
      const int e = f + i - 1;
      int a = 0, b = 0;
      dcomplex w;
      out("COMPUTED VALUES FOR STRING # " + fmt::iw(k, 4) + " ELEMENT # " + fmt::iw(i, 4));
      if (!nv::isTrue(CUGETELTIP(e))) {
        // The steps build on each other: Z from z, zeta from Z, the logarithm from both. The same
        // a and b go to the logarithm and then to its derivative, so keep this order.
        const dcomplex Z = chordCoordinate(z, e);
        dcomplex zeta, L, D;
        CUELLAMBDA(zeta, Z, e);
        CUELLOG(L, e, zeta, Z, a, b);
        CULOGDER(D, e, Z, a, b);
        out("PFPBIGG          = " + plain(CUGETELBIGG(e), 13, 5));
        out("LAMBDA:  " + plain(zeta, 13, 5) + " AT BIGZ = " + plain(Z, 13, 5));
        out("LN(Z-1)/(Z+1)    = " + plain(L, 13, 5));
        out("DERIVATIVE OF LN = " + plain(D, 13, 5));
        for (int imu = 1; imu <= 2; ++imu) out("PFCUBF (IMU=" + std::to_string(imu) + ")   = " + plain(PFCUBF(z, e, imu), 13, 5));
        for (int imu = 1; imu <= 2; ++imu) out("PFCUBG (IMU=" + std::to_string(imu) + ")   = " + plain(PFCUBG(z, e, imu), 13, 5));
        for (int imu = 1; imu <= 2; ++imu) {
          PWCUBF(w, z, e, imu);
          out("PWCUBF (IMU=" + std::to_string(imu) + ")   = " + plain(w, 13, 5));
        }
        for (int imu = 1; imu <= 2; ++imu) {
          PWCUBG(w, z, e, imu);
          out("PWCUBG (IMU=" + std::to_string(imu) + ")   = " + plain(w, 13, 5));
        }
        continue;
      }
      dcomplex chi, root, L, D;
      // The root, the logarithm and its derivative all start from chi, so it must be computed
      // first.
      CUCHI(chi, z, e);
      CUCHISQRT(root, chi, e);
      CUCHILOG(L, chi, e, a, b);
      CUCHILOGDER(D, chi, e, a, b);
      const int two = 2, one = 1;
      out("CHI:  " + plain(chi, 13, 5) + " AT Z = " + plain(z, 13, 5));
      out("CHI^.5                     = " + plain(root, 13, 5));
      out("LN(CHI^.5-1)/(CHI^.5+1)    = " + plain(L, 13, 5));
      out("DERIVATIVE OF LN           = " + plain(D, 13, 5));
      out("PFTPBF (IMU=2)             = " + plain(PFTPBF(z, e, two), 13, 5));
      out("PFTPBG (IMU=1)             = " + plain(PFTPBG(z, e, one), 13, 5));
      out("PFTPBG (IMU=2)             = " + plain(PFTPBG(z, e, two), 13, 5));
      PWTPBF(w, z, e, two);
      out("PWTPBF (IMU=2)             = " + plain(w, 13, 5));
      PWTPBG(w, z, e, one);
      out("PWTPBG (IMU=1)             = " + plain(w, 13, 5));
      PWTPBG(w, z, e, two);
      out("PWTPBG (IMU=2)             = " + plain(w, 13, 5));
    }
    dcomplex omega, w;
    CUPOTSTRINGS(omega, checkRange.LAYER, z);
    CUDISSTRINGS(w, checkRange.LAYER, z);
    out("COMPUTED VALUES FOR STRING # " + fmt::iw(k, 4));
    out("COMPLEX POTENTIAL = " + single(omega));
    out("COMPLEX DISCHARGE = " + single(w));
  });
}

void mapping() {
  forRange([](int k, int s) {
    out("STRING OPEN TYPE:             " + fmt::lw(nv::isTrue(CUGETSTROPEN(s)), 4));
    out("STRING DOUBLET TYPE:          " + fmt::lw(nv::isTrue(CUGETSTRKIND(s, 1)), 4));
    out("STRING SINK TYPE:             " + fmt::lw(nv::isTrue(CUGETSTRKIND(s, 2)), 4));
    const int f = CUGETSTRFIRSTEL(s), n = CUGETSTRNUMEL(s);
    for (int i = 1; i <= n; ++i) {
      const int e = f + i - 1;
      out("ISTRING,IEL,ELEMENT NUMBER:   " + fmt::iw(k, 4) + fmt::iw(i, 4) + fmt::iw(e, 4));
      // IQELT is a property of the string and repeats for each element: it is the element whose
      // control points supply the rows for an unknown total discharge.
      out("TIP,STRAIGHT,ISTRING,IQELT:   " + fmt::lw(nv::isTrue(CUGETELTIP(e)), 4) +
          fmt::lw(nv::isTrue(CUGETELSTRAIGHT(e)), 4) + fmt::iw(CUGETELSTRING(e), 4) + fmt::iw(CUGETIQELT(s), 4));
      // The links are looked up by node: the first two numbers are the neighbours at the start
      // node e, the last two those at the end node e + 1.
      out("ICUELTPREV,ICUELTNEXT:        " + fmt::iw(CUGETELPREV(e), 4) + fmt::iw(CUGETELNEXT(e), 4) +
          fmt::iw(CUGETELPREV(e + 1), 4) + fmt::iw(CUGETELNEXT(e + 1), 4));
      out("SLOPE OF ELEMENT:             " + fmt::ew(CUGETELSLOPE(e), 14, 6));
      if (!nv::isTrue(CUGETELTIP(e))) {
        out("BIG G:                        " + plain(CUGETELBIGG(e), 14, 6));
        out("DYMIMA:                       " + fmt::ew(CUGETELDYMIMA(e), 14, 6));
      }
      out("STRAIGHT LENGTH,ARC LENGTH:   " + fmt::pew(CUGETELSTRLEN(e), 14, 6) + fmt::pew(CUGETELARCLEN(e), 14, 6));
      out("OVERSPECIFICATION FACTOR:     " + fmt::pew(CUGETELOVERSPEC(e), 14, 6));
    }
  });
}

// Lists where the stored coefficients of each element begin and how many there are, order by order
// and then in total. An element of order 0 shows just its totals.
void coefficients() {
  forRange([](int, int s) {
    out("POINTER TO FIRST REAL,COMPLEX:" + fmt::iw(CUGETSTRREALPTR(s), 6) + fmt::iw(CUGETSTRCMPXPTR(s), 6));
    const int f = CUGETSTRFIRSTEL(s), n = CUGETSTRNUMEL(s);
    for (int i = 1; i <= n; ++i) {
      const int e = f + i - 1, m = CUGETELORDER(e);
      out("IEL,ORDER: " + fmt::iw(i, 6) + fmt::iw(m, 6));
      for (int j = 1; j <= m; ++j) {
        out("  ORDER,NEAR-FIELD POINTER,          COUNT:" + fmt::iw(j, 6) + fmt::iw(CUGETNFPTR(j, e), 6) +
            fmt::iw(CUGETNFCOUNT(j, e), 6));
        out("  ORDER,FAR-FIELD CORRECTION POINTER,COUNT:" + fmt::iw(j, 6) + fmt::iw(CUGETFCPTR(j, e), 6) +
            fmt::iw(CUGETFCCOUNT(j, e), 6));
        out("  ORDER,FAR-FIELD EXPANSION POINTER, COUNT:" + fmt::iw(j, 6) + fmt::iw(CUGETFEPTR(j, e), 6) +
            fmt::iw(CUGETFECOUNT(j, e), 6));
      }
      out("NEAR-FIELD TOTAL POINTER,           COUNT:" + fmt::iw(CUGETNFTOTPTR(e), 6) + fmt::iw(CUGETNFTOTCNT(e), 6));
      out("FAR-FIELD CORRECTION TOTAL POINTER, COUNT:" + fmt::iw(CUGETFCTOTPTR(e), 6) + fmt::iw(CUGETFCTOTCNT(e), 6));
      out("FAR-FIELD EXPANSION TOTAL POINTER,  COUNT:" + fmt::iw(CUGETFETOTPTR(e), 6) + fmt::iw(CUGETFETOTCNT(e), 6));
    }
  });
  // These counts take no string or layer, so they stand outside the loop and are printed once,
  // even for an empty range.
  out("TOTAL NUMBER REAL, COMPLEX:   " + fmt::iw(CUGETNUMREAL(), 6) + fmt::iw(CUGETNUMCMPLX(), 6));
}

void layout() {
  // The count covers the whole model, not the current layer: a layer without strings still passes
  // through the full drawing sequence below.
  if (CUGETNUMSTR() <= 0) {
    PLBEGIN();
    return;
  }
  DRAWIN();
  // CUDRAW takes its layer by non-const reference, so it gets a copy and the range state cannot
  // change. It draws the strings of the layer whatever their type or ordinal.
  int l = checkRange.LAYER;
  CUDRAW(l);
  // The wait must come before the reset, so that the plot stays up until the user answers.
  IOWAITLINE();
  PLRESET();
}

void banner() {
  io::messageSet(1, "\\\\\\  Module=CHECK; Layer=" + fmt::iw(checkRange.LAYER, 4) + "     Level=2  Routine=" +
                        "SD/CUREL-CHECK   ///");
  io::messageSet(2, "<SUMMARY><LAYER>(NR)<LAYOUT><PAGE><HELP><RETURN>");
  io::messageSet(3, std::string("<RANGE>{<LEAKY>/<IMPERM>/<CRACK>/<DRAIN>") + "/<QDRAIN>/<HEAD>/<GIVEN>/<LDISCH>/");
  io::messageSet(4, "        <RESISTANCE>/<MRESISTANCE>}STRING1[STRING2]");
  io::messageSet(5, "<CONTROL><STRENGTH><NODES><BVAL>");
  IOLINE(STREAM_MESSAGES, 5);
}

// CONT: the control listing of the range.
void control() {
  // CONT is not among the words given to needsRange in CUCHECK(), so the test for a valid range is
  // made here.
  if (!nv::isTrue(checkRange.SET)) {
    nv::errorLine("+++YOU MUST SET THE RANGE FIRST FOR THIS COMMAND+++");
    return;
  }
  // Mode 2 limits the listing to the layer, type and ordinals of the range.
  int mode = 2;
  CUCNTRL(mode);
}

// The loop's own commands.
void command(int key) {
  switch (static_cast<Keyword>(key)) {
    case CONT: control(); break;
    case NODE: nodes(); break;
    case BVAL: boundaryValues(); break;
    case STRE: strengths(); break;
    case FUNC: functions(); break;
    case LAMB: mapping(); break;
    case COEF: coefficients(); break;
    // Words such as SUMM, RANG and LAYO have handlers of their own in CUCHECK() and do nothing
    // here.
    default: break;
  }
}

}  // namespace
}  // namespace cu

// Joins the handlers above into one command loop. The loop is given SET and NEEDRANGE of the
// shared range together with the words that need a valid range; range() and layer() keep SET up to
// date.
void CUCHECK() {
  cu::CuCheckRange& r = cu::checkRange;
  ck::Loop(cu::kFrame, cu::kKeywords, cu::banner)
      .help("ZyCuChck.hlp")
      .layer(r.LAYER, ck::StartLayer::ACTIVE)
      .summary(CUSUMM)
      .layout(cu::layout)
      .range(cu::range)
      .layerCommand(cu::layer)
      .needsRange(r.SET, r.NEEDRANGE, "NODE BVAL STRE FUNC LAMB COEF $")
      .run(cu::command);
}

void CUSUMM() {
  cu::out("TOTAL NUMBER OF CURVILINEAR ELEMENT STRINGS   : " + fmt::iw(CUGETNUMSTR(), 3));
  const int layers = std::min(AQNLAYERS(), CU_MAXLAYERS);
  for (int L = 1; L <= layers; ++L) {
    if (CUGETNUMSTR() > 0) {
      // The numbers 1 to 10 passed below are the type codes in the order of kTypeNames.
      auto count = [L](int t) { return fmt::iw(CUGETNUMSTRTYPE(L, t), 3); };
      cu::out("CURVILINEAR ELEMENT SUMMARY - AQUIFER NR " + fmt::iw(L, 4));
      cu::out("   TYPE LEAKY                                 : " + count(1));
      cu::out("   TYPE IMPERMEABLE                           : " + count(2));
      cu::out("   TYPE CRACK                                 : " + count(3));
      cu::out("   TYPE DRAIN                                 : " + count(4));
      cu::out("   TYPE DISCHARGE SPECIFIED DRAIN             : " + count(5));
      cu::out("   TYPE HEAD SPECIFIED SINK                   : " + count(6));
      cu::out("   TYPE GIVEN DISCHARGE SINK                  : " + count(7));
      cu::out("   TYPE LEFT DISCHARGE SPECIFIED SINK         : " + count(8));
      cu::out("   TYPE RESISTANCE SINK                       : " + count(9));
      cu::out("   TYPE MULTI-RESISTANCE SINK                 : " + count(10));
    }
    // A layer takes 11 lines, so two fill a page of 22. With 5 layers the pauses come after layers
    // 2 and 4.
    if (L % 2 == 0) IOPAGEWAIT();
  }
}

namespace cu {
namespace {

struct ControlText {
  const char* title;
  const char* columns;
};

// The column titles describe the numbers that controlRow() prints for the same type, so the two
// must change together. The default case serves the multi-resistance type.
ControlText controlText(int type) {
  switch (type) {
    case CU_LEAKY:
      return {"CONTROL: CURVILINEAR LEAKY WALL",
              "EL.NR.   XCONTROL     YCONTROL       DELTA PHI   -FAC*QN (FAC=PERM*RESISTANCE)"};
    case CU_IMPERMEABLE:
      return {"CONTROL: CURVILINEAR IMPERMEABLE WALL", "EL.NR.   XCONTROL     YCONTROL    NORMAL DISCHARGE"};
    case CU_CRACK:
      return {"CONTROL: CURVILINEAR CRACK",
              "EL.NR.   XCONTROL     YCONTROL       DELTA PSI    -FAC*QS (FAC=TRANSMIS./PERM)"};
    case CU_DRAIN:
      return {"CONTROL: CURVILINEAR DRAIN", "EL.NR.   XCONTROL     YCONTROL     CONTROL HEAD  COMPUTED HEAD"};
    case CU_QDRAIN:
      return {"CONTROL: CURVILINEAR DISCHARGE SPECIFIED DRAIN",
              "EL.NR.   XCONTROL     YCONTROL     CONTROL HEAD  COMPUTED HEAD"};
    case CU_HEAD:
      return {"CONTROL: CURVILINEAR HEAD SPECIFIED SINK",
              "EL.NR.   XCONTROL     YCONTROL   SPECIFIED HEAD  COMPUTED HEAD"};
    case CU_GIVEN:
      return {"CONTROL: CURVILINEAR GIVEN DISCHARGE SINK",
              "EL.NR.   XCONTROL     YCONTROL    SPECIFIED,COMPUTED DISCHARGE"};
    case CU_LDISCHARGE:
      return {"CONTROL: CURVILINEAR LEFT DISCHARGE SPECIFIED SINK",
              "EL.NR.   XCONTROL     YCONTROL    SPECIFIED,COMPUTED DISCHARGE"};
    case CU_RESISTANCE:
      return {"CONTROL: CURVILINEAR RESISTANCE SPECIFIED SINK",
              "EL.NR.   XCONTROL   YCONTROL   DPHI/RHO-DFI/C (FI-FIO)/C  LEAKAGE"};
    default:
      return {"CONTROL: CURVILINEAR MULTI-RESISTANCE SPECIFIED SINK",
              "EL.NR.   XCONTROL   YCONTROL   DPHI/RHO-DFI/C (FI-FIO)/C  LEAKAGE"};
  }
}

// Builds the row of control point c by evaluating both sides of its condition from the solution.
// For most types the last numbers should agree if the condition is met; an impermeable wall shows
// one number that should be near zero.
std::string controlRow(int s, int L, int type, int c) {
  const int e = CUGETCPELEMENT(c);
  const dcomplex z = CUGETCPPOINT(c);
  double c1 = CUGETCPRESIST(c, 1);
  // The second resistance applies when the head is above the separation head: with separation head
  // 10, a head of 12 takes resistance 2, a head of 10 still takes resistance 1.
  if (type == CU_MRESISTANCE && FEHEADD(L, z) > CUGETCPSEPHEAD(c)) c1 = CUGETCPRESIST(c, 2);
  const double Tc = CUGETCPTRANSM(c), Qc = CUGETCPDISCH(c), h0 = CUGETCPHEAD(c), hs = CUGETCPAUX(c);
  dcomplex tau;
  CUELTANGENT(tau, z, e);
  // Multiplying the tangent by i turns it a quarter turn to the left, so zp lies on the left of
  // the element and zm on its right.
  const dcomplex n = dcomplex(0.0, 1.0) * tau;
  // Potential and discharge can jump across the element, so they are taken just beside it. The
  // offset scales with the element length, which makes it equally small for short and long
  // elements.
  const double delta = 5.0 * CU_TOL * CUGETELSTRLEN(e);
  const dcomplex zp = z + delta * n, zm = z - delta * n;
  auto W = [L](const dcomplex& p) {
    dcomplex w;
    FEDISCHD(w, L, p);
    return w;
  };
  auto omega = [L](const dcomplex& p) {
    dcomplex o;
    FEOMEGARD(o, L, p);
    return o;
  };
  const std::string lead = fmt::iw(e - CUGETSTRFIRSTEL(s) + 1, 4) + fmt::nx(2);
  auto two = [&](double a, double b) {
    return lead + pair(z, 13, 5) + fmt::nx(2) + fmt::pew(a, 13, 5) + fmt::pew(b, 13, 5);
  };
  switch (type) {
    case CU_LEAKY:
      // The jump in potential across the wall against resistance times permeability times Im(W t),
      // which is minus the normal discharge.
      return two((omega(zp) - omega(zm)).real(), c1 * AQPERMD(L, z) * (W(z) * tau).imag());
    case CU_IMPERMEABLE: return lead + pair(z, 13, 5) + fmt::nx(2) + fmt::pew((W(z) * tau).imag(), 13, 5);
    // For a crack the stream function jumps, so the imaginary part is compared with the discharge
    // along the crack, Re(W t), scaled by transmissivity over permeability.
    case CU_CRACK: return two((omega(zp) - omega(zm)).imag(), -(Tc / AQPERMD(L, z)) * (W(z) * tau).real());
    case CU_DRAIN:
    // A drain has one unknown potential along its length, so the potential at its first control
    // point is the reference for the others.
    case CU_QDRAIN: return two(omega(CUGETCPPOINT(CUGETSTRFIRSTCP(s))).real(), omega(z).real());
    case CU_HEAD: return two(h0, FEHEADD(L, z));
    // The water taken out is the difference in normal discharge between the two sides. With Im(W
    // t) of -1 on the left and -3 on the right, the string takes 2.
    case CU_GIVEN: return two(Qc, (W(zp) * tau).imag() - (W(zm) * tau).imag());
    // Here the left side alone counts, hence zp without zm; the sign turns Im(W t) into the
    // discharge towards the left.
    case CU_LDISCHARGE: return two(Qc, -(W(zp) * tau).imag());
    default: break;
  }
  // For the resistance types the row gives the leakage in three ways: from the linearised
  // condition the solver used, from the actual head, and from the strengths. The first two agree
  // when the head used last, hs, equals the computed one: with h0 = 10, hc = hs = 12 and c1 = 4
  // both are 0.5.
  const double phi = FEOMEGAD(L, z).real();
  const double hc = AQHEADFROMPOTD(L, phi, z);
  const double phiStar = AQPOTFROMHEADD(L, hs, z);
  const double rho = CUCPRESVALUE(z, L, type, c, 1);
  const double r2 = (hc - h0) / c1;
  // Where the control point has no transmissivity (the layer dry there at
  // the head of the solution and at its own head) the linearised condition
  // has no slope to divide by. Taken about the head of the solution, whose
  // potential is the potential there, it is the leakage of that head.
  const double r1 = rho != 0.0 ? (hs - h0) / c1 + (phi - phiStar) / rho : r2;
  // The leakage carried by the string itself plus the given leakage at the point, the same sum
  // that CUEQCONV() compares with the head condition.
  const double r3 = CURESKNOWN(z, e, L, c) + FELEAKGIVD(L, L, z, FEHEADTOPD(L, z));
  return lead + pair(z, 12, 4) + fmt::nx(1) + fmt::pew(r1, 12, 4) + fmt::pew(r2, 12, 4) + fmt::pew(r3, 12, 4);
}

}  // namespace
}  // namespace cu

// Writes the control tables, either for the whole model or for the range. Mode 0 lifts the
// restriction and mode 2 sets it; another value keeps the choice of the call before, since
// RESTRICT is stored in the shared state.
void CUCNTRL(int& mode) {
  cu::CuCheckRange& r = cu::checkRange;
  if (mode == 0) r.RESTRICT = LFALSE;
  if (mode == 2) r.RESTRICT = LTRUE;
  const bool restricted = nv::isTrue(r.RESTRICT);
  for (int L = 1; L <= CU_MAXLAYERS; ++L) {
    if (restricted && L != r.LAYER) continue;
    for (int T = 1; T <= CU_NTYPES; ++T) {
      if (restricted && T != r.TYPE) continue;
      for (int g = 1; g <= std::min(CUGETNUMSTRTYPE(L, T), CU_MAXSTRINGS); ++g) {
        // The ordinals are tested one by one, so a stored END beyond the present count does no
        // more than end the loop at the count.
        if (restricted && (g < r.START || g > r.END)) continue;
        const int s = CUGETSTRINDEX(g, L, T);
        const cu::ControlText text = cu::controlText(T);
        cu::out(text.title);
        cu::out("LAYER" + fmt::iw(L, 3) + " STRING #" + fmt::iw(g, 4) + " KEY " + cu::key(s));
        cu::out(text.columns);
        const int c0 = CUGETSTRFIRSTCP(s);
        for (int i = 1; i <= CUGETSTRNUMCP(s); ++i) {
          // The first control point of a drain is the reference in controlRow() and would be
          // compared with itself; the equations have no row for it either.
          if ((T == CU_DRAIN || T == CU_QDRAIN) && i == 1) continue;
          cu::out(cu::controlRow(s, L, T, c0 + i - 1));
        }
      }
    }
  }
}

}  // namespace nuvek
