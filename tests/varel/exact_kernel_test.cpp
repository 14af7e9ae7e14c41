// The exact mode's closed-form side kernels of the varel basis terms against
// adaptive quadrature of the Cauchy integral of the pair's side function,
// and the field they make against its own conditions.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/numeric/numeric.h"
#include "gui/store/zy_access.h"
#include "tests/numeric/quadrature.h"
#include "tests/varel/varel_fixture.h"

using namespace nuvek;

namespace varel_test {
namespace {

const cd kI(0.0, 1.0);
const cd kK(0.0, -1.0 / (2.0 * kPi));

// ---------------------------------------------------------------------------
// Reference: the Cauchy integral of F(t) = i b + m G(t) over the side by
// adaptive Gauss-Kronrod quadrature, after the value (and for the derivative
// the slope) at the point of the side nearest to Z is taken out.
// ---------------------------------------------------------------------------

struct SideFn {
  double X = 0.0, Y = 0.0, m = 0.0, branch = 0.0;
  cd value(double t) const {
    const double b = t - X;
    const double r = std::hypot(b, Y);
    cd g = r * cd(b * b + Y * Y, 1.5 * Y * b);
    if (Y != 0.0) g += kI * (1.5 * Y * Y * Y * std::log(b + r));
    return cd(0.0, branch) + m * g;
  }
  // F'(t) = 3 m S (b + iY).
  cd slope(double t) const {
    const double b = t - X;
    return 3.0 * m * std::hypot(b, Y) * cd(b, Y);
  }
};

const double kGK15x[8] = {0.991455371120812639, 0.949107912342758525, 0.864864423359769073, 0.741531185599394440,
                          0.586087235467691130, 0.405845151377397167, 0.207784955007898468, 0.0};
const double kGK15w[8] = {0.022935322010529225, 0.063092092629978553, 0.104790010322250184, 0.140653259715525919,
                          0.169004726639267903, 0.190350578064785410, 0.204432940075298892, 0.209482141084727828};
const double kG7w[4] = {0.129484966168869693, 0.279705391489276668, 0.381830050505118945, 0.417959183673469388};

// A value of an integrand and the size of the terms it was computed from:
// the integrand's rounding error is a few ulps of that size. Near the
// point Z, where the integrand is a difference of nearly equal values over
// a small t - Z, that error is far above the ulps of the value.
struct Sample {
  cd value;
  double size;
};

// The 15-point Kronrod rule over [a, b]; error is its difference from the
// 7-point Gauss rule, and floor what the integrand's rounding error makes
// of the rule's sum, below which no subdivision can bring the error.
template <class F>
cd kronrod(const F& f, double a, double b, double& error, double& floor) {
  const double c = 0.5 * (a + b), h = 0.5 * (b - a);
  const Sample fc = f(c);
  cd k = kGK15w[7] * fc.value, g = kG7w[3] * fc.value;
  double size = kGK15w[7] * fc.size;
  for (int i = 0; i < 7; ++i) {
    const Sample f1 = f(c - h * kGK15x[i]), f2 = f(c + h * kGK15x[i]);
    const cd s = f1.value + f2.value;
    k += kGK15w[i] * s;
    size += kGK15w[i] * (f1.size + f2.size);
    if (i % 2 == 1) g += kG7w[i / 2] * s;
  }
  error = std::abs(h * (k - g));
  floor = 50.0 * std::numeric_limits<double>::epsilon() * h * size;
  return h * k;
}

// The integral to the absolute tolerance, split in halves (each with half
// the tolerance) until the rule's error is within it or within what
// rounding allows.
template <class F>
cd adaptive(const F& f, double a, double b, double tol, int depth) {
  double error = 0.0, floor = 0.0;
  const cd v = kronrod(f, a, b, error, floor);
  if (depth <= 0 || error <= std::max(tol, floor)) return v;
  const double c = 0.5 * (a + b);
  return adaptive(f, a, c, 0.5 * tol, depth - 1) + adaptive(f, c, b, 0.5 * tol, depth - 1);
}

// The integral over [-1, 1] split at the given interior points.
template <class F>
cd integrate(const F& f, double s1, double s2, double scale) {
  const double cuts[4] = {-1.0, std::clamp(std::min(s1, s2), -1.0, 1.0), std::clamp(std::max(s1, s2), -1.0, 1.0),
                          1.0};
  cd sum(0.0, 0.0);
  for (int k = 0; k < 3; ++k)
    if (cuts[k + 1] > cuts[k]) sum += adaptive(f, cuts[k], cuts[k + 1], 1e-13 * scale, 30);
  return sum;
}

SideFn sideFn(int p, int j, int c) {
  SideFn fn;
  cd Zp;
  VAGETPSLOC(Zp, p);
  fn.X = Zp.real();
  fn.Y = Zp.imag();
  fn.m = VAGETSDPART(VASIDEINDEX(j, c));
  fn.branch = VAGETPSBRANCH(p);
  return fn;
}

// K int_{-1}^{1} F(t)/(t - Z) dt, with L the side logarithm log((Z-1)/(Z+1))
// (or its finite form at an end).
cd cauchy(const SideFn& fn, cd Z, cd L) {
  const double x0 = std::clamp(Z.real(), -1.0, 1.0);
  const cd f0 = fn.value(x0);
  const auto g = [&](double t) -> Sample {
    if (t == x0 && Z.imag() == 0.0) return {fn.slope(t), std::abs(fn.slope(t))};
    const cd v = fn.value(t);
    return {(v - f0) / (t - Z), (std::abs(v) + std::abs(f0)) / std::abs(t - Z)};
  };
  return kK * (f0 * L + integrate(g, x0, fn.X, std::abs(f0) + std::abs(fn.m)));
}

// d/dZ of the Cauchy integral: F(1)/(Z - 1) - F(-1)/(Z + 1) + int F'/(t - Z).
cd cauchyD(const SideFn& fn, cd Z) {
  const double x0 = std::clamp(Z.real(), -1.0, 1.0);
  const cd s0 = fn.slope(x0);
  const auto g = [&](double t) -> Sample {
    const cd v = fn.slope(t);
    return {(v - s0) / (t - Z), (std::abs(v) + std::abs(s0)) / std::abs(t - Z)};
  };
  const cd L = std::log((Z - 1.0) / (Z + 1.0));
  return kK * (fn.value(1.0) / (Z - 1.0) - fn.value(-1.0) / (Z + 1.0) + s0 * L +
               integrate(g, x0, fn.X, std::abs(s0) + std::abs(fn.m)));
}

// A hexagon whose varels give pairs of every kind: the principal root and the
// product form, end values of one sign and of both (split), and both
// negative (a point beyond the end of a side).
const std::vector<cd> kHexagon = {{0, 0}, {2, 0}, {3, 1.5}, {2, 3}, {0, 3}, {-1, 1.5}};
const Lines kHexVarels = {"2.1 0.3 1", "1 1.1 2", "0.5 0.2 3", "1.7 2.2 1", "-0.4 1.2 2", "2.6 1.4 1"};

class ExactKernel : public VarelTest {
 protected:
  // Every pair of polygon 1 that takes the closed form, with its side.
  struct PairSide {
    int p, j;
  };
  static std::vector<PairSide> closedFormPairs() {
    std::vector<PairSide> out;
    const int n = VATABLE.nsides[0];
    for (int i = 1; i <= VATABLE.npts[0]; ++i)
      for (int j = 1; j <= n; ++j) {
        const int p = VAPSINDEX(i, j, 1);
        cd Zp;
        VAGETPSLOC(Zp, p);
        if (std::abs(Zp) < VARELSET.ZMFA) out.push_back({p, j});
      }
    return out;
  }
  // f(pair, its side function, its scale, Z) at the points of a grid over
  // the side's neighbourhood in its local coordinate, within FAR.
  template <class F>
  static void overTheGrid(F&& f) {
    for (const auto& ps : closedFormPairs()) {
      const SideFn fn = sideFn(ps.p, ps.j, 1);
      const double scale = std::fabs(fn.m) + std::fabs(fn.branch);
      for (double x = -1.15; x <= 1.16; x += 0.23)
        for (double yy : {-1.1, -0.4, -0.03, -1e-4, 1e-4, 0.03, 0.4, 1.1}) {
          const cd Z(x, yy);
          if (std::abs(Z) <= VARELSET.FAR) f(ps, fn, scale, Z);
        }
    }
  }
  // The hexagon with its six given varels in exact mode; wide: the closed
  // forms serve out to ZMFA 3 rather than the default switch to the series.
  static void hexagon(bool wide) {
    nuvek_test::putPolygon(kHexagon, "H");
    Lines lines = {"EXAC", "POLY H", "GIVE"};
    if (wide) lines.insert(lines.begin() + 1, "ZMFA 3");
    lines.insert(lines.end(), kHexVarels.begin(), kHexVarels.end());
    varel(lines);
  }
};

TEST_F(ExactKernel, PairsOfEveryKindAreCovered) {
  hexagon(true);
  int split = 0, rootplus = 0, negative = 0, plain = 0;
  for (const auto& ps : closedFormPairs()) {
    if (VATABLE.jzysplit[ps.p - 1] == 1) ++split;
    else if (VAGETPSEND1(ps.p) < 0.0) ++negative;
    else ++plain;
    if (VATABLE.jzyrootplus[ps.p - 1] == 1) ++rootplus;
  }
  EXPECT_GT(split, 2);
  EXPECT_GT(rootplus, 2);
  EXPECT_GT(negative, 1);
  EXPECT_GT(plain, 2);
}

TEST_F(ExactKernel, PotentialIsTheCauchyIntegralOfTheSideFunction) {
  hexagon(true);
  const auto pairs = closedFormPairs();
  ASSERT_GT(pairs.size(), 20u);
  overTheGrid([](const PairSide& ps, const SideFn& fn, double scale, const cd& Z) {
    const cd L = std::log((Z - 1.0) / (Z + 1.0));
    const cd got = va::exactSidePot(Z, 0, L, ps.p, ps.j, 1);
    const cd want = cauchy(fn, Z, L);
    EXPECT_LT(std::abs(got - want), 1e-7 * scale) << ps.p << " side " << ps.j << " Z " << Z << " got " << got
                                                  << " want " << want;
  });
}

// On the side (the limit from inside) and next to the foot point of a varel
// whose end values of u differ in sign, where the closed form's terms are
// singular one by one.
TEST_F(ExactKernel, OnTheSideAndAtTheFootPoint) {
  hexagon(true);
  for (const auto& ps : closedFormPairs()) {
    const SideFn fn = sideFn(ps.p, ps.j, 1);
    const double scale = std::fabs(fn.m) + std::fabs(fn.branch);
    for (const double x : {fn.X, 0.3})
      for (const double dx : {0.0, 1e-9, -3e-6, 1e-4})
        for (const double yy : {0.0, 1e-6, -1e-6}) {
          const cd Z(x + dx, yy);
          if (std::fabs(Z.real()) >= 1.0) continue;
          const cd L = std::log((Z - 1.0) / (Z + 1.0));
          EXPECT_LT(std::abs(va::exactSidePot(Z, 0, L, ps.p, ps.j, 1) - cauchy(fn, Z, L)) / scale, 1e-7)
              << ps.p << " side " << ps.j << " Z " << Z;
          if (yy == 0.0) continue;
          const cd want = cauchyD(fn, Z);
          EXPECT_LT(std::abs(kK * va::exactSideDis(Z, ps.p, ps.j, 1) - want), 1e-7 * (scale + std::abs(want)))
              << ps.p << " side " << ps.j << " Z " << Z;
        }
  }
}

TEST_F(ExactKernel, DerivativeIsTheDerivativeOfTheCauchyIntegral) {
  hexagon(true);
  overTheGrid([](const PairSide& ps, const SideFn& fn, double scale, const cd& Z) {
    const cd got = kK * va::exactSideDis(Z, ps.p, ps.j, 1);
    const cd want = cauchyD(fn, Z);
    EXPECT_LT(std::abs(got - want), 1e-8 * scale * (1.0 + std::abs(want) / scale))
        << ps.p << " side " << ps.j << " Z " << Z << " got " << got << " want " << want;
  });
}

// At a vertex and on a side the exact mode takes the recorded decisions of
// the uniform term: the potential there is the limit from inside.
TEST_F(ExactKernel, PotentialIsContinuousAtVerticesAndOnSides) {
  hexagon(true);
  const cd centre(1.0, 1.5);
  std::vector<cd> points(kHexagon.begin(), kHexagon.end());
  // Side points, among them the foot points of varels on their sides.
  for (const cd& z : {cd(2.1, 0.0), cd(0.5, 0.0), cd(1.0, 0.0), cd(2.5, 0.75), cd(1.0, 3.0), cd(-0.5, 0.75)})
    points.push_back(z);
  for (const cd& z : points) {
    const cd inward = (centre - z) / std::abs(centre - z);
    const double h = 1e-7;
    const double at = phi(z), near = phi(z + h * inward);
    const double slope = std::abs(discharge(z + 1e-4 * inward));
    EXPECT_NEAR(at, near, 3.0 * slope * h + 1e-9 * std::fabs(at)) << z;
  }
}

// The discharge at the foot point of a varel on a side, where the two
// stretches of a split pair meet, is finite and the derivative of the
// potential.
TEST_F(ExactKernel, DischargeAtAFootPoint) {
  // The default switch to the pair series (ZMFA 1.2): the split pair of the
  // varel at (0.5, 0.2) takes the closed form on the first side.
  hexagon(false);
  // Foot points on the first side (y = 0) of the varels at x = 0.5 and 1.
  for (const cd& z : {cd(0.5, 1e-2), cd(1.0, 1e-2), cd(0.5, -1e-2), cd(0.5, 2e-5)}) {
    const cd foot(z.real(), 0.0);
    const cd W = discharge(foot + cd(0.0, z.imag() * 1e-3));
    const double h = 1e-5;
    const cd zz = foot + cd(0.0, z.imag());
    const double dx = (phi(zz + cd(h, 0)) - phi(zz - cd(h, 0))) / (2 * h);
    const double dy = (phi(zz + cd(0, h)) - phi(zz - cd(0, h))) / (2 * h);
    const cd Wz = discharge(zz);
    EXPECT_TRUE(std::isfinite(W.real()) && std::isfinite(W.imag())) << z;
    EXPECT_NEAR(Wz.real(), -dx, 1e-6 * std::abs(Wz)) << z;
    EXPECT_NEAR(Wz.imag(), dy, 1e-6 * std::abs(Wz)) << z;
  }
}

}  // namespace
}  // namespace varel_test

namespace varel_test {
namespace {

// End values of u are negative wherever a point lies at or beyond the start
// of a side (a <= 0) on the product-form root: their logarithms are taken of
// the magnitudes, and the exact field stays finite and equal to the
// approximate one there.
TEST_F(ExactKernel, NegativeEndValuesKeepFiniteLogarithms) {
  hexagon(false);
  int negative = 0;
  for (int p = 1; p <= VAGETSUMOFPS(1); ++p) {
    for (const auto& [e, ln] : {std::pair{VAGETPSEND1(p), VAGETPSLOG1(p)}, std::pair{VAGETPSEND2(p), VAGETPSLOG2(p)}}) {
      if (e < 0.0) ++negative;
      EXPECT_TRUE(std::isfinite(ln)) << p;
      EXPECT_DOUBLE_EQ(ln, std::log(std::fabs(e))) << p;
    }
  }
  EXPECT_GT(negative, 4);
  for (const cd& z : {cd(2.1, 0.35), cd(2.3, -0.1), cd(1.0, 1.5), cd(-0.9, 1.4)}) {
    EXPECT_TRUE(std::isfinite(phi(z))) << z;
    const cd W = discharge(z);
    EXPECT_TRUE(std::isfinite(W.real()) && std::isfinite(W.imag())) << z;
  }
}

// A vertex between two collinear sides of equal length: the uniform term's
// start-vertex form has no segment to measure its angle on and takes the
// straight angle's limit; its discharge there is the derivative of the
// potential.
TEST_F(ExactKernel, UniformDischargeAtAStraightVertex) {
  nuvek_test::putPolygon({{0, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 1}}, "S");
  varel({"EXAC", "POLY S", "GIVE CONS", "1 0.5 0.002"});
  const cd z(1.0, 1e-5);
  const cd W = discharge(z);
  ASSERT_TRUE(std::isfinite(W.real()) && std::isfinite(W.imag()));
  const double h = 2e-6;
  const double dx = (phi(z + cd(h, 0)) - phi(z - cd(h, 0))) / (2 * h);
  const double dy = (phi(z + cd(0, h)) - phi(z - cd(0, h))) / (2 * h);
  EXPECT_NEAR(W.real(), -dx, 1e-4 * std::abs(W) + 1e-9);
  EXPECT_NEAR(W.imag(), dy, 1e-4 * std::abs(W) + 1e-9);
}

// A control point on the line of a side (which the point input refuses, but
// a table can still hold): the branch constant's Y^3 ln|a + r| takes its
// limit 0 there instead of 0 times an infinite logarithm.
TEST_F(ExactKernel, ControlPointOnASideLineKeepsFiniteBranchConstants) {
  rectangle(0.0, 0.0, 4.0, 2.0, "R");
  varel({"EXAC", "POLY R", "GIVE", "1 1 0.001", "3 1 0.002"});
  VASETXY(1, cd(1.0, 0.0));
  int status = 0, skip = LFALSE, neq = MNMAXEQ();
  double* v = nv::workVecD();
  VASETUP(nv::workGridD(), neq, v, v + 4000, v + 8000, v + 12000, status, skip);
  for (int p = 1; p <= 4; ++p) EXPECT_TRUE(std::isfinite(VAGETPSBRANCH(p))) << p;
  EXPECT_TRUE(std::isfinite(VAGETPTQ(1)));
  // The basis discharge is still (1/P) times the integral of |zeta - zv|
  // over the rectangle.
  static const nmtest::GaussLegendre rule(40);
  long double integral = 0.0L;
  for (std::size_t i = 0; i < rule.x.size(); ++i)
    for (std::size_t j = 0; j < rule.x.size(); ++j)
      integral += rule.w[i] * rule.w[j] * 2.0L * std::hypot(2.0L * (rule.x[i] + 1.0L) - 1.0L, rule.x[j] + 1.0L);
  EXPECT_NEAR(VAGETPTQ(1), static_cast<double>(integral) / 12.0, 1e-6);
}

// The far series of a pair that takes the closed form holds the moments of
// its side function to the last term, also for a varel point farther from
// the side's midpoint than the side's half length (ZMFA above 1), where the
// moments' recurrences lose their digits.
TEST_F(ExactKernel, FarSeriesAreTheMomentsToTheLastTerm) {
  hexagon(true);
  int farther = 0;
  for (const auto& ps : closedFormPairs()) {
    const SideFn fn = sideFn(ps.p, ps.j, 1);
    if (std::abs(cd(fn.X, fn.Y)) > 1.0) ++farther;
    const cd a(0.0, fn.branch / fn.m);
    for (const int k : {1, 2, 10, 25, 40, 50}) {
      const auto g = [&](long double t) {
        const cd v = (fn.value(static_cast<double>(t)) - cd(0.0, fn.branch)) / fn.m + a;
        return nmtest::ldcomplex(v.real(), v.imag()) * std::pow(t, static_cast<long double>(k - 1));
      };
      const double x0 = std::clamp(fn.X, -1.0, 1.0);
      const nmtest::ldcomplex want = nmtest::integrate(g, -1.0L, x0, 256) + nmtest::integrate(g, x0, 1.0L, 256);
      const cd got = zyGetPairSeries1(k, ps.p);
      EXPECT_LT(nmtest::cdist(got, want), 1e-10 * (1.0 + std::abs(a))) << ps.p << " k " << k;
    }
  }
  EXPECT_GT(farther, 10);
}

}  // namespace
}  // namespace varel_test
