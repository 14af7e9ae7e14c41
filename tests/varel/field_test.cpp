// The set-up's values, the given-strength solve, the leakage and the field
// of the variable-strength area elements in both modes, against closed forms
// and independent quadrature.
#include <cmath>

#include "gui/store/zy_access.h"
#include "tests/numeric/quadrature.h"
#include "tests/varel/varel_fixture.h"

using namespace nuvek;

namespace varel_test {
namespace {

// The integral of ln|z - zeta| over the rectangle [x1, x2] x [y1, y2], from
// the antiderivative of ln r over a quadrant.
double logIntegral(cd z, double x1, double y1, double x2, double y2) {
  const auto F = [](double x, double y) {
    double f = -1.5 * x * y;
    if (x != 0.0 || y != 0.0) f += 0.5 * x * y * std::log(x * x + y * y);
    if (x != 0.0) f += 0.5 * x * x * std::atan(y / x);
    if (y != 0.0) f += 0.5 * y * y * std::atan(x / y);
    return f;
  };
  const double a1 = x1 - z.real(), a2 = x2 - z.real(), b1 = y1 - z.imag(), b2 = y2 - z.imag();
  return F(a2, b2) - F(a1, b2) - F(a2, b1) + F(a1, b1);
}

// (1/2 pi) times the integral of s(zeta) ln|z - zeta| over a rectangle, by
// Gauss-Legendre quadrature on panels.
template <class Strength>
double areaIntegral(cd z, double x1, double y1, double x2, double y2, Strength s) {
  static const nmtest::GaussLegendre rule(20);
  const int panels = 16;
  long double sum = 0.0L;
  const double hx = (x2 - x1) / panels, hy = (y2 - y1) / panels;
  for (int px = 0; px < panels; ++px)
    for (int py = 0; py < panels; ++py)
      for (std::size_t i = 0; i < rule.x.size(); ++i)
        for (std::size_t j = 0; j < rule.x.size(); ++j) {
          const double x = x1 + hx * (px + (static_cast<double>(rule.x[i]) + 1.0) / 2.0);
          const double y = y1 + hy * (py + (static_cast<double>(rule.x[j]) + 1.0) / 2.0);
          const long double w = rule.w[i] * rule.w[j] * (hx / 2.0) * (hy / 2.0);
          sum += w * s(cd(x, y)) * std::log(std::abs(z - cd(x, y)));
        }
  return static_cast<double>(sum) / (2.0 * kPi);
}

class VarelField : public VarelTest {};

TEST_F(VarelField, SetUpOfAUnitSquare) {
  rectangle(0.0, 0.0, 1.0, 1.0, "U");
  varel({"POLY U", "GIVE", "0.5 0.5 1", "0.25 0.25 2"});
  EXPECT_NEAR(VAGETCONTQ(1), 1.0, 1e-14);
  for (int s = 1; s <= 4; ++s) {
    EXPECT_NEAR(VAGETSDFAC(s), -1.0 / 16.0, 1e-15) << s;
    EXPECT_NEAR(VAGETSDPART(s), -1.0 / 288.0, 1e-15) << s;
  }
  EXPECT_EQ(VATABLE.npts[0], 2);
  EXPECT_EQ(VAGETSUMOFPS(1), 8);
  EXPECT_EQ(VAGETSUMOFPOINTS(1), 2);
  // The basis term's net discharge: (1/P) times the integral of |zeta - zv|.
  EXPECT_NEAR(VAGETPTQ(1), 0.0956495, 5e-8);
  const double q2 = areaIntegral(cd(1e6, 0.0), 0.0, 0.0, 1.0, 1.0, [](cd) { return 0.0; });
  (void)q2;
  static const nmtest::GaussLegendre rule(40);
  long double integral = 0.0L;
  for (std::size_t i = 0; i < rule.x.size(); ++i)
    for (std::size_t j = 0; j < rule.x.size(); ++j)
      integral += rule.w[i] * rule.w[j] / 4.0L *
                  std::hypot((rule.x[i] + 1.0L) / 2.0L - 0.25L, (rule.x[j] + 1.0L) / 2.0L - 0.25L);
  EXPECT_NEAR(VAGETPTQ(2), static_cast<double>(integral) / 4.0, 1e-7);
  // A second set-up with nothing changed gives the same values.
  const double before = VAGETPSBRANCH(3);
  int status = 0, skip = LFALSE, neq = MNMAXEQ();
  double* v = nv::workVecD();
  VASETUP(nv::workGridD(), neq, v, v + 4000, v + 8000, v + 12000, status, skip);
  EXPECT_EQ(VAGETPSBRANCH(3), before);
  EXPECT_EQ(status, 0);
}

TEST_F(VarelField, ExactPairSeriesAreTheMomentsOfTheSideFunction) {
  rectangle(0.0, 0.0, 4.0, 2.0, "R");
  // Point 1 lies near the first side (|Zp| < ZMFA), point 2 far from it.
  varel({"EXAC", "POLY R", "GIVE", "2.2 0.3 1", "2 1.9 2"});
  ASSERT_EQ(VATABLE.nsides[0], 4);
  for (int p : {1, 5}) {
    cd Zp;
    VAGETPSLOC(Zp, p);
    const double m = VAGETSDPART(1);
    const cd a(0.0, VAGETPSBRANCH(p) / m);
    const double X = Zp.real(), Y = Zp.imag();
    const auto G = [&](long double t) {
      const std::complex<long double> b(t - X, 0.0L);
      const std::complex<long double> r = std::sqrt(b * b + (long double)(Y * Y));
      return r * (b * b + (long double)(Y * Y) + std::complex<long double>(0.0L, 1.5L * Y) * b) +
             std::complex<long double>(0.0L, 1.5L * Y * Y * Y) * std::log(b + r) +
             std::complex<long double>(a.real(), a.imag());
    };
    for (int k = 1; k <= 12; ++k) {
      const auto moment = nmtest::integrate([&](long double t) { return G(t) * std::pow(t, (long double)(k - 1)); },
                                            -1.0L, 1.0L, 64);
      const cd got = zyGetPairSeries1(k, p);
      const double tol = p == 1 ? 1e-11 : 1e-8;
      EXPECT_NEAR(got.real(), static_cast<double>(moment.real()), tol) << p << " " << k;
      EXPECT_NEAR(got.imag(), static_cast<double>(moment.imag()), tol) << p << " " << k;
    }
  }
}

TEST_F(VarelField, GivenStrengthsAreReproducedAtTheirPoints) {
  rectangle(0.0, 0.0, 100.0, 60.0, "R");
  rectangle(200.0, 0.0, 260.0, 60.0, "S");
  varel({"POLY R", "GIVE", "10 10 0.001", "80 20 0.003", "50 50 -0.002", "30 40 0.0005", "POLY S", "GIVE",
         "210 10 0.002", "250 30 0.002", "220 50 0.002"});
  ASSERT_EQ(VATABLE.ngiven, 7);
  double sum = 0.0;
  for (int v = 1; v <= 4; ++v) {
    cd z;
    VAGETXY(z, v);
    EXPECT_NEAR(VALEAKGIVEN(1, 1, z, 0.0), VAGETGSTR(v), 1e-15) << v;
    sum += VAGETSTR(v);
  }
  EXPECT_NEAR(sum, 0.0, 1e-16);
  // Three equal strengths: no basis terms, the uniform strength alone.
  for (int v = 5; v <= 7; ++v) EXPECT_NEAR(VAGETSTR(v), 0.0, 1e-15) << v;
  EXPECT_NEAR(VAGETCONTSTR(2), 0.002, 1e-15);
  EXPECT_NEAR(VALEAKGIVEN(1, 1, cd(240.0, 10.0), 0.0), 0.002, 1e-15);
  // Outside every polygon, and on the lower boundary: nothing.
  EXPECT_EQ(VALEAKGIVEN(1, 1, cd(150.0, 30.0), 0.0), 0.0);
  EXPECT_EQ(VALEAKGIVEN(1, 2, cd(50.0, 30.0), 0.0), 0.0);
}

// The field of a constant-strength element on a rectangle: the potential is
// (sigma / 2 pi) times the integral of ln|z - zeta|, up to a constant.
TEST_F(VarelField, ConstantStrengthElementBothModes) {
  rectangle(-100.0, -50.0, 100.0, 50.0, "R");
  const double sigma = 0.001;
  const cd ref(500.0, 300.0);
  const auto want = [&](cd z) {
    return sigma * (logIntegral(z, -100, -50, 100, 50) - logIntegral(ref, -100, -50, 100, 50)) / (2 * kPi);
  };
  const cd points[] = {{0.0, 0.0}, {30.0, -20.0}, {99.0, 49.0}, {150.0, 0.0}, {-120.0, 60.0}, {400.0, -250.0}};
  // A vertex takes the angle in single precision; a point on a side is
  // lifted off it by 10 NODE half side lengths.
  const cd vertices[] = {{100.0, 50.0}, {-100.0, -50.0}};
  const cd onSides[] = {{100.0, 0.0}, {0.0, 50.0}};
  for (const char* mode : {"APPR", "EXAC"}) {
    VARESET();
    varel({mode, "FCTE 50", "POLY R", "GIVE CONS", "0 0 0.001"});
    for (const cd& z : points) EXPECT_NEAR(phi(z) - phi(ref), want(z), 1e-9 * std::fabs(want(z))) << mode << z;
    for (const cd& z : vertices) EXPECT_NEAR(phi(z) - phi(ref), want(z), 1e-7 * std::fabs(want(z))) << mode << z;
    for (const cd& z : onSides) {
      const double lift = 10.0 * VARELSET.NODE * 50.0 * std::abs(discharge(z));
      EXPECT_NEAR(phi(z) - phi(ref), want(z), 1.5 * lift) << mode << z;
    }
    // The default far series of the uniform term (13 terms beyond 2 half
    // side lengths) holds the potential to about 1e-6.
    VARELSET.FCTE = 15;
    for (const cd& z : points) EXPECT_NEAR(phi(z) - phi(ref), want(z), 1e-6 * std::fabs(want(z))) << mode << z;
  }
}

// Given varels on a rectangle: the potential against the quadrature of the
// strength's logarithmic potential at outside points, in both modes, and the
// two modes against each other.
TEST_F(VarelField, GivenVarelsBothModes) {
  rectangle(0.0, 0.0, 100.0, 60.0, "R");
  const Lines input = {"POLY R", "GIVE", "10 10 0.001", "80 20 0.003", "50 50 -0.002", "30 40 0.0005"};
  const cd ref(600.0, -400.0);
  const cd outside[] = {{-30.0, 20.0}, {150.0, 70.0}, {50.0, -15.0}, {50.0, 100.0}, {300.0, 300.0}, {101.0, 30.0}};
  double exact[6] = {};
  for (const char* mode : {"EXAC", "APPR"}) {
    VARESET();
    Lines lines = input;
    // Far series that hold the potential to 1e-9 near their switches.
    lines.insert(lines.begin(), {mode, "FAR 1.5", "ZMFA 3", "FCTE 50"});
    varel(lines);
    const double P = 320.0;
    const auto s = [&](cd z) {
      double q = VAGETCONTSTR(1);
      for (int v = 1; v <= 4; ++v) {
        cd zv;
        VAGETXY(zv, v);
        q += VAGETSTR(v) * std::abs(z - zv) / P;
      }
      return q;
    };
    const double iref = areaIntegral(ref, 0, 0, 100, 60, s);
    for (int k = 0; k < 6; ++k) {
      const double want = areaIntegral(outside[k], 0, 0, 100, 60, s) - iref;
      const double got = phi(outside[k]) - phi(ref);
      // Exact mode to the quadrature's accuracy, approximate mode to that of
      // its fitted side functions.
      EXPECT_NEAR(got, want, (mode[0] == 'E' ? 1e-7 : 1e-6) * std::fabs(want)) << mode << " " << outside[k];
      if (mode[0] == 'E') exact[k] = got;
      else EXPECT_NEAR(got, exact[k], 1e-6 * std::fabs(exact[k])) << outside[k];
    }
  }
}

// The discharge is minus the derivative of the potential, and continuous
// across the sides and at the switches between near and far forms.
TEST_F(VarelField, DischargeByDifferencesBothModes) {
  rectangle(0.0, 0.0, 100.0, 60.0, "R");
  rectangle(200.0, 0.0, 300.0, 60.0, "C");
  for (const char* mode : {"APPR", "EXAC"}) {
    VARESET();
    varel({mode, "FAR 1.5", "ZMFA 3", "FCTE 50", "POLY R", "GIVE", "10 10 0.001", "80 20 0.003", "50 50 -0.002",
           "POLY C", "GIVE CONS", "250 30 0.002"});
    const double h = 1e-4;
    // Inside, outside, at the far switches of the sides (|Z| = 1.2 and 2
    // half lengths from the midpoint of the bottom side).
    // Inside and outside; on both sides of the far switches of the bottom
    // side of R (|Z| = 1.5 and 2 half lengths from its midpoint).
    const cd points[] = {{40.0, 30.0}, {-20.0, 10.0}, {155.0, 30.0}, {252.0, 31.0}, {310.0, 20.0},
                         {50.0, -50.0 * std::sqrt(1.25) + 0.01}, {50.0, -50.0 * std::sqrt(1.25) - 0.01},
                         {50.0, -50.0 * std::sqrt(3.0) + 0.01}, {50.0, -50.0 * std::sqrt(3.0) - 0.01}};
    for (const cd& z : points) {
      const double dx = (phi(z + cd(h, 0)) - phi(z - cd(h, 0))) / (2 * h);
      const double dy = (phi(z + cd(0, h)) - phi(z - cd(0, h))) / (2 * h);
      const cd W = discharge(z);
      EXPECT_NEAR(W.real(), -dx, 1e-7 * std::abs(W) + 1e-10) << mode << " " << z;
      EXPECT_NEAR(W.imag(), dy, 1e-7 * std::abs(W) + 1e-10) << mode << " " << z;
    }
    // Across a side: the discharge just inside and just outside agree.
    for (const cd& z : {cd(100.0, 30.0), cd(40.0, 60.0), cd(200.0, 30.0)}) {
      const cd n = z.real() == 100.0 || z.real() == 200.0 ? cd(1e-6, 0.0) : cd(0.0, 1e-6);
      const cd a = discharge(z - n), b = discharge(z + n);
      // Approximate mode is continuous only to the accuracy of its fitted
      // side functions (APTE 10): a few parts in a thousand of the discharge
      // next to a point close to the side.
      EXPECT_NEAR(std::abs(a - b), 0.0, (mode[0] == 'E' ? 1e-6 : 5e-3) * std::abs(a)) << mode << " " << z;
    }
  }
}

TEST_F(VarelField, NoElementsNoField) {
  EXPECT_EQ(phi(cd(1.0, 2.0)), 0.0);
  EXPECT_EQ(discharge(cd(1.0, 2.0)), cd(0.0, 0.0));
  EXPECT_EQ(VALEAKGIVEN(1, 1, cd(1.0, 2.0), 0.0), 0.0);
  EXPECT_EQ(VALEAKUNKN(1, 1, cd(1.0, 2.0), 0.0), 0.0);
}

}  // namespace
}  // namespace varel_test
