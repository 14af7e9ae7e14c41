// The aquitard surfaces: the interpolation of a list at a point, the row
// curves of the table kinds, and the fits that make each surface meet its
// data.
//
// Inside aquitard polygon j the surface of list L is
//
//   f(z) = C + sum over the points i of L in j of a_i sqrt(|z - z_i|^2 + c),
//
// with c = 0 (so the basis is the distance to the point). The fit solves,
// for the m points of the group, the m + 1 equations f(z_k) = d_k and
// sum a_i = 0. C belongs to the group (list and polygon): a polygon that
// holds points of several lists keeps one constant per list.
#include <cmath>
#include <string>

#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/field.h"
#include "engine/aquifer/polygon.h"
#include "engine/areas/aquitard_internal.h"
#include "engine/areas/aquitards.h"
#include "engine/command/bridge.h"
#include "engine/command/common.h"
#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/command/progress.h"
#include "engine/numeric/numeric.h"

namespace nuvek {

namespace {

const AtData& T = ATDATA;

// The list of an interpolation call: (layer, boundary) from "other" as the
// field evaluation numbers boundaries, or the separating boundary below
// layer lower - 1 for LRES. Empty when there is none.
at::List callList(int kind, int layer, int other) {
  if (kind == ATKLRES) {
    const int j = other - 1;
    if (j < 1 || j > AQNBOUNDS()) return {};
    return at::list(kind, 0, j);
  }
  return at::list(kind, layer, other == layer ? 1 : 2);
}

double listValue(const at::List& l, const dcomplex& z) {
  if (l.size() == 0) return 0.0;
  // The value of every aquitard polygon containing z, accumulated per
  // polygon; the one of the smallest area is returned. Local, so that points
  // may be evaluated on several threads at once.
  double acc[ATMAXPOLYS];
  int chosen = 0;
  double chosenArea = 0.0;
  int last = 0;
  for (int i = 1; i <= l.size(); ++i) {
    const int p = l[i];
    const int a = T.ATPOLY[p - 1];
    if (a < 1 || a > T.NATPOLY) continue;
    const int s = T.ATPOLYNR[a - 1];
    if (!nv::isTrue(LFBNPTINPOLY(z, s, T.ATTOL))) continue;
    const double area = BNAREA(s);
    if (chosen == 0 || area < chosenArea) {
      chosen = a;
      chosenArea = area;
    }
    if (a != last) {
      acc[a - 1] = T.ATSPARE[p - 1];
      last = a;
    }
    acc[a - 1] += T.ATCOEF[p - 1] * ATMQDIST(z, p);
  }
  return chosen == 0 ? 0.0 : acc[chosen - 1];
}

const char* progressText(int kind) {
  switch (kind) {
    case ATKRRES: return "solving for rresistivity data points; ";
    case ATKLRES: return "solving for lresistivity data points; ";
    case ATKFHEA: return "solving for fixed head data points; ";
    case ATKMRES: return "solving for mresistivity data points; ";
    default: return "solving for mresis-head data points; ";
  }
}

// The row curve of a table point: piecewise linear between the rows,
// constant beyond the first and the last separating head.
double curve(const double* v, const double* sep, int start, int n, double h) {
  if (n < 1) return 0.0;
  const double* vk = v + start;
  const double* hk = sep + start;
  if (h < hk[0]) return vk[0];
  for (int k = 1; k < n; ++k) {
    if (h < hk[k]) return vk[k - 1] + (vk[k] - vk[k - 1]) / (hk[k] - hk[k - 1]) * (h - hk[k - 1]);
  }
  return vk[n - 1];
}

// Sets the group's coefficients and constant.
void store(const int* members, int m, int polygon, const double* x, double constant) {
  AtData& t = ATDATA;
  for (int k = 0; k < m; ++k) {
    t.ATCOEF[members[k] - 1] = x ? x[k] + 0.0 : 0.0;  // no negative zero
    t.ATSPARE[members[k] - 1] = constant;
  }
  t.ATCONST[polygon - 1] = constant;
}

}  // namespace

namespace at {

double value(int kind, int layer, int bound, const dcomplex& z) { return listValue(list(kind, layer, bound), z); }

double datum(int p) {
  const int i = p - 1;
  switch (T.ATKIND[i]) {
    case ATKRRES:
    case ATKLRES: return T.ATRES[i];
    case ATKFHEA: return T.ATFHEAD[i];
    case ATKMRES: return ATMRESCURVE(p, FEHEADD(T.ATLAYER[i], T.ATZD[i]));
    default: return ATMFHECURVE(p, FEHEADD(T.ATLAYER[i], T.ATZD[i]));
  }
}

void fitList(int kind, int layer, int bound, int maxEq, double* grid, double* row, int start, int& error) {
  error = 0;
  const List l = list(kind, layer, bound);
  if (l.size() == 0 || T.NATPOLY == 0) return;
  bool fresh = false;
  for (int i = 1; i <= l.size() && !fresh; ++i) fresh = l[i] >= start;
  if (!fresh) return;
  int members[ATMAXPT];
  for (int j = 1; j <= T.NATPOLY; ++j) {
    if (T.NATMEMB[j - 1] == 0) continue;
    int m = 0;
    for (int i = 1; i <= l.size(); ++i)
      if (T.ATPOLY[l[i] - 1] == j) members[m++] = l[i];
    if (m == 0) continue;
    const int n = m + 1;
    if (maxEq < n) {
      nv::errorLine("+++maximum number of aquitard eqs, " + fmt::iw(maxEq, 6) + " exceeded+++");
      error = 1;
      return;
    }
    io::message(STREAM_OUTPUT, progressText(kind) + fmt::iw(n, 6) + " equations");
    int status = NMDENSEOK;
    for (int i = 1; i <= m && status == NMDENSEOK; ++i) {
      const dcomplex zi = T.ATZD[members[i - 1] - 1];
      for (int k = 1; k <= m; ++k) row[k - 1] = ATMQDIST(zi, members[k - 1]);
      row[m] = 1.0;
      row[m + 1] = datum(members[i - 1]);
      status = NMDENSESOLVE(grid, n, row, i, ATWORK.PERM, ATWORK.X, ATWORK.PINV);
      IOPROGTICK(10);
    }
    if (status == NMDENSEOK) {
      for (int k = 1; k <= m; ++k) row[k - 1] = 1.0;
      row[m] = 0.0;
      row[m + 1] = 0.0;
      status = NMDENSESOLVE(grid, n, row, n, ATWORK.PERM, ATWORK.X, ATWORK.PINV);
    }
    if (status == NMDENSEOK) {
      store(members, m, j, row, row[m]);
    } else {
      // A system that cannot be solved leaves the group without a surface
      // (no data) rather than with the coefficients of another.
      nv::errorLine(std::string("+++") + nm::denseMessage(status) + " AQUITARD DATA OF POLYGON " + fmt::iw(j, 4) +
                    " NOT FITTED+++");
      store(members, m, j, nullptr, 0.0);
    }
    int cancel = 0;
    IOPROGSTART(cancel);
  }
}

void fitAll(double* grid, int maxEq, double* row, int start, int& error) {
  GUCALCMSG();
  AtData& t = ATDATA;
  for (int j = 0; j < t.NATPOLY; ++j) t.NATMEMB[j] = 0;
  for (int p = 1; p <= t.NATPT; ++p) {
    const int a = t.ATPOLY[p - 1];
    if (a < 1 || a > t.NATPOLY) continue;
    t.ATMEMB[a - 1][t.NATMEMB[a - 1]++] = p;
  }
  const int n = AQNLAYERS();
  int e = 0;
  error = 0;
  auto fit = [&](int kind, int layer, int bound) {
    fitList(kind, layer, bound, maxEq, grid, row, start, e);
    if (e != 0) error = e;
  };
  for (int L = 1; L <= n; ++L)
    for (int b = 1; b <= 2; ++b) fit(ATKRRES, L, b);
  for (int L = 1; L <= n; ++L)
    for (int b = 1; b <= 2; ++b) fit(ATKFHEA, L, b);
  for (int j = 1; j <= n - 1; ++j) fit(ATKLRES, 0, j);
  for (int L = 1; L <= n; ++L) {
    for (int b = 1; b <= 2; ++b) {
      fit(ATKMRES, L, b);
      fit(ATKMFHE, L, b);
    }
  }
  aq::resetCaches();
  GUREFRESHVIEW();
}

}  // namespace at

// ---------------------------------------------------------------------------
// Interpolation
// ---------------------------------------------------------------------------

double ATMQDIST(const dcomplex& z, const int& i) {
  const dcomplex d = z - T.ATZD[i - 1];
  return std::sqrt(d.real() * d.real() + d.imag() * d.imag() + ATSTATE.ATMQC);
}

double ATUNITWT() { return 1.0; }

float ATRRESAT(const int& layer, const int& other, const scomplex& z, const float&) {
  if (T.NATPT == 0) return 0.0f;
  return static_cast<float>(listValue(callList(ATKRRES, layer, other), nv::widen(z)));
}
double ATRRESATD(const int& layer, const int& other, const dcomplex& z, const double&) {
  return listValue(callList(ATKRRES, layer, other), z);
}
float ATLRESAT(const int& upper, const int& lower, const scomplex& z, const float&) {
  if (T.NATPT == 0) return 0.0f;
  return static_cast<float>(listValue(callList(ATKLRES, upper, lower), nv::widen(z)));
}
double ATLRESATD(const int& upper, const int& lower, const dcomplex& z, const double&) {
  return listValue(callList(ATKLRES, upper, lower), z);
}
float ATFHEAAT(const int& layer, const int& other, const scomplex& z, const float&) {
  if (T.NATPT == 0) return 0.0f;
  return static_cast<float>(listValue(callList(ATKFHEA, layer, other), nv::widen(z)));
}
double ATFHEAATD(const int& layer, const int& other, const dcomplex& z, const double&) {
  return listValue(callList(ATKFHEA, layer, other), z);
}
double ATMRESAT(const int& layer, const int& other, const dcomplex& z, const double&) {
  return listValue(callList(ATKMRES, layer, other), z);
}
double ATMFHEAT(const int& layer, const int& other, const dcomplex& z, const double&) {
  return listValue(callList(ATKMFHE, layer, other), z);
}

double ATMRESCURVE(const int& p, const double& h) {
  const int i = p - 1;
  return curve(T.ATMRVAL, T.ATMRSEP, T.ATMRSTART[i], T.ATMRNROW[i], h);
}

double ATMFHECURVE(const int& p, const double& h) {
  const int i = p - 1;
  return curve(T.ATMHVAL, T.ATMHSEP, T.ATMHSTART[i], T.ATMHNROW[i], h);
}

// ---------------------------------------------------------------------------
// Fits
// ---------------------------------------------------------------------------

void ATSOLVWRAP(double* grid, int& neq, double* vec, int& nvec, int& value) {
  // The vector's first quarter is the row buffer.
  if (nvec / 4 < neq + 2) return;
  at::fitAll(grid, neq, vec, value, ATSTATE.ATERROR);
}

void ATSOLVMRES(const int& layer, const int& boundary, const int& maxEq, double* grid, double*, double* row,
                double*, int*, int& start, int& status) {
  at::fitList(ATKMRES, layer, boundary, maxEq, grid, row, start, status);
}

void ATSOLVMFHE(const int& layer, const int& boundary, const int& maxEq, double* grid, double*, double* row,
                double*, int*, int& start, int& status) {
  at::fitList(ATKMFHE, layer, boundary, maxEq, grid, row, start, status);
}

}  // namespace nuvek
