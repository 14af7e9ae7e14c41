// The expansions of the doublets: F(Z) = int lambda(t)/(t - Z) dt near the
// element from the strength series, the integral polynomial and one
// logarithm, far from it from a series in 1/Z whose length shrinks with the
// distance; single Chebyshev terms for the solver; the preparation before a
// solve and the series derived after it; the doublets' field contributions.
//
// Double precision throughout; nothing here writes shared state but DBSETUP
// and DBCOEFS, which run between solves.
#include <algorithm>
#include <cmath>

#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/field.h"
#include "engine/command/common.h"
#include "engine/elements/doublets.h"
#include "engine/numeric/numeric.h"

namespace nuvek {

namespace {

const DbTable& T = DBTABLE;

constexpr double kTwoPi = 6.28318530717958647692;

bool valid(int n) { return n >= 1 && n <= T.COUNT; }

dcomplex localZ(int n, const dcomplex& z) {
  dcomplex Z;
  NMZLOCAL(Z, z, T.Z1[n - 1], T.Z2[n - 1]);
  return Z;
}

// Z moved 4 tol off the element's line within tol of an end, so that the
// logarithm is finite there.
dcomplex guarded(const dcomplex& Z) {
  const double t = T.TOL;
  const double X = Z.real();
  if (std::fabs(Z.imag()) > t || (std::fabs(X - 1.0) >= t && std::fabs(X + 1.0) >= t)) return Z;
  return Z + dcomplex(0.0, 4.0 * t);
}

bool farField(const dcomplex& Z) { return std::norm(Z) > T.RFAR * T.RFAR; }

// F(Z) of a strength given by its power series p (m coefficients), its
// integral polynomial q (m - 1) and its far series f.
dcomplex fOf(const dcomplex& Z, int m, const double* p, const double* q, const double* f, int nfar) {
  if (farField(Z)) {
    const dcomplex u = 1.0 / Z;
    dcomplex s;
    NMHORNERRZ(s, nfar, f, u);
    return u * s;
  }
  dcomplex P, Q(0.0, 0.0), L;
  NMHORNERRZ(P, m, p, Z);
  if (m >= 2) NMHORNERRZ(Q, m - 1, q, Z);
  const dcomplex Zs = guarded(Z);
  NMCLOG(L, (Zs - 1.0) / (Zs + 1.0));
  return P * L + Q;
}

// dF/dZ of the same.
dcomplex dfOf(const dcomplex& Z, int m, const double* p, const double* q, const double* f, int nfar) {
  if (farField(Z)) {
    dcomplex d;
    NMINVSERRD(d, nfar, f, Z);
    return d;
  }
  dcomplex P, Pd, Qd(0.0, 0.0), L;
  NMHORNERRZ(P, m, p, Z);
  NMHORNERRZD(Pd, m, p, Z);
  if (m >= 2) NMHORNERRZD(Qd, m - 1, q, Z);
  const dcomplex Zs = guarded(Z);
  NMCLOG(L, (Zs - 1.0) / (Zs + 1.0));
  return Pd * L + P * (1.0 / (Zs - 1.0) - 1.0 / (Zs + 1.0)) + Qd;
}

dcomplex omegaOfF(const dcomplex& F) { return F / dcomplex(0.0, kTwoPi); }

dcomplex dischargeOfdF(int n, const dcomplex& dF) {
  return -dF * 2.0 / ((T.Z2[n - 1] - T.Z1[n - 1]) * dcomplex(0.0, kTwoPi));
}

// The order of a term clamped to the Chebyshev tables.
int termOrder(int j) { return j < 1 ? 1 : (j > CHEBMAXORDER ? CHEBMAXORDER : j); }

}  // namespace

int DBFARTERMS(const dcomplex& Z) {
  const double r2 = std::norm(Z);
  const double R2 = T.RFAR * T.RFAR;
  if (!(r2 > R2)) return T.MINTERM;
  const double n = T.MINTERM + T.NTERM * (1.0 - R2) / (1.0 - r2);
  // A doublet stores DBFARMAX far-field coefficients.
  if (!(n >= 1.0)) return 1;
  if (n >= DBFARMAX) return DBFARMAX;
  return static_cast<int>(n);
}

void DBELEMOMEGA(dcomplex& result, const int& n, const dcomplex& z) {
  result = 0.0;
  if (!valid(n)) return;
  const int i = n - 1;
  const dcomplex Z = localZ(n, z);
  result = omegaOfF(fOf(Z, T.ORDER[i], T.POWER[i], T.INTEG[i], T.FAR[i], DBFARTERMS(Z)));
}

void DBELEMDISCH(dcomplex& result, const int& n, const dcomplex& z) {
  result = 0.0;
  if (!valid(n)) return;
  const int i = n - 1;
  const dcomplex Z = localZ(n, z);
  result = dischargeOfdF(n, dfOf(Z, T.ORDER[i], T.POWER[i], T.INTEG[i], T.FAR[i], DBFARTERMS(Z)));
}

void DBOMEGATERM(dcomplex& result, const int& n, const int& j, const dcomplex& z) {
  result = 0.0;
  if (!valid(n)) return;
  const int m = termOrder(j);
  const dcomplex Z = localZ(n, z);
  result = omegaOfF(fOf(Z, m, CHEBCT[m - 1], CHEBQT[m - 1], CHEBFT[m - 1], DBFARTERMS(Z)));
}

void DBDISCHTERM(dcomplex& result, const int& n, const int& j, const dcomplex& z) {
  result = 0.0;
  if (!valid(n)) return;
  const int m = termOrder(j);
  const dcomplex Z = localZ(n, z);
  result = dischargeOfdF(n, dfOf(Z, m, CHEBCT[m - 1], CHEBQT[m - 1], CHEBFT[m - 1], DBFARTERMS(Z)));
}

void DBELEMOMEGAT(dcomplex& result, const int& n, const dcomplex& z) {
  result = 0.0;
  if (!valid(n)) return;
  for (int j = 1; j <= T.ORDER[n - 1]; ++j) {
    dcomplex v;
    DBOMEGATERM(v, n, j, z);
    result += T.COEF[n - 1][j - 1] * v;
  }
}

double DBBASIS(const int& n, const int& j, const dcomplex& z) {
  if (!valid(n)) return 0.0;
  const int m = termOrder(j);
  dcomplex v;
  NMHORNERRZ(v, m, CHEBCT[m - 1], localZ(n, z));
  return v.real();
}

dcomplex DBJUMP(const int& n, const dcomplex& z) {
  if (!valid(n)) return 0.0;
  double s = 0.0;
  for (int j = 1; j <= T.ORDER[n - 1]; ++j) s += T.COEF[n - 1][j - 1] * DBBASIS(n, j, z);
  return dcomplex(s, 0.0);
}

void DBOMEGA(dcomplex& omega, const int& layer, const dcomplex& z) {
  omega = 0.0;
  for (int n = 1; n <= T.COUNT; ++n) {
    if (T.LAYER[n - 1] != layer) continue;
    dcomplex v;
    DBELEMOMEGA(v, n, z);
    omega += v;
  }
}

void DBDISCH(dcomplex& w, const int& layer, const dcomplex& z) {
  w = 0.0;
  for (int n = 1; n <= T.COUNT; ++n) {
    if (T.LAYER[n - 1] != layer) continue;
    dcomplex v;
    DBELEMDISCH(v, n, z);
    w += v;
  }
}

void DBDISCHS(scomplex& w, const int& layer, const scomplex& z) {
  dcomplex d;
  DBDISCH(d, layer, nv::widen(z));
  w = nv::narrow(d);
}

void DBOMEGABOX(scomplex& omega, const int&, const int&, const scomplex&) { omega = scomplex(0.0f, 0.0f); }
void DBDISCHBOX(scomplex& w, const int&, const int&, const scomplex&) { w = scomplex(0.0f, 0.0f); }

namespace {

// The zone constants at the point, to be replaced by the mean of the two
// sides' constants.
double zoneShift(int layer, int n, const dcomplex& z) {
  dcomplex c;
  AQZONECONST(c, layer, z);
  const double* s = T.SIDE[n - 1];
  return -c.real() + s[6] - 0.5 * s[7];
}

}  // namespace

double DBOMEGAAT(const int& layer, const int& n, const dcomplex& z) {
  dcomplex all, own;
  FEOMEGARD(all, layer, z);
  DBELEMOMEGA(own, n, z);
  return all.real() - own.real() + zoneShift(layer, n, z);
}

double DBKNOWN(const int& layer, const int& n, const dcomplex& z) {
  dcomplex given;
  FEOMEGAGIVD(given, layer, z);
  return given.real() + zoneShift(layer, n, z);
}

void DBSETUP() {
  for (int n = 1; n <= DBTABLE.COUNT; ++n) {
    for (int j = 1; j <= DBTABLE.ORDER[n - 1]; ++j) {
      int nfar = DBFARMAX;
      NMCHEBFARFLD(j, nfar);
    }
    db::prepare(n);
  }
}

void db::prepare(int n) {
  if (!valid(n)) return;
  DbTable& t = DBTABLE;
  const int i = n - 1;
  double* s = t.SIDE[i];
  int none = LFALSE;
  AQSEGZONES(t.LAYER[i], t.Z1[i], t.Z2[i], none, s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7]);
  if (nv::isTrue(none)) {
    // Not on a zone boundary: the aquifer's own data just beside the
    // middle of the doublet, on each side.
    dcomplex pl, pr;
    NMZGLOBAL(pl, dcomplex(0.0, 1.0e-4), t.Z1[i], t.Z2[i]);
    NMZGLOBAL(pr, dcomplex(0.0, -1.0e-4), t.Z1[i], t.Z2[i]);
    double porosity;
    AQPROPS(t.LAYER[i], pl, s[0], s[1], s[2], porosity);
    AQPROPS(t.LAYER[i], pr, s[3], s[4], s[5], porosity);
    s[6] = s[7] = 0.0;
  }
  controlPoints(n);
}

void db::controlPoints(int n) {
  if (!valid(n)) return;
  DbTable& t = DBTABLE;
  const int i = n - 1;
  const int M = std::min(t.NCTRL[i], DBCTRLMAX);
  for (int k = 1; k <= M; ++k) {
    const double X = -std::cos((2.0 * k - 1.0) * 3.14159265358979323846 / (2.0 * M));
    t.CTRL[i][k - 1] = ((t.Z2[i] - t.Z1[i]) * X + t.Z1[i] + t.Z2[i]) * 0.5;
  }
}

void db::coefficientsOf(const int& n) {
  if (!valid(n)) return;
  DbTable& t = DBTABLE;
  const int i = n - 1;
  const int m = t.ORDER[i];
  for (int j = 1; j <= m; ++j) {
    int nfar = DBFARMAX;
    NMCHEBFARFLD(j, nfar);
  }
  for (int l = 1; l <= DBORDERMAX; ++l) {
    double p = 0.0;
    for (int j = l; j <= m; ++j) p += t.COEF[i][j - 1] * CHEBCT[j - 1][l - 1];
    t.POWER[i][l - 1] = l <= m ? p : 0.0;
  }
  for (int l = 1; l <= DBORDERMAX - 1; ++l) {
    double q = 0.0;
    for (int j = 1; j <= m; ++j) q += t.COEF[i][j - 1] * CHEBQT[j - 1][l - 1];
    t.INTEG[i][l - 1] = l <= m - 1 ? q : 0.0;
  }
  for (int l = 1; l <= DBFARMAX; ++l) {
    double f = 0.0;
    for (int j = 1; j <= m; ++j) f += t.COEF[i][j - 1] * CHEBFT[j - 1][l - 1];
    t.FAR[i][l - 1] = f;
  }
}

void DBCOEFS() {
  for (int n = 1; n <= DBTABLE.COUNT; ++n) db::coefficientsOf(n);
  aq::resetCaches();
}

}  // namespace nuvek
