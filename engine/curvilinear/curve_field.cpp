// The field of curvilinear strings: the potential and discharge of the
// nodal basis functions and of the Chebyshev degrees of freedom of one
// element, the coefficients of every unknown at a point, the strengths of
// the equation rows, the element totals and the sums that field evaluation
// adds for a layer.
//
// An ordinary element n contributes V = C(Z) + h(zeta) Ln((Z - 1)/(Z + 1))
// near it and a series in 1/Z beyond |Z| = 1.3; a tip element contributes
// V = P(chi) + s Lt R(chi), s the root of chi and Lt = Ln((s - 1)/(s + 1)),
// near it and a series in 1/chi beyond 2|chi - 1/2| = 3.5. The complex
// potential is -(i/2 pi) V on a string with a doublet part (the strength is
// the jump of the potential) and V/(2 pi) otherwise (the jump of the stream
// function); the discharge is W = -d Omega/dz.
//
// Nothing here keeps a memory of earlier calls, so that field evaluation
// may run on several threads and no value outlives a change of geometry.
#include <cmath>

#include "engine/command/bridge.h"
#include "engine/curvilinear/curve_field.h"
#include "engine/curvilinear/curvilinear.h"
#include "engine/numeric/numeric.h"

namespace nuvek {

namespace cu {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kInvTwoPi = 0.15915494309189535;
constexpr double kFar = 1.3;     // far-field radius of ordinary elements, in |Z|
constexpr double kTipFar = 3.5;  // far-field radius of tip elements, in 2|chi - 1/2|
constexpr dcomplex kI(0.0, 1.0);

// The fixed tables of tip elements: the regular part P and the far-field
// series Q of the tip-node function F (IMU 2) and of the inner-node
// function G (IMU 1, IMU 2); the multipliers R of the logarithm are in
// cutables.h.
constexpr double kTipP[3][4] = {
    {0.9142857142857143, -4.4, 5.333333333333333, -2.0},
    {1.352380952380952, 6.0, -9.25, 3.75},
    {-0.4952380952380952, -2.9333333333333336, 7.0, -3.0},
};
constexpr double kTipQ[3][12] = {
    {-0.10158730158730156, -0.027705627705627733, -0.010656010656010628, -0.004972804972805028,
     -0.0026326614561908712, -0.0015241724220052544, -0.0009435353088603493, -0.0006153491144741674,
     -0.0004184373978424333, -0.00029445594662985686, -0.00021322671997334175, -0.0001582004696576711},
    {-0.6666666666666667, -0.42424242424242414, -0.30613830613830606, -0.2377622377622377, -0.1936651583710408,
     -0.16305469556243551, -0.14064573197700123, -0.12356979405034324, -0.11014492753623192, -0.09932367149758459,
     -0.0904214559386973, -0.08297285049231656},
    {0.19047619047619052, 0.09812409812409817, 0.05905205905205907, 0.03916083916083912, 0.02775263951734544,
     0.02063983488132093, 0.015922158337019043, 0.012640296393156808, 0.010269151138716348, 0.00850241545893718,
     0.007151979565772695, 0.0060973097680550314},
};
const double* tipR(int row) { return row == 0 ? CU_TIPR_F : CU_TIPR_G[row - 1]; }

bool doublet(int n) { return nv::isTrue(CUGETSTRKIND(CUGETELSTRING(n), 1)); }
bool firstTip(int n) { return CUGETELPREV(n) == 0; }

dcomplex scalePotential(int n, const dcomplex& v) { return doublet(n) ? -kI * kInvTwoPi * v : kInvTwoPi * v; }

// -d Omega/dz of an ordinary element from dV/dZ (dZ/dz = 2 e^(-i alpha)/L).
dcomplex scaleDischarge(int n, const dcomplex& dv) {
  const double a = CUGETELSLOPE(n);
  const dcomplex f = dcomplex(std::cos(a), -std::sin(a)) / (kPi * CUGETELSTRLEN(n));
  return doublet(n) ? kI * f * dv : -f * dv;
}

// -d Omega/dz of a tip element from dV/dchi.
dcomplex scaleTipDischarge(int n, const dcomplex& dv) {
  const double a = CUGETELSLOPE(n);
  dcomplex u = dcomplex(std::cos(a), -std::sin(a)) * (kInvTwoPi / CUGETELSTRLEN(n));
  if (firstTip(n)) u = -u;
  return doublet(n) ? -kI * u * dv : u * dv;
}

dcomplex hornerR(const double* a, int n, const dcomplex& w) {
  dcomplex v;
  NMHORNERRZ(v, n, a, w);
  return v;
}
dcomplex hornerRD(const double* a, int n, const dcomplex& w) {
  dcomplex v;
  NMHORNERRZD(v, n, a, w);
  return v;
}
dcomplex hornerZ(const dcomplex* a, int n, const dcomplex& w) {
  dcomplex v;
  NMHORNERZ(v, n, a, w);
  return v;
}
dcomplex hornerZD(const dcomplex* a, int n, const dcomplex& w) {
  dcomplex v;
  NMHORNERZD(v, n, a, w);
  return v;
}

bool nearOrdinary(const dcomplex& Z) { return std::abs(Z) <= kFar; }
bool nearTip(const dcomplex& chi) { return 2.0 * std::abs(chi - 0.5) <= kTipFar; }

}  // namespace

dcomplex ordinaryPotential(const dcomplex& z, int n, const OrdinaryTables& t) {
  const dcomplex Z = chordCoordinate(z, n);
  if (!nearOrdinary(Z)) {
    const dcomplex w = 1.0 / Z;
    return w * hornerZ(t.d, t.nd, w);
  }
  dcomplex zeta, L;
  CUELLAMBDA(zeta, Z, n);
  int a = 0, b = 0;
  CUELLOG(L, n, zeta, Z, a, b);
  return hornerZ(t.c, t.nc, Z) + L * hornerR(t.a, t.na, zeta);
}

dcomplex ordinaryDerivative(const dcomplex& z, int n, const OrdinaryTables& t) {
  const dcomplex Z = chordCoordinate(z, n);
  if (!nearOrdinary(Z)) {
    dcomplex v;
    NMINVSERZD(v, t.nd, t.d, Z);
    return v;
  }
  const dcomplex g = CUGETELBIGG(n);
  dcomplex zeta, L, D;
  CUELLAMBDA(zeta, Z, n);
  int a = 0, b = 0;
  CUELLOG(L, n, zeta, Z, a, b);
  CULOGDER(D, n, Z, a, b);
  const dcomplex dzeta = 1.0 + 2.0 * g * Z;
  return hornerZD(t.c, t.nc, Z) + L * hornerRD(t.a, t.na, zeta) * dzeta + D * hornerR(t.a, t.na, zeta);
}

dcomplex tipPotential(const dcomplex& z, int n, const TipTables& t) {
  dcomplex chi;
  CUCHI(chi, z, n);
  if (!nearTip(chi)) {
    const dcomplex w = 1.0 / chi;
    return w * hornerR(t.q, t.nq, w);
  }
  dcomplex s, Lt;
  CUCHISQRT(s, chi, n);
  int a = 0, b = 0;
  CUCHILOG(Lt, chi, n, a, b);
  return hornerR(t.p, t.np, chi) + Lt * s * hornerR(t.r, t.nr, chi);
}

dcomplex tipDerivative(const dcomplex& z, int n, const TipTables& t) {
  dcomplex chi;
  CUCHI(chi, z, n);
  if (!nearTip(chi)) {
    dcomplex v;
    NMINVSERRD(v, t.nq, t.q, chi);
    return v;
  }
  // At the tip the strength's derivative is infinite: the point moves onto
  // the element next to the tip.
  if (std::abs(chi) <= CU_TOL) chi = CU_TOL;
  dcomplex s, Lt, K;
  CUCHISQRT(s, chi, n);
  int a = 0, b = 0;
  CUCHILOG(Lt, chi, n, a, b);
  CUCHILOGDER(K, chi, n, a, b);
  const dcomplex B = s * hornerR(t.r, t.nr, chi);
  const dcomplex dB = s * hornerRD(t.r, t.nr, chi) + B / (2.0 * chi);
  return hornerRD(t.p, t.np, chi) + Lt * dB + K * B;
}

NodalTables::NodalTables(int n, int fg, int imu) {
  if (fg == 0) {
    CUFILLFCOEFA(4, imu, n, a, 4);
    CUFILLFCOEFC(6, imu, n, c, 6);
    CUFILLFCOEFD(30, imu, n, d, 30);
  } else {
    CUFILLGCOEFA(4, imu, n, a, 4);
    CUFILLGCOEFC(6, imu, n, c, 6);
    CUFILLGCOEFD(30, imu, n, d, 30);
  }
}

TipTables fixedTipTables(int row) { return {tipR(row), 4, kTipP[row], 4, kTipQ[row], 12}; }

OrderTables::OrderTables(int n, int k) {
  tip = nv::isTrue(CUGETELTIP(n));
  na = CUGETNFCOUNT(k, n);
  nc = CUGETFCCOUNT(k, n);
  nd = CUGETFECOUNT(k, n);
  CUFILLREAL(na, CUGETNFPTR(k, n), a, CU_BUFFER);
  if (tip) {
    CUFILLREAL(nc, CUGETFCPTR(k, n), rc, CU_BUFFER);
    CUFILLREAL(nd, CUGETFEPTR(k, n), rd, CU_BUFFER);
  } else {
    CUFILLCMPLX(nc, CUGETFCPTR(k, n), c, CU_BUFFER);
    CUFILLCMPLX(nd, CUGETFEPTR(k, n), d, CU_BUFFER);
  }
}

TotalTables::TotalTables(int n) {
  tip = nv::isTrue(CUGETELTIP(n));
  na = CUGETNFTOTCNT(n);
  nc = CUGETFCTOTCNT(n);
  nd = CUGETFETOTCNT(n);
  CUFILLREAL(na, CUGETNFTOTPTR(n), a, CU_BUFFER);
  if (tip) {
    CUFILLREAL(nc, CUGETFCTOTPTR(n), rc, CU_BUFFER);
    CUFILLREAL(nd, CUGETFETOTPTR(n), rd, CU_BUFFER);
  } else {
    CUFILLCMPLX(nc, CUGETFCTOTPTR(n), c, CU_BUFFER);
    CUFILLCMPLX(nd, CUGETFETOTPTR(n), d, CU_BUFFER);
  }
}

// Potential and discharge of element n from a set of arrays (per-degree or
// totals), ordinary or tip, without sign or length factors.
template <typename Arrays>
dcomplex arraysPotential(const dcomplex& z, int n, const Arrays& t) {
  if (t.tip) return scalePotential(n, tipPotential(z, n, {t.a, t.na, t.rc, t.nc, t.rd, t.nd}));
  return scalePotential(n, ordinaryPotential(z, n, {t.a, t.na, t.c, t.nc, t.d, t.nd}));
}
template <typename Arrays>
dcomplex arraysDischarge(const dcomplex& z, int n, const Arrays& t) {
  if (t.tip) return scaleTipDischarge(n, tipDerivative(z, n, {t.a, t.na, t.rc, t.nc, t.rd, t.nd}));
  return scaleDischarge(n, ordinaryDerivative(z, n, {t.a, t.na, t.c, t.nc, t.d, t.nd}));
}

dcomplex elementPotential(const dcomplex& z, int n) { return arraysPotential(z, n, TotalTables(n)); }
dcomplex elementDischarge(const dcomplex& z, int n) { return arraysDischarge(z, n, TotalTables(n)); }

namespace {

// The radius about the node of a total discharge within which its point
// sink is not evaluated.
double nodeRadius(int p) {
  const int e = CUGETELPREV(p);
  return CU_TOL * (CUGETELSTRLEN(p) + (e != 0 ? CUGETELSTRLEN(e) : 0.0));
}

// Factor of the inner-node function of tip element n for unknown imu: the
// sign of the strength on a last element, the chord length for the slope.
double innerFactor(int n, int imu) {
  if (imu == 2) return CUGETELSTRLEN(n);
  return firstTip(n) ? 1.0 : -1.0;
}

// The tip node of an open string carries no strength, only its slope.
void tipNodeImu(int imu, const char* message) {
  if (imu == 1) GUFATAL(message);
}

}  // namespace

}  // namespace cu

// ---------------------------------------------------------------------------
// The element logarithm
// ---------------------------------------------------------------------------

void CUELLOG(dcomplex& L, const int& n, const dcomplex& zeta, const dcomplex& Z, int& atStart, int& atEnd) {
  const double pi = cu::kPi;
  atStart = LFALSE;
  atEnd = LFALSE;
  if (std::abs(Z + 1.0) <= CU_TOL) {
    atStart = LTRUE;
    const double a = CUGETELSLOPE(n);
    L = dcomplex(std::log(CUGETELSTRLEN(n)), a <= 0.0 ? a + pi : a - pi);
    const int p = CUGETELPREV(n);
    if (p != 0 && nv::isTrue(CUGETELTIP(p))) L -= 0.5 * dcomplex(std::log(4.0 * CUGETELSTRLEN(p)), CUGETELSLOPE(p));
    return;
  }
  if (std::abs(Z - 1.0) <= CU_TOL) {
    atEnd = LTRUE;
    const double a = CUGETELSLOPE(n);
    L = -dcomplex(std::log(CUGETELSTRLEN(n)), a);
    const int m = CUGETELNEXT(n + 1);
    if (m != 0 && nv::isTrue(CUGETELTIP(m))) {
      L += dcomplex(0.0, a <= 0.0 ? pi : -pi);
      L += 0.5 * dcomplex(std::log(4.0 * CUGETELSTRLEN(n + 1)), CUGETELSLOPE(n + 1));
    }
    return;
  }
  L = std::log((Z - 1.0) / (Z + 1.0));
  // Between the chord and a curved element the cut moves onto the element.
  if (std::fabs(Z.real()) <= 1.0 && Z.real() > -1.0 && Z.real() < 1.0) {
    const double d = CUGETELDYMIMA(n);
    if (zeta.imag() < 0.0 && L.imag() >= 0.0 && Z.imag() <= d + CU_TOL) {
      L -= dcomplex(0.0, 2.0 * pi);
    } else if (zeta.imag() >= 0.0 && L.imag() < 0.0 && Z.imag() >= d - CU_TOL) {
      L += dcomplex(0.0, 2.0 * pi);
    }
  }
}

// ---------------------------------------------------------------------------
// Basis functions of the nodal unknowns
// ---------------------------------------------------------------------------

dcomplex PFCUBF(const dcomplex& z, const int& n, const int& imu) {
  const cu::NodalTables t(n, 0, imu);
  return cu::scalePotential(n, cu::ordinaryPotential(z, n, t.tables()));
}

dcomplex PFCUBG(const dcomplex& z, const int& n, const int& imu) {
  const cu::NodalTables t(n, 1, imu);
  return cu::scalePotential(n, cu::ordinaryPotential(z, n, t.tables()));
}

dcomplex PFTPBF(const dcomplex& z, const int& n, const int& imu) {
  cu::tipNodeImu(imu, "PFTPBF ERROR:  IMU = 1");
  return cu::scalePotential(n, cu::tipPotential(z, n, cu::fixedTipTables(0)));
}

dcomplex PFTPBG(const dcomplex& z, const int& n, const int& imu) {
  const dcomplex v = cu::tipPotential(z, n, cu::fixedTipTables(imu));
  return cu::scalePotential(n, cu::innerFactor(n, imu) * v);
}

void PWCUBF(dcomplex& w, const dcomplex& z, const int& n, const int& imu) {
  const cu::NodalTables t(n, 0, imu);
  w = cu::scaleDischarge(n, cu::ordinaryDerivative(z, n, t.tables()));
}

void PWCUBG(dcomplex& w, const dcomplex& z, const int& n, const int& imu) {
  const cu::NodalTables t(n, 1, imu);
  w = cu::scaleDischarge(n, cu::ordinaryDerivative(z, n, t.tables()));
}

void PWTPBF(dcomplex& w, const dcomplex& z, const int& n, const int& imu) {
  cu::tipNodeImu(imu, "PWTPBF ERROR:  IMU = 1");
  w = cu::scaleTipDischarge(n, cu::tipDerivative(z, n, cu::fixedTipTables(0)));
}

void PWTPBG(dcomplex& w, const dcomplex& z, const int& n, const int& imu) {
  const dcomplex v = cu::tipDerivative(z, n, cu::fixedTipTables(imu));
  w = cu::scaleTipDischarge(n, cu::innerFactor(n, imu) * v);
}

// ---------------------------------------------------------------------------
// Coefficients of the unknowns
// ---------------------------------------------------------------------------

dcomplex CUCOEFPOT(const dcomplex& z, const int& p, const int& imu, const int& mode) {
  if (nv::isTrue(mode)) {
    const dcomplex zp = CUGETNODE(p);
    const double r = cu::nodeRadius(p);
    if (!(std::abs(z - zp) > r)) return PFCUBF(zp + r, p, imu);
    dcomplex t = std::log((z - zp) / r);
    const int e = CUGETELPREV(p);
    if (e != 0 && nv::isTrue(CUGETSTROPEN(CUGETELSTRING(p)))) {
      // The cut of the logarithm runs from the node back along the
      // previous element.
      const double a = CUGETELSLOPE(e);
      if (a > t.imag() + cu::kPi) {
        t += dcomplex(0.0, 2.0 * cu::kPi);
      } else if (a < t.imag() - cu::kPi) {
        t -= dcomplex(0.0, 2.0 * cu::kPi);
      }
    }
    return cu::kInvTwoPi * t + PFCUBF(z, p, imu);
  }
  dcomplex omega(0.0, 0.0);
  const int e = CUGETELPREV(p), f = CUGETELNEXT(p);
  if (e != 0) {
    if (nv::isTrue(CUGETELTIP(e))) {
      omega = f != 0 ? PFTPBG(z, e, imu) : PFTPBF(z, e, imu);
    } else {
      omega = PFCUBG(z, e, imu);
    }
  }
  if (f != 0) {
    if (nv::isTrue(CUGETELTIP(f))) {
      omega += e != 0 ? PFTPBG(z, f, imu) : PFTPBF(z, f, imu);
    } else {
      omega += PFCUBF(z, f, imu);
    }
  }
  return omega;
}

void CUCOEFDIS(dcomplex& w, const dcomplex& z, const int& p, const int& imu, const int& mode) {
  w = dcomplex(0.0, 0.0);
  if (nv::isTrue(mode)) {
    const dcomplex d = z - CUGETNODE(p);
    if (!(std::abs(d) <= cu::nodeRadius(p))) {
      PWCUBF(w, z, p, imu);
      w -= cu::kInvTwoPi / d;
    }
    return;
  }
  const int e = CUGETELPREV(p), f = CUGETELNEXT(p);
  dcomplex v;
  if (e != 0) {
    if (nv::isTrue(CUGETELTIP(e))) {
      if (f != 0) {
        PWTPBG(v, z, e, imu);
      } else {
        PWTPBF(v, z, e, imu);
      }
    } else {
      PWCUBG(v, z, e, imu);
    }
    w = v;
  }
  if (f != 0) {
    if (nv::isTrue(CUGETELTIP(f))) {
      if (e != 0) {
        PWTPBG(v, z, f, imu);
      } else {
        PWTPBF(v, z, f, imu);
      }
    } else {
      PWCUBF(v, z, f, imu);
    }
    w += v;
  }
}

dcomplex CUCOEFPOTEXP(const dcomplex& z, const int& n, const int& k) {
  return cu::arraysPotential(z, n, cu::OrderTables(n, k));
}

void CUCOEFDISEXP(dcomplex& w, const dcomplex& z, const int& n, const int& k) {
  w = cu::arraysDischarge(z, n, cu::OrderTables(n, k));
}

// ---------------------------------------------------------------------------
// Strengths at a control point
// ---------------------------------------------------------------------------

namespace cu {
namespace {

// The position of z on tip element n as a fraction from the tip, clamped
// to [0, 1].
double tipFraction(const dcomplex& z, int n) {
  dcomplex tip, inner;
  tipNodes(n, tip, inner);
  const dcomplex d = inner - tip;
  const double t = ((z - tip) * std::conj(d)).real() / std::norm(d);
  return std::fmin(1.0, std::fmax(0.0, t));
}

// Re zeta of z on ordinary element n clamped to [-1, 1], and Z.
double ordinaryFraction(const dcomplex& z, int n, dcomplex& Z) {
  Z = chordCoordinate(z, n);
  dcomplex zeta;
  CUELLAMBDA(zeta, Z, n);
  return std::fmin(1.0, std::fmax(-1.0, zeta.real()));
}

double polyR(const double* a, int n, double x) {
  double v = 0.0;
  for (int k = n - 1; k >= 0; --k) v = v * x + a[k];
  return v;
}
double polyRD(const double* a, int n, double x) {
  double v = 0.0;
  for (int k = n - 1; k >= 1; --k) v = v * x + k * a[k];
  return v;
}

}  // namespace
}  // namespace cu

dcomplex CUCOEFAUX1(const dcomplex& z, const int& n, const int& k, const int& imu) {
  const bool end = CUGETELPREV(k) == n, start = CUGETELNEXT(k) == n;
  if (!end && !start) return {0.0, 0.0};
  double v = 0.0;
  if (nv::isTrue(CUGETELTIP(n))) {
    const double t = cu::tipFraction(z, n);
    const double root = std::sqrt(t);
    // The tip node is the start node of a first element and the end node
    // of a last one; the strengths of a last element change sign.
    const bool first = cu::firstTip(n);
    const bool tipNode = first ? !end : end;
    if (tipNode) {
      v = root * cu::polyR(CU_TIPR_F, 4, t);
      if (!first) v = -v;
    } else {
      v = root * cu::polyR(CU_TIPR_G[imu - 1], 4, t) * cu::innerFactor(n, imu);
      if (!first) v = -v;
    }
  } else {
    dcomplex Z;
    const double X = cu::ordinaryFraction(z, n, Z);
    double a[4];
    if (end) {
      CUFILLGCOEFA(4, imu, n, a, 4);
    } else {
      CUFILLFCOEFA(4, imu, n, a, 4);
    }
    v = cu::polyR(a, 4, X);
  }
  return {v, 0.0};
}

dcomplex CUCOEFAUX2(const dcomplex& z, const int& n, const int& m, const int& k) {
  if (m != n) return {0.0, 0.0};
  const int count = CUGETNFCOUNT(k, n);
  double b[CU_BUFFER];
  CUFILLREAL(count, CUGETNFPTR(k, n), b, CU_BUFFER);
  if (nv::isTrue(CUGETELTIP(n))) {
    const double t = cu::tipFraction(z, n);
    const double v = std::sqrt(t) * cu::polyR(b, count, t);
    return {cu::firstTip(n) ? v : -v, 0.0};
  }
  dcomplex Z;
  return {cu::polyR(b, count, cu::ordinaryFraction(z, n, Z)), 0.0};
}

dcomplex CUCOEFAUX3(const dcomplex& z, const int& n, const int& m, const int& k) {
  if (m != n) return {0.0, 0.0};
  const int count = CUGETNFCOUNT(k, n);
  double b[CU_BUFFER];
  CUFILLREAL(count, CUGETNFPTR(k, n), b, CU_BUFFER);
  const double L = CUGETELSTRLEN(n);
  if (nv::isTrue(CUGETELTIP(n))) {
    // Kept off the tip, where the derivative of the root is infinite.
    const double t = std::fmax(CU_TOL, cu::tipFraction(z, n));
    const double u = std::sqrt(t);
    const double w = u * cu::polyR(b, count, t);
    const double d = (u * cu::polyRD(b, count, t) + w / (2.0 * t)) / L;
    return {cu::firstTip(n) ? d : -d, 0.0};
  }
  dcomplex Z;
  const double X = cu::ordinaryFraction(z, n, Z);
  const double I = (cu::polyRD(b, count, X) * (1.0 + 2.0 * CUGETELBIGG(n) * Z)).real();
  return {2.0 * I / L, 0.0};
}

// ---------------------------------------------------------------------------
// Element totals and the sums of a layer
// ---------------------------------------------------------------------------

void CUELTOTALS(const int& s) {
  const int f = CUGETSTRFIRSTEL(s);
  for (int n = f; n < f + CUGETSTRNUMEL(s); ++n) {
    cu::TotalTables t{};
    t.tip = nv::isTrue(CUGETELTIP(n));
    t.na = CUGETNFTOTCNT(n);
    t.nc = CUGETFCTOTCNT(n);
    t.nd = CUGETFETOTCNT(n);
    if (t.tip) {
      // The strengths of the tip node (slope only) and of the inner node,
      // with the sign and length factors of the inner-node functions.
      const int tipNode = cu::firstTip(n) ? n : n + 1;
      const int inner = cu::firstTip(n) ? n + 1 : n;
      const double w[3] = {CUGETNODESTRG(2, tipNode), cu::innerFactor(n, 1) * CUGETNODESTRG(1, inner),
                           cu::innerFactor(n, 2) * CUGETNODESTRG(2, inner)};
      for (int row = 0; row < 3; ++row) {
        const cu::TipTables tt = cu::fixedTipTables(row);
        for (int j = 0; j < tt.nr; ++j) t.a[j] += w[row] * tt.r[j];
        for (int j = 0; j < tt.np; ++j) t.rc[j] += w[row] * tt.p[j];
        for (int j = 0; j < tt.nq; ++j) t.rd[j] += w[row] * tt.q[j];
      }
    } else {
      for (int fg = 0; fg < 2; ++fg) {
        for (int imu = 1; imu <= 2; ++imu) {
          const double S = CUGETNODESTRG(imu, n + fg);
          const cu::NodalTables nt(n, fg, imu);
          for (int j = 0; j < 4; ++j) t.a[j] += S * nt.a[j];
          for (int j = 0; j < 6; ++j) t.c[j] += S * nt.c[j];
          for (int j = 0; j < 30; ++j) t.d[j] += S * nt.d[j];
        }
      }
    }
    for (int k = 1; k <= CUGETELORDER(n); ++k) {
      const double C = CUGETELCOEF(k, n);
      const cu::OrderTables o(n, k);
      for (int j = 0; j < o.na; ++j) t.a[j] += C * o.a[j];
      for (int j = 0; j < o.nc; ++j) {
        if (t.tip) {
          t.rc[j] += C * o.rc[j];
        } else {
          t.c[j] += C * o.c[j];
        }
      }
      for (int j = 0; j < o.nd; ++j) {
        if (t.tip) {
          t.rd[j] += C * o.rd[j];
        } else {
          t.d[j] += C * o.d[j];
        }
      }
    }
    LFCUSTOREREAL(t.na, CUGETNFTOTPTR(n), t.a);
    if (t.tip) {
      LFCUSTOREREAL(t.nc, CUGETFCTOTPTR(n), t.rc);
      LFCUSTOREREAL(t.nd, CUGETFETOTPTR(n), t.rd);
    } else {
      LFCUSTORECMPLX(t.nc, CUGETFCTOTPTR(n), t.c);
      LFCUSTORECMPLX(t.nd, CUGETFETOTPTR(n), t.d);
    }
  }
}

dcomplex CUTIPTOTPOT(const dcomplex& z, const int& n) { return cu::elementPotential(z, n); }
void CUELTOTDIS(dcomplex& w, const dcomplex& z, const int& n) { w = cu::elementDischarge(z, n); }
void CUTIPTOTDIS(dcomplex& w, const dcomplex& z, const int& n) { w = cu::elementDischarge(z, n); }

namespace cu {
namespace {

// Which parts of a layer's strings a sum takes.
enum class Part { GIVEN, STRINGS, ALL };

bool takesElements(Part part, int type) {
  if (part == Part::ALL) return true;
  return (type == CU_GIVEN) == (part == Part::GIVEN);
}

bool takesTotal(Part part, int s, int type) {
  switch (part) {
    case Part::GIVEN: return type == CU_QDRAIN || type == CU_GIVEN;
    case Part::STRINGS:
      return type == CU_HEAD || type == CU_LDISCHARGE || type == CU_RESISTANCE || type == CU_MRESISTANCE;
    case Part::ALL: return nv::isTrue(CUGETSTRKIND(s, 2));
  }
  return false;
}

template <typename Element, typename Total>
dcomplex layerSum(Part part, int layer, const dcomplex& z, Element element, Total total) {
  dcomplex sum(0.0, 0.0);
  for (int s = 1; s <= CUGETNUMSTR(); ++s) {
    if (CUGETSTRLAYER(s) != layer) continue;
    const int type = CUGETSTRTYPE(s);
    if (takesElements(part, type)) {
      const int f = CUGETSTRFIRSTEL(s);
      for (int n = f; n < f + CUGETSTRNUMEL(s); ++n) sum += element(z, n);
    }
    if (takesTotal(part, s, type)) sum += CUGETSTRQTOT(s) * total(z, CUGETIQELT(s));
  }
  return sum;
}

dcomplex potentialTerm(const dcomplex& z, int q) { return CUCOEFPOT(z, q, 1, LTRUE); }
dcomplex dischargeTerm(const dcomplex& z, int q) {
  dcomplex w;
  CUCOEFDIS(w, z, q, 1, LTRUE);
  return w;
}

}  // namespace
}  // namespace cu

void CUPOTGIVEN(dcomplex& omega, const int& layer, const dcomplex& z) {
  omega = cu::layerSum(cu::Part::GIVEN, layer, z, cu::elementPotential, cu::potentialTerm);
}

void CUPOTSTRINGS(dcomplex& omega, const int& layer, const dcomplex& z) {
  omega = cu::layerSum(cu::Part::STRINGS, layer, z, cu::elementPotential, cu::potentialTerm);
}

// Every curvilinear term of the layer: superblock mode never boxes the
// strings, so it sums them all here.
void CUPOTENDS(dcomplex& omega, const int&, const int& layer, const dcomplex& z) {
  omega = cu::layerSum(cu::Part::ALL, layer, z, cu::elementPotential, cu::potentialTerm);
}

void CUDISGIVEN(dcomplex& w, const int& layer, const dcomplex& z) {
  w = cu::layerSum(cu::Part::GIVEN, layer, z, cu::elementDischarge, cu::dischargeTerm);
}

void CUDISSTRINGS(dcomplex& w, const int& layer, const dcomplex& z) {
  w = cu::layerSum(cu::Part::STRINGS, layer, z, cu::elementDischarge, cu::dischargeTerm);
}

void CUDISENDS(dcomplex& w, const int&, const int& layer, const dcomplex& z) {
  w = cu::layerSum(cu::Part::ALL, layer, z, cu::elementDischarge, cu::dischargeTerm);
}

// Curvilinear strings are never put into superblock boxes: the box-mode
// sums take them whole, so a box's expansion receives nothing from them.
void CUSBOXES(const int&, const int&, const std::complex<float>&, const float&, const float&, const int&,
              std::complex<double>*, std::complex<double>*, int&) {}

}  // namespace nuvek
