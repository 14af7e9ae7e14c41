// Fixture of the area-element tests: the solver fixture's fresh model with
// an empty area-element table, helpers that enter elements through the
// command's own reader, and independent reference values: the potential of
// an axis-parallel rectangle in closed form and Gauss-Legendre quadrature
// over a quadrilateral.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <complex>
#include <string>
#include <vector>

#include "console/console_shell.h"
#include "engine/areas/areas.h"
#include "engine/command/parse.h"
#include "tests/numeric/quadrature.h"
#include "tests/solver/solver_fixture.h"
#include "tests/support/transcript.h"

using namespace nuvek;

namespace ar_test {

using nuvek_test::Lines;
using scomplex = std::complex<float>;
using dcomplex = std::complex<double>;

constexpr double PI = 3.14159265358979323846;

// A 2 by 1 rectangle with a corner at the origin, counterclockwise.
const std::vector<dcomplex> kRect = {{0, 0}, {2, 0}, {2, 1}, {0, 1}};

// The integral of ln r over a rectangle: with u = x - xi, v = y - eta,
// F(u, v) = (1/2)[uv ln(u^2 + v^2) - 3uv + u^2 atan(v/u) + v^2 atan(u/v)].
inline double F(double u, double v) {
  const double r2 = u * u + v * v;
  double f = -3.0 * u * v;
  if (r2 > 0.0) f += u * v * std::log(r2);
  if (u != 0.0) f += u * u * std::atan(v / u);
  if (v != 0.0) f += v * v * std::atan(u / v);
  return 0.5 * f;
}

// Re U(z) of an element of unit strength on the rectangle [a, b] x [c, d],
// z1 at (a, c) and side 1 along x: (1/2 pi) times the integral of ln r over
// the rectangle, minus (A/2 pi) ln |z2 - z1|.
inline double rectanglePotential(double a, double b, double c, double d, dcomplex z) {
  const double x = z.real(), y = z.imag();
  const double integral = F(x - a, y - c) - F(x - b, y - c) - F(x - a, y - d) + F(x - b, y - d);
  const double area = (b - a) * (d - c);
  return integral / (2.0 * PI) - area / (2.0 * PI) * std::log(b - a);
}

// f(zeta) integrated over the quadrilateral w[0..3] (bilinear map of the
// unit square, n x n Gauss-Legendre points per panel, panels x panels).
template <class Fn>
std::complex<long double> overQuad(const dcomplex* w, Fn f, int n = 20, int panels = 16) {
  const nmtest::GaussLegendre rule(n);
  std::complex<long double> sum = 0.0L;
  const long double h = 1.0L / panels;
  for (int pi = 0; pi < panels; ++pi)
    for (int pj = 0; pj < panels; ++pj)
      for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
          const long double s = (pi + (rule.x[i] + 1.0L) / 2.0L) * h, t = (pj + (rule.x[j] + 1.0L) / 2.0L) * h;
          const std::complex<long double> a(w[0].real(), w[0].imag()), b(w[1].real(), w[1].imag()),
              c(w[2].real(), w[2].imag()), d(w[3].real(), w[3].imag());
          const std::complex<long double> z = (1.0L - s) * (1.0L - t) * a + s * (1.0L - t) * b + s * t * c +
                                              (1.0L - s) * t * d;
          const std::complex<long double> zs = -(1.0L - t) * a + (1.0L - t) * b + t * c - t * d;
          const std::complex<long double> zt = -(1.0L - s) * a - s * b + s * c + (1.0L - s) * d;
          const long double jac = std::fabs(zs.real() * zt.imag() - zs.imag() * zt.real());
          sum += rule.w[i] * rule.w[j] * h * h / 4.0L * jac * f(z);
        }
  return sum;
}

// The corners as words of a command line (80 characters at most).
inline std::string join(const std::vector<dcomplex>& corners) {
  std::string s;
  char word[32];
  for (const dcomplex& c : corners) {
    std::snprintf(word, sizeof word, "%.7g %.7g ", c.real(), c.imag());
    s += word;
  }
  return s;
}

class ArTest : public solver_test::SolverTest {
 protected:
  void SetUp() override {
    SolverTest::SetUp();
    console_shell::takeLines();
  }

  // Enters an element through the command's reader (layer, side 1 top / 2
  // bottom, boundary of a leaky element) and computes its geometry; the
  // number of the new element, 0 when it was refused.
  static int add(int kind, int layer, const std::vector<dcomplex>& corners, const std::string& values, int side = 1,
                 int boundary = 1) {
    const int before = ARTABLE.NAREL;
    nuvek_test::setLine(join(corners) + values);
    pr::clearFlags();
    float thickness = 1.0f;
    const float porosity = 0.3f;
    ARENTRY(layer, side, boundary, kind, thickness, porosity);
    pr::clearFlags();
    if (ARTABLE.NAREL == before) return 0;
    const int n = ARTABLE.NAREL;
    ARGEOM(n);
    return n;
  }

  // Runs the main loop over the lines and returns what it wrote.
  Lines main(const Lines& lines) { return run(lines); }
};

using solver_test::contains;
using solver_test::count;

}  // namespace ar_test
