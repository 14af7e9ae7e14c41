// Local coordinates, polynomial and series evaluation, and the small complex
// routines, against direct evaluation in long double.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <random>
#include <vector>

#include "engine/numeric/numeric.h"
#include "tests/numeric/quadrature.h"

using namespace nuvek;

namespace {

using nmtest::ldcomplex;
using nmtest::ld;
using nmtest::PI;

// Direct evaluation in long double, with the sum of the magnitudes of the
// terms (the scale of the rounding error of any evaluation order).
struct Direct {
  // An empty coefficient set leaves both fields at zero, so the tolerance drawn from them is zero
  // too.
  ldcomplex value = 0.0L;
  long double scale = 0.0L;
};

// std::real and std::imag accept plain numbers as well as complex ones, giving a zero imaginary
// part for the former, so one template serves real and complex coefficients and points. Widening
// adds no rounding.
template <class T>
ldcomplex toLd(const T& a) {
  return ldcomplex(static_cast<long double>(std::real(a)), static_cast<long double>(std::imag(a)));
}

// p(z) = sum a(k) z^(k-1), k = 1..n.
template <class T, class Z>
Direct polyDirect(const std::vector<T>& a, const Z& z) {
  Direct d;
  const ldcomplex zl = toLd(z);
  for (std::size_t k = 0; k < a.size(); ++k) {
    // The index is zero-based here, so a[k] goes with z^k. Powers are formed separately, not by
    // nested multiplication, which keeps the reference independent of a Horner recurrence.
    const ldcomplex t = toLd(a[k]) * std::pow(zl, static_cast<int>(k));
    d.value += t;
    // Magnitudes do not cancel: for a = {1, -1} at z = 1 the value is 0 but the scale is 2, so the
    // tolerance stays meaningful close to a root.
    d.scale += std::abs(t);
  }
  return d;
}

// p'(z) = sum (k-1) a(k) z^(k-2).
template <class T, class Z>
Direct derivDirect(const std::vector<T>& a, const Z& z) {
  Direct d;
  const ldcomplex zl = toLd(z);
  // The constant term drops out, so the sum starts at 1. With a single coefficient the loop does
  // not run, scale stays 0, and the result under test must be exactly zero.
  for (std::size_t k = 1; k < a.size(); ++k) {
    const ldcomplex t = static_cast<long double>(k) * toLd(a[k]) * std::pow(zl, static_cast<int>(k) - 1);
    d.value += t;
    d.scale += std::abs(t);
  }
  return d;
}

// s'(z) for s(z) = sum a(k) z^-k, k = 1..n.
template <class T, class Z>
Direct invDerivDirect(const std::vector<T>& a, const Z& z) {
  Direct d;
  const ldcomplex zl = toLd(z);
  for (std::size_t k = 1; k <= a.size(); ++k) {
    // Here k is the one-based index of the formula, hence a[k - 1]. It is converted before being
    // negated because negating an unsigned size_t would wrap. A zero z has no finite value here.
    const ldcomplex t = -static_cast<long double>(k) * toLd(a[k - 1]) * std::pow(zl, -static_cast<int>(k) - 1);
    d.value += t;
    d.scale += std::abs(t);
  }
  return d;
}

// Tolerance of a result computed with unit rounding u over n terms.
double tolerance(const Direct& d, std::size_t n, double u) {
  // The bound grows linearly with the number of terms. One coefficient 3.5 in double precision
  // gives 3.5 * 2.2e-16 * 8 * 3, about 1.9e-14.
  return static_cast<double>(d.scale) * u * 8.0 * static_cast<double>(n + 2);
}

template <class Z>
void expectNear(const Z& got, const Direct& want, std::size_t n, double u) {
  // The difference is taken in long double and narrowed afterwards, so the subtraction adds no
  // error of working precision. A NaN result fails the comparison below, and the inclusive bound
  // lets an exact zero pass a zero tolerance.
  const double err = static_cast<double>(std::abs(toLd(got) - want.value));
  EXPECT_LE(err, tolerance(want, n, u)) << "got " << got << " want (" << static_cast<double>(want.value.real())
                                        << "," << static_cast<double>(want.value.imag()) << ")";
}

// Random coefficient sets and points shared by the evaluation tests.
class HornerTest : public ::testing::Test {
 protected:
  // The fixture is built anew for each test, so the sequence restarts from this seed and a failure
  // can be repeated. Adding or reordering draws within a test changes the coefficients that
  // follow.
  std::mt19937 gen{2024};
  std::uniform_real_distribution<double> coef{-2.0, 2.0};
  std::vector<double> reals(int n) {
    std::vector<double> a(n);
    for (double& v : a) v = coef(gen);
    return a;
  }
  std::vector<dcomplex> complexes(int n) {
    std::vector<dcomplex> a(n);
    for (dcomplex& v : a) v = dcomplex(coef(gen), coef(gen));
    return a;
  }
  // Moduli lie below, at and above one, from 0.5 to about 3. Zero must stay out, since the inverse
  // series divides by z.
  const std::vector<dcomplex> points{{0.3, 0.4}, {-1.2, 0.7}, {0.9, -1.1}, {2.5, 0.0}, {-0.2, -3.0}, {0.0, 1.0}};
};

TEST(LocalCoordinates, SegmentMapsToMinusOneToOneAndBack) {
  // The last segment is only 5 long but lies about 14000 from the origin, which exposes the
  // cancellation in subtracting nearby global coordinates.
  const struct {
    dcomplex z1, z2;
  } segments[] = {{{0, 0}, {1, 0}}, {{-3, 2}, {5, -7}}, {{100.5, 200.25}, {100.5, 180}}, {{1e4, 1e4}, {1e4 + 3, 1e4 + 4}}};
  for (const auto& s : segments) {
    dcomplex Z, z;
    NMZLOCAL(Z, s.z1, s.z1, s.z2);
    EXPECT_NEAR(std::abs(Z - dcomplex(-1, 0)), 0.0, 1e-12);
    NMZLOCAL(Z, s.z2, s.z1, s.z2);
    EXPECT_NEAR(std::abs(Z - dcomplex(1, 0)), 0.0, 1e-12);
    NMZLOCAL(Z, 0.5 * (s.z1 + s.z2), s.z1, s.z2);
    EXPECT_NEAR(std::abs(Z), 0.0, 1e-12);
    const double len = std::abs(s.z2 - s.z1);
    for (const dcomplex W : {dcomplex(-1, 0), dcomplex(1, 0), dcomplex(0, 0), dcomplex(0.3, 0.8), dcomplex(-2.5, -1.5)}) {
      NMZGLOBAL(z, W, s.z1, s.z2);
      dcomplex back;
      NMZLOCAL(back, z, s.z1, s.z2);
      // Rounding of z is proportional to its distance from the origin, and dividing by the segment
      // length magnifies it. For the last segment the ratio is about 2828, so the allowance
      // becomes 2.8e-9.
      EXPECT_NEAR(std::abs(back - W), 0.0, 1e-12 * (1 + std::abs(s.z1) / len));
      // The global point is where the local coordinate says: a point on the
      // chord, displaced normal to it by Im Z half-lengths to the left.
      const dcomplex dir = (s.z2 - s.z1) / len;
      // For the segment from 0 to 1, W = 0.3 + 0.8i lands at 0.5 + 0.5 * W = 0.65 + 0.4i.
      const dcomplex expect = 0.5 * (s.z1 + s.z2) + 0.5 * len * W * dir;
      EXPECT_NEAR(std::abs(z - expect), 0.0, 1e-12 * (std::abs(s.z1) + len));
    }
  }
  // Im Z > 0 on the left of z1 -> z2.
  dcomplex Z;
  // The midpoint is 0.5 and half the length is 0.5, so this point has the local coordinate 2i.
  NMZLOCAL(Z, dcomplex(0.5, 1.0), dcomplex(0, 0), dcomplex(1, 0));
  EXPECT_GT(Z.imag(), 0.0);
  // dZ/dz = 2/(z2 - z1), the derivative of the map.
  dcomplex D;
  const dcomplex z1(1, 2), z2(4, -2);
  // The map is linear, so its derivative does not depend on the point, and a remote one is passed
  // to show that. The value is 2 / (3 - 4i) = 0.24 + 0.32i.
  NMZLOCALDZ(D, dcomplex(99, 99), z1, z2);
  EXPECT_NEAR(std::abs(D - 2.0 / (z2 - z1)), 0.0, 1e-15);
}

TEST(LocalCoordinates, SinglePrecisionAgreesWithDouble) {
  const scomplex z1(-3.0f, 2.0f), z2(5.0f, -7.0f);
  for (const scomplex z : {scomplex(0.1f, 0.2f), scomplex(-3.0f, 2.0f), scomplex(5.0f, -7.0f), scomplex(12.0f, 4.0f)}) {
    scomplex Zs;
    NMZLOCALS(Zs, z, z1, z2);
    dcomplex Zd;
    // The arguments are widened from the same floats, so both routines see identical points and
    // the difference comes from the arithmetic alone.
    NMZLOCAL(Zd, dcomplex(z), dcomplex(z1), dcomplex(z2));
    EXPECT_LE(std::abs(dcomplex(Zs) - Zd), 2e-7 * (1 + std::abs(Zd)));
  }
}

TEST_F(HornerTest, RealCoefficientsAtComplexPointAgreeWithDirectEvaluation) {
  for (int n = 1; n <= 14; ++n) {
    const std::vector<double> a = reals(n);
    // The same coefficients with zero imaginary parts let the complex-coefficient routines be held
    // to the same references as the real ones.
    std::vector<dcomplex> ac(a.begin(), a.end());
    for (const dcomplex& z : points) {
      const Direct p = polyDirect(a, z);
      dcomplex w;
      NMHORNERRZ(w, n, a.data(), z);
      expectNear(w, p, n, DBL_EPSILON);
      NMHORNERRZC(w, n, a.data(), z);
      expectNear(w, p, n, DBL_EPSILON);
      NMHORNERZ(w, n, ac.data(), z);
      expectNear(w, p, n, DBL_EPSILON);
      const Direct d = derivDirect(a, z);
      NMHORNERRZD(w, n, a.data(), z);
      expectNear(w, d, n, DBL_EPSILON);
      NMHORNERZD(w, n, ac.data(), z);
      expectNear(w, d, n, DBL_EPSILON);
      const Direct s = invDerivDirect(a, z);
      if (std::abs(z) > 0) {
        NMINVSERRD(w, n, a.data(), z);
        expectNear(w, s, n, DBL_EPSILON);
      }
    }
    const Direct r = polyDirect(a, 0.7);
    EXPECT_LE(std::fabs(NMHORNER(n, a.data(), 0.7) - static_cast<double>(r.value.real())),
              tolerance(r, n, DBL_EPSILON));
  }
}

TEST_F(HornerTest, ComplexCoefficientsAgreeWithDirectEvaluation) {
  for (int n = 1; n <= 14; ++n) {
    const std::vector<dcomplex> a = complexes(n);
    for (const dcomplex& z : points) {
      dcomplex w;
      NMHORNERZ(w, n, a.data(), z);
      expectNear(w, polyDirect(a, z), n, DBL_EPSILON);
      NMHORNERZD(w, n, a.data(), z);
      expectNear(w, derivDirect(a, z), n, DBL_EPSILON);
      NMINVSERZD(w, n, a.data(), z);
      expectNear(w, invDerivDirect(a, z), n, DBL_EPSILON);
    }
  }
}

TEST_F(HornerTest, SinglePrecisionVariantsAgreeWithDirectEvaluation) {
  for (int n = 1; n <= 12; ++n) {
    std::vector<float> a(n);
    std::vector<scomplex> ac(n);
    for (int k = 0; k < n; ++k) {
      // Coefficients are rounded to float before the references are built from them, so the
      // conversion error does not count against the routines.
      a[k] = static_cast<float>(coef(gen));
      ac[k] = scomplex(static_cast<float>(coef(gen)), static_cast<float>(coef(gen)));
    }
    for (const dcomplex& zd : points) {
      // The references below use this rounded z, not zd, for the same reason: 0.3 has no exact
      // float form.
      const scomplex z(static_cast<float>(zd.real()), static_cast<float>(zd.imag()));
      scomplex w;
      NMHORNERZS(w, n, ac.data(), z);
      expectNear(w, polyDirect(ac, z), n, FLT_EPSILON);
      NMHORNERRZS(w, n, a.data(), z);
      expectNear(w, polyDirect(a, z), n, FLT_EPSILON);
      NMHORNERZDPS(w, n, ac.data(), z);
      expectNear(w, derivDirect(ac, z), n, FLT_EPSILON);
      NMHORNERRZDPS(w, n, a.data(), z);
      expectNear(w, derivDirect(a, z), n, FLT_EPSILON);
      // The series derivatives take u = 1/zeta.
      const scomplex u = 1.0f / z;
      // Although the argument is u, the result is the derivative with respect to z, as the
      // reference shows.
      NMHORNERZDS(w, n, ac.data(), u);
      // u already carries the rounding of the division, and powers of it up to n + 1 enlarge that
      // error, hence the fourfold unit.
      expectNear(w, invDerivDirect(ac, z), n, 4 * FLT_EPSILON);
      NMHORNERRZDS(w, n, a.data(), u);
      expectNear(w, invDerivDirect(a, z), n, 4 * FLT_EPSILON);
      // Single and double forms of the series derivative agree.
      dcomplex wd;
      // The temporary vector lives until the end of the full expression, so its data pointer stays
      // valid throughout the call.
      NMINVSERZD(wd, n, std::vector<dcomplex>(ac.begin(), ac.end()).data(), dcomplex(z));
      NMHORNERZDS(w, n, ac.data(), u);
      EXPECT_LE(std::abs(dcomplex(w) - wd), tolerance(invDerivDirect(ac, z), n, 4 * FLT_EPSILON));
    }
  }
}

TEST(Horner, SmallestCounts) {
  const double a1[] = {3.5};
  const dcomplex z(0.5, 2.0);
  dcomplex w;
  NMHORNERRZ(w, 1, a1, z);
  EXPECT_EQ(w, dcomplex(3.5, 0.0));
  NMHORNERRZD(w, 1, a1, z);
  EXPECT_EQ(w, dcomplex(0.0, 0.0));
  NMINVSERRD(w, 1, a1, z);
  EXPECT_NEAR(std::abs(w - (-3.5 / (z * z))), 0.0, 1e-15);
  const dcomplex c1[] = {dcomplex(1.5, -2.0)};
  NMHORNERZ(w, 1, c1, z);
  EXPECT_EQ(w, c1[0]);
  const double a2[] = {1.25, -0.5};
  NMHORNERRZ(w, 2, a2, z);
  EXPECT_NEAR(std::abs(w - (a2[1] * z + a2[0])), 0.0, 1e-15);
  NMHORNERRZD(w, 2, a2, z);
  // The derivative of 1.25 - 0.5z is the second coefficient itself, so exact equality can be asked
  // for.
  EXPECT_EQ(w, dcomplex(-0.5, 0.0));
  // No coefficients: nothing is read, the value is zero.
  NMHORNERRZ(w, 0, a1, z);
  EXPECT_EQ(w, dcomplex(0.0, 0.0));
  EXPECT_EQ(NMHORNER(0, a1, 2.0), 0.0);
}

TEST(Horner, IntegerPower) {
  EXPECT_EQ(NMIPOW(0.0, 0), 1.0);
  EXPECT_EQ(NMIPOW(7.5, 0), 1.0);
  EXPECT_EQ(NMIPOW(-2.5, 1), -2.5);
  EXPECT_EQ(NMIPOW(2.0, 5), 32.0);
  EXPECT_EQ(NMIPOW(-3.0, 3), -27.0);
  EXPECT_EQ(NMIPOW(-3.0, 4), 81.0);
  // The allowance is relative to the power: at n = 30 the value is about 7.6 and the bound
  // 7.6e-14.
  for (int n = 0; n <= 30; ++n) EXPECT_NEAR(NMIPOW(1.07, n), static_cast<double>(std::pow(1.07L, n)), 1e-14 * std::pow(1.07, n)) << n;
}

TEST(SmallComplex, ModulusExponentialLogarithm) {
  EXPECT_EQ(NMCABS(dcomplex(3.0, 4.0)), 5.0);
  EXPECT_EQ(NMCABS(dcomplex(-3.0, -4.0)), 5.0);
  dcomplex r;
  NMCEXP(r, dcomplex(0.0, PI));
  EXPECT_NEAR(std::abs(r - dcomplex(-1.0, 0.0)), 0.0, 1e-15);
  NMCEXP(r, dcomplex(1.0, PI / 2));
  EXPECT_NEAR(std::abs(r - dcomplex(0.0, std::exp(1.0))), 0.0, 1e-15);
  NMCLOG(r, dcomplex(-1.0, 0.0));
  EXPECT_NEAR(std::abs(r - dcomplex(0.0, PI)), 0.0, 1e-15);
  // A negative zero imaginary part is still the upper side: arg in (-pi, pi].
  NMCLOG(r, dcomplex(-2.0, -0.0));
  EXPECT_NEAR(r.imag(), PI, 1e-15);
  EXPECT_NEAR(r.real(), std::log(2.0), 1e-15);
  // Just below the negative real axis the argument jumps to the other end of the range, -pi +
  // 1e-12, which is why the bound is 1e-11 here.
  NMCLOG(r, dcomplex(-1.0, -1e-12));
  EXPECT_NEAR(r.imag(), -PI, 1e-11);
  NMCLOG(r, dcomplex(0.0, 2.0));
  EXPECT_NEAR(std::abs(r - dcomplex(std::log(2.0), PI / 2)), 0.0, 1e-15);
  // exp and Log are inverse on the principal strip.
  for (const dcomplex w : {dcomplex(0.3, 2.9), dcomplex(-1.5, -3.0), dcomplex(2.0, 0.1)}) {
    // The imaginary parts chosen lie within (-pi, pi]. One outside, such as 4, would come back
    // reduced by 2 pi, as about -2.28.
    dcomplex e, l;
    NMCEXP(e, w);
    NMCLOG(l, e);
    EXPECT_NEAR(std::abs(l - w), 0.0, 1e-14);
  }
  EXPECT_EQ(NMREPART(dcomplex(2.5, -7.0)), 2.5);
  // This is the squared modulus, 9 + 16 = 25, not the modulus 5. Small integers are exact in
  // float, so equality holds.
  EXPECT_EQ(NMABS2S(scomplex(3.0f, -4.0f)), 25.0f);
}

}  // namespace
