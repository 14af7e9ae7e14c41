// Independent reference computations for the numerical library's tests:
// Gauss-Legendre quadrature in long double, composite over panels.
#pragma once

#include <cmath>
#include <complex>
#include <vector>

namespace nmtest {

using ldcomplex = std::complex<long double>;

// Pi to double precision, for the tests' closed forms.
constexpr double PI = 3.141592653589793;

// Nodes and weights of the n-point Gauss-Legendre rule on [-1, 1], by Newton's
// method on the Legendre recurrence.
struct GaussLegendre {
  std::vector<long double> x, w;
  explicit GaussLegendre(int n) : x(n), w(n) {
    const long double pi = 3.141592653589793238462643383279502884L;
    for (int i = 0; i < (n + 1) / 2; ++i) {
      long double z = std::cos(pi * (i + 0.75L) / (n + 0.5L));
      long double dp = 1.0L;
      for (int it = 0; it < 100; ++it) {
        long double p1 = 1.0L, p2 = 0.0L;
        for (int j = 1; j <= n; ++j) {
          const long double p3 = p2;
          p2 = p1;
          p1 = ((2 * j - 1) * z * p2 - (j - 1) * p3) / j;
        }
        dp = n * (z * p1 - p2) / (z * z - 1.0L);
        const long double z1 = z;
        z = z1 - p1 / dp;
        if (std::fabs(z - z1) < 1e-19L) break;
      }
      x[i] = -z;
      x[n - 1 - i] = z;
      w[i] = w[n - 1 - i] = 2.0L / ((1.0L - z * z) * dp * dp);
    }
  }
};

// Integral of f over [a, b] (real a, b) by a 20-point rule on each of the
// panels; f returns a complex long double.
template <class F>
ldcomplex integrate(F f, long double a, long double b, int panels = 64) {
  static const GaussLegendre rule(20);
  ldcomplex s = 0.0L;
  const long double h = (b - a) / panels;
  for (int p = 0; p < panels; ++p) {
    const long double lo = a + p * h;
    for (std::size_t i = 0; i < rule.x.size(); ++i) s += rule.w[i] * (h / 2) * f(lo + (rule.x[i] + 1.0L) * h / 2);
  }
  return s;
}

// Integral over [a, b] of a function with an integrable singularity at a:
// panels graded geometrically towards a.
template <class F>
ldcomplex integrategraded(F f, long double a, long double b, int levels = 40) {
  ldcomplex s = 0.0L;
  long double hi = b;
  for (int k = 0; k < levels; ++k) {
    const long double lo = a + (hi - a) * 0.5L;
    s += integrate(f, lo, hi, 2);
    hi = lo;
  }
  return s;
}

// Integral along the straight path from za to zb in the complex plane.
template <class F>
ldcomplex integratepath(F f, ldcomplex za, ldcomplex zb, int panels = 64) {
  const ldcomplex d = zb - za;
  return integrate([&](long double t) { return f(za + t * d) * d; }, 0.0L, 1.0L, panels);
}

// Taylor coefficients c_0 .. c_(count-1) of an analytic function about the
// centre, by the trapezoidal rule for Cauchy's integral on a circle of the
// given radius inside the disc of analyticity (exponentially accurate).
template <class F>
std::vector<ldcomplex> taylor(F f, ldcomplex centre, long double radius, int count, int points = 512) {
  const long double pi = 3.141592653589793238462643383279502884L;
  std::vector<ldcomplex> c(count, 0.0L);
  for (int m = 0; m < points; ++m) {
    const long double th = 2.0L * pi * m / points;
    const ldcomplex e(std::cos(th), std::sin(th));
    const ldcomplex v = f(centre + radius * e);
    ldcomplex rot = 1.0L;
    for (int j = 0; j < count; ++j) {
      c[j] += v * std::conj(rot);
      rot *= e;
    }
  }
  for (int j = 0; j < count; ++j) c[j] /= points * std::pow(radius, static_cast<long double>(j));
  return c;
}

inline ldcomplex ld(const std::complex<double>& z) { return ldcomplex(z.real(), z.imag()); }

// |a - b| for a computed double complex and a reference.
inline double cdist(const std::complex<double>& a, const ldcomplex& b) {
  return static_cast<double>(std::abs(ld(a) - b));
}

}  // namespace nmtest
