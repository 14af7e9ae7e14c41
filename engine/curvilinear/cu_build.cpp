// Building curvilinear strings: the string record, its elements, strength
// flags and unknowns, data points, control points with their interpolated
// values, and the strengths of a given-discharge string. The engine's
// dialogue and the shell run the same steps on the last string.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "engine/command/decimals.h"
#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/command/start.h"
#include "engine/curvilinear/curvilinear.h"
#include "engine/curvilinear/cu_internal.h"
#include "engine/curvilinear/strings.h"
#include "engine/numeric/numeric.h"

namespace nuvek {

namespace cu {

bool hasSinkPart(int type) { return type >= CU_QDRAIN && type <= CU_MRESISTANCE; }
bool hasDoubletPart(int type) { return type == CU_LEAKY || type == CU_IMPERMEABLE; }

// Sum of the arc lengths of the elements of string s before element e.
double arcBefore(int s, int e) {
  double sum = 0.0;
  for (int k = CUGETSTRFIRSTEL(s); k < e; ++k) sum += CUGETELARCLEN(k);
  return sum;
}

// The distance along element e from its start node to the point z of it.
double arcTo(int e, const dcomplex& z) { return arcAlong(shapeOf(e), z); }

// The unknowns of the order of each element of the last string, as the
// degree-of-freedom set-up will store them, and the pool entries it takes.
void poolNeeds(int s, long& real, long& cmplx) {
  real = cmplx = 0;
  const int f = CUGETSTRFIRSTEL(s);
  for (int e = f; e < f + CUGETSTRNUMEL(s); ++e) {
    int K = CUGETELORDER(e);
    K = K < 0 ? 0 : K > CU_MAXORDER ? CU_MAXORDER : K;
    if (nv::isTrue(CUGETELTIP(e))) {
      for (int k = 1; k <= K; ++k) real += 2 * (k + 4) + 30;
      real += 2 * (K + 4) + (K >= 1 ? 30 : 12);
    } else {
      for (int k = 1; k <= K; ++k) {
        real += k + 4;
        cmplx += 2 * k + 6 + 30;
      }
      real += K + 4;
      cmplx += 2 * K + 6 + 30;
    }
  }
}

void limitLine(const char* what) {
  io::message(STREAM_ERROR, std::string("+++MAXIMUM OF CURVILINEAR ") + what + " REACHED; STRING ABORTED+++");
}

int refusedValue(int type, double r1, double r2, double thickness, double transmissivity) {
  // "Not greater than 0" also refuses a value that is not a number.
  const auto refused = [](double v) { return !(v > 0.0); };
  switch (type) {
    case CU_LEAKY: return refused(r1) ? 1 : 0;
    case CU_CRACK: return refused(transmissivity) ? 5 : 0;
    case CU_RESISTANCE: return refused(r1) ? 1 : refused(thickness) ? 3 : 0;
    case CU_MRESISTANCE: return refused(r1) ? 1 : refused(r2) ? 2 : refused(thickness) ? 3 : 0;
    default: return 0;
  }
}

double nodeSnap(double chord) { return 10.0 * CU_TOL * chord; }

std::array<std::string, 3> ignoredPointLines(int count) {
  return {"+++CURVILINEAR ELEMENT BOUNDARY CONDITION, " + fmt::iw(count, 4) + ", IS IGNORED;",
          "   THIS BOUNDARY CONDITION IS CLOSER TO THE START' OF THE STRING",
          "   THAN A PREVIOUS BOUNDARY CONDITION FOR THIS STRING+++"};
}

namespace {

// Data point b at z of element e, at arc length arc, with the values.
void storeDataPoint(int b, const dcomplex& z, int e, double arc, const double (&v)[8]) {
  LFCUSETBCPOINT(b, z);
  LFCUSETBCELEMENT(b, e);
  LFCUSETBCARCLEN(b, arc);
  LFCUSETBCRESIST(b, 1, v[0]);
  LFCUSETBCRESIST(b, 2, v[1]);
  LFCUSETBCTHICK(b, v[2]);
  LFCUSETBCPOROS(b, v[3]);
  LFCUSETBCTRANSM(b, v[4]);
  LFCUSETBCDISCH(b, v[5]);
  LFCUSETBCHEAD(b, v[6]);
  LFCUSETBCSEPHEAD(b, v[7]);
}

}  // namespace

DataPoint addDataPoint(dcomplex& z, const double (&v)[8]) {
  const int s = CUGETNUMSTR();
  if (s < 1) return DataPoint::REFUSED;
  const int type = CUGETSTRTYPE(s);
  if (refusedValue(type, v[0], v[1], v[2], v[4]) != 0) {
    io::message(STREAM_ERROR, kIllegalConditions);
    return DataPoint::REFUSED;
  }
  const int count = CUGETSTRNUMBC(s) + 1;
  const int b = CUGETSTRFIRSTBC(s) + count - 1;
  if (b > CU_MAXBC) {
    limitLine("DATA POINTS");
    return DataPoint::REFUSED;
  }
  LFCUSETSTRNUMBC(s, count);
  int e = 0;
  double arc = 0.0;
  const dcomplex given = z;
  CULOCATEPOINT(s, z, e, arc);
  storeDataPoint(b, z, e, arc, v);
  if (count > 1 && ignoredAfter(arc, CUGETBCARCLEN(b - 1))) {
    const std::array<std::string, 3> lines = ignoredPointLines(count);
    for (int i = 0; i < 3; ++i) io::messageSet(i + 1, lines[static_cast<std::size_t>(i)]);
    IOLINE(STREAM_ERROR, 3);
    LFCUSETSTRNUMBC(s, count - 1);
    return DataPoint::IGNORED;
  }
  // The place as given, for a writer of the point (decimals.h).
  cmd::notePlace(z, given);
  return DataPoint::ADDED;
}

bool geometryUsable(int g) {
  const int first = STGETFIRSTEL(g), count = STGETNUMEL(g);
  const bool open = nv::isTrue(STGETOPEN(g));
  for (int i = 1; i <= count; ++i) {
    const int k = first + i - 1;
    const std::string element = "+++ELEMENT " + fmt::iw(i, 4);
    if (nv::isTrue(STGETELTIP(k))) {
      // A tip element has a free end: the first or last of an open string.
      if (!open || (i != 1 && i != count)) {
        io::message(STREAM_ERROR, element + " IS A TIP BUT NOT AN END OF AN OPEN STRING; STRING IGNORED+++");
        return false;
      }
      continue;
    }
    if (nv::isTrue(STGETELSTRAIGHT(k))) continue;
    dcomplex Za;
    NMZLOCAL(Za, STGETANCHOR(k), STGETNODE(k), STGETNODE(k + 1));
    double alpha = 0.0, beta = 0.0;
    if (!bulgeFits(curveG(Za, alpha, beta))) {
      io::message(STREAM_ERROR, element + ": ANCHOR OUTSIDE THE CIRCLE ON ITS CHORD; STRING IGNORED+++");
      return false;
    }
  }
  return true;
}

// The control points element k of the last string gets: the factor times
// the element's unknowns. A tip element also counts the unknowns of its
// inner node (the last element of an open string counts them already):
// its tip node carries at most one, so the first tip of a string would
// otherwise get as many points as the tip's slope and terms alone, and at
// a factor of 1 that square fit is singular (the single point of a tip
// without terms lies where the flow of its slope function vanishes).
//
// The string's own unknown counts on the first element because its rows are
// the points of that element; when the first element is a tip they are the
// next element's, so the tip does not count it (a symmetric string then
// gets the same points at both ends).
int controlCount(int s, int k) {
  const int e = CUGETSTRFIRSTEL(s) + k - 1;
  int u = CUELNUMUNKNOWN(s, k);
  if (k == 1 && nv::isTrue(CUGETELTIP(e)) && nv::isTrue(CUGETSTRUNKFLAG(s))) u -= 1;
  const bool endCounted = nv::isTrue(CUGETSTROPEN(s)) && k == CUGETSTRNUMEL(s);
  if (nv::isTrue(CUGETELTIP(e)) && !endCounted)
    for (int imu = 1; imu <= 2; ++imu) u += nv::isTrue(CUGETSTRGFLAG(imu, e + 1)) ? 1 : 0;
  int n = static_cast<int>(CUGETELOVERSPEC(e) * u + 0.5);
  if (n > CU_MAXCPEL) n = CU_MAXCPEL;
  return n < 0 ? 0 : n;
}

}  // namespace cu

// ---------------------------------------------------------------------------
// The string record and its elements
// ---------------------------------------------------------------------------

int LFCUSETSTR(const int& g, const int& type, const int& layer, const double& q) {
  if (g < 1 || g > STGETNUMSTR() || STGETNUMEL(g) < 1 || type < 1 || type > CU_NTYPES || !nv::isLayer(layer))
    return LFALSE;
  if (!cu::geometryUsable(g)) return LFALSE;
  const int n = CUGETNUMSTR() + 1;
  if (n > CU_MAXSTRINGS) {
    cu::limitLine("STRINGS");
    return LFALSE;
  }
  const int first = n == 1 ? 1 : CUGETSTRFIRSTEL(n - 1) + CUGETSTRNUMNODE(n - 1);
  if (first + STGETNUMEL(g) > CU_MAXNODES) {
    cu::limitLine("NODES");
    return LFALSE;
  }
  LFCUSETNUMSTR(n);
  const int k = CUGETNUMSTRTYPE(layer, type) + 1;
  LFCUSETNUMSTRTYPE(layer, type, k);
  LFCUSETSTRINDEX(k, layer, type, n);
  LFCUSETSTRGEOM(n, g);
  LFCUSETSTRTYPE(n, type);
  LFCUSETSTRLAYER(n, layer);
  LFCUSETSTROPEN(n, STGETOPEN(g));
  LFCUSETSTRQTOT(n, q);
  char key[32];
  STGETKEY(key, g);
  LFCUSETSTRKEY(n, key);
  LFCUSETSTRKIND(n, 1, LOGICAL(cu::hasDoubletPart(type)));
  LFCUSETSTRKIND(n, 2, LOGICAL(cu::hasSinkPart(type)));
  LFCUSETSTRNUMNODE(n, 0);
  LFCUSETSTRNUMEL(n, 0);
  LFCUSETSTRFIRSTEL(n, first);
  LFCUSETSTRREALPTR(n, CUGETNUMREAL() + 1);
  LFCUSETSTRCMPXPTR(n, CUGETNUMCMPLX() + 1);
  LFCUSETSTRNUMBC(n, 0);
  LFCUSETSTRFIRSTBC(n, n == 1 ? 1 : CUGETSTRFIRSTBC(n - 1) + CUGETSTRNUMBC(n - 1));
  LFCUSETSTRNUMCP(n, 0);
  LFCUSETSTRFIRSTCP(n, n == 1 ? 1 : CUGETSTRFIRSTCP(n - 1) + CUGETSTRNUMCP(n - 1));
  LFCUSETSTRUNKFLAG(n, LFALSE);
  LFCUSETIQELT(n, first);
  return LTRUE;
}

int LFCUBUILDELEMENTS(const int& order, const double& factor) {
  const int s = CUGETNUMSTR();
  if (s < 1) return LFALSE;
  const int g = CUGETSTRGEOM(s);
  const int f = CUGETSTRFIRSTEL(s);
  const bool closed = !nv::isTrue(CUGETSTROPEN(s));
  for (int i = 1; i <= STGETNUMEL(g); ++i) {
    const int k = STGETFIRSTEL(g) + i - 1;
    const int e = f + CUGETSTRNUMEL(s);
    const bool hasNodes = CUGETSTRNUMNODE(s) > 0;
    LFCUSETELPREV(e, hasNodes ? e - 1 : 0);
    LFCUSETELPREV(e + 1, e);
    LFCUSETELNEXT(e, e);
    LFCUSETELNEXT(e + 1, 0);
    if (closed) {
      LFCUSETELPREV(f, e);
      LFCUSETELNEXT(e + 1, f);
    }
    LFCUSETELSTRING(e, s);
    LFCUSETELSTRAIGHT(e, STGETELSTRAIGHT(k));
    if (!hasNodes) {
      LFCUSETNODE(e, STGETNODE(k));
      LFCUSETSTRNUMNODE(s, 1);
    }
    LFCUSETELANCHOR(e, STGETANCHOR(k));
    LFCUSETSTRNUMEL(s, CUGETSTRNUMEL(s) + 1);
    LFCUSETNODE(e + 1, STGETNODE(k + 1));
    LFCUSETSTRNUMNODE(s, CUGETSTRNUMNODE(s) + 1);
    if (nv::isTrue(STGETELTIP(k))) {
      CUTIPMAPPING(e);
    } else {
      CUELMAPPING(e);
    }
    LFCUSETELORDER(e, order);
    LFCUSETELOVERSPEC(e, factor);
    LFCUSETELARCLEN(e, cu::arcTo(e, CUGETNODE(e + 1)));
  }
  return LTRUE;
}

int LFCUSETELEMENT(const int& k, const int& order, const double& factor) {
  const int s = CUGETNUMSTR();
  if (s < 1 || k < 1 || k > CUGETSTRNUMEL(s)) {
    io::message(STREAM_ERROR,
                std::string("ELEMENT NUMBER OUT OF RANGE; ") + "INPUT OF THE CURVILINEAR ELEMENT IS ABORTED");
    return LFALSE;
  }
  const int e = CUGETSTRFIRSTEL(s) + k - 1;
  LFCUSETELORDER(e, order);
  LFCUSETELOVERSPEC(e, factor);
  return LTRUE;
}

int LFCUSETSTRENGTHFLAGS() {
  const int s = CUGETNUMSTR();
  if (s < 1) return LFALSE;
  const int f = CUGETSTRFIRSTEL(s), m = CUGETSTRNUMEL(s), nodes = CUGETSTRNUMNODE(s);
  const int type = CUGETSTRTYPE(s);
  const bool open = nv::isTrue(CUGETSTROPEN(s));
  // Refusals come first, so that a refused string has nothing set up: the
  // pools must hold its arrays, and a string with a sink part carries its
  // total discharge on an ordinary element of its own.
  long real = 0, cmplx = 0;
  cu::poolNeeds(s, real, cmplx);
  const bool poolsFull = CUGETNUMREAL() + real > CU_MAXREAL || CUGETNUMCMPLX() + cmplx > CU_MAXCMPLX;
  const int iqelt = nv::isTrue(CUGETELTIP(f)) ? f + 1 : f;
  const bool noCarrier = cu::hasSinkPart(type) && (iqelt > f + m - 1 || nv::isTrue(CUGETELTIP(iqelt)));
  if (poolsFull || noCarrier) {
    io::message(STREAM_ERROR, "INPUT OF THIS CURVILINEAR ELEMENT IS ABORTED");
    return LFALSE;
  }
  for (int e = f; e < f + m; ++e) {
    int order = CUGETELORDER(e);
    const int ok = nv::isTrue(CUGETELTIP(e)) ? CUSETTIPDOF(e, order) : CUSETDOF(e, order);
    if (!nv::isTrue(ok)) {
      io::message(STREAM_ERROR, "INPUT OF THIS CURVILINEAR ELEMENT IS ABORTED");
      return LFALSE;
    }
  }
  // The tip node carries the slope unknown, the one function of a tip
  // element whose strength grows like the square root of the distance from
  // the tip. Without it every function of the element grows like its 3/2
  // power and the flow out of the string vanishes at the tip: a resistance
  // string, whose leakage at the tip is the finite head difference over the
  // resistance, then misses its condition along the whole tip element and,
  // through the unknowns of the inner node, on the next element as well.
  // A left-discharge string keeps the tip free of it.
  const bool slopeFreeAtTip = type == CU_LDISCHARGE;
  for (int j = 1; j <= nodes; ++j) {
    const int n = f + j - 1;
    bool value = true, slope = true;
    if (type == CU_GIVEN) {
      value = slope = false;
    } else if (j == 1 && open) {
      value = false;
      slope = !(nv::isTrue(CUGETELTIP(n)) && slopeFreeAtTip);
    } else if (j == 1) {
      value = type == CU_LEAKY || type == CU_IMPERMEABLE || type == CU_CRACK;
    } else if (j == nodes && !open) {
      value = slope = false;
    } else if (j == nodes) {
      value = false;
      slope = !(nv::isTrue(CUGETELTIP(n - 1)) && slopeFreeAtTip);
    }
    LFCUSETSTRGFLAG(1, n, LOGICAL(value));
    LFCUSETSTRGFLAG(2, n, LOGICAL(slope));
    LFCUSETNODESTRG(1, n, 0.0);
    LFCUSETNODESTRG(2, n, 0.0);
    for (int k = 1; k <= CU_MAXORDER; ++k) LFCUSETELCOEF(k, n, 0.0);
  }
  LFCUSETSTRUNKFLAG(s, LOGICAL(cu::hasSinkPart(type) && type != CU_GIVEN && type != CU_QDRAIN));
  LFCUSETIQELT(s, iqelt);
  // Pool entries reused from an earlier model must not carry its totals.
  CUCLEARTOTALS(s);
  return LTRUE;
}

// ---------------------------------------------------------------------------
// Data points and control points
// ---------------------------------------------------------------------------

int LFCUADDBC(dcomplex& z, const double& r1, const double& r2, const double& thick, const double& poros,
              const double& transm, const double& disch, const double& head, const double& sephead) {
  const double v[8] = {r1, r2, thick, poros, transm, disch, head, sephead};
  return LOGICAL(cu::addDataPoint(z, v) != cu::DataPoint::REFUSED);
}

void CUSPACEPOINTS(const int& k, const int& n, dcomplex* points, double* arcs) {
  const int s = CUGETNUMSTR();
  const int e = CUGETSTRFIRSTEL(s) + k - 1;
  if (n < 1) return;
  const double h = CUGETELARCLEN(e) / n;
  const double base = cu::arcBefore(s, e);
  const bool tip = nv::isTrue(CUGETELTIP(e));
  const dcomplex z1 = CUGETNODE(e), z2 = CUGETNODE(e + 1);
  dcomplex t = z1;
  double w = 0.0, target = 0.5 * h;
  int placed = 0;
  for (int i = 1; i <= 200 && placed < n; ++i) {
    dcomplex x(-1.0 + 0.01 * i, 0.0), v;
    if (tip || nv::isTrue(CUGETELSTRAIGHT(e))) {
      NMZGLOBAL(v, x, z1, z2);
    } else {
      CUELPOINT(v, x, e);
    }
    const double step = std::abs(v - t);
    const double A = w + step;
    while (placed < n && target <= A) {
      const dcomplex P = t + (target - w) * (v - t) / step;
      dcomplex Z, point;
      NMZLOCAL(Z, P, z1, z2);
      if (tip) {
        NMZGLOBAL(point, dcomplex(Z.real(), 0.0), z1, z2);
      } else {
        dcomplex W;
        CUELLAMBDA(W, Z, e);
        CUELPOINT(point, W, e);
      }
      points[placed] = point;
      arcs[placed] = base + w + std::abs(point - t);
      ++placed;
      target += h;
    }
    w = A;
    t = v;
  }
  // Rounding may leave the last target a hair beyond the walk's end.
  for (; placed < n; ++placed) {
    points[placed] = z2;
    arcs[placed] = base + CUGETELARCLEN(e);
  }
}

namespace cu {
namespace {

// The data points P and R of string s (K >= 1 of them) and their weights
// at arc length tau: linear in arc length between neighbours, across the
// closing node on a closed string, the nearest one's values beyond the ends
// of an open string.
void dataWeights(int s, double tau, int& P, int& R, double& wP, double& wR) {
  const int first = CUGETSTRFIRSTBC(s), K = CUGETSTRNUMBC(s);
  const int b1 = first, bK = first + K - 1;
  const double l1 = CUGETBCARCLEN(b1), lK = CUGETBCARCLEN(bK);
  const bool open = nv::isTrue(CUGETSTROPEN(s));
  P = R = b1;
  wP = 1.0;
  wR = 0.0;
  double S = 0.0;
  if (!open) S = cu::arcBefore(s, CUGETSTRFIRSTEL(s) + CUGETSTRNUMEL(s));
  if (K == 1) {
    // one data point: its values everywhere
  } else if (tau <= l1) {
    if (!open) {
      P = bK;
      R = b1;
      wP = (l1 - tau) / (l1 + S - lK);
      wR = (tau + S - lK) / (S + l1 - lK);
    }
  } else if (tau >= lK) {
    P = R = bK;
    if (!open) {
      R = b1;
      wP = (l1 + S - tau) / (l1 + S - lK);
      wR = (tau - lK) / (S + l1 - lK);
    }
  } else {
    // The pair around tau: the last point at or before it (a string's
    // points lie ever farther along it).
    int b = b1;
    for (int hi = bK - 1; b < hi;) {
      const int mid = b + (hi - b + 1) / 2;
      if (CUGETBCARCLEN(mid) <= tau) b = mid;
      else hi = mid - 1;
    }
    const double la = CUGETBCARCLEN(b), lb = CUGETBCARCLEN(b + 1);
    if (la <= tau && tau <= lb) {
      P = b;
      R = b + 1;
      wP = (lb - tau) / (lb - la);
      wR = (tau - la) / (lb - la);
    }
  }
}

}  // namespace

// The given discharge of string s at arc length tau.
double dischargeAt(int s, double tau) {
  if (CUGETSTRNUMBC(s) < 1) return 0.0;
  int P = 0, R = 0;
  double wP = 0.0, wR = 0.0;
  dataWeights(s, tau, P, R, wP, wR);
  return wP * CUGETBCDISCH(P) + wR * CUGETBCDISCH(R);
}

}  // namespace cu

void CUCPINTERP(const int& s, const int& c) {
  if (CUGETSTRNUMBC(s) < 1) return;
  int P = 0, R = 0;
  double wP = 0.0, wR = 0.0;
  cu::dataWeights(s, CUGETCPARCLEN(c), P, R, wP, wR);
  auto mix = [&](double (*get)(const int&)) { return wP * get(P) + wR * get(R); };
  LFCUSETCPRESIST(c, 1, wP * CUGETBCRESIST(P, 1) + wR * CUGETBCRESIST(R, 1));
  LFCUSETCPRESIST(c, 2, wP * CUGETBCRESIST(P, 2) + wR * CUGETBCRESIST(R, 2));
  LFCUSETCPTHICK(c, mix(CUGETBCTHICK));
  LFCUSETCPPOROS(c, mix(CUGETBCPOROS));
  LFCUSETCPTRANSM(c, mix(CUGETBCTRANSM));
  LFCUSETCPDISCH(c, mix(CUGETBCDISCH));
  LFCUSETCPHEAD(c, mix(CUGETBCHEAD));
  LFCUSETCPSEPHEAD(c, mix(CUGETBCSEPHEAD));
}

namespace cu {

// Appends a control point to string s at point p of element e with its arc
// length, and interpolates its values.
void appendControl(int s, const dcomplex& p, int e, double arc) {
  const int count = CUGETSTRNUMCP(s) + 1;
  const int c = CUGETSTRFIRSTCP(s) + count - 1;
  LFCUSETSTRNUMCP(s, count);
  LFCUSETCPPOINT(c, p);
  LFCUSETCPELEMENT(c, e);
  LFCUSETCPARCLEN(c, arc);
  CUCPINTERP(s, c);
}

bool controlRoom(int s, int more) {
  if (CUGETSTRFIRSTCP(s) + CUGETSTRNUMCP(s) + more - 1 > CU_MAXCP) {
    limitLine("CONTROL POINTS");
    return false;
  }
  return true;
}

}  // namespace cu

int LFCUGENERATECON() {
  const int s = CUGETNUMSTR();
  if (s < 1) return LFALSE;
  const int m = CUGETSTRNUMEL(s);
  int total = 0;
  for (int k = 1; k <= m; ++k) total += cu::controlCount(s, k);
  if (!cu::controlRoom(s, total)) return LFALSE;
  dcomplex points[CU_MAXCPEL];
  double arcs[CU_MAXCPEL];
  for (int k = 1; k <= m; ++k) {
    const int e = CUGETSTRFIRSTEL(s) + k - 1;
    const int n = cu::controlCount(s, k);
    CUSPACEPOINTS(k, n, points, arcs);
    for (int i = 0; i < n; ++i) cu::appendControl(s, points[i], e, arcs[i]);
  }
  return LTRUE;
}

// ---------------------------------------------------------------------------
// The shell's change of data points
// ---------------------------------------------------------------------------

namespace cu {
namespace {

// The last slot of the data point table in use (the strings' points lie in
// their order).
int lastDataPointSlot() {
  const int n = CUGETNUMSTR();
  return n < 1 ? 0 : CUGETSTRFIRSTBC(n) + CUGETSTRNUMBC(n) - 1;
}

// The data points from slot b on move one slot up (+1) or down (-1), and
// the strings after s with them.
void shiftDataPoints(int s, int b, int step) {
  moveDataPoints(b, lastDataPointSlot(), step);
  for (int t = s + 1; t <= CUGETNUMSTR(); ++t) LFCUSETSTRFIRSTBC(t, CUGETSTRFIRSTBC(t) + step);
}

// The control points of string s with an arc length from lo to hi take
// their values again (a string's control points lie ever farther along it).
void interpolateBetween(int s, double lo, double hi) {
  const int first = CUGETSTRFIRSTCP(s), end = first + CUGETSTRNUMCP(s);
  int c = first;
  for (int n = end - first; n > 0;) {
    const int half = n / 2;
    if (CUGETCPARCLEN(c + half) < lo) {
      c += half + 1;
      n -= half + 1;
    } else {
      n = half;
    }
  }
  for (; c < end && CUGETCPARCLEN(c) <= hi; ++c) CUCPINTERP(s, c);
}

// The control points of string s whose values come from its data points
// `before` and `after` (1-based; 0 and the count + 1 for none), between
// which its points changed: those between the two, and on a closed string
// whose first or last point changed, those across its closing node too.
void interpolateAround(int s, int before, int after) {
  constexpr double kAll = std::numeric_limits<double>::infinity();
  const int first = CUGETSTRFIRSTBC(s), K = CUGETSTRNUMBC(s);
  const auto arc = [first](int k) { return CUGETBCARCLEN(first + k - 1); };
  if (K <= 1) {
    interpolateBetween(s, -kAll, kAll);
    return;
  }
  interpolateBetween(s, before >= 1 ? arc(before) : -kAll, after <= K ? arc(after) : kAll);
  if (nv::isTrue(CUGETSTROPEN(s))) return;
  if (before < 1) interpolateBetween(s, arc(K), kAll);
  if (after > K) interpolateBetween(s, -kAll, arc(1));
}

}  // namespace

bool insertDataPoint(int s, int k, dcomplex& z, const double (&v)[8]) {
  if (s < 1 || s > CUGETNUMSTR() || CUGETSTRTYPE(s) == CU_GIVEN) return false;
  const int K = CUGETSTRNUMBC(s), b = CUGETSTRFIRSTBC(s) + k - 1;
  if (k < 1 || k > K + 1 || lastDataPointSlot() + 1 > CU_MAXBC) return false;
  if (refusedValue(CUGETSTRTYPE(s), v[0], v[1], v[2], v[4]) != 0) return false;
  dcomplex at = z;
  int e = 0;
  double arc = 0.0;
  CULOCATEPOINT(s, at, e, arc);
  if (k > 1 && ignoredAfter(arc, CUGETBCARCLEN(b - 1))) return false;
  if (k <= K && ignoredAfter(CUGETBCARCLEN(b), arc)) return false;
  shiftDataPoints(s, b, +1);
  LFCUSETSTRNUMBC(s, K + 1);
  storeDataPoint(b, at, e, arc, v);
  // The place as given, for a writer of the point (decimals.h).
  cmd::notePlace(at, z);
  z = at;
  interpolateAround(s, k - 1, k + 1);
  return true;
}

bool removeDataPoint(int s, int k) {
  if (s < 1 || s > CUGETNUMSTR() || CUGETSTRTYPE(s) == CU_GIVEN || k < 1 || k > CUGETSTRNUMBC(s)) return false;
  shiftDataPoints(s, CUGETSTRFIRSTBC(s) + k, -1);
  LFCUSETSTRNUMBC(s, CUGETSTRNUMBC(s) - 1);
  interpolateAround(s, k - 1, k);
  return true;
}

void clearSolution() {
  for (int s = 1; s <= CUGETNUMSTR(); ++s) {
    if (CUGETSTRTYPE(s) == CU_GIVEN) continue;
    const int f = CUGETSTRFIRSTEL(s);
    for (int n = f; n < f + CUGETSTRNUMNODE(s); ++n) {
      LFCUSETNODESTRG(1, n, 0.0);
      LFCUSETNODESTRG(2, n, 0.0);
      for (int k = 1; k <= CU_MAXORDER; ++k) LFCUSETELCOEF(k, n, 0.0);
    }
    CUCLEARTOTALS(s);
  }
  CuTables& t = CUTABLES;
  std::fill(&t.JCUSBPTR[0][0], &t.JCUSBPTR[0][0] + sizeof t.JCUSBPTR / sizeof(int), 0);
  std::fill(std::begin(t.MCUSBTOT), std::end(t.MCUSBTOT), 0);
  std::fill(&t.MCUSB[0][0], &t.MCUSB[0][0] + sizeof t.MCUSB / sizeof(int), 0);
  std::fill(std::begin(t.JCUSBPTRFAR), std::end(t.JCUSBPTRFAR), 0);
  nv::restart(equationRows);
  CUSTATE.CURSOL = LFALSE;
}

}  // namespace cu

int LFCUADDCP(const dcomplex& p, const int& e) {
  const int s = CUGETNUMSTR();
  if (s < 1 || !cu::controlRoom(s, 1)) return LFALSE;
  cu::appendControl(s, p, e, cu::arcBefore(s, e) + cu::arcTo(e, p));
  return LTRUE;
}

// ---------------------------------------------------------------------------
// Given-discharge strings
// ---------------------------------------------------------------------------

void CUGIVENSTRENGTHS() {
  const int s = CUGETNUMSTR();
  if (s < 1 || CUGETSTRTYPE(s) != CU_GIVEN) return;
  const int f = CUGETSTRFIRSTEL(s), m = CUGETSTRNUMEL(s);
  const bool open = nv::isTrue(CUGETSTROPEN(s));
  LFCUSETNUMREAL(CUGETSTRREALPTR(s) - 1);
  LFCUSETNUMCMPLX(CUGETSTRCMPXPTR(s) - 1);
  for (int e = f; e < f + m; ++e) {
    int zero = 0;
    if (nv::isTrue(CUGETELTIP(e))) {
      CUSETTIPDOF(e, zero);
    } else {
      CUSETDOF(e, zero);
    }
    LFCUSETELOVERSPEC(e, 1.0);
  }
  CUCLEARTOTALS(s);
  LFCUSETSTRNUMCP(s, 0);
  if (!cu::controlRoom(s, open ? 2 * m - 1 : 2 * m)) {
    CUDROPLASTSTR();
    return;
  }
  // Control points: node e (not on the first element of an open string),
  // then the middle of e.
  std::vector<int> nodeCp(static_cast<size_t>(m + 1), 0), midCp(static_cast<size_t>(m + 1), 0);
  for (int i = 1; i <= m; ++i) {
    const int e = f + i - 1;
    if (!(open && i == 1)) {
      LFCUADDCP(CUGETNODE(e), e);
      nodeCp[static_cast<size_t>(i)] = CUGETSTRFIRSTCP(s) + CUGETSTRNUMCP(s) - 1;
    }
    dcomplex mid = CUGETELANCHOR(e);
    if (!nv::isTrue(CUGETELSTRAIGHT(e))) {
      double best = 0.0;
      for (int j = -19; j <= 19; ++j) {
        dcomplex p(0.05 * j, 0.0), q;
        CUELPOINT(q, p, e);
        const double d = std::abs(q - CUGETELANCHOR(e));
        if (j == -19 || d < best) {
          best = d;
          mid = q;
        }
      }
    }
    LFCUADDCP(mid, e);
    midCp[static_cast<size_t>(i)] = CUGETSTRFIRSTCP(s) + CUGETSTRNUMCP(s) - 1;
  }
  auto Q = [](int c) { return CUGETCPDISCH(c); };
  auto K = [](int c, int node, int imu) { return CUSTRGDERIV(CUGETCPPOINT(c), CUGETCPELEMENT(c), node, imu); };
  auto sig = [](int imu, int node) { return CUGETNODESTRG(imu, node); };
  auto set = [](int imu, int node, double v) { LFCUSETNODESTRG(imu, node, v); };
  // The change of the strength from A to B over element A. On an element
  // with a tip the derivative at the middle is minus the given discharge
  // there. On an ordinary element the change is minus the given discharge
  // integrated along the arc, by the parabola through the discharges at A,
  // at the middle and at B. On a straight element under a discharge linear
  // along it this is the derivative condition at the middle again
  // (Simpson's rule); on a curved element that condition fails: the
  // derivative at the middle can vanish whatever the strengths (an element
  // whose anchor lies on the circle on its chord has a corner there, where
  // the reference coordinate stands still) and would ask for an infinite
  // strength.
  auto change = [&](int mid, int A, int B) {
    if (nv::isTrue(CUGETELTIP(A)))
      return (-Q(mid) - K(mid, A, 1) * sig(1, A) - K(mid, A, 2) * sig(2, A) - K(mid, B, 2) * sig(2, B)) / K(mid, B, 1) -
             sig(1, A);
    const double a = cu::arcBefore(s, A), h = CUGETELARCLEN(A);
    const double x = (CUGETCPARCLEN(mid) - a) / h;
    const double wA = 0.5 - 1.0 / (6.0 * x), wB = (1.0 / 3.0 - 0.5 * x) / (1.0 - x), wM = 1.0 / (6.0 * x * (1.0 - x));
    return -h * (wA * cu::dischargeAt(s, a) + wM * Q(mid) + wB * cu::dischargeAt(s, a + h));
  };
  auto solveB = [&](int mid, int A, int B) { return sig(1, A) + change(mid, A, B); };
  double total = 0.0;
  for (int i = 1; i <= m; ++i) {
    const int A = f + i - 1, B = A + 1;
    const int mid = midCp[static_cast<size_t>(i)];
    const bool tip = nv::isTrue(CUGETELTIP(A));
    if (i == 1) {
      set(1, A, 0.0);
      if (open) {
        set(2, A, tip ? 0.0 : -Q(mid));
        if (m >= 2) {
          set(2, B, -Q(nodeCp[2]));
        } else {
          set(2, B, tip ? 0.0 : -Q(mid));
        }
      } else {
        set(2, A, -Q(nodeCp[1]));
        set(2, B, m >= 2 ? -Q(nodeCp[2]) : -Q(nodeCp[1]));
      }
      if (m >= 2 || open) set(1, B, solveB(mid, A, B));
      if (m >= 2) continue;
    }
    if (i > 1 && i < m) {
      set(2, B, -Q(nodeCp[static_cast<size_t>(i + 1)]));
      set(1, B, solveB(mid, A, B));
      continue;
    }
    if (i == m && m > 1) {
      if (!open) {
        set(1, B, 0.0);
        set(2, B, -Q(nodeCp[1]));
        total = -change(mid, A, B) - sig(1, A);
      } else if (!tip) {
        set(2, B, -Q(mid));
        total = -solveB(mid, A, B);
        set(1, B, 0.0);
      } else {
        set(1, B, 0.0);
        set(2, B, 0.0);
        total = (-Q(mid) - K(mid, A, 2) * sig(2, A)) / K(mid, A, 1) - sig(1, A);
      }
    }
  }
  if (m == 1 && open) {
    total = -sig(1, f + 1);
    set(1, f + 1, 0.0);
  } else if (m > 1) {
    for (int node = CUGETIQELT(s) + 1; node <= f + m - 1; ++node) set(1, node, sig(1, node) + total);
  }
  LFCUSETSTRQTOT(s, total);
  CUELTOTALS(s);
}

// ---------------------------------------------------------------------------
// Discarding, reading back, old names
// ---------------------------------------------------------------------------

void CUDROPLASTSTR() {
  const int n = CUGETNUMSTR();
  if (n < 1) {
    LFCUSETNUMSTR(0);
    return;
  }
  LFCUSETNUMREAL(CUGETSTRREALPTR(n) - 1);
  LFCUSETNUMCMPLX(CUGETSTRCMPXPTR(n) - 1);
  LFCUSETNUMSTR(n - 1);
  const int layer = CUGETSTRLAYER(n), type = CUGETSTRTYPE(n);
  LFCUSETNUMSTRTYPE(layer, type, CUGETNUMSTRTYPE(layer, type) - 1);
}

void CUSENDNUMSTR(int& count) { count = CUGETNUMSTR(); }

void CUSENDSTR(const int& s, int& g, int& type, int& layer, double& q, int& nbc, int& ncp) {
  g = CUGETSTRGEOM(s);
  type = CUGETSTRTYPE(s);
  layer = CUGETSTRLAYER(s);
  q = CUGETSTRQTOT(s);
  nbc = CUGETSTRNUMBC(s);
  ncp = CUGETSTRNUMCP(s);
}

void CUSENDELEMENT(const int& s, const int& k, int& order, double& factor) {
  const int e = CUGETSTRFIRSTEL(s) + k - 1;
  order = CUGETELORDER(e);
  factor = CUGETELOVERSPEC(e);
}

void CUSENDBC(const int& s, const int& k, dcomplex& z, double& r1, double& r2, double& thick, double& poros,
              double& transm, double& disch, double& head, double& sephead) {
  const int b = CUGETSTRFIRSTBC(s) + k - 1;
  z = CUGETBCPOINT(b);
  r1 = CUGETBCRESIST(b, 1);
  r2 = CUGETBCRESIST(b, 2);
  thick = CUGETBCTHICK(b);
  poros = CUGETBCPOROS(b);
  transm = CUGETBCTRANSM(b);
  disch = CUGETBCDISCH(b);
  head = CUGETBCHEAD(b);
  sephead = CUGETBCSEPHEAD(b);
}

int LFCUSETSTRING() {
  io::message(STREAM_ERROR, "LFCUSETSTRING HAS BEEN REPLACED BY LFCUSETSTR");
  return LFALSE;
}
void CUSENDNUMSTRING() { io::message(STREAM_ERROR, "CUSENDNUMSTRING HAS BEEN REPLACED BY CUSENDNUMSTR"); }
void CUSENDSTRING() { io::message(STREAM_ERROR, "CUSENDSTRING HAS BEEN REPLACED BY CUSENDSTR"); }
int LFCUSETGEOM() {
  io::message(STREAM_ERROR, "LFCUSETGEOM HAS BEEN REPLACED BY LFCUSETELEMENT");
  return LFALSE;
}
void CUSENDGEOM() { io::message(STREAM_ERROR, "CUSENDGEOM HAS BEEN REPLACED BY CUSENDELEMENT"); }
void CUSETSTRENGTHFLAGS() {
  io::message(STREAM_ERROR, "CUSETSTRENGTHFLAGS HAS BEEN REPLACED BY LFCUSETSTRENGTHFLAGS");
}
int LFCUSETCON() {
  io::message(STREAM_ERROR, "LFCUSETCON HAS BEEN REPLACED BY LFCUGENERATECON");
  return LFALSE;
}

// ---------------------------------------------------------------------------
// Unknown counts
// ---------------------------------------------------------------------------

int CUSTRNUMUNKNOWN(const int& s) {
  const int f = CUGETSTRFIRSTEL(s);
  int v = 0;
  for (int j = f; j < f + CUGETSTRNUMNODE(s); ++j) {
    if (nv::isTrue(CUGETSTRGFLAG(1, j))) ++v;
    if (nv::isTrue(CUGETSTRGFLAG(2, j))) ++v;
  }
  if (nv::isTrue(CUGETSTRUNKFLAG(s))) ++v;
  for (int e = f; e < f + CUGETSTRNUMEL(s); ++e) v += CUGETELORDER(e);
  return v;
}

int CUSTRNUMUNKNOWNDR(const int& s) {
  const int type = CUGETSTRTYPE(s);
  return CUSTRNUMUNKNOWN(s) + (type == CU_DRAIN || type == CU_QDRAIN ? 1 : 0);
}

int CUNUMUNKNOWN() {
  int v = 0;
  for (int s = 1; s <= CUGETNUMSTR(); ++s) v += CUSTRNUMUNKNOWN(s);
  return v;
}

int CUELNUMUNKNOWN(const int& s, const int& k) {
  const int j = CUGETSTRFIRSTEL(s) + k - 1;
  auto flags = [](int n) {
    return (nv::isTrue(CUGETSTRGFLAG(1, n)) ? 1 : 0) + (nv::isTrue(CUGETSTRGFLAG(2, n)) ? 1 : 0);
  };
  int v = flags(j);
  if (nv::isTrue(CUGETSTROPEN(s)) && k == CUGETSTRNUMEL(s)) v += flags(j + 1);
  v += CUGETELORDER(j);
  if (nv::isTrue(CUGETSTRUNKFLAG(s)) && k == 1) v += 1;
  const int type = CUGETSTRTYPE(s);
  if (k == 1 && (type == CU_DRAIN || type == CU_QDRAIN)) v += 1;
  return v;
}

}  // namespace nuvek
