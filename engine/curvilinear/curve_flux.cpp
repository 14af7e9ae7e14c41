// Flux coefficients of curvilinear strings: the coefficient of a nodal
// strength, of the start-node function of an element and of a Chebyshev
// degree of freedom in the discharge that crosses an element at a control
// point lying on it. The discharge functions are discontinuous across the
// element; these routines take the limit from the element's left side, the
// side on which a left-discharge string prescribes its normal discharge.
// Away from the element the ordinary discharge functions hold and the
// routines say so through their near flag.
#include <cmath>

#include "engine/command/bridge.h"
#include "engine/curvilinear/curve_field.h"
#include "engine/curvilinear/curvilinear.h"
#include "engine/numeric/numeric.h"

namespace nuvek {

namespace cu {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

// The two range steps of a logarithm's imaginary part.
dcomplex rangeSteps(dcomplex lam) {
  if (lam.imag() > kTwoPi) lam -= dcomplex(0.0, kTwoPi);
  if (lam.imag() < -kTwoPi) lam += dcomplex(0.0, kTwoPi);
  return lam;
}

// The element logarithm on its left side: the cut is taken from below.
dcomplex leftBranch(dcomplex lam) {
  if (lam.imag() < 0.0) lam += dcomplex(0.0, kTwoPi);
  return rangeSteps(lam);
}

// The interior angle of the string at node m between its neighbours.
double nodeAngle(int m) {
  dcomplex p;
  NMZLOCAL(p, CUGETNODE(m), CUGETNODE(m - 1), CUGETNODE(m + 1));
  return kPi - std::atan(p.imag() / (1.0 + p.real())) - std::atan(-p.imag() / (p.real() - 1.0));
}

double real(const double* a, int n, double x) { return NMHORNER(n, a, x); }
double slope(const double* a, int n, double x) {
  double v = 0.0;
  for (int k = n - 1; k >= 1; --k) v = v * x + k * a[k];
  return v;
}

// The three parts of -dV/dZ of an ordinary element e with strength
// polynomial a and polynomial part c at the point z on it: the logarithm
// part Lam E, the rest D M + Q, and the element's factor -e^(-i theta)/(pi L).
struct OrdinaryNear {
  dcomplex Z, lam, D, logPart, rest, factor;
  int atStart = LFALSE, atEnd = LFALSE, derStart = LFALSE, derEnd = LFALSE;
  OrdinaryNear(const dcomplex& z, int e, const double* a, int na, const dcomplex* c, int nc) {
    Z = chordCoordinate(z, e);
    dcomplex zeta;
    CUELLAMBDA(zeta, Z, e);
    const double X = std::fmin(1.0, std::fmax(-1.0, zeta.real()));
    const dcomplex H = 1.0 + 2.0 * CUGETELBIGG(e) * Z;
    M = real(a, na, X);
    E = H * slope(a, na, X);
    NMHORNERZD(Q, nc, c, Z);
    CUELLOG(lam, e, dcomplex(X, 0.0), Z, atStart, atEnd);
    CULOGDER(D, e, Z, derStart, derEnd);
    const double t = CUGETELSLOPE(e);
    factor = -dcomplex(std::cos(t), -std::sin(t)) / (kPi * CUGETELSTRLEN(e));
  }
  double M = 0.0;
  dcomplex E, Q;
  // Im(T W) + t with the logarithm lam and derivative D as they stand.
  double value(const dcomplex& T) const {
    return (T * factor * (D * M + Q)).imag() + (T * factor * lam * E).imag();
  }
};

// The tip variable of tip element e at z, on the element, and its root
// with the sign of the element's end.
void tipPoint(const dcomplex& z, int e, dcomplex& chi, dcomplex& s) {
  CUCHI(chi, z, e);
  chi = dcomplex(std::fmin(1.0, std::fmax(CU_TOL, chi.real())), 0.0);
  dcomplex u;
  CUCHISQRT(u, chi, e);
  s = dcomplex(CUGETELPREV(e) == 0 ? std::fabs(u.real()) : -std::fabs(u.real()), 0.0);
}

// Normalises the tip logarithm for a point on the left of a start tip
// (start) or of an end tip.
dcomplex tipLeftBranch(dcomplex lam, bool startTip) {
  if (startTip) {
    lam = dcomplex(std::fabs(lam.real()), lam.imag());
    if (lam.imag() < 0.0) lam += dcomplex(0.0, kTwoPi);
  } else if (lam.real() < 0.0) {
    lam = dcomplex(-lam.real(), lam.imag());
    lam += dcomplex(0.0, lam.imag() < 0.0 ? kTwoPi : -kTwoPi);
  } else if (lam.imag() < 0.0) {
    lam += dcomplex(0.0, kTwoPi);
  }
  return rangeSteps(lam);
}

// Raw tip parts at chi: the logarithm part Lam E, and K Bv + Q, of the
// tables R (r) and P (p).
void tipParts(int e, const dcomplex& chi, const dcomplex& s, const double* r, int nr, const double* p, int np,
              dcomplex& lam, dcomplex& E, dcomplex& KB, dcomplex& Q, int& flag, bool innerCase) {
  dcomplex A, dA;
  NMHORNERRZ(A, nr, r, chi);
  NMHORNERRZD(dA, nr, r, chi);
  const dcomplex Bv = s * A;
  E = s * dA + Bv / (2.0 * chi);
  NMHORNERRZD(Q, np, p, chi);
  int a = 0;
  flag = LFALSE;
  dcomplex c = chi;
  CUCHILOG(lam, c, e, a, flag);
  dcomplex K = 1.0 / (s * (s * s - 1.0));
  if (nv::isTrue(flag)) {
    if (innerCase) {
      K = 0.0;
    } else {
      int a2 = 0, b2 = 0;
      CUCHILOGDER(K, c, e, a2, b2);
    }
  }
  KB = K * Bv;
}

// The element factor e^(-i theta)/(2 pi L) of a tip element.
dcomplex tipFactor(int e) {
  const double t = CUGETELSLOPE(e);
  return dcomplex(std::cos(t), -std::sin(t)) / (kTwoPi * CUGETELSTRLEN(e));
}

// The contribution of one side of node r: element e, ordinary or tip,
// with node r its end node (sideA) or its start node.
double sideContribution(const dcomplex& z, int q, int r, int e, bool sideA, int imu, const dcomplex& T, int& near) {
  const double d = std::abs(CUGETNODE(r) - z);
  const bool tip = nv::isTrue(CUGETELTIP(e));
  const bool startTip = tip && CUGETELPREV(e) == 0;
  const bool tipNode = tip && (sideA ? !startTip : startTip);
  const bool isNear = e == q || (!tipNode && d <= CU_TOL * CUGETELSTRLEN(e));
  if (!isNear) {
    dcomplex w;
    if (!tip) {
      if (sideA) {
        PWCUBG(w, z, e, imu);
      } else {
        PWCUBF(w, z, e, imu);
      }
    } else if (tipNode) {
      PWTPBF(w, z, e, imu);
    } else {
      PWTPBG(w, z, e, imu);
    }
    return (T * w).imag();
  }
  near = LTRUE;
  if (!tip) {
    const NodalTables tab(e, sideA ? 1 : 0, imu);
    OrdinaryNear o(z, e, tab.a, 4, tab.c, 6);
    const bool flagged = nv::isTrue(sideA ? o.atEnd : o.atStart);
    if (!nv::isTrue(o.atStart) && !nv::isTrue(o.atEnd)) {
      o.lam = leftBranch(o.lam);
    } else if (flagged) {
      if (sideA) {
        const int after = CUGETELNEXT(r);
        if (after != 0) o.lam = dcomplex(o.lam.real(), nv::isTrue(CUGETELTIP(after)) ? nodeAngle(r) : 0.0);
      } else if (CUGETELPREV(r) != 0) {
        o.lam = dcomplex(o.lam.real(), nodeAngle(r));
      }
    }
    const int across = sideA ? CUGETELNEXT(r) : CUGETELPREV(r);
    if (nv::isTrue(sideA ? o.derEnd : o.derStart) && across != 0 && nv::isTrue(CUGETELTIP(across))) o.D = -0.5;
    return o.value(T);
  }
  // Tip element: the fixed tables of its tip node or of its inner node.
  dcomplex chi, s;
  tipPoint(z, e, chi, s);
  const TipTables tab = fixedTipTables(tipNode ? 0 : imu);
  dcomplex lam, E, KB, Q;
  int flag = LFALSE;
  tipParts(e, chi, s, tab.r, tab.nr, tab.p, tab.np, lam, E, KB, Q, flag, !tipNode);
  // Signs of W and of the logarithm term per case, and the slope's length.
  double sW = -1.0, sT = -1.0, f = 1.0;
  if (sideA && !tipNode) {  // inner node of a start tip
    if (nv::isTrue(flag)) {
      lam = dcomplex(std::fabs(lam.real()), 0.0);
    } else {
      lam = tipLeftBranch(lam, true);
    }
    if (imu == 2) f = CUGETELSTRLEN(e);
  } else if (sideA) {  // tip node of an end tip
    sW = sT = 1.0;
    lam = nv::isTrue(flag) ? rangeSteps(lam) : tipLeftBranch(lam, false);
  } else if (tipNode) {  // tip node of a start tip
    lam = nv::isTrue(flag) ? rangeSteps(lam) : tipLeftBranch(lam, true);
  } else {  // inner node of an end tip
    sT = 1.0;
    if (nv::isTrue(flag)) {
      lam = dcomplex(-std::fabs(lam.real()), 0.0);
    } else {
      lam = dcomplex(-std::fabs(lam.real()), lam.imag());
      if (lam.imag() > 0.0) lam -= dcomplex(0.0, kTwoPi);
      lam = rangeSteps(lam);
    }
    if (imu == 2) f = -CUGETELSTRLEN(e);
  }
  const dcomplex u = tipFactor(e);
  return f * ((T * sW * u * (KB + Q)).imag() + (T * sT * u * lam * E).imag());
}

}  // namespace
}  // namespace cu

double CUCOEFFLUX(const dcomplex& z, const int& q, const int& r, const int& imu, int& near) {
  near = LFALSE;
  dcomplex T;
  CUELTANGENT(T, z, q);
  double v = 0.0;
  const int before = CUGETELPREV(r), after = CUGETELNEXT(r);
  if (before != 0) v += cu::sideContribution(z, q, r, before, true, imu, T, near);
  if (after != 0) v += cu::sideContribution(z, q, r, after, false, imu, T, near);
  return v;
}

double CUCOEFFLUXF(const dcomplex& z, const int& q, const int& e, const int& imu, int& near) {
  near = LFALSE;
  dcomplex T;
  CUELTANGENT(T, z, q);
  const dcomplex Z = cu::chordCoordinate(z, e);
  dcomplex V;
  CUELLAMBDA(V, Z, e);
  if (e != q && !(std::fabs(V.real()) < 1.0 + CU_TOL && std::fabs(V.imag()) < CU_TOL)) return 0.0;
  near = LTRUE;
  const cu::NodalTables tab(e, 0, imu);
  cu::OrdinaryNear o(z, e, tab.a, 4, tab.c, 6);
  // At a node the logarithm part drops out.
  const bool flagged = nv::isTrue(o.atStart) || nv::isTrue(o.atEnd);
  o.lam = flagged ? dcomplex(0.0, 0.0) : cu::leftBranch(o.lam);
  if (nv::isTrue(o.derStart) || nv::isTrue(o.derEnd)) o.D = -0.5;
  // The sink of the total at the start node, outside the node's radius.
  const int p = CUGETELPREV(e);
  const double rho = CU_TOL * (CUGETELSTRLEN(e) + (p != 0 ? CUGETELSTRLEN(p) : 0.0));
  const dcomplex dz = z - CUGETNODE(e);
  double v = o.value(T);
  if (std::abs(dz) > rho) v += (T * (-1.0 / (2.0 * cu::kPi * dz))).imag();
  return v;
}

double CUCOEFFLUXORD(const dcomplex& z, const int& q, const int& e, const int& k, int& near) {
  near = LFALSE;
  if (e != q) return 0.0;
  near = LTRUE;
  dcomplex T;
  CUELTANGENT(T, z, q);
  const cu::OrderTables tab(e, k);
  if (!tab.tip) {
    cu::OrdinaryNear o(z, e, tab.a, tab.na, tab.c, tab.nc);
    o.lam = cu::leftBranch(o.lam);
    return o.value(T);
  }
  dcomplex chi, s;
  cu::tipPoint(z, e, chi, s);
  const bool startTip = CUGETELPREV(e) == 0;
  dcomplex lam, E, KB, Q;
  int flag = LFALSE;
  cu::tipParts(e, chi, s, tab.a, tab.na, tab.rc, tab.nc, lam, E, KB, Q, flag, false);
  lam = cu::tipLeftBranch(lam, startTip);
  // The tip variable runs along the string on a start tip and against it
  // on an end tip: the factor's sign follows.
  const dcomplex u = startTip ? -cu::tipFactor(e) : cu::tipFactor(e);
  return (T * u * (lam * E + KB + Q)).imag();
}

}  // namespace nuvek
