// The vertical integrals of one density kernel against Gauss-Legendre
// quadrature of the kernel itself, their s^2-derivatives against central
// differences of the quadrature, and the horizontal Laplacian of G against
// a five-point difference in the plane.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/density/density.h"

using namespace nuvek;

namespace {

// Gauss-Legendre nodes and weights of order n on [-1, 1].
struct Gauss {
  std::vector<double> x, w;
  explicit Gauss(int n) {
    const double pi = 3.14159265358979323846;
    for (int i = 1; i <= n; ++i) {
      double z = std::cos(pi * (i - 0.25) / (n + 0.5)), dp = 0.0;
      for (int it = 0; it < 100; ++it) {
        double p0 = 1.0, p1 = z;
        for (int k = 2; k <= n; ++k) {
          const double p2 = ((2.0 * k - 1.0) * z * p1 - (k - 1.0) * p0) / k;
          p0 = p1;
          p1 = p2;
        }
        dp = n * (z * p1 - p0) / (z * z - 1.0);
        const double dz = p1 / dp;
        z -= dz;
        if (std::fabs(dz) < 1e-16) break;
      }
      x.push_back(z);
      w.push_back(2.0 / ((1.0 - z * z) * dp * dp));
    }
  }
};

const Gauss kGauss(20);

// The integral of g over [a, b] by composite Gauss-Legendre on pieces,
// split where the kernel changes form.
template <class Fn>
double integrate(Fn g, double a, double b, double split = NAN) {
  if (!std::isnan(split) && (split - a) * (split - b) < 0.0) return integrate(g, a, split) + integrate(g, split, b);
  const int pieces = 40;
  double sum = 0.0;
  const double h = (b - a) / pieces;
  for (int p = 0; p < pieces; ++p) {
    const double lo = a + p * h, mid = lo + 0.5 * h;
    for (std::size_t i = 0; i < kGauss.x.size(); ++i) sum += kGauss.w[i] * 0.5 * h * g(mid + 0.5 * h * kGauss.x[i]);
  }
  return sum;
}

// F = int_0^D f and G = int_0^D (D - zeta) f by quadrature at s2.
double quadF(const vd::Shape& k, double s2, double D) {
  const double c = k.linear || k.t < s2 ? NAN : std::copysign(std::sqrt(k.t - s2), D);
  return integrate([&](double z) { return vd::kernel(k, s2, z); }, 0.0, D, c);
}
double quadG(const vd::Shape& k, double s2, double D) {
  const double c = k.linear || k.t < s2 ? NAN : std::copysign(std::sqrt(k.t - s2), D);
  return integrate([&](double z) { return (D - z) * vd::kernel(k, s2, z); }, 0.0, D, c);
}

vd::Shape linear(double hs2, double d2) {
  vd::Shape k;
  k.linear = true;
  k.hs2 = hs2;
  k.t = d2;
  k.e = d2;
  k.R = std::sqrt(d2);
  return k;
}
vd::Shape cubic(double hs2, double R) {
  vd::Shape k;
  k.linear = false;
  k.hs2 = hs2;
  k.R = R;
  k.t = R * R;
  k.e = 0.0;
  return k;
}

struct Case {
  const char* name;
  vd::Shape k;
  double r2;  // squared horizontal distance
  double D;   // vertical offset
  bool floorActive;
};

const Case kCases[] = {
    {"linear_above", linear(1.0, 4.0), 1.0, 2.5, false},
    {"linear_below", linear(2.0, 4.0), 1.5, -4.0, false},
    {"linear_far", linear(0.5, 1.0), 400.0, 30.0, false},
    {"cubic_inside", cubic(1.0, 3.0), 2.0, 1.5, false},
    {"cubic_inside_below", cubic(1.5, 3.0), 1.0, -2.0, false},
    {"cubic_crossing", cubic(1.0, 3.0), 2.0, 5.0, false},
    {"cubic_crossing_below", cubic(0.8, 3.0), 2.0, -6.0, false},
    {"cubic_outside", cubic(1.0, 3.0), 10.0, 3.0, false},
    {"cubic_touching", cubic(1.0, 3.0), 9.0, 2.0, false},
    {"cubic_floor", cubic(1.0, 3.0), 0.0, 1.0, true},
    {"linear_floor_d0", linear(1.0, 0.0), 0.0, 2.0, true},
};

class Kernels : public ::testing::TestWithParam<Case> {};

TEST_P(Kernels, IntegralsMatchQuadrature) {
  const Case& c = GetParam();
  const double s2 = vd::floorS2(c.k, c.r2);
  if (c.floorActive) {
    EXPECT_EQ(s2, 1.0e-5);
  }
  const vd::Integrals I = vd::integrals(c.k, s2, c.D);
  const double F = quadF(c.k, s2, c.D), G = quadG(c.k, s2, c.D);
  EXPECT_NEAR(I.F, F, 1e-10 * (1.0 + std::fabs(F)));
  EXPECT_NEAR(I.G, G, 1e-10 * (1.0 + std::fabs(G)));
}

TEST_P(Kernels, SquaredDistanceDerivativesMatchDifferences) {
  const Case& c = GetParam();
  if (c.floorActive) return;  // the derivatives are those of the unfloored term
  const double s2 = vd::floorS2(c.k, c.r2);
  const vd::Integrals I = vd::integrals(c.k, s2, c.D);
  const double h = 1e-4 * s2;
  const double dF = (quadF(c.k, s2 + h, c.D) - quadF(c.k, s2 - h, c.D)) / (2.0 * h);
  const double dG = (quadG(c.k, s2 + h, c.D) - quadG(c.k, s2 - h, c.D)) / (2.0 * h);
  EXPECT_NEAR(I.dF, dF, 1e-6 * (1.0 + std::fabs(dF)));
  EXPECT_NEAR(I.dG, dG, 1e-6 * (1.0 + std::fabs(dG)));
}

TEST_P(Kernels, LaplacianOfGMatchesFivePointDifference) {
  const Case& c = GetParam();
  if (c.floorActive) return;  // exact only where the floor is not active
  // A point at distance sqrt(r2) east of the data point.
  const double x0 = std::sqrt(c.r2), y0 = 0.0;
  const auto G = [&](double x, double y) { return vd::integrals(c.k, vd::floorS2(c.k, x * x + y * y), c.D).G; };
  const double h = 1e-3;
  const double lap = (G(x0 + h, y0) + G(x0 - h, y0) + G(x0, y0 + h) + G(x0, y0 - h) - 4.0 * G(x0, y0)) / (h * h);
  const vd::Integrals I = vd::integrals(c.k, vd::floorS2(c.k, c.r2), c.D);
  EXPECT_NEAR(I.lap, lap, 1e-4 * (1.0 + std::fabs(lap)));
}

INSTANTIATE_TEST_SUITE_P(Forms, Kernels, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

TEST(Kernel, CubicMeetsTheSquareRootAtTheRadius) {
  const vd::Shape k = cubic(1.0, 3.0);
  // rho^2 = R^2 exactly: the polynomial branch, equal to R.
  EXPECT_NEAR(vd::kernel(k, 5.0, 2.0), 3.0, 1e-15);
  // Just outside: the square root.
  EXPECT_DOUBLE_EQ(vd::kernel(k, 5.0, 2.5), std::sqrt(11.25));
}

TEST(Kernel, TouchingColumnEqualsTheMultiquadric) {
  // t = s^2: the crossing rule with c = 0 gives the multiquadric form.
  vd::Shape k = cubic(1.0, 3.0);
  const vd::Integrals touch = vd::integrals(k, 9.0, 2.0);
  const vd::Integrals out = vd::integrals(k, 9.0 + 1e-12, 2.0);
  EXPECT_NEAR(touch.F, out.F, 1e-9);
  EXPECT_NEAR(touch.G, out.G, 1e-9);
  EXPECT_NEAR(touch.dG, out.dG, 1e-9);
  EXPECT_NEAR(touch.lap, out.lap, 1e-8);
}

}  // namespace
