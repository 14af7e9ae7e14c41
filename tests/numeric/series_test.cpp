// Coefficient transformations against the integrals and expansions they
// stand for, computed independently by quadrature and Cauchy integrals.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/numeric/numeric.h"
#include "tests/numeric/quadrature.h"

using namespace nuvek;

namespace {

using nmtest::cdist;
using nmtest::ld;
using nmtest::ldcomplex;

// sum_k a[k] x^k in long double.
template <class T>
ldcomplex poly(const std::vector<T>& a, ldcomplex x) {
  ldcomplex s = 0.0L;
  // Horner's scheme from the highest coefficient down, so no powers are formed: {1, 2, 3} at x = 2
  // runs 3, 8, 17. The test k-- > 0 compares before it decrements, which lets the unsigned index
  // stop after k = 0. An empty vector gives zero. Real coefficients pass through std::imag as
  // zero, so one template serves both kinds.
  for (std::size_t k = a.size(); k-- > 0;) s = s * x + ldcomplex(std::real(a[k]), std::imag(a[k]));
  return s;
}

TEST(SegmentSeries, FarFieldCoefficientsAreIntegralsOfTheStrength) {
  // out[p] = W * int_v^u t^(p-2) c(t) dt, also for the highest p whose sums
  // reach past the n terms of the work array (m = 7 as the curvilinear
  // elements use it, and m = 3).
  const dcomplex za(2.0, 1.0), zb(-1.0, 0.5), z0(0.3, 0.2), W(0.4, -1.3);
  // R scales the line so that both ends lie within the unit circle about z0: |za - z0| / R is
  // about 0.75 and |zb - z0| / R about 0.53. High powers of the scaled variable therefore shrink
  // instead of growing.
  const double R = 2.5;
  // With m = 7 the last output, p = 11, needs the integrals of t^9 to t^15, while a holds only
  // those of t^0 to t^11.
  for (const int m : {3, 7}) {
    const int n = 12;
    std::vector<dcomplex> c(m);
    for (int k = 0; k < m; ++k) c[k] = dcomplex(0.5 - 0.1 * k, 0.2 * k - 0.3);
    std::vector<dcomplex> out(n), a(n);  // exact sizes: a read past them is caught
    NMLOGSERCOEF(n, m, c.data(), nullptr, W, z0, za, zb, out.data(), R, a.data());
    const ldcomplex u = ld((za - z0) / R), v = ld((zb - z0) / R);
    for (int i = 1; i <= n; ++i) {
      // The path runs from v to u, so a[i - 1] is (u^i - v^i) / i. Swapping the ends would flip
      // the sign of every reference value.
      const ldcomplex want = nmtest::integratepath([&](ldcomplex t) { return std::pow(t, i - 1); }, v, u);
      EXPECT_LT(cdist(a[i - 1], want), 1e-13) << "a_" << i;
    }
    // The exponent p - 2 would be negative for the first two slots, so they have no integral and
    // must be exactly zero.
    EXPECT_EQ(out[0], dcomplex(0.0, 0.0));
    EXPECT_EQ(out[1], dcomplex(0.0, 0.0));
    for (int p = 2; p < n; ++p) {
      const ldcomplex want =
          ld(W) * nmtest::integratepath([&](ldcomplex t) { return std::pow(t, p - 2) * poly(c, t); }, v, u);
      // The strength polynomial is evaluated in the scaled variable t, not in z - z0. The bound is
      // absolute for small references and relative for large ones.
      EXPECT_LT(cdist(out[p], want), 1e-12 * (1 + std::abs(want))) << "m=" << m << " p=" << p;
    }
  }
}

TEST(SegmentSeries, TwoTermsLeaveTheOutputZero) {
  const dcomplex c[3] = {1.0, 2.0, 3.0};
  const dcomplex za(1.0, 0.0), zb(-1.0, 0.0), z0(0.0, 0.0);
  // The output starts at 9 so that the zeros checked below can only come from the call itself.
  // Here n = 2 is smaller than the three strength coefficients, yet the integrals in a must still
  // be filled: u = 1 and v = -1 give 2 and 0.
  std::vector<dcomplex> out(2, dcomplex(9, 9)), a(2);
  NMLOGSERCOEF(2, 3, c, nullptr, dcomplex(1, 0), z0, za, zb, out.data(), 1.0, a.data());
  EXPECT_EQ(out[0], dcomplex(0, 0));
  EXPECT_EQ(out[1], dcomplex(0, 0));
  EXPECT_NEAR(std::abs(a[0] - dcomplex(2, 0)), 0.0, 1e-15);  // u - v
  EXPECT_NEAR(std::abs(a[1]), 0.0, 1e-15);                   // (u^2 - v^2)/2
}

TEST(SegmentSeries, LocalExpansionIsTheTaylorSeriesOfTheLineFunction) {
  // f(z) = W (K(z) + c(z) Log((z - za)/(z - zb))), K and c polynomials in
  // (z - z0); out[j] = R^j times the j-th Taylor coefficient about z0.
  const dcomplex za(1.0, 0.0), zb(-1.0, 0.0), z0(0.4, 1.5), W(0.0, -0.15915494309189535);
  const double R = 0.8;
  const int m = 3, n = 10;
  const std::vector<dcomplex> c = {{1.0, 0.5}, {-0.3, 0.2}, {0.25, 0.0}};
  const std::vector<dcomplex> K = {{0.2, -0.1}, {0.0, 0.7}, {-0.4, 0.3}};
  std::vector<dcomplex> out(n), a(n);
  NMLOGLOCCOEF(n, m, c.data(), K.data(), W, z0, za, zb, out.data(), R, a.data());
  const auto f = [&](ldcomplex z) {
    const ldcomplex s = z - ld(z0);
    // The principal logarithm jumps only where its argument is a negative real number, which is on
    // the segment from zb to za. The circle of radius 0.6 about z0 stays at imaginary parts of 0.9
    // and more, so it never meets that cut.
    return ld(W) * (poly(K, s) + poly(c, s) * std::log((z - ld(za)) / (z - ld(zb))));
  };
  const std::vector<ldcomplex> t = nmtest::taylor(f, ld(z0), 0.6L, n);
  for (int j = 0; j < n; ++j) {
    // The reference coefficients belong to plain powers of z - z0, while out is scaled by R^j. The
    // circle's radius 0.6 is independent of R and has already been divided out by taylor.
    const ldcomplex want = t[j] * std::pow(static_cast<long double>(R), static_cast<long double>(j));
    // The constant Log(...) at z0 is used in single precision.
    EXPECT_LT(cdist(out[j], want), 1e-7 * (1 + std::abs(want))) << "j=" << j;
  }
  // a_i: Log((z - za)/(z - zb)) = L - sum a_i (z - z0)^i.
  const std::vector<ldcomplex> lt =
      nmtest::taylor([&](ldcomplex z) { return std::log((z - ld(za)) / (z - ld(zb))); }, ld(z0), 0.6L, n + 1);
  // The reference has n + 1 entries because a starts at the first power: a[0] pairs with lt[1],
  // and lt[0] is the constant L. The sign turns since the a_i are subtracted in the expansion, and
  // no factor R^i appears here, unlike in out.
  for (int i = 1; i <= n; ++i) EXPECT_LT(cdist(a[i - 1], -lt[i]), 1e-12) << "a_" << i;
}

TEST(Moments, NegatedMomentsOfAPolynomial) {
  const std::vector<double> p = {0.5, -1.25, 2.0, 0.75, -0.3};
  const std::vector<dcomplex> pc = {{0.5, 1.0}, {-1.25, 0.0}, {2.0, -0.5}, {0.75, 0.25}, {-0.3, 0.1}};
  const int n = 5, m = 9;
  // The two variants with a work array share w, which needs n + m - 1 = 13 entries, one for each
  // power up to x^12 in x^i P(x).
  std::vector<double> out(m), outw(m), w(n + m - 1);
  std::vector<dcomplex> outc(m), outwz(m);
  NMMOMENT(n, m, p.data(), out.data());
  NMMOMENTW(n, m, p.data(), outw.data(), w.data());
  NMCOEFXFORM(n, m, pc.data(), outc.data());
  NMMOMENTWZ(n, m, pc.data(), outwz.data(), w.data());
  for (int i = 0; i < m; ++i) {
    // The integrand has degree 12 at most, and a 20-point Gauss rule is exact up to degree 39, so
    // the reference carries rounding error only.
    const ldcomplex want = -nmtest::integrate([&](long double x) { return std::pow(x, i) * poly(p, x); }, -1, 1, 4);
    const ldcomplex wantc = -nmtest::integrate([&](long double x) { return std::pow(x, i) * poly(pc, x); }, -1, 1, 4);
    EXPECT_NEAR(out[i], static_cast<double>(want.real()), 1e-14) << i;
    EXPECT_NEAR(outw[i], static_cast<double>(want.real()), 1e-14) << i;
    EXPECT_LT(cdist(outc[i], wantc), 1e-14) << i;
    EXPECT_LT(cdist(outwz[i], wantc), 1e-14) << i;
  }
  // The constant 1: -2, 0, -2/3, 0, -2/5.
  const double one[] = {1.0};
  double o[5];
  NMMOMENT(1, 5, one, o);
  const double expect[] = {-2.0, 0.0, -2.0 / 3, 0.0, -2.0 / 5};
  for (int i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(o[i], expect[i]);
}

TEST(Moments, MomentsAreTheFarFieldOfTheCauchyIntegral) {
  // sum_i out[i] Z^-(i+1) = int_{-1}^{1} P(X)/(X - Z) dX for |Z| > 1.
  const std::vector<dcomplex> pc = {{0.5, 1.0}, {-1.25, 0.0}, {2.0, -0.5}};
  // The smallest |Z| below is about 2.55, and 2.55^-80 is near 1e-32, so cutting the series after
  // 80 terms adds nothing visible at the 1e-12 bound.
  const int m = 80;
  std::vector<dcomplex> f(m);
  NMCOEFXFORM(3, m, pc.data(), f.data());
  for (const dcomplex Z : {dcomplex(3.0, 1.0), dcomplex(-0.5, 2.5), dcomplex(-4.0, -0.2)}) {
    ldcomplex s = 0.0L;
    // Horner's scheme in 1/Z leaves f[i] with the power -i; the division after the loop supplies
    // the one still missing. The moments are negated because 1/(X - Z) = -sum X^i / Z^(i+1).
    for (int i = m; i-- > 0;) s = s / ld(Z) + ld(f[i]);
    s /= ld(Z);
    const ldcomplex want = nmtest::integrate([&](long double x) { return poly(pc, x) / (x - ld(Z)); }, -1, 1, 8);
    EXPECT_LT(static_cast<double>(std::abs(s - want)), 1e-12);
  }
}

TEST(Quotient, QuotientPolynomialOfTheCauchyIntegral) {
  const std::vector<double> p = {0.3, -1.0, 0.8, 1.5, -0.6, 0.2};
  const int n = 6;
  // P has degree n - 1, so its quotient has degree n - 2 and n - 1 coefficients. The variant with
  // a work array fills one slot more, which must be zero.
  std::vector<double> q(n - 1), qw(n), w(n);
  NMQUOTCOEF(n, p.data(), q.data());
  NMQUOTCOEFW(n, p.data(), qw.data(), w.data());
  EXPECT_EQ(qw[n - 1], 0.0);
  for (const dcomplex Z : {dcomplex(0.3, 0.4), dcomplex(2.0, -1.0), dcomplex(-1.5, 0.0)}) {
    const ldcomplex z = ld(Z);
    const ldcomplex want =
        nmtest::integrate([&](long double x) { return (poly(p, z) - poly(p, ldcomplex(x))) / (z - x); }, -1, 1, 8);
    EXPECT_LT(static_cast<double>(std::abs(poly(q, z) - want)), 1e-13);
    EXPECT_LT(static_cast<double>(std::abs(poly(qw, z) - want)), 1e-13);
    // int P(X)/(Z - X) dX = P(Z) Log((Z + 1)/(Z - 1)) - Q(Z), off the segment.
    if (Z.imag() != 0.0) {
      const ldcomplex cauchy = nmtest::integrate([&](long double x) { return poly(p, ldcomplex(x)) / (z - x); }, -1, 1, 8);
      const ldcomplex viaq = poly(p, z) * std::log((z + 1.0L) / (z - 1.0L)) - poly(q, z);
      EXPECT_LT(static_cast<double>(std::abs(cauchy - viaq)), 1e-13);
    }
  }
  // X^2: (Z^2 - X^2)/(Z - X) = Z + X integrates to 2Z.
  const double x2[] = {0.0, 0.0, 1.0};
  double o[2];
  NMQUOTCOEF(3, x2, o);
  EXPECT_EQ(o[0], 0.0);
  EXPECT_EQ(o[1], 2.0);
  const double c1[] = {4.0};
  // A constant cancels in P(Z) - P(X), so its quotient is zero.
  NMQUOTCOEF(1, c1, o);
  EXPECT_EQ(o[0], 0.0);
}

TEST(Quotient, SegmentFormGivesThePolynomialPartOfTheLineIntegral) {
  // G(z) = int_{zb}^{za} (P(z) - P(t))/(t - z) dt with P in powers of t - z0:
  // G(z) = G(z0) + sum_{J>=1} out[J] (z - z0)^J; out[0] is the caller's.
  const int n = 5;
  // Here n is the degree, so c holds n + 1 = 6 coefficients, whereas NMQUOTCOEF takes the number
  // of coefficients as n.
  const std::vector<dcomplex> c = {{0.2, 0.1}, {1.0, -0.5}, {-0.7, 0.3}, {0.4, 0.0}, {0.1, 0.2}, {-0.05, 0.15}};
  const dcomplex za(1.5, 0.5), zb(-1.0, -0.25), z0(0.2, 0.1);
  // The filler 7 shows which slots the call writes: out[0] must keep it, while out[n] must become
  // zero because the quotient has degree n - 1 only.
  std::vector<dcomplex> out(n + 1, dcomplex(7, 7)), a(n);
  NMQUOTCOEFZ(n, c.data(), z0, za, zb, out.data(), a.data());
  EXPECT_EQ(out[0], dcomplex(7, 7));
  EXPECT_EQ(out[n], dcomplex(0, 0));
  const auto P = [&](ldcomplex t) { return poly(c, t - ld(z0)); };
  const auto G = [&](ldcomplex z) {
    return nmtest::integratepath([&](ldcomplex t) { return (P(z) - P(t)) / (t - z); }, ld(zb), ld(za), 16);
  };
  const ldcomplex g0 = G(ld(z0));
  for (const dcomplex z : {dcomplex(0.5, 1.0), dcomplex(-2.0, 0.3), dcomplex(3.0, -2.0)}) {
    ldcomplex s = 0.0L;
    // Each pass multiplies after adding, so out[J] ends with the power J and no constant term
    // arises. The value g0 at the centre stands in for it.
    for (int J = n; J >= 1; --J) s = (s + ld(out[J])) * (ld(z) - ld(z0));
    EXPECT_LT(static_cast<double>(std::abs(g0 + s - G(ld(z)))), 1e-12);
  }
}

TEST(Shift, ReExpansionAboutANewCentreIsTheSamePolynomial) {
  const std::vector<dcomplex> s = {{1.0, 0.5}, {-0.5, 0.25}, {0.3, -0.2}, {0.1, 0.4}, {-0.2, 0.05}};
  const std::vector<double> sr = {1.0, -0.5, 0.3, 0.1, -0.2};
  const int n = 5;
  const dcomplex z0(0.5, -0.25);
  for (const dcomplex z1 : {dcomplex(2.0, 1.0), dcomplex(0.5, -0.25), dcomplex(-1.0, 3.0)}) {
    std::vector<dcomplex> R(n + 1, dcomplex(9, 9)), Rr(n);
    NMSHIFTZ(n, z1, z0, R.data(), s.data());
    NMSHIFTRZ(n, z1, z0, Rr.data(), sr.data());
    EXPECT_EQ(R[n], dcomplex(0, 0));
    for (const dcomplex z : {dcomplex(0.0, 0.0), dcomplex(1.5, -2.0), dcomplex(-0.7, 0.9)}) {
      const ldcomplex want = poly(s, ld(z) - ld(z0));
      const ldcomplex wantr = poly(sr, ld(z) - ld(z0));
      // The extra slot R[n] is dropped, so the polynomial is summed from its n real coefficients
      // alone.
      const std::vector<dcomplex> Rn(R.begin(), R.begin() + n);
      EXPECT_LT(static_cast<double>(std::abs(poly(Rn, ld(z) - ld(z1)) - want)), 1e-12);
      EXPECT_LT(static_cast<double>(std::abs(poly(Rr, ld(z) - ld(z1)) - wantr)), 1e-12);
    }
  }
  // A zero shift returns the coefficients unchanged.
  std::vector<dcomplex> R(n + 1);
  NMSHIFTZ(n, z0, z0, R.data(), s.data());
  for (int k = 0; k < n; ++k) EXPECT_EQ(R[k], s[k]);
}

TEST(SeriesOfSeries, PowerOfASeries) {
  const double p1[] = {1.0, 1.0};
  double o[4];
  NMSERPOW(0.5, 4, 2, p1, o);
  const double expect[] = {1.0, 0.5, -0.125, 0.0625};
  for (int k = 0; k < 4; ++k) EXPECT_DOUBLE_EQ(o[k], expect[k]);

  // General: Taylor coefficients of P^alpha by a Cauchy integral (P stays
  // near 1 on the circle, so the principal power is analytic there).
  const std::vector<double> p = {1.0, 0.3, -0.2, 0.1, 0.05};
  // On the circle |x| = 0.5 the terms after the 1 add up to 0.22 at most, so P keeps clear of zero
  // and of the negative axis. The exponent 2 gives a polynomial of degree 8, so the outputs from k
  // = 9 on must vanish.
  for (const double alpha : {-1.5, 0.5, 2.0, 3.25}) {
    const int n = 12;
    std::vector<double> out(n);
    NMSERPOW(alpha, n, static_cast<int>(p.size()), p.data(), out.data());
    const std::vector<ldcomplex> t =
        nmtest::taylor([&](ldcomplex x) { return std::pow(poly(p, x), static_cast<long double>(alpha)); }, 0.0L, 0.5L, n);
    for (int k = 0; k < n; ++k) EXPECT_NEAR(out[k], static_cast<double>(t[k].real()), 1e-13) << alpha << " " << k;
  }
}

TEST(SeriesOfSeries, LogarithmOfASeries) {
  const double p1[] = {1.0, 1.0, 0.0, 0.0};
  double o[4];
  NMSERLOG(4, p1, o);
  const double expect[] = {0.0, 1.0, -0.5, 1.0 / 3};
  for (int k = 0; k < 4; ++k) EXPECT_DOUBLE_EQ(o[k], expect[k]);

  // NMSERLOG takes a single length for input and output, so the series is padded with zeros to get
  // ten coefficients of the logarithm.
  const std::vector<double> p = {1.0, 0.3, -0.2, 0.1, 0.05, -0.02, 0.0, 0.0, 0.0, 0.0};
  const int n = static_cast<int>(p.size());
  std::vector<double> out(n);
  NMSERLOG(n, p.data(), out.data());
  const std::vector<ldcomplex> t = nmtest::taylor([&](ldcomplex x) { return std::log(poly(p, x)); }, 0.0L, 0.5L, n);
  for (int k = 0; k < n; ++k) EXPECT_NEAR(out[k], static_cast<double>(t[k].real()), 1e-13) << k;

  // One coefficient: only the constant term exists and is written.
  double one[2] = {5.0, 9.0};
  NMSERLOG(1, p1, one);
  EXPECT_EQ(one[0], 0.0);
  EXPECT_EQ(one[1], 9.0);
}

TEST(Binomial, CoefficientsOfBinomials) {
  double o[4];
  // The second argument selects the sign: 2 gives (1 - x t)^n, here (1 - 2t)^3, and 1 gives (1 + x
  // t)^n.
  NMBINOMX(3, 2, o, 2.0);
  const double expect[] = {1.0, -6.0, 12.0, -8.0};
  for (int k = 0; k < 4; ++k) EXPECT_DOUBLE_EQ(o[k], expect[k]);
  // (1 + x t)^n: C(n, k) x^k by Pascal's triangle.
  for (int n = 0; n <= 12; ++n) {
    std::vector<double> pascal(n + 1, 0.0), out(n + 1);
    pascal[0] = 1.0;
    for (int r = 1; r <= n; ++r)
      for (int k = r; k >= 1; --k) pascal[k] += pascal[k - 1];
    NMBINOMX(n, 1, out.data(), 0.75);
    for (int k = 0; k <= n; ++k) EXPECT_NEAR(out[k], pascal[k] * std::pow(0.75, k), 1e-12 * pascal[k]) << n << " " << k;
    NMBINOMA(static_cast<double>(n), 1, n, out.data());
    for (int k = 0; k <= n; ++k) EXPECT_NEAR(out[k], pascal[k], 1e-12 * pascal[k]) << n << " " << k;
  }
  // (1 - t)^alpha, alpha = -0.5: Taylor coefficients by a Cauchy integral.
  std::vector<double> out(9);
  // The third argument is the highest degree, so nine values are written. The only singular point
  // is t = 1, well outside the circle of radius 0.5.
  NMBINOMA(-0.5, 2, 8, out.data());
  const std::vector<ldcomplex> t =
      nmtest::taylor([](ldcomplex x) { return std::pow(1.0L - x, -0.5L); }, 0.0L, 0.5L, 9);
  for (int k = 0; k <= 8; ++k) EXPECT_NEAR(out[k], static_cast<double>(t[k].real()), 1e-13) << k;
}

}  // namespace
