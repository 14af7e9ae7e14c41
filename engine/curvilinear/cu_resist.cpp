// Resistance conditions of curvilinear strings: the derivative along an
// element of the strength function of a nodal strength or of a Chebyshev
// degree of freedom, its width-scaled coefficients, the same term for the
// current strengths, and the resistance factor of a control point.
#include <cmath>
#include <cstdlib>

#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/field.h"
#include "engine/command/bridge.h"
#include "engine/curvilinear/curvilinear.h"
#include "engine/curvilinear/cu_internal.h"
#include "engine/numeric/numeric.h"
#include "engine/solver/state.h"

namespace nuvek {

namespace cu {

// Value and derivative at x of the polynomial sum c[k] x^k, k = 0..n-1.
void polynomial(const double* c, int n, double x, double& value, double& slope) {
  value = 0.0;
  slope = 0.0;
  for (int k = n - 1; k >= 0; --k) {
    slope = slope * x + value;
    value = value * x + c[k];
  }
}

void strengthPolynomial(int n, int fg, int imu, double X, double& value, double& slope) {
  double a[4];
  if (fg == 0) {
    CUFILLFCOEFA(4, imu, n, a, 4);
  } else {
    CUFILLGCOEFA(4, imu, n, a, 4);
  }
  polynomial(a, 4, X, value, slope);
}

// Position on an ordinary element: X = Re zeta clamped to [-1, 1] and
// H = d zeta / dZ = 1 + 2 G Z.
void ordinaryPosition(const dcomplex& z, int e, double& X, dcomplex& H) {
  dcomplex Z, zeta;
  NMZLOCAL(Z, z, CUGETNODE(e), CUGETNODE(e + 1));
  CUELLAMBDA(zeta, Z, e);
  X = std::fmin(1.0, std::fmax(-1.0, zeta.real()));
  H = 1.0 + 2.0 * CUGETELBIGG(e) * Z;
}

// Position on a tip element: x = Re chi clamped to [0.0001, 1].
double tipPosition(const dcomplex& z, int e) {
  dcomplex chi;
  CUCHI(chi, z, e);
  return std::fmin(1.0, std::fmax(CU_TOL, chi.real()));
}

// d/dx of x^0.5 A(x), A given by four coefficients.
double tipDerivative(const double* A, int n, double x) {
  double value = 0.0, slope = 0.0;
  polynomial(A, n, x, value, slope);
  const double u = std::sqrt(x);
  return u * slope + u * value / (2.0 * x);
}

double width(int c) {
  const double w = CUGETCPTHICK(c);
  if (w <= 0.0) GUFATAL("RESISTANCE SPECIFIED CURVILINEAR ELEMENT WIDTH <= ZERO");
  return w;
}

}  // namespace cu

double CUSTRGDERIV(const dcomplex& z, const int& e, const int& r, const int& imu) {
  const bool before = CUGETELPREV(r) == e;  // e ends at node r
  const bool after = CUGETELNEXT(r) == e;   // e starts at node r
  if (!before && !after) return 0.0;
  const double L = CUGETELSTRLEN(e);
  if (!nv::isTrue(CUGETELTIP(e))) {
    double X = 0.0;
    dcomplex H;
    cu::ordinaryPosition(z, e, X, H);
    double value = 0.0, slope = 0.0;
    cu::strengthPolynomial(e, before ? 1 : 0, imu, X, value, slope);
    return (2.0 / L) * std::abs(H) * slope;
  }
  const double x = cu::tipPosition(z, e);
  const bool startTip = CUGETELPREV(e) == 0;
  const int row = imu == 2 ? 1 : 0;
  if (startTip) {
    if (before) {
      const double E = cu::tipDerivative(CU_TIPR_G[row], 4, x);
      return imu == 2 ? E : E / L;
    }
    return cu::tipDerivative(CU_TIPR_F, 4, x) / L;
  }
  if (before) return cu::tipDerivative(CU_TIPR_F, 4, x) / L;
  // On an end tip x runs against the string (d/ds = -(1/L) d/dx). The
  // strength-1 basis is the negated tip function, so its derivative is
  // -E/L; the slope basis is L times the tip function, not negated, so its
  // derivative is +E (1 at the inner node, as a slope along the string).
  const double E = cu::tipDerivative(CU_TIPR_G[row], 4, x);
  return imu == 2 ? E : -E / L;
}

double CURESCOEF1(const dcomplex& z, const int& e, const int& r, const int& imu, const int& c) {
  const double v = CUSTRGDERIV(z, e, r, imu);
  return -v / cu::width(c);
}

double CURESCOEF2(const dcomplex& z, const int& e, const int& r, const int&, const int& c) {
  if (r != e) return 0.0;
  const int one = 1;
  return CURESCOEF1(z, e, r, one, c);
}

double CURESCOEF3(const dcomplex& z, const int& e, const int& m, const int& k, const int& c) {
  const double w = cu::width(c);
  if (m != e) return 0.0;
  const int n = CUGETNFCOUNT(k, e);
  double b[CU_BUFFER];
  CUFILLREAL(n, CUGETNFPTR(k, e), b, CU_BUFFER);
  const double L = CUGETELSTRLEN(e);
  double d = 0.0;
  if (!nv::isTrue(CUGETELTIP(e))) {
    double X = 0.0;
    dcomplex H;
    cu::ordinaryPosition(z, e, X, H);
    double value = 0.0, slope = 0.0;
    cu::polynomial(b, n, X, value, slope);
    // The derivative per unit arc length: |d zeta / ds| = (2/L) |H|.
    d = (2.0 / L) * std::abs(H) * slope;
  } else {
    const double x = cu::tipPosition(z, e);
    // The terms' potentials carry no sign for an end tip; x runs against
    // the string there, and so does the jump read across the string: the
    // two changes of sign cancel.
    d = cu::tipDerivative(b, n, x) / L;
  }
  return -d / w;
}

double CURESKNOWN(const dcomplex& z, const int& e, const int& layer, const int& c) {
  double S = 0.0;
  const int one = 1, two = 2;
  for (int s = 1; s <= CUGETNUMSTR(); ++s) {
    const int type = CUGETSTRTYPE(s);
    if (CUGETSTRLAYER(s) != layer || (type != CU_RESISTANCE && type != CU_MRESISTANCE)) continue;
    const int f = CUGETSTRFIRSTEL(s), numel = CUGETSTRNUMEL(s);
    const int n = nv::isTrue(CUGETSTROPEN(s)) ? CUGETSTRNUMNODE(s) : numel;
    for (int i = 1; i <= n; ++i) {
      const int j = f + i - 1;
      const double k1 = CURESCOEF1(z, e, j, one, c);
      if ((i == 1 && nv::isTrue(CUGETELTIP(f))) || (i == n && nv::isTrue(CUGETELTIP(f + numel - 1)))) {
        S += CUGETNODESTRG(2, j) * k1;
      } else {
        S += CUGETNODESTRG(1, j) * k1 + CUGETNODESTRG(2, j) * CURESCOEF1(z, e, j, two, c);
      }
    }
    const int q = CUGETIQELT(s);
    if (q == e) S += CUGETSTRQTOT(s) * CURESCOEF1(z, e, q, one, c);
    for (int m = f; m < f + numel; ++m) {
      for (int k = 1; k <= CUGETELORDER(m); ++k) S += CUGETELCOEF(k, m) * CURESCOEF3(z, e, m, k, c);
    }
  }
  return S;
}

double CUCPRESVALUE(const dcomplex& z, const int& layer, const int& type, const int& c, const int& mode) {
  const double h = CUGETCPHEAD(c), hs = CUGETCPSEPHEAD(c);
  double a = 0.0;
  if (type == CU_RESISTANCE) {
    a = CUGETCPRESIST(c, 1);
  } else if (type == CU_MRESISTANCE) {
    const double hr = nv::isTrue(CUSTATE.CURSOL) ? FEHEADD(layer, z) : h;
    a = hs >= hr ? CUGETCPRESIST(c, 1) : CUGETCPRESIST(c, 2);
  }
  if (SVITERNR() == -1) CUSTATE.CURSOL = LTRUE;
  const double phi = FEOMEGAD(layer, z).real();
  // The head of the current potential, where it leaves the layer wet. Where
  // the layer is dry there (no positive potential, or a head at or below
  // the base, which a layer with density data gives for a positive
  // potential too) it has no transmissivity: the control point's own head
  // gives it, as before a solution exists.
  if (nv::isTrue(CUSTATE.CURSOL) && phi > 0.0) {
    const double hp = AQHEADFROMPOTD(layer, phi, z);
    const double T = AQTRANSMISD(layer, hp, z);
    if (T > 0.0) {
      if (mode == 2) LFCUSETCPAUX(c, hp);
      return a * T;
    }
  }
  LFCUSETCPAUX(c, h);
  return a * AQTRANSMISD(layer, h, z);
}

}  // namespace nuvek
