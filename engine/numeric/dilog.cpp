// The complex dilogarithm Li2(z) = sum_{n>=1} z^n/n^2 and the closed-form
// integral kernels of a straight polygon side built from it.
//
// Li2 is summed as a truncated power series whose term count grows with
// |w|^8 (about ten terms well inside the unit circle, N + 10 on it, so that
// the truncation error is about 1/N^2 on the circle and 1/N next to 1);
// points outside the unit circle are mapped inside by the inversion formula,
// and 1 itself takes its exact value pi^2/6.
#include "engine/command/common.h"
#include "engine/command/start.h"
#include "engine/numeric/numeric.h"
#include "engine/numeric/numeric_internal.h"

#include <cmath>

namespace nuvek {

// The engine's threshold for a negligible modulus (single precision 1e-25).
float NMTINYR();

NV_CONSTINIT double DILOGTAB[DILOGTABSIZE];
NV_CONSTINIT thread_local nm::DilogScratch nm::dilogScratch;

namespace {

constexpr double PI = 3.141592653589793;
constexpr double PI2OVER6 = 1.6449340668482264;
constexpr double PI2OVER3 = 3.289868133696453;
// pi rounded to single precision, as the end forms of the side kernels use it.
constexpr double PISINGLE = 3.1415927410125732;

// Module scratch shared by the dilogarithm and the side kernels (this
// thread's).
nm::DilogScratch& scratch() { return nm::dilogScratch; }

// Quotient (z - c)/(x - c) for a real x, by the reciprocal of |x - c|^2: at
// z = x it is exactly 1, so that the dilogarithm takes its exact value there.
dcomplex relative(const dcomplex& z, double x, const dcomplex& c) {
  const double dr = x - c.real(), di = -c.imag();
  const double nr = z.real() - c.real(), ni = z.imag() - c.imag();
  const double q = dr * dr + di * di;
  return dcomplex((nr * dr + ni * di) / q, (ni * dr - nr * di) / q);
}

// The truncated series S(w) = sum_{n < M} c(n) w^n, M = trunc(N |w|^8) + 10,
// never more terms than the table holds.
dcomplex dilogseries(const dcomplex& w, int N) {
  const double a2 = w.real() * w.real() + w.imag() * w.imag();
  const double a8 = (a2 * a2) * (a2 * a2);
  const double t = static_cast<double>(N) * a8;
  int m = DILOGTABSIZE;
  if (t < static_cast<double>(DILOGTABSIZE - 10)) m = static_cast<int>(t) + 10;
  if (m < 1) m = 1;
  scratch().terms = m;
  dcomplex s;
  NMHORNERRZ(s, m, DILOGTAB, w);
  return s;
}

// Li2(z) with the cut x > 1 taken from above (upper = true: Im z >= 0 counts
// as above) or from below (upper = false: only Im z > 0 counts as above).
dcomplex dilog(const dcomplex& z, int N, bool upper) {
  scratch().onemz = dcomplex(1.0 - z.real(), -z.imag());
  const double r = std::sqrt(z.real() * z.real() + z.imag() * z.imag());
  const double eps = NMTINYR();
  const dcomplex& omz = scratch().onemz;
  const double d = std::sqrt(omz.real() * omz.real() + omz.imag() * omz.imag());
  if (d < eps) {
    // At 1 (to the threshold): pi^2/6 - S(1 - z).
    return PI2OVER6 - dilogseries(scratch().onemz, N);
  }
  // Inside the circle, down to 0 itself (where the series gives z exactly).
  if (r <= 1.0) return dilogseries(z, N);
  // Inversion: Li2(z) = L (s - L/2) + pi^2/3 - Li2(1/z), L = Log z.
  dcomplex L;
  NMCLOG(L, z);
  // On the real axis the principal Log z has arg 0 or +pi, which the term s
  // must match: the two conventions differ only on the cut x > 1.
  const bool above = upper ? (z.imag() >= 0.0) : (z.imag() > 0.0 || (z.imag() == 0.0 && z.real() < 0.0));
  const dcomplex s(0.0, above ? PI : -PI);
  scratch().inverse = 1.0 / z;
  return L * (s - 0.5 * L) + PI2OVER3 - dilogseries(scratch().inverse, N);
}

// G(z; x, c) of NMDILOGSIDE.
dcomplex dilogside(const dcomplex& z, double x, const dcomplex& c, int N, int& onLine, double tol) {
  scratch().zeta = relative(z, x, c);
  const dcomplex& zeta = scratch().zeta;
  dcomplex G = dilog(zeta, N, x > 0.0);
  double y = z.imag();
  if (std::fabs(y) < tol && nv::isTrue(onLine)) y = 0.0;
  if (y == 0.0) onLine = LTRUE;
  // Carry the cut of Li2 (zeta real > 1, the ray behind the end x as seen
  // from c) over to the side's line.
  const auto K = [&]() {
    dcomplex L;
    NMCLOG(L, zeta);
    return dcomplex(0.0, 2.0 * PI) * L;
  };
  if (c.imag() < 0.0) {
    if (y >= 0.0 && zeta.imag() >= 0.0) G -= K();
  } else if (x > 0.0) {
    if (y <= 0.0 && zeta.imag() <= 0.0) G += K();
  } else {
    if (y < 0.0 && zeta.imag() < 0.0) G += K();
  }
  return G;
}

// H(z; x, c): the 20-term series of -Log(1 - zeta)/(zeta (x - c)).
dcomplex sideseries(const dcomplex& z, double x, const dcomplex& c) {
  static const double coef[20] = {1.0 / 1,  1.0 / 2,  1.0 / 3,  1.0 / 4,  1.0 / 5,  1.0 / 6,  1.0 / 7,
                                  1.0 / 8,  1.0 / 9,  1.0 / 10, 1.0 / 11, 1.0 / 12, 1.0 / 13, 1.0 / 14,
                                  1.0 / 15, 1.0 / 16, 1.0 / 17, 1.0 / 18, 1.0 / 19, 1.0 / 20};
  const dcomplex xc(x - c.real(), -c.imag());
  scratch().zeta = relative(z, x, c);
  dcomplex s;
  NMHORNERRZ(s, 20, coef, scratch().zeta);
  return s / xc;
}

inline double dist(const dcomplex& a, double x) {
  return std::sqrt((a.real() - x) * (a.real() - x) + a.imag() * a.imag());
}

inline dcomplex plog(const dcomplex& z) {
  dcomplex L;
  NMCLOG(L, z);
  return L;
}

}  // namespace

void NMDILOGTAB() {
  DILOGTAB[0] = 0.0;
  DILOGTAB[1] = 1.0;
  for (int n = 2; n < DILOGTABSIZE; ++n) {
    const double r = 1.0 / n;
    DILOGTAB[n] = r * r;
  }
}

void NMDILOGSER(dcomplex& result, const dcomplex& w, const int& N) {
  result = dilogseries(w, N);
}

void NMDILOG(dcomplex& result, const dcomplex& z, const int& N) {
  result = dilog(z, N, true);
}

void NMDILOGL(dcomplex& result, const dcomplex& z, const int& N) {
  result = dilog(z, N, false);
}

void NMDILOGSIDE(dcomplex& result, const dcomplex& z, const double& x, const dcomplex& c, const int& N,
                 int& onLine, const double& tol) {
  result = dilogside(z, x, c, N, onLine, tol);
}

void NMSIDESER(dcomplex& result, const dcomplex& z, const double& x, const dcomplex& c) {
  result = sideseries(z, x, c);
}

// ---------------------------------------------------------------------------
// Side kernels
// ---------------------------------------------------------------------------

void NMSIDEINT1(dcomplex& result, const dcomplex& z, const dcomplex& c, const double& x1, const double& x2,
                const dcomplex& A, const dcomplex& B, const dcomplex& C, const dcomplex& D,
                const double& distance, const int& N, int& onLine, const double& tol) {
  const dcomplex G1 = dilogside(z, x1, c, N, onLine, tol);
  const dcomplex G2 = dilogside(z, x2, c, N, onLine, tol);
  dcomplex T1, T2;
  if (dist(z, x1) >= distance) {
    T1 = A * plog(z - x1) - 0.5 * C * C;
    T2 = (dist(z, x2) >= distance) ? B * plog(z - x2) - 0.5 * D * D : -0.5 * D * D;
  } else {
    // Near x1 the x2 logarithm stays, except at x2 itself (a side shorter
    // than dist), where it does not exist and is left out like the other.
    T1 = -0.5 * C * C;
    T2 = (z.real() == x2 && z.imag() == 0.0) ? -0.5 * D * D : B * plog(z - x2) - 0.5 * D * D;
  }
  result = G1 - G2 - T1 + T2;
}

void NMSIDEINT2(dcomplex& result, const dcomplex& z, const dcomplex& c, const double& x1, const double& x2,
                const dcomplex& A, const dcomplex& B, const dcomplex& C, const dcomplex& D, const int& N,
                int& onLine, const double& tol, const double& r, const double& theta) {
  const dcomplex G1 = dilogside(z, x1, c, N, onLine, tol);
  const dcomplex G2 = dilogside(z, x2, c, N, onLine, tol);
  result = G1 - G2 + 0.5 * (C * C - D * D) - A * dcomplex(std::log(r), 0.5 * theta) +
           B * dcomplex(std::log(dist(z, x2)), PISINGLE);
}

void NMSIDEINT3(dcomplex& result, const dcomplex& z, const dcomplex& c, const double& x1, const double& x2,
                const dcomplex& A, const dcomplex& B, const dcomplex& C, const dcomplex& D, const int& N,
                int& onLine, const double& tol, const double& r, const double& theta) {
  const dcomplex G1 = dilogside(z, x1, c, N, onLine, tol);
  const dcomplex G2 = dilogside(z, x2, c, N, onLine, tol);
  result = G1 - G2 + 0.5 * (C * C - D * D) - A * std::log(dist(z, x1)) +
           B * dcomplex(std::log(r), PISINGLE - 0.5 * theta);
}

void NMSIDEINT4(dcomplex& result, const dcomplex& z, const dcomplex& c, const double& x1, const double& x2,
                const dcomplex& A, const dcomplex& B) {
  const dcomplex zc = z - c;
  const dcomplex poles = -A / (z - x1) + B / (z - x2);
  if (std::sqrt(zc.real() * zc.real() + zc.imag() * zc.imag()) >= 0.01) {
    result = poles - (plog((z - x1) / (z - x2)) - A + B) / zc;
  } else {
    result = poles + sideseries(z, x1, c) - sideseries(z, x2, c);
  }
}

}  // namespace nuvek
