// The field of the variable-strength area elements: the potential of the
// uniform term and the basis terms of a polygon side by side, in
// approximate mode from the fitted expansions and in exact mode from the
// pair's series or the closed form of its side integral; their sums
// over the given and the solved elements of a layer; the discharge; and the
// leakage (areal strength) through a boundary.
//
// A side of polygon c from vertex z1 to z2 is seen in its local coordinate
// Z = (2z - z1 - z2)/(z2 - z1), running from -1 to +1. Each term's side
// contribution is K times the Cauchy integral of a side function F over the
// side, K = -i/(2 pi): K [A(Z) log((Z - 1)/(Z + 1)) + B(Z)] for a polynomial
// A fitted to F (B its quotient polynomial), or a series in 1/Z far away.
#include <algorithm>
#include <cmath>
#include <complex>

#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/boundary.h"
#include "engine/aquifer/polygon.h"
#include "engine/check/check_varel.h"
#include "engine/command/modelstate.h"
#include "engine/numeric/numeric.h"
#include "engine/varel/va_internal.h"
#include "engine/varel/varel.h"
#include "gui/store/zy_access.h"

namespace nuvek {

namespace {

VaTable& T = VATABLE;
VaSettings& S = VARELSET;

constexpr double kPi = 3.141592653589793;
constexpr double kPiF = 3.1415927410125732;
const dcomplex kK(0.0, -1.0 / (2.0 * kPi));
const dcomplex kI(0.0, 1.0);

int polyOf(int c) { return T.jzybnptrcont[c - 1]; }

// A point in the local coordinate of side j, with the decisions on the side
// and at its ends that every kernel of the same polygon shares.
struct Local {
  dcomplex Z;
  dcomplex z1, z2;
  int vertex = 0;  // -1 the start vertex, +1 the end vertex
  double length = 0.0;
};

Local localOf(const dcomplex& z, int j, int c) {
  Local l;
  const int p = polyOf(c);
  BNVERTEX(l.z1, j, p);
  BNVERTEX(l.z2, j + 1, p);
  l.length = BNSIDELEN(j, p);
  NMZLOCAL(l.Z, z, l.z1, l.z2);
  return l;
}

// Whether a field routine of polygon c is running: its kernels then take
// their regular forms, the routine having dealt with the boundary itself.
// A kernel called on its own decides on the side and at its ends by its
// own tolerances.
bool regular(int c) { return VAFIELDCACHE.regularPoly == c; }

// The near-side decisions: a point on the side is lifted off it, a point at
// an end is put on that end; both are recorded for the other kernels.
void snap(Local& l, const dcomplex& z, int j, int c) {
  if (regular(c)) return;
  const int p = polyOf(c);
  const double dm = std::abs(l.Z + 1.0), dp = std::abs(l.Z - 1.0);
  if (std::fabs(l.Z.imag()) < S.NODE && std::fabs(l.Z.real()) <= 1.0) {
    l.Z.imag(10.0 * S.NODE);
    BNINCACHE2PUT(z, j, p);
  } else if (nv::isTrue(BNINCACHE2GETS(z, j, p))) {
    l.Z.imag(10.0 * S.NODE);
  }
  const int next = j + 1;
  if (nv::isTrue(BNINCACHEGETS(z, j, p))) {
    l.vertex = -1;
  } else if (nv::isTrue(BNINCACHEGETS(z, next, p))) {
    l.vertex = 1;
  } else if (dm <= S.NODE) {
    l.vertex = -1;
    BNINCACHEPUT(z, LTRUE, j, p);
  } else if (dp <= S.NODE) {
    l.vertex = 1;
    BNINCACHEPUT(z, LTRUE, next, p);
  }
  if (l.vertex != 0) l.Z = dcomplex(static_cast<double>(l.vertex), 0.0);
}

// log((Z - 1)/(Z + 1)), with the finite forms at the two ends, where the
// singular parts of two sides meeting at a vertex cancel.
dcomplex sideLog(const Local& l, int j, int c) {
  const int p = polyOf(c);
  if (l.vertex == -1) return {std::log(std::abs(l.Z - 1.0)) + std::log(l.length / 2.0), kPiF - BNVERTANGLE(j, p) / 2.0};
  if (l.vertex == 1) {
    const int next = j + 1;
    return {-std::log(l.length / 2.0) - std::log(std::abs(l.Z + 1.0)), kPiF - BNVERTANGLE(next, p) / 2.0};
  }
  return std::log((l.Z - 1.0) / (l.Z + 1.0));
}

dcomplex horner(const dcomplex* a, int n, const dcomplex& Z) {
  dcomplex w(0.0, 0.0);
  NMHORNERZ(w, n, a, Z);
  return w;
}

dcomplex hornerD(const dcomplex* a, int n, const dcomplex& Z) {
  dcomplex w(0.0, 0.0);
  NMHORNERZD(w, n, a, Z);
  return w;
}

// Z moved off an end of the side when it lies next to one.
dcomplex offEnds(const dcomplex& Z) {
  if (std::fabs(Z.imag()) <= S.RZYT && (std::fabs(Z.real() - 1.0) < S.RZYT || std::fabs(Z.real() + 1.0) < S.RZYT))
    return Z + dcomplex(0.0, 4.0 * S.RZYT);
  return Z;
}

// sum_{i=1..n} f_i Z^-i and its derivative.
dcomplex inverseSeries(const dcomplex* f, int n, const dcomplex& Z) {
  const dcomplex u = 1.0 / Z;
  return u * horner(f, n, u);
}

dcomplex inverseSeriesD(const dcomplex* f, int n, const dcomplex& Z) {
  dcomplex w(0.0, 0.0);
  NMINVSERZD(w, n, f, Z);
  return w;
}

// The approximate form of one side: K [a(Z) L + b(Z)] near, the far series
// beyond FAR; a, b, f the side's blocks. With shiftEnds, a point next to an
// end of the side is moved off it (a kernel called on its own).
dcomplex approxSide(const Local& l, const dcomplex* a, const dcomplex* b, const dcomplex* f, bool shiftEnds) {
  const int m = S.APTE;
  const double R = std::abs(l.Z);
  if (R > S.FAR) {
    const int n = std::min(S.FTER, static_cast<int>(S.FTER * S.FAR / R) + 2);
    return kK * inverseSeries(f, n, l.Z);
  }
  const dcomplex Zs = shiftEnds ? offEnds(l.Z) : l.Z;
  return kK * (horner(a, m + 1, l.Z) * std::log((Zs - 1.0) / (Zs + 1.0)) + horner(b, m, l.Z));
}

dcomplex approxSideDis(const Local& l, const dcomplex* a, const dcomplex* b, const dcomplex* f, bool shiftEnds) {
  const int m = S.APTE;
  const double R = std::abs(l.Z);
  dcomplex g;
  if (R > S.FAR) {
    const int n = std::min(static_cast<int>(S.FTER * S.FAR / R) + 2, S.FTER);
    g = inverseSeriesD(f, n, l.Z);
  } else {
    const dcomplex Zs = shiftEnds ? offEnds(l.Z) : l.Z;
    g = hornerD(a, m + 1, l.Z) * std::log((Zs - 1.0) / (Zs + 1.0)) +
        horner(a, m + 1, l.Z) * (1.0 / (Zs - 1.0) - 1.0 / (Zs + 1.0)) + hornerD(b, m, l.Z);
  }
  return 2.0 * kK * g / (l.z2 - l.z1);
}

// The exact mode reads the decisions on the side and at its ends that the
// uniform term's kernels of the same polygon recorded: a point on the side
// is put on it, a point at an end on that end.
void readCaches(Local& l, const dcomplex& z, int j, int c) {
  const int p = polyOf(c);
  const int next = j + 1;
  if (regular(c)) return;
  if (nv::isTrue(BNINCACHE2GETS(z, j, p))) l.Z.imag(0.0);
  if (nv::isTrue(BNINCACHEGETS(z, j, p))) l.vertex = -1;
  else if (nv::isTrue(BNINCACHEGETS(z, next, p))) l.vertex = 1;
  if (l.vertex != 0) l.Z = dcomplex(static_cast<double>(l.vertex), 0.0);
}

// Puts the kernels of polygon c in their regular forms while one of its
// field routines runs.
class Regular {
 public:
  explicit Regular(int c) : saved_(VAFIELDCACHE.regularPoly) { VAFIELDCACHE.regularPoly = c; }
  ~Regular() { VAFIELDCACHE.regularPoly = saved_; }
  Regular(const Regular&) = delete;
  Regular& operator=(const Regular&) = delete;

 private:
  int saved_;
};

// The potential or discharge f of a term of polygon c at z, as its limit
// from inside where z lies on the polygon's boundary. The field of an areal
// strength is continuous, but its side terms are not: on a side's own line
// the logarithm of each side kernel takes whichever branch the sign of a
// zero gives it, while the inside test may decide the other way; and near a
// vertex each kernel would switch to its end form (or move off the end) at
// a distance set by its own side's length, the first vertex's logarithm
// term drop out at yet another, and the inside test count a point outside
// as inside, so that the singular parts of the terms meeting there no
// longer cancel. So the boundary is dealt with once for the polygon and
// every kernel takes its regular form. A vertex reaches NODE half side
// lengths (the potential kernels' own), and at least 1e-5, within which the
// regular forms of the discharge kernels, and of the approximate sides
// (whose fitted ends meet only to the accuracy of the fit), no longer hold.
template <class Fn>
dcomplex limitFromInside(const dcomplex& z, int c, Fn&& f) {
  const Regular regularForms(c);
  return bn::limitFromInside<dcomplex>(z, polyOf(c), std::max(S.NODE, 1e-5), 1e-10, f);
}

// Whether z counts as inside polygon c for its inside terms; with caches,
// also where the potential kernels have lifted a point onto a side or put
// it on a vertex. While a field routine of c runs, by the geometry alone:
// the inside test's tolerance about the vertices would count a point outside
// as inside that the side kernels see outside.
bool insideFor(const dcomplex& z, int c, bool caches) {
  if (!regular(c)) return caches ? va::insideTerms(z, c) : nv::isTrue(VAINSIDE(z, c));
  if (!nv::isTrue(VAINSIDE(z, c))) return false;
  const int p = polyOf(c);
  for (int k = 1; k <= T.nsides[c - 1]; ++k) {
    dcomplex v;
    BNVERTEX(v, k, p);
    const double L = std::max(BNSIDELEN(k, p), BNSIDELEN(k == 1 ? T.nsides[c - 1] : k - 1, p));
    if (std::abs(z - v) <= S.RZYT * L) return nv::isTrue(LFBNPTINPOLY(z, p, 0.0));
  }
  return true;
}

// Whether the term of the first vertex drops out at z: at that vertex,
// where the sides' end forms hold its finite part.
bool firstVertexDrops(const dcomplex& z, int c) {
  if (regular(c)) return false;
  dcomplex v1;
  BNVERTEX(v1, 1, polyOf(c));
  return std::abs(z - v1) < S.RZYT;
}

}  // namespace

namespace va {

double perimeter(int c) { return BNPERIMETER(polyOf(c)); }

bool insideTerms(const dcomplex& z, int c) {
  const int p = polyOf(c);
  return nv::isTrue(VAINSIDE(z, c)) || nv::isTrue(BNINCACHEGET(z, p)) || nv::isTrue(BNINCACHE2GET(z, p));
}

}  // namespace va

int VAINSIDE(const dcomplex& z, const int& c) {
  VaFieldCache& m = VAFIELDCACHE;
  if (m.poly == c && m.z == z) return m.result;
  m.z = z;
  m.poly = c;
  m.result = nv::isTrue(LFBNPTINPOLY(z, polyOf(c), S.RZYT)) ? LTRUE : LFALSE;
  return m.result;
}

double VAPARTSOL(const dcomplex& z, const dcomplex& zv, const int& c) {
  const double r = std::abs(z - zv);
  return r * r * r / (9.0 * va::perimeter(c));
}

// ---------------------------------------------------------------------------
// The uniform term
// ---------------------------------------------------------------------------

void VACONSTSIDEPOT(dcomplex& w, const dcomplex& z, const int& j, const int& c) {
  Local l = localOf(z, j, c);
  const int k = VASIDEINDEX(j, c);
  if (std::abs(l.Z) > S.CFAR) {
    // The stored series holds FTER - 2 terms.
    const int n = std::min(S.FCTE, S.FTER) - 2;
    const dcomplex* t = zySeriesRead(ZY_SIDESERIES2, k, 1, n);
    w = t == nullptr ? dcomplex(0.0, 0.0) : inverseSeries(t, n, l.Z);
    return;
  }
  snap(l, z, j, c);
  dcomplex q[3], wk;
  for (int r = 0; r < 3; ++r) VAGETSDCOEF(q[r], r + 1, k);
  VAGETSDZC(wk, k);
  const double d = VAGETSDFAC(k);
  const dcomplex P = (q[2] * l.Z + q[1]) * l.Z + q[0];
  w = kK * (P * sideLog(l, j, c) + 2.0 * d * (l.Z - 2.0 * std::conj(wk)));
}

namespace {

// The first vertex's logarithm term of a polygon with net discharge q.
dcomplex logTerm(const dcomplex& z, int c, double q) {
  if (firstVertexDrops(z, c)) return {0.0, 0.0};
  dcomplex v1;
  BNVERTEX(v1, 1, polyOf(c));
  return q / (2.0 * kPi) * std::log(z - v1);
}

// The discharge of that term.
dcomplex logTermDis(const dcomplex& z, int c, double q) {
  if (firstVertexDrops(z, c)) return {0.0, 0.0};
  dcomplex v1;
  BNVERTEX(v1, 1, polyOf(c));
  return q / (2.0 * kPi) / (z - v1);
}

double uniformInside(const dcomplex& z, int c) {
  dcomplex centre;
  VAGETCONTCEN(centre, c);
  return std::norm(z - centre) / 4.0;
}

}  // namespace

void VACONSTPOTINFL(dcomplex& w, const dcomplex& z, const int& c) {
  w = limitFromInside(z, c, [&](const dcomplex& zz) {
    dcomplex u(0.0, 0.0);
    for (int j = 1; j <= T.nsides[c - 1]; ++j) {
      dcomplex s;
      VACONSTSIDEPOT(s, zz, j, c);
      u += s;
    }
    u += logTerm(zz, c, VAGETCONTQ(c));
    if (insideFor(zz, c, true)) u += uniformInside(zz, c);
    return u;
  });
}

// ---------------------------------------------------------------------------
// The basis terms
// ---------------------------------------------------------------------------

void VASIDEPOT(dcomplex& w, const dcomplex& z, const int& v, const int& j, const int& c) {
  Local l = localOf(z, j, c);
  if (nv::isTrue(S.APPR)) {
    snap(l, z, j, c);
    const int m = S.APTE, f = S.FTER;
    const VaCurCoef& b = VACURCOEF;
    w = approxSide(l, &b.CURAN[(j - 1) * (m + 1)], &b.CURBN[(j - 1) * m], &b.CURFF[(j - 1) * f], !regular(c));
    return;
  }
  const int p = VAPSINDEX(T.jzyzmptrptr[v - 1], j, c);
  const double ps = VAGETSDPART(VASIDEINDEX(j, c));
  const double R = std::abs(l.Z);
  if (R > S.FAR) {
    const int n = std::min(S.FTER, static_cast<int>((S.FTER - 4) * S.FAR / R) + 2);
    w = kI * ps / (2.0 * kPi) * inverseSeries(zySeriesRead(ZY_PAIRSERIES1, p, 1, n), n, l.Z);
    return;
  }
  readCaches(l, z, j, c);
  const dcomplex L = sideLog(l, j, c);
  dcomplex Zp;
  VAGETPSLOC(Zp, p);
  if (std::abs(Zp) >= S.ZMFA) {
    const int n = std::min(S.FTER, static_cast<int>((S.FZMT - 4) * S.ZMFA / std::abs(Zp)) + 2);
    const dcomplex* A = zySeriesRead(ZY_PAIRSERIES2, p, 1, n);
    const dcomplex A0 = horner(A, n, l.Z);
    const dcomplex* B = zySeriesRead(ZY_PAIRSERIES3, p, 1, n - 1);
    w = kK * ps * (A0 * L + horner(B, n - 1, l.Z));
    return;
  }
  w = va::exactSidePot(l.Z, l.vertex, L, p, j, c);
}

void VASIDEDIS(dcomplex& w, const dcomplex& Z, const int& v, const int& j, const int& c) {
  const Local base = localOf(dcomplex(0.0, 0.0), j, c);
  Local l = base;
  l.Z = Z;
  if (nv::isTrue(S.APPR)) {
    const int m = S.APTE, f = S.FTER;
    const VaCurCoef& b = VACURCOEF;
    w = approxSideDis(l, &b.CURAN[(j - 1) * (m + 1)], &b.CURBN[(j - 1) * m], &b.CURFF[(j - 1) * f],
                      !regular(c));
    return;
  }
  const int p = VAPSINDEX(T.jzyzmptrptr[v - 1], j, c);
  const double ps = VAGETSDPART(VASIDEINDEX(j, c));
  if (std::abs(Z) > S.FAR) {
    const int n = S.FTER - 2;
    w = kI * ps / kPi * inverseSeriesD(zySeriesRead(ZY_PAIRSERIES1, p, 1, n), n, Z) / (l.z2 - l.z1);
    return;
  }
  const dcomplex Zs = !regular(c) ? offEnds(Z) : Z;
  w = 2.0 * kK * va::exactSideDis(Zs, p, j, c) / (l.z2 - l.z1);
}

void VAPOTINFL(dcomplex& w, const dcomplex& z, const int& v) {
  const int c = T.jzycont[v - 1];
  const int i = T.jzyzmptrptr[v - 1];
  if (nv::isTrue(S.APPR)) VACOEFGET(i, c);
  w = limitFromInside(z, c, [&](const dcomplex& zz) {
    dcomplex u(0.0, 0.0);
    for (int j = 1; j <= T.nsides[c - 1]; ++j) {
      dcomplex s;
      VASIDEPOT(s, zz, v, j, c);
      u += s;
    }
    u += logTerm(zz, c, VAGETPTQ(VAPOINTINDEX(i, c)));
    if (insideFor(zz, c, true)) {
      dcomplex zv;
      VAGETXY(zv, v);
      u += VAPARTSOL(zz, zv, c);
    }
    return u;
  });
}

// ---------------------------------------------------------------------------
// Approximate mode: a polygon's summed side expansions
// ---------------------------------------------------------------------------

namespace {

void potContAppr(dcomplex& w, const dcomplex& z, int c) {
  w = {0.0, 0.0};
  const VaCoef& C = VARELCOEF;
  for (int j = 1; j <= T.nsides[c - 1]; ++j) {
    Local l = localOf(z, j, c);
    snap(l, z, j, c);
    w += approxSide(l, &C.AN[VASDANSTART(j, c) - 1], &C.BN[VASDBNSTART(j, c) - 1], &C.FF[VASDFFSTART(j, c) - 1],
                    !regular(c));
  }
  w += logTerm(z, c, C.QNET[c - 1]);
}

void disContAppr(dcomplex& w, const dcomplex& z, int c) {
  w = {0.0, 0.0};
  const VaCoef& C = VARELCOEF;
  for (int j = 1; j <= T.nsides[c - 1]; ++j) {
    const Local l = localOf(z, j, c);
    w -= approxSideDis(l, &C.AN[VASDANSTART(j, c) - 1], &C.BN[VASDBNSTART(j, c) - 1], &C.FF[VASDFFSTART(j, c) - 1],
                       !regular(c));
  }
  dcomplex v1;
  BNVERTEX(v1, 1, polyOf(c));
  w -= logTermDis(z, c, C.QNET[c - 1]);
}

// The inside terms of a polygon's points and uniform strength: the
// potential's particular solutions, or minus their z-derivatives.
dcomplex insideAll(const dcomplex& z, int c, bool discharge) {
  dcomplex w(0.0, 0.0);
  if (!insideFor(z, c, true)) return w;
  const double P = va::perimeter(c);
  for (int k = 1; k <= T.npts[c - 1]; ++k) {
    const int v = VAPOINTVAREL(k, c);
    if (nv::isTrue(T.extra[v - 1]) && T.contKind[c - 1] != VAKGIVEN) continue;
    dcomplex zv;
    VAGETXY(zv, v);
    const double s = VAGETSTR(v);
    if (discharge) {
      // d/dz of r^3/(9P) with r^2 = (z - zv) conj(z - zv): W = -(r/(6P)) conj(z - zv)... as the
      // real potential's gradient: Qx - iQy = -(dPhi/dx - i dPhi/dy).
      w -= s * std::abs(z - zv) * std::conj(z - zv) / (3.0 * P);
    } else {
      w += s * VAPARTSOL(z, zv, c);
    }
  }
  dcomplex centre;
  VAGETCONTCEN(centre, c);
  const double s0 = VAGETCONTSTR(c);
  if (discharge) w -= s0 * std::conj(z - centre) / 2.0;
  else w += s0 * std::norm(z - centre) / 4.0;
  return w;
}

}  // namespace

void VAPOTCONTAPPR(dcomplex& w, const dcomplex& z, const int& c) { potContAppr(w, z, c); }

// ---------------------------------------------------------------------------
// Sums over the elements of a layer
// ---------------------------------------------------------------------------

namespace {

// The effective boundary of polygon c for the evaluated layer in approximate
// mode: 1 or 2, 0 when it does not border the layer.
int effectiveBoundary(int c, int layer) {
  const int kind = T.contKind[c - 1];
  if (kind == VAKLEAKY) {
    const int k = T.contBound[c - 1];
    if (k == layer - 1) return 1;
    if (k == layer && k <= AQNBOUNDS()) return 2;
    return 0;
  }
  return T.jzycontlay[c - 1] == layer ? T.contBound[c - 1] : 0;
}

// A list's varels with their polygons' uniform terms once each, exact mode:
// f(term, sign) for the potential or discharge of a term.
template <class Uniform, class Basis>
void exactList(const int* list, int count, double sign, bool skipExtra, Uniform&& uniform, Basis&& basis) {
  int last = 0;
  for (int i = 0; i < count; ++i) {
    const int v = list[i];
    if (skipExtra && nv::isTrue(T.extra[v - 1])) continue;
    const int c = T.jzycont[v - 1];
    if (nv::isTrue(T.single[v - 1])) {
      uniform(c, sign);
      last = c;
      continue;
    }
    if (c != last) uniform(c, sign);
    last = c;
    basis(v, sign);
  }
}

// The terms of one quantity at z that the given and solved sums add up: the
// potential or the discharge of a polygon's uniform term, of a varel's basis
// term, and of a polygon in approximate mode.
struct Terms {
  void (*polygon)(dcomplex&, const dcomplex&, const int&);
  void (*point)(dcomplex&, const dcomplex&, const int&);
  void (*contour)(dcomplex&, const dcomplex&, int);
  bool discharge;
  dcomplex z;
  dcomplex constTerm(int c) const {
    dcomplex u;
    polygon(u, z, c);
    return u;
  }
  dcomplex uniform(int c, double sign) const { return sign * VAGETCONTSTR(c) * constTerm(c); }
  dcomplex basis(int v, double sign) const {
    dcomplex u;
    point(u, z, v);
    return sign * VAGETSTR(v) * u;
  }
  dcomplex cont(int c) const {
    const auto at = [&](const dcomplex& zz) {
      dcomplex u;
      contour(u, zz, c);
      return u + insideAll(zz, c, discharge);
    };
    return limitFromInside(z, c, at);
  }
};

// The potential and the discharge share the sums.
void givenSum(dcomplex& w, const int& layer, const Terms& t) {
  w = {0.0, 0.0};
  if (!nv::isLayer(layer)) return;
  if (T.nconst != 0) {
    for (int b = 1; b <= 2; ++b) {
      const double sign = b == 1 ? 1.0 : -1.0;
      for (int i = 0; i < T.nptrsc[layer - 1][b - 1]; ++i) {
        const int e = T.jzyptrsc[layer - 1][b - 1][i];
        w += sign * VAGETCSTR(e) * t.constTerm(T.jzycontc[e - 1]);
      }
    }
  }
  if (!nv::isTrue(S.APPR)) {
    if (T.nvarel == 0) return;
    BNINCACHE2CLR();
    BNINCACHECLR();
    for (int b = 1; b <= 2; ++b) {
      const double sign = b == 1 ? 1.0 : -1.0;
      int last = 0;
      for (int i = 0; i < T.nptrs[layer - 1][b - 1]; ++i) {
        const int v = T.jzyptrs[layer - 1][b - 1][i];
        const int c = T.jzycont[v - 1];
        if (c != last) w += t.uniform(c, sign);
        last = c;
        w += t.basis(v, sign);
      }
    }
    return;
  }
  if (T.ngiven == 0) return;
  BNINCACHE2CLR();
  BNINCACHECLR();
  for (int b = 1; b <= 2; ++b) {
    if (T.nptrs[layer - 1][b - 1] == 0) continue;
    const double sign = b == 1 ? 1.0 : -1.0;
    for (int c = 1; c <= T.ncont; ++c)
      if (T.jzycontlay[c - 1] == layer && T.contKind[c - 1] == VAKGIVEN && T.contBound[c - 1] == b &&
          T.jzyadconstcont[c - 1] == 0)
        w += sign * t.cont(c);
  }
}

void solvedSum(dcomplex& w, const int& layer, const Terms& t) {
  w = {0.0, 0.0};
  if (T.nunkn == 0 || !nv::isLayer(layer)) return;
  BNINCACHE2CLR();
  BNINCACHECLR();
  if (!nv::isTrue(S.APPR)) {
    const auto add = [&](const int* list, int count, double sign) {
      exactList(list, count, sign, true, [&](int c, double s) { w += t.uniform(c, s); },
                [&](int v, double s) { w += t.basis(v, s); });
    };
    for (int b = 1; b <= 2; ++b) add(T.jzyptrr[layer - 1][b - 1], T.nptrr[layer - 1][b - 1], b == 1 ? 1.0 : -1.0);
    for (int b = 1; b <= 2; ++b) add(T.jzyptrmr[layer - 1][b - 1], T.nptrmr[layer - 1][b - 1], b == 1 ? 1.0 : -1.0);
    if (layer - 1 > 0) add(T.jzyptrl[layer - 2], T.nptrl[layer - 2], 1.0);
    if (layer <= AQNBOUNDS() && layer <= 5) add(T.jzyptrl[layer - 1], T.nptrl[layer - 1], -1.0);
    if (!(MNGETISTEP() == 0 && nv::isTrue(VAMODULE.storLatch))) {
      add(T.storVarel[layer - 1], T.nstorl[layer - 1], 1.0);
    }
    return;
  }
  // Read only: the solver clears the latch on the engine's thread.
  const bool storage = !(MNGETISTEP() == 0 && nv::isTrue(VAMODULE.storLatch));
  for (int b = 1; b <= 2; ++b) {
    const double sign = b == 1 ? 1.0 : -1.0;
    for (int c = 1; c <= T.ncont; ++c) {
      const int kind = T.contKind[c - 1];
      if (kind == VAKGIVEN || kind == 0) continue;
      if (kind == VAKSTORAGE && !storage) continue;
      if (effectiveBoundary(c, layer) != b) continue;
      w += sign * t.cont(c);
    }
  }
}

}  // namespace

void VAPOTGIVEN(dcomplex& omega, const int& layer, const dcomplex& z) {
  if (VAEXAMTERM(omega, layer, z)) return;
  givenSum(omega, layer, Terms{VACONSTPOTINFL, VAPOTINFL, potContAppr, false, z});
}

void VAPOTUNKN(dcomplex& omega, const int& layer, const dcomplex& z) {
  solvedSum(omega, layer, Terms{VACONSTPOTINFL, VAPOTINFL, potContAppr, false, z});
}

// ---------------------------------------------------------------------------
// Discharge
// ---------------------------------------------------------------------------

void VACONSTSIDEDIS(dcomplex& w, const dcomplex& Z, const dcomplex&, const int& j, const int& c) {
  const Local l = localOf(dcomplex(0.0, 0.0), j, c);
  const int k = VASIDEINDEX(j, c);
  if (std::abs(Z) > S.CFAR) {
    const int n = std::min(S.FCTE, S.FTER) - 2;
    w = 2.0 * inverseSeriesD(zySeriesRead(ZY_SIDESERIES2, k, 1, n), n, Z) / (l.z2 - l.z1);
    return;
  }
  dcomplex q[3];
  for (int r = 0; r < 3; ++r) VAGETSDCOEF(q[r], r + 1, k);
  const dcomplex qz = (q[2] * Z + q[1]) * Z + q[0];
  const dcomplex dq = 2.0 * q[2] * Z + q[1];
  dcomplex Lambda, pole;
  const int p = polyOf(c);
  const int end = regular(c) ? 0 : (std::abs(Z - 1.0) < S.RZYT ? 1 : (std::abs(Z + 1.0) < S.RZYT ? -1 : 0));
  if (end == 1) {
    Lambda = {-std::log(l.length), kPiF};
    pole = -1.0 / (Z + 1.0);
  } else if (end == -1) {
    dcomplex prev, here, next, Zpp;
    const int before = j - 1;
    BNVERTEX(prev, before, p);
    BNVERTEX(here, j, p);
    BNVERTEX(next, j + 1, p);
    const dcomplex mirror = 2.0 * here - prev;
    // Between two collinear sides of equal length the mirrored start is the
    // next vertex and the segment has no length: the local coordinate then
    // tends to infinity and the angle to 0, as for any straight vertex.
    double angle = 0.0;
    if (std::abs(next - mirror) > S.NODE * l.length) {
      NMZLOCAL(Zpp, here, mirror, next);
      angle = std::arg((Zpp - 1.0) / (Zpp + 1.0));
    }
    Lambda = {std::log(l.length), angle};
    pole = 1.0 / (Z - 1.0);
  } else {
    Lambda = std::log((Z - 1.0) / (Z + 1.0));
    pole = 1.0 / (Z - 1.0) - 1.0 / (Z + 1.0);
  }
  w = 2.0 * kK * (dq * Lambda + qz * pole + 2.0 * VAGETSDFAC(k)) / (l.z2 - l.z1);
}

namespace {

dcomplex constDis(const dcomplex& z, int c) {
  dcomplex w(0.0, 0.0);
  for (int j = 1; j <= T.nsides[c - 1]; ++j) {
    const Local l = localOf(z, j, c);
    dcomplex wk, s;
    VAGETSDZC(wk, VASIDEINDEX(j, c));
    VACONSTSIDEDIS(s, l.Z, wk, j, c);
    w -= s;
  }
  dcomplex v1;
  BNVERTEX(v1, 1, polyOf(c));
  w -= logTermDis(z, c, VAGETCONTQ(c));
  if (insideFor(z, c, false)) {
    dcomplex centre;
    VAGETCONTCEN(centre, c);
    w -= std::conj(z - centre) / 2.0;
  }
  return w;
}

dcomplex pointDis(const dcomplex& z, int v, int c) {
  const int i = T.jzyzmptrptr[v - 1];
  dcomplex w(0.0, 0.0);
  for (int j = 1; j <= T.nsides[c - 1]; ++j) {
    const Local l = localOf(z, j, c);
    dcomplex s;
    VASIDEDIS(s, l.Z, v, j, c);
    w -= s;
  }
  dcomplex v1;
  BNVERTEX(v1, 1, polyOf(c));
  w -= logTermDis(z, c, VAGETPTQ(VAPOINTINDEX(i, c)));
  if (insideFor(z, c, false)) {
    dcomplex zv;
    VAGETXY(zv, v);
    w -= std::abs(z - zv) * std::conj(z - zv) / (3.0 * va::perimeter(c));
  }
  return w;
}

}  // namespace

void VACONSTDISINFL(dcomplex& w, const dcomplex& z, const int& c) {
  w = limitFromInside(z, c, [&](const dcomplex& zz) { return constDis(zz, c); });
}

void VADISINFL(dcomplex& w, const dcomplex& z, const int& v) {
  const int c = T.jzycont[v - 1];
  if (nv::isTrue(S.APPR)) VACOEFGET(T.jzyzmptrptr[v - 1], c);
  w = limitFromInside(z, c, [&](const dcomplex& zz) { return pointDis(zz, v, c); });
}

void VADISGIVEN(dcomplex& W, const int& layer, const dcomplex& z) {
  givenSum(W, layer, Terms{VACONSTDISINFL, VADISINFL, disContAppr, true, z});
}

void VADISUNKN(dcomplex& W, const int& layer, const dcomplex& z) {
  solvedSum(W, layer, Terms{VACONSTDISINFL, VADISINFL, disContAppr, true, z});
}

// Single-precision entries: the point widened, the result rounded.
void VAPOTGIVENSGL(scomplex& omega, const int& layer, const scomplex& z) {
  dcomplex w;
  VAPOTGIVEN(w, layer, nv::widen(z));
  omega = nv::narrow(w);
}
void VAPOTUNKNSGL(scomplex& omega, const int& layer, const scomplex& z) {
  dcomplex w;
  VAPOTUNKN(w, layer, nv::widen(z));
  omega = nv::narrow(w);
}
void VADISGIVENSGL(scomplex& W, const int& layer, const scomplex& z) {
  dcomplex w;
  VADISGIVEN(w, layer, nv::widen(z));
  W = nv::narrow(w);
}
void VADISUNKNSGL(scomplex& W, const int& layer, const scomplex& z) {
  dcomplex w;
  VADISUNKN(w, layer, nv::widen(z));
  W = nv::narrow(w);
}

// ---------------------------------------------------------------------------
// Leakage
// ---------------------------------------------------------------------------

double VALEAKINFL(const dcomplex& z, const int& v) {
  const int c = T.jzycont[v - 1];
  if (!nv::isTrue(VAINSIDE(z, c))) return 0.0;
  dcomplex zv;
  VAGETXY(zv, v);
  return std::abs(z - zv) / va::perimeter(c);
}

double VACONSTLEAKINFL(const dcomplex& z, const int& c) { return nv::isTrue(VAINSIDE(z, c)) ? 1.0 : 0.0; }

namespace {

// The strength of a list's varels at z, each polygon's uniform term once.
double listLeak(const int* list, int count, const dcomplex& z) {
  double q = 0.0;
  int last = 0;
  for (int i = 0; i < count; ++i) {
    const int v = list[i];
    if (nv::isTrue(T.extra[v - 1])) continue;
    const int c = T.jzycont[v - 1];
    if (!nv::isTrue(VAINSIDE(z, c))) continue;
    if (c != last) q += VAGETCONTSTR(c);
    last = c;
    q += VAGETSTR(v) * VALEAKINFL(z, v);
  }
  return q;
}

}  // namespace

double VALEAKGIVEN(const int& layer, const int& boundary, const dcomplex& z, const double&) {
  if (!nv::isLayer(layer)) return 0.0;
  const int b = boundary == layer ? 1 : 2;
  double q = 0.0;
  for (int i = 0; i < T.nptrsc[layer - 1][b - 1]; ++i) {
    const int e = T.jzyptrsc[layer - 1][b - 1][i];
    if (nv::isTrue(VAINSIDE(z, T.jzycontc[e - 1]))) q += VAGETCSTR(e);
  }
  if (T.nvarel != 0) q += listLeak(T.jzyptrs[layer - 1][b - 1], T.nptrs[layer - 1][b - 1], z);
  if (b == 1 && T.nstorl[layer - 1] > 0) {
    const int t = std::min(std::max(MNGETISTEP(), 0), VAMAXSTEP);
    (void)t;
    int last = 0;
    for (int i = 0; i < T.nstorl[layer - 1]; ++i) {
      const int v = T.storVarel[layer - 1][i];
      if (nv::isTrue(T.extra[v - 1])) continue;
      const int c = T.jzycont[v - 1];
      if (!nv::isTrue(VAINSIDE(z, c))) continue;
      if (c != last) q += T.sunif[c - 1];
      last = c;
      if (T.npts[c - 1] > 1) q += VALEAKINFL(z, v) * T.scoef[T.storElem[layer - 1][i] - 1];
    }
  }
  return q;
}

double VALEAKUNKN(const int& layer, const int& boundary, const dcomplex& z, const double&) {
  if (T.nvarel == 0 || !nv::isLayer(layer)) return 0.0;
  const int b = boundary == layer ? 1 : 2;
  double q = listLeak(T.jzyptrr[layer - 1][b - 1], T.nptrr[layer - 1][b - 1], z);
  q += listLeak(T.jzyptrmr[layer - 1][b - 1], T.nptrmr[layer - 1][b - 1], z);
  const int I = boundary - 1;
  if (I > 0 && I <= AQNBOUNDS() && I <= 5) q += listLeak(T.jzyptrl[I - 1], T.nptrl[I - 1], z);
  return q;
}

double VASTORSTRAT(const int& L, const dcomplex& z) {
  // Read only, as in the field sums: the solver clears the latch.
  if (MNGETISTEP() == 0 && nv::isTrue(VAMODULE.storLatch)) return 0.0;
  double q = 0.0;
  int last = 0;
  for (int i = 0; i < T.nstorl[L - 1]; ++i) {
    const int v = T.storVarel[L - 1][i];
    if (nv::isTrue(T.extra[v - 1])) continue;
    const int c = T.jzycont[v - 1];
    if (nv::isTrue(T.single[v - 1])) {
      if (nv::isTrue(VAINSIDE(z, c))) q += VAGETCONTSTR(c);
      continue;
    }
    if (c != last && nv::isTrue(VAINSIDE(z, c))) q += VAGETCONTSTR(c);
    last = c;
    q += VAGETSTR(v) * VALEAKINFL(z, v);
  }
  return q;
}

}  // namespace nuvek
