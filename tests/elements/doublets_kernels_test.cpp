// The doublet expansions against Gauss-Legendre integrals of the strength,
// the near and far formulas against each other, the jump on the element,
// the discharge against finite differences, the control points and the
// number of far-field terms; the table services.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>

#include "console/console_shell.h"
#include "engine/elements/doublets.h"
#include "engine/numeric/numeric.h"
#include "tests/numeric/quadrature.h"
#include "tests/support/transcript.h"

using namespace nuvek;

namespace doublets_kernels_test {

using dcomplex = std::complex<double>;
using ld = long double;

constexpr double PI = 3.14159265358979323846;

// Holds one doublet with known strength and reference functions that work in the local coordinate,
// where the element runs from -1 to 1. The engine is called in global coordinates, so point()
// stands between the two.
class DbKernels : public nuvek_test::EngineTest {
 protected:
  // One doublet (-10, 5)-(30, -5) of order 4 with its strength set.
  void SetUp() override {
    // The order counts: the base class prepares the engine first, then the doublet is added, and
    // the expansion coefficients are derived last, once the strengths are in COEF. Elements are
    // numbered from 1 in calls and from 0 in the arrays.
    EngineTest::SetUp();
    DBADDSEG(kZ1, kZ2, 1, 4, 4, 16);
    ASSERT_EQ(DBTABLE.COUNT, 1);
    for (int j = 0; j < 4; ++j) DBTABLE.COEF[0][j] = kA[j];
    db::coefficientsOf(1);
  }
  // Factors of the Chebyshev polynomials 0 to 3. At X = 0 these are 1, 0, -1 and 0, so the
  // strength there is 0.7 - 0.2 = 0.5.
  static constexpr double kA[4] = {0.7, -0.3, 0.2, 0.1};
  const dcomplex kZ1{-10.0, 5.0}, kZ2{30.0, -5.0};

  static double lambda(double X) {
    double s = 0.0, t0 = 1.0, t1 = X;
    s += kA[0] * t0 + kA[1] * t1;
    // Recurrence T(j) = 2 X T(j-1) - T(j-2); t0 and t1 hold the two previous polynomials and move
    // on by one in each pass.
    for (int j = 2; j < 4; ++j) {
      const double t2 = 2.0 * X * t1 - t0;
      s += kA[j] * t2;
      t0 = t1;
      t1 = t2;
    }
    return s;
  }
  // F(Z) = int lambda(t)/(t - Z) dt by composite Gauss-Legendre.
  static std::complex<ld> fRef(dcomplex Z) {
    // The rule is built once and used on 200 panels of width 0.01. The integrand peaks where Z
    // comes near the element, which a single rule over the whole length would resolve poorly.
    static const nmtest::GaussLegendre gl(20);
    const int panels = 200;
    std::complex<ld> sum = 0.0L;
    for (int p = 0; p < panels; ++p) {
      const ld a = -1.0L + 2.0L * p / panels, h = 2.0L / panels;
      for (std::size_t k = 0; k < gl.x.size(); ++k) {
        const ld t = a + h * (gl.x[k] + 1.0L) / 2.0L;
        sum += gl.w[k] * h / 2.0L * static_cast<ld>(lambda(static_cast<double>(t))) /
               (t - std::complex<ld>(Z.real(), Z.imag()));
      }
    }
    return sum;
  }
  // Maps -1 to the first end and 1 to the second, so 0 lands on the midpoint (10, 0).
  dcomplex point(dcomplex Z) const {
    dcomplex z;
    NMZGLOBAL(z, Z, kZ1, kZ2);
    return z;
  }
  static dcomplex omega(dcomplex z) {
    dcomplex w;
    DBELEMOMEGA(w, 1, z);
    return w;
  }
};

TEST_F(DbKernels, PotentialIsTheIntegralOfTheStrength) {
  // The points lie on both sides of the far-field distance: 0.3 + 0.5i has modulus 0.58 and needs
  // the near formula, 30 - 12i has modulus 32 and uses the series.
  for (const dcomplex Z : {dcomplex(0.3, 0.5), dcomplex(-1.4, 0.2), dcomplex(0.9, -0.3), dcomplex(1.2, 1.1),
                           dcomplex(2.5, 1.0), dcomplex(-4.0, 3.0), dcomplex(30.0, -12.0)}) {
    SCOPED_TRACE(Z);
    const std::complex<ld> F = fRef(Z);
    const dcomplex ref = dcomplex(static_cast<double>(F.real()), static_cast<double>(F.imag())) /
                         dcomplex(0.0, 2.0 * PI);
    EXPECT_NEAR(std::abs(omega(point(Z)) - ref), 0.0, 1e-8 * std::abs(ref));
    // Term by term the same.
    dcomplex t;
    DBELEMOMEGAT(t, 1, point(Z));
    EXPECT_NEAR(std::abs(t - ref), 0.0, 1e-8 * std::abs(ref));
  }
}

TEST_F(DbKernels, NearAndFarFormulasMeetAtTheFarFieldDistance) {
  const double R = DBTABLE.RFAR;
  for (const double angle : {0.0, 0.4, 1.3, 2.0, 3.1, 4.4, 5.9}) {
    const dcomplex u = std::polar(1.0, angle);
    // Two points a hair inside and outside the circle where the formula changes. They are so close
    // that a difference beyond the tolerance comes from the formulas and not from the distance.
    const dcomplex in = point(u * (R * (1.0 - 1e-12))), out = point(u * (R * (1.0 + 1e-12)));
    const dcomplex a = omega(in), b = omega(out);
    EXPECT_NEAR(std::abs(a - b), 0.0, 1e-9 * std::abs(a)) << angle;
    dcomplex wa, wb;
    DBELEMDISCH(wa, 1, in);
    DBELEMDISCH(wb, 1, out);
    EXPECT_NEAR(std::abs(wa - wb), 0.0, 1e-8 * std::abs(wa)) << angle;
  }
}

// Each side carries half the strength with opposite sign: at X = 0 the real part is 0.25 just
// above and -0.25 just below, and the jump is 0.5.
TEST_F(DbKernels, ThePotentialJumpsByTheStrengthAcrossTheElement) {
  for (const double X : {-0.95, -0.5, 0.0, 0.37, 0.8}) {
    const double above = omega(point({X, 1e-10})).real(), below = omega(point({X, -1e-10})).real();
    EXPECT_NEAR(above, 0.5 * lambda(X), 1e-8) << X;
    EXPECT_NEAR(below, -0.5 * lambda(X), 1e-8) << X;
    EXPECT_NEAR(DBJUMP(1, point({X, 0.0})).real(), lambda(X), 1e-12) << X;
  }
  // At an end point the logarithm is taken just off the element: finite.
  EXPECT_TRUE(std::isfinite(std::abs(omega(kZ1))));
  EXPECT_TRUE(std::isfinite(std::abs(omega(kZ2))));
}

TEST_F(DbKernels, DischargeIsTheDerivativeOfThePotential) {
  for (const dcomplex Z : {dcomplex(0.3, 0.5), dcomplex(-1.2, -0.4), dcomplex(3.0, 2.0), dcomplex(0.99, 0.05)}) {
    const dcomplex z = point(Z);
    const double h = 1e-5;
    // The discharge is minus the derivative of the potential. The step is taken in global units,
    // where the local half-length is about 20.6.
    const dcomplex fd = -(omega(z + h) - omega(z - h)) / (2.0 * h);
    dcomplex w;
    DBELEMDISCH(w, 1, z);
    EXPECT_NEAR(std::abs(w - fd), 0.0, 1e-6 * std::abs(w)) << Z;
    dcomplex layerSum;
    DBDISCH(layerSum, 1, z);
    // With one doublet in the layer the sum over the layer must be exactly the element's own
    // value.
    EXPECT_EQ(layerSum, w);
  }
}

TEST_F(DbKernels, ControlPointsAreChebyshevPointsFromTheFirstEnd) {
  const int M = DBTABLE.NCTRL[0];
  ASSERT_EQ(M, 16);
  for (int k = 1; k <= M; ++k) {
    // The minus sign starts the row at the first end: for k = 1 and M = 16, X = -cos(pi / 32),
    // about -0.995.
    const double X = -std::cos((2.0 * k - 1.0) * PI / (2.0 * M));
    EXPECT_NEAR(std::abs(DBTABLE.CTRL[0][k - 1] - point({X, 0.0})), 0.0, 1e-12) << k;
  }
  EXPECT_LT(std::abs(DBTABLE.CTRL[0][0] - kZ1), std::abs(DBTABLE.CTRL[0][M - 1] - kZ1));
}

TEST_F(DbKernels, FarFieldTermsStayWithinTheStoredSeries) {
  struct Case {
    double far;
    int terms, minimum;
    double r;
    int expected;
  };
  // The expected values follow minimum + terms * (far^2 - 1) / (r^2 - 1), with the product cut to
  // a whole number. For far 2 and r 4 that is 5 + 200 * 3 / 15 = 45. Just outside the circle the
  // ratio is slightly below 1, so 50 terms add 49 and give 54.
  const Case cases[] = {
      {1.5, 200, 5, 1.5 * (1.0 + 1e-9), 200},  // would be 204: bounded by the 200 stored
      {1.5, 50, 5, 1.5 * (1.0 + 1e-9), 54},
      {1.5, 200, 5, 1.5, 5},                   // the near formula applies: MINT
      {2.0, 200, 5, 4.0, 5 + 200 * 3 / 15},
      {2.0, 200, 5, 1e6, 5},
  };
  for (const Case& c : cases) {
    DBTABLE.RFAR = c.far;
    DBTABLE.NTERM = c.terms;
    DBTABLE.MINTERM = c.minimum;
    EXPECT_EQ(DBFARTERMS(dcomplex(0.0, c.r)), c.expected) << c.far << " " << c.terms << " " << c.r;
  }
}

TEST_F(DbKernels, ZeroCoefficientsContributeNothing) {
  DBZERO();
  // One point off the element, its midpoint, and one in the far field. The zeros must be exact.
  for (const dcomplex z : {dcomplex(0, 0), dcomplex(10, 0), dcomplex(300, 100)}) {
    dcomplex o, w;
    DBOMEGA(o, 1, z);
    DBDISCH(w, 1, z);
    EXPECT_EQ(o, dcomplex(0.0, 0.0));
    EXPECT_EQ(w, dcomplex(0.0, 0.0));
  }
}

TEST_F(DbKernels, TableServicesRefuseDuplicatesEmptySegmentsAndAFullTable) {
  DBADDSEG(kZ1, kZ2, 1, 6, 4, 24);     // the same
  DBADDSEG(kZ2, kZ1, 1, 6, 4, 24);     // reversed
  DBADDSEG(kZ1, kZ1, 1, 6, 4, 24);     // no length
  DBADDSEG(kZ2, {60, 0}, 1, 9, 4, 99);  // order and control points bounded
  ASSERT_EQ(DBTABLE.COUNT, 2);
  EXPECT_EQ(DBTABLE.ORDER[1], 6);
  EXPECT_EQ(DBTABLE.NCTRL[1], 24);
  DBTABLE.ORDER[1] = 3;
  // The equations are summed from the stored orders, 4 for the first doublet and the 3 just set
  // for the second.
  EXPECT_EQ(DBNEQN(), 4 + 3);
  int list[4], k = 0;
  DBATPOINT(kZ2, list, k);
  ASSERT_EQ(k, 2);
  // The sign tells which end touches the point: the first doublet ends at kZ2 and is listed as -1,
  // the second starts there and is listed as 2.
  EXPECT_EQ(list[0], -1);
  EXPECT_EQ(list[1], 2);
  DBTABLE.COUNT = DBMAX;
  // Discards earlier output, so that the two lines counted below are the refusals of the two calls
  // that follow.
  console_shell::takeLines();
  DBADDSEG({0, 0}, {1, 1}, 1, 6, 4, 24);
  DBADDELEM(1, {0, 0}, {1, 1}, 6, 4);
  EXPECT_EQ(DBTABLE.COUNT, DBMAX);
  const auto out = console_shell::takeLines();
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0], "+++max.number of elements,   3000 exceeded+++");
}

}  // namespace doublets_kernels_test
