// Element geometry of curvilinear strings against closed forms: the mapping
// parameters and nodal basis tables, the Chebyshev degrees of freedom, the
// arc geometry of the shell, the tip variable and the strength derivative.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

#include "engine/command/parse.h"
#include "engine/curvilinear/curve_field.h"
#include "tests/curvilinear/cu_fixture.h"

using namespace nuvek;

namespace {

using cu_test::cd;
using cu_test::CuTest;
using cu_test::curvedTo;
using cu_test::geometry;
using cu_test::straightTo;
using cu_test::tipTo;

using CuMapping = CuTest;

using nuvek_test::kPi;

cd logFactor(cd Z) { return std::log((Z - 1.0) / (Z + 1.0)); }

// Builds a one-element string (0,0)-(2,0) of head type with the anchor
// (straight when none) and order K; its element number.
int oneElement(const cd* anchor, int K) {
  const int g = anchor ? geometry("E", {0, 0}, {curvedTo({2, 0}, *anchor)})
                       : geometry("E", {0, 0}, {straightTo({2, 0})});
  EXPECT_EQ(LFCUSETSTR(g, 6, 1, 0.0), LTRUE);
  LFCUBUILDELEMENTS(K, 1.0);
  EXPECT_EQ(LFCUSETSTRENGTHFLAGS(), LTRUE);
  return CUGETSTRFIRSTEL(CUGETNUMSTR());
}

TEST_F(CuMapping, AnchorsGiveBigGAndDymimaOfTheirClosedForms) {
  struct Case {
    cd z1, z2, anchor;
  };
  const Case cases[] = {
      {{0, 0}, {2, 0}, {1, 0.5}},    // G = 0.25i, DYMIMA = 2 - sqrt 3
      {{0, 0}, {2, 0}, {1, -0.5}},   // below the chord: negative bulge
      {{1, 1}, {5, 3}, {2.5, 2.8}},  // oblique, off-centre
      {{0, 0}, {0, 4}, {-1.5, 1}},   // vertical chord
      {{0, 0}, {2, 0}, {1, 1}},      // a half circle: |G| = 1/2
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.anchor);
    const int g = geometry("A" + std::to_string(STGETNUMSTR()), c.z1, {curvedTo(c.z2, c.anchor)});
    ASSERT_EQ(LFCUSETSTR(g, 6, 1, 0.0), LTRUE);
    LFCUBUILDELEMENTS(0, 1.0);
    const int e = CUGETSTRFIRSTEL(CUGETNUMSTR());
    const cd Za = (2.0 * c.anchor - c.z1 - c.z2) / (c.z2 - c.z1);
    const cd G = CUGETELBIGG(e);
    EXPECT_NEAR(std::abs(G - (-0.5 * std::conj(Za))), 0.0, 1e-12);
    const double M = 1.0 / (2.0 * std::abs(G));
    // (At |G| = 1/2 the root of M^2 - 1 amplifies the rounding of G.)
    EXPECT_NEAR(CUGETELDYMIMA(e), (G.imag() / std::abs(G)) * (M - std::sqrt(M * M - 1.0)),
                std::abs(G) > 0.4999 ? 1e-7 : 1e-12);
    EXPECT_NEAR(CUGETELSTRLEN(e), std::abs(c.z2 - c.z1), 1e-14);
    EXPECT_NEAR(CUGETELSLOPE(e), std::arg(c.z2 - c.z1), 1e-14);
    if (c.anchor == cd(1, 0.5)) {
      EXPECT_NEAR(CUGETELDYMIMA(e), 2.0 - std::sqrt(3.0), 1e-12);
    }
    if (c.anchor.imag() < 0) {
      EXPECT_LT(CUGETELDYMIMA(e), 0.0);
    }
    // The arc and element points solve Z + G (Z^2 - 1) = zeta on the element.
    for (double zeta : {-0.9, -0.3, 0.0, 0.4, 0.95}) {
      cd p, q, w(zeta, 0.0);
      CUARCPOINT(p, w, G, CUGETELDYMIMA(e), c.z1, c.z2);
      CUELPOINT(q, w, e);
      const cd Z = (2.0 * p - c.z1 - c.z2) / (c.z2 - c.z1);
      EXPECT_NEAR(std::abs(Z + G * (Z * Z - 1.0) - zeta), 0.0, 1e-12);
      EXPECT_NEAR(std::abs(p - q), 0.0, 1e-12);
      // On the element: within the bulge on the anchor's side.
      EXPECT_LE(std::fabs(Z.imag()), std::fabs(CUGETELDYMIMA(e)) + 1e-9);
    }
  }
}

TEST_F(CuMapping, StraightElementOfLengthTwoHasTheTabulatedNodalTables) {
  const int e = oneElement(nullptr, 0);
  EXPECT_EQ(CUGETELBIGG(e), cd(0, 0));
  EXPECT_EQ(CUGETELDYMIMA(e), 0.0);
  const double a[4] = {0.5, -0.75, 0.0, 0.25};
  for (int i = 1; i <= 4; ++i) EXPECT_DOUBLE_EQ(CUGETFCOEFA(i, 1, e), a[i - 1]);
  const double c[6] = {-4.0 / 3.0, 0, 0.5, 0, 0, 0};
  for (int i = 1; i <= 6; ++i) EXPECT_NEAR(std::abs(CUGETFCOEFC(i, 1, e) - c[i - 1]), 0.0, 1e-15);
  const double d[6] = {-1.0, 0.4, -1.0 / 3.0, 8.0 / 35.0, -0.2, 10.0 / 63.0};
  for (int i = 1; i <= 6; ++i) EXPECT_NEAR(std::abs(CUGETFCOEFD(i, 1, e) - d[i - 1]), 0.0, 1e-15);
  // The slope functions carry s1 = s2 = L/2 = 1.
  EXPECT_DOUBLE_EQ(CUGETFCOEFA(1, 2, e), 0.25);
  EXPECT_DOUBLE_EQ(CUGETGCOEFA(1, 2, e), -0.25);
}

// For every G and order, the near form and its polynomial part equal the
// far series beyond the element: nodal functions and degrees of freedom.
TEST_F(CuMapping, NearFormPlusPolynomialPartEqualsTheFarSeries) {
  const cd anchors[] = {{1, 0.5}, {0.8, -0.4}, {1, 1}};  // G = 0.25i, 0.1 - 0.2i, 0.5i
  std::vector<const cd*> cases = {nullptr};
  for (const cd& a : anchors) cases.push_back(&a);
  for (const cd* anchor : cases) {
    const int e = oneElement(anchor, 12);
    const cd G = CUGETELBIGG(e);
    SCOPED_TRACE(testing::Message() << "G = " << G);
    for (double R : {2.0, 3.0}) {
      for (double arg : {0.3, 1.7, -2.5}) {
        const cd Z = std::polar(R, arg);
        const cd zeta = Z + G * (Z * Z - 1.0);
        // Nodal functions.
        for (int imu = 1; imu <= 2; ++imu) {
          for (int fg = 0; fg < 2; ++fg) {
            cd h = 0, poly = 0, far = 0;
            for (int k = 4; k >= 1; --k) h = h * zeta + (fg ? CUGETGCOEFA(k, imu, e) : CUGETFCOEFA(k, imu, e));
            for (int k = 6; k >= 1; --k) poly = poly * Z + (fg ? CUGETGCOEFC(k, imu, e) : CUGETFCOEFC(k, imu, e));
            for (int k = 30; k >= 1; --k) far = (far + (fg ? CUGETGCOEFD(k, imu, e) : CUGETFCOEFD(k, imu, e))) / Z;
            EXPECT_NEAR(std::abs(h * logFactor(Z) + poly - far), 0.0, 1e-9);
          }
        }
        // Degrees of freedom 1..12. The stored series stops after 30 terms;
        // its tail is summed here from E(Z) = D(zeta(Z)) in powers of Z, so
        // that the identity is checked to rounding.
        for (int k = 1; k <= 12; ++k) {
          const int m = CUGETNFCOUNT(k, e);
          ASSERT_EQ(m, k + 4);
          ASSERT_EQ(CUGETFCCOUNT(k, e), 2 * k + 6);
          std::vector<cd> E(1, 0.0), power(1, 1.0);
          for (int j = 0; j < m; ++j) {
            if (E.size() < power.size()) E.resize(power.size(), 0.0);
            for (size_t t = 0; t < power.size(); ++t) E[t] += CUGETREAL(CUGETNFPTR(k, e) + j) * power[t];
            std::vector<cd> next(power.size() + 2, 0.0);
            for (size_t t = 0; t < power.size(); ++t) {
              next[t] -= G * power[t];
              next[t + 1] += power[t];
              next[t + 2] += G * power[t];
            }
            power.swap(next);
          }
          cd D = 0, poly = 0, far = 0, tail = 0;
          double size = 0.0;
          for (int j = m - 1; j >= 0; --j) D = D * zeta + CUGETREAL(CUGETNFPTR(k, e) + j);
          for (int j = 2 * k + 5; j >= 0; --j) {
            poly = poly * Z + CUGETCMPLX(CUGETFCPTR(k, e) + j);
            size += std::abs(CUGETCMPLX(CUGETFCPTR(k, e) + j)) * std::pow(R, j);
          }
          for (int j = 30; j >= 1; --j) far = (far + CUGETCMPLX(CUGETFEPTR(k, e) + j - 1)) / Z;
          for (size_t t = 0; t < E.size(); ++t) {
            for (int r = 1; r < 400; ++r) {
              const int I = static_cast<int>(t) - 2 * r + 1;
              if (I < -30) tail -= 2.0 * E[t] / (2.0 * r - 1.0) * std::pow(Z, I);
            }
          }
          size += std::abs(D * logFactor(Z));
          EXPECT_NEAR(std::abs(D * logFactor(Z) + poly - far - tail), 0.0, 1e-9 + 1e-13 * size) << "order " << k;
        }
      }
    }
  }
}

TEST_F(CuMapping, DegreesOfFreedomHoldTheirPolynomialsAndPoolCounts) {
  const int e = oneElement(nullptr, 3);
  // NF(1) = (1 - z^2)^2, NF(3) = (1 - z^2)^2 (2 z^2 - 1).
  const double nf1[5] = {1, 0, -2, 0, 1};
  for (int j = 0; j < 5; ++j) EXPECT_DOUBLE_EQ(CUGETREAL(CUGETNFPTR(1, e) + j), nf1[j]);
  const double nf3[7] = {-1, 0, 4, 0, -5, 0, 2};
  for (int j = 0; j < 7; ++j) EXPECT_DOUBLE_EQ(CUGETREAL(CUGETNFPTR(3, e) + j), nf3[j]);
  // Straight element: FC(1) = (0, -10/3, 0, 2, 0...), FE(1) = -16/15, 0, -16/105, ...
  const double fc1[8] = {0, -10.0 / 3.0, 0, 2, 0, 0, 0, 0};
  for (int j = 0; j < 8; ++j) EXPECT_NEAR(std::abs(CUGETCMPLX(CUGETFCPTR(1, e) + j) - fc1[j]), 0.0, 1e-14);
  const double fe1[6] = {-16.0 / 15.0, 0, -16.0 / 105.0, 0, -16.0 / 315.0, 0};
  for (int j = 0; j < 6; ++j) EXPECT_NEAR(std::abs(CUGETCMPLX(CUGETFEPTR(1, e) + j) - fe1[j]), 0.0, 1e-14);
  // Totals of order 3 follow the per-order arrays; pools grew by exactly
  // what the element took.
  EXPECT_EQ(CUGETNFTOTCNT(e), 7);
  EXPECT_EQ(CUGETFCTOTCNT(e), 12);
  EXPECT_EQ(CUGETFETOTCNT(e), 30);
  EXPECT_EQ(CUGETNUMREAL(), (5 + 6 + 7) + 7);
  EXPECT_EQ(CUGETNUMCMPLX(), (8 + 30) + (10 + 30) + (12 + 30) + 12 + 30);
}

TEST_F(CuMapping, OrderIsClampedAndTipElementsTakeTheRealPool) {
  const int g = geometry("T", {0, 0}, {tipTo({1, 0}), straightTo({2, 0}), tipTo({3, 0})});
  ASSERT_EQ(LFCUSETSTR(g, 6, 1, 0.0), LTRUE);
  LFCUBUILDELEMENTS(0, 1.0);
  const int f = CUGETSTRFIRSTEL(1);
  console_shell::takeLines();
  int k = 13;
  CUSETDOF(f + 1, k);
  EXPECT_EQ(k, 12);
  EXPECT_EQ(CUGETELORDER(f + 1), 12);
  EXPECT_EQ(console_shell::takeLines(),
            cu_test::Lines{"DEGREE OF FREEDOM FOR THIS ELEMENT IS SET TO THE MAXIMUM,  12"});
  k = -4;
  const int realBefore = CUGETNUMREAL(), cmplxBefore = CUGETNUMCMPLX();
  CUSETTIPDOF(f, k);
  EXPECT_EQ(k, 0);
  EXPECT_EQ(CUGETNUMREAL() - realBefore, 4 + 4 + 12);
  EXPECT_EQ(CUGETNUMCMPLX(), cmplxBefore);
  k = 1;
  CUSETTIPDOF(f, k);
  const double nf[5] = {0, 0, 1, -2, 1};  // chi^2 (1 - chi)^2
  for (int j = 0; j < 5; ++j) EXPECT_DOUBLE_EQ(CUGETREAL(CUGETNFPTR(1, f) + j), nf[j]);
  // The tip far field: D(chi) s ln((s-1)/(s+1)) + FC = FE beyond the element.
  for (double R : {5.0, 9.0}) {
    const cd chi = std::polar(R, 0.8), s = std::sqrt(chi);
    cd D = 0, poly = 0, far = 0;
    for (int j = 4; j >= 0; --j) D = D * chi + CUGETREAL(CUGETNFPTR(1, f) + j);
    for (int j = 4; j >= 0; --j) poly = poly * chi + CUGETREAL(CUGETFCPTR(1, f) + j);
    for (int j = 30; j >= 1; --j) far = (far + CUGETREAL(CUGETFEPTR(1, f) + j - 1)) / chi;
    EXPECT_NEAR(std::abs(D * s * std::log((s - 1.0) / (s + 1.0)) + poly - far), 0.0, 1e-9);
  }
}

// A tip's Chebyshev terms run over the tip variable's own interval [0, 1]:
// D_k(chi) = chi^2 (1 - chi)^2 T_(k-1)(2 chi - 1), with T by its cosine form;
// every order to the maximum keeps its far-field identity.
TEST_F(CuMapping, TipDegreesOfFreedomAreChebyshevTermsOverTheElement) {
  const int g = geometry("T", {0, 0}, {tipTo({1, 0}), straightTo({2, 0})});
  ASSERT_EQ(LFCUSETSTR(g, 6, 1, 0.0), LTRUE);
  LFCUBUILDELEMENTS(0, 1.0);
  const int f = CUGETSTRFIRSTEL(1);
  int K = 12;
  CUSETTIPDOF(f, K);
  for (int k = 1; k <= 12; ++k) {
    SCOPED_TRACE(k);
    const int m = CUGETNFCOUNT(k, f);
    ASSERT_EQ(m, k + 4);
    for (double chi : {0.0, 0.1, 0.37, 0.5, 0.81, 1.0}) {
      // Held in powers of chi: rounding grows with the coefficients' sizes.
      double D = 0.0, size = 0.0;
      for (int j = m - 1; j >= 0; --j) {
        D = D * chi + CUGETREAL(CUGETNFPTR(k, f) + j);
        size = size * chi + std::fabs(CUGETREAL(CUGETNFPTR(k, f) + j));
      }
      const double T = std::cos((k - 1) * std::acos(2.0 * chi - 1.0));
      EXPECT_NEAR(D, chi * chi * (1 - chi) * (1 - chi) * T, 1e-15 + 1e-14 * size) << chi;
    }
    for (double R : {5.0, 9.0}) {
      const cd chi = std::polar(R, 0.8), s = std::sqrt(chi);
      cd D = 0, poly = 0, far = 0;
      for (int j = m - 1; j >= 0; --j) D = D * chi + CUGETREAL(CUGETNFPTR(k, f) + j);
      for (int j = m - 1; j >= 0; --j) poly = poly * chi + CUGETREAL(CUGETFCPTR(k, f) + j);
      for (int j = 30; j >= 1; --j) far = (far + CUGETREAL(CUGETFEPTR(k, f) + j - 1)) / chi;
      // The stored series stops after 30 terms: its tail is of the order
      // of the leading coefficient times R^-31.
      double size = 0.0;
      for (int j = 0; j < m; ++j) size += std::fabs(CUGETREAL(CUGETNFPTR(k, f) + j)) * std::pow(R, j);
      EXPECT_NEAR(std::abs(D * s * std::log((s - 1.0) / (s + 1.0)) + poly - far), 0.0, 1e-9 + 1e-13 * size) << R;
    }
  }
}

// The slope functions have unit slope per arc length at their own node and
// none at the other; the strength derivative matches finite differences of
// the strength along the arc.
TEST_F(CuMapping, SlopeFunctionsAndStrengthDerivativeAlongTheArc) {
  const cd anchors[] = {{1, 0.5}, {1.2, -0.4}, {0.8, 0.7}};
  for (const cd& a : anchors) {
    const int e = oneElement(&a, 0);
    SCOPED_TRACE(testing::Message() << a);
    // Arc length s(zeta) by Gauss-Legendre over |dz/dzeta|.
    auto point = [&](double zeta) {
      cd z, p(zeta, 0.0);
      CUELPOINT(z, p, e);
      return z;
    };
    const double gx[5] = {-0.9061798459386640, -0.5384693101056831, 0.0, 0.5384693101056831, 0.9061798459386640};
    const double gw[5] = {0.2369268850561891, 0.4786286704993665, 0.5688888888888889, 0.4786286704993665,
                          0.2369268850561891};
    auto speed = [&](double zeta) {
      const double h = 1e-6;
      return std::abs(point(std::min(1.0, zeta + h)) - point(std::max(-1.0, zeta - h))) /
             (std::min(1.0, zeta + h) - std::max(-1.0, zeta - h));
    };
    auto arc = [&](double z0, double z1) {
      double s = 0.0;
      const int pieces = 40;
      for (int p = 0; p < pieces; ++p) {
        const double a0 = z0 + (z1 - z0) * p / pieces, a1 = z0 + (z1 - z0) * (p + 1) / pieces;
        for (int i = 0; i < 5; ++i) s += 0.5 * (a1 - a0) * gw[i] * speed(0.5 * (a0 + a1) + 0.5 * (a1 - a0) * gx[i]);
      }
      return s;
    };
    auto strength = [&](int fg, int imu, double zeta) {
      double v = 0;
      for (int k = 4; k >= 1; --k) v = v * zeta + (fg ? CUGETGCOEFA(k, imu, e) : CUGETFCOEFA(k, imu, e));
      return v;
    };
    const double d = 1e-4;
    // Start node: F's slope function rises by one per unit arc; G's is flat.
    EXPECT_NEAR((strength(0, 2, -1 + d) - strength(0, 2, -1)) / arc(-1, -1 + d), 1.0, 1e-3);
    EXPECT_NEAR((strength(1, 2, 1) - strength(1, 2, 1 - d)) / arc(1 - d, 1), 1.0, 1e-3);
    EXPECT_NEAR(strength(0, 2, -1), 0.0, 1e-14);
    EXPECT_NEAR(strength(0, 2, 1), 0.0, 1e-14);
    // CUSTRGDERIV at interior points against the difference quotient of the
    // strength over the arc between two neighbouring points.
    for (double zeta : {-0.6, 0.1, 0.7}) {
      for (int imu = 1; imu <= 2; ++imu) {
        for (int node : {e, e + 1}) {
          const int fg = node == e ? 0 : 1;
          const double fd =
              (strength(fg, imu, zeta + d) - strength(fg, imu, zeta - d)) / arc(zeta - d, zeta + d);
          const cd z = point(zeta);
          EXPECT_NEAR(CUSTRGDERIV(z, e, node, imu), fd, 1e-5 * std::max(1.0, std::fabs(fd)))
              << "zeta " << zeta << " imu " << imu << " node " << node;
        }
      }
      // A node the element does not touch gives nothing.
      EXPECT_EQ(CUSTRGDERIV(point(zeta), e, e + 2, 1), 0.0);
    }
  }
  // The order-1 function (1 - zeta^2)^2 of a curved element: its derivative
  // per unit arc length, over the width of control point 1.
  const cd a(1, 0.6);
  const int e = oneElement(&a, 1);
  LFCUSETCPTHICK(1, 2.0);
  auto point = [&](double zeta) {
    cd z, p(zeta, 0.0);
    CUELPOINT(z, p, e);
    return z;
  };
  auto D = [](double zeta) { return (1.0 - zeta * zeta) * (1.0 - zeta * zeta); };
  for (double zeta : {-0.5, 0.2, 0.75}) {
    const double d = 1e-5;
    const double fd = (D(zeta + d) - D(zeta - d)) / std::abs(point(zeta + d) - point(zeta - d));
    EXPECT_NEAR(CURESCOEF3(point(zeta), e, e, 1, 1), -fd / 2.0, 1e-6) << zeta;
  }
}

// On tip elements the strength function of an unknown is what its potential
// jumps by across the element: Im(Omega) on the left of the string less
// Im(Omega) on its right (a string with a sink part). Its derivative along
// the string, by a difference quotient of that jump, is what the resistance
// rows use, for both tips, both nodal unknowns and the Chebyshev terms.
TEST_F(CuMapping, StrengthDerivativeOnTipElementsIsThatOfTheirPotentialJump) {
  // A slanted string: tip, straight element, tip.
  const cd dir = std::polar(1.0, 0.6);
  const int g = geometry("T", {1, 2}, {tipTo(cd(1, 2) + 3.0 * dir), straightTo(cd(1, 2) + 5.0 * dir),
                                       tipTo(cd(1, 2) + 9.0 * dir)});
  ASSERT_EQ(LFCUSETSTR(g, 6, 1, 0.0), LTRUE);
  LFCUBUILDELEMENTS(2, 1.0);
  ASSERT_EQ(LFCUSETSTRENGTHFLAGS(), LTRUE);
  const double width = 4.0;
  LFCUSETCPTHICK(1, width);
  const int f = CUGETSTRFIRSTEL(1);
  const cd left = cd(0, 1) * dir;  // unit normal to the left of the string
  // The jump of Im(potential) at z, from both sides at distances d and 2d
  // (off the band in which a point counts as on the element) combined so
  // that the first-order error of the offset cancels.
  auto jump = [&](auto potential, cd z) {
    const double d = 5e-4;
    auto at = [&](double o) { return potential(z + o * left).imag() - potential(z - o * left).imag(); };
    return 2.0 * at(d) - at(2.0 * d);
  };
  struct Case {
    int e;     // the tip element
    int node;  // 0: a Chebyshev term of order imu instead of a node
    int imu;
  };
  const Case cases[] = {
      {f, f, 2},          {f, f + 1, 1},     {f, f + 1, 2},  // first tip: tip node, inner node
      {f + 2, f + 3, 2},  {f + 2, f + 2, 1}, {f + 2, f + 2, 2},  // last tip: tip node, inner node
      {f, 0, 1},          {f, 0, 2},         {f + 2, 0, 1},  {f + 2, 0, 2},
  };
  for (const Case& c : cases) {
    auto potential = [&](cd z) { return c.node ? CUCOEFPOT(z, c.node, c.imu, LFALSE) : CUCOEFPOTEXP(z, c.e, c.imu); };
    const cd a = CUGETNODE(c.e), b = CUGETNODE(c.e + 1);
    for (double t : {0.2, 0.5, 0.8}) {
      const double h = 1e-3 * std::abs(b - a);
      const cd z = a + t * (b - a);
      const double fd = (jump(potential, z + h * dir) - jump(potential, z - h * dir)) / (2.0 * h);
      const double derivative = c.node ? CUSTRGDERIV(z, c.e, c.node, c.imu) : -width * CURESCOEF3(z, c.e, c.e, c.imu, 1);
      EXPECT_NEAR(derivative, fd, 1e-5 * std::max(1.0, std::fabs(fd)))
          << "element " << c.e - f + 1 << " node " << c.node << " imu " << c.imu << " at " << t;
    }
  }
  // The slope unknown of an inner node rises by one per unit length there.
  const cd inner1 = CUGETNODE(f + 1), inner2 = CUGETNODE(f + 2);
  EXPECT_NEAR(CUSTRGDERIV(inner1, f, f + 1, 2), 1.0, 1e-3);
  EXPECT_NEAR(CUSTRGDERIV(inner2, f + 2, f + 2, 2), 1.0, 1e-3);
}

TEST_F(CuMapping, ArcGeometryForTheShell) {
  cd G;
  double dymima = 0, alpha = 0, beta = 0;
  // Anchor (1, 0.5) on (0,0)-(2,0).
  CUARCFROMANCHOR({0, 0}, {1, 0.5}, {2, 0}, G, dymima, alpha, beta);
  EXPECT_NEAR(std::abs(G - cd(0, 0.25)), 0.0, 1e-12);
  EXPECT_NEAR(dymima, 2.0 - std::sqrt(3.0), 1e-12);
  EXPECT_NEAR(alpha, std::atan(0.5), 1e-15);
  EXPECT_NEAR(CUDYMIMA(G), dymima, 1e-15);
  // An anchor straight above either node stays above that node:
  // G = -conj(Z_a)/2 to the size of the nudge.
  cd G1, G2;
  double a1 = 0, b1 = 0, a2 = 0, b2 = 0, d1 = 0, d2 = 0;
  CUARCFROMANCHOR({0, 0}, {0, 0.5}, {2, 0}, G1, d1, a1, b1);
  CUARCFROMANCHOR({0, 0}, {2, 0.5}, {2, 0}, G2, d2, a2, b2);
  EXPECT_NEAR(std::abs(G1 - cd(0.5, 0.25)), 0.0, 1e-4);
  EXPECT_NEAR(std::abs(G2 - cd(-0.5, 0.25)), 0.0, 1e-4);
  // An anchor on the chord: nearly straight, G not 0.
  CUARCFROMANCHOR({0, 0}, {1, 0}, {2, 0}, G, dymima, alpha, beta);
  EXPECT_NE(G, cd(0, 0));
  EXPECT_LT(std::abs(G), 1e-4);
  // Direction sectors, the opposite of the chord included.
  struct Sector {
    cd to;
    int sector;
  };
  const Sector sectors[] = {{{1, 0}, 5},  {{1, 1.5}, 4}, {{-1, 1.5}, 3}, {{-1, 0.5}, 2}, {{-1, 0}, 2},
                            {{1, -0.5}, 6}, {{1, -1.5}, 7}, {{-1, -1.5}, 8}, {{-1, -0.5}, 1}, {{0, 0}, 1}};
  for (const Sector& s : sectors) EXPECT_EQ(CUDIRSECTOR({0, 0}, {2, 0}, {1, 0}, cd(1, 0) + s.to), s.sector) << s.to;
  // Beyond the end, below a height, the end angle, the nearest point.
  cd q;
  EXPECT_EQ(CUBEYONDEND({2.0001, 0.3}, {0, 0}, {2, 0}, q), LTRUE);
  EXPECT_NEAR(std::abs(q - cd(2.0001, 0)), 0.0, 1e-12);
  EXPECT_EQ(CUBEYONDEND({2, 0.3}, {0, 0}, {2, 0}, q), LFALSE);
  EXPECT_EQ(CUBELOWHEIGHT({1, 0.2}, {0, 0}, {2, 0}, 0.2), LTRUE);
  EXPECT_EQ(CUBELOWHEIGHT({1, 0.3}, {0, 0}, {2, 0}, 0.2), LFALSE);
  EXPECT_EQ(CUENDANGLETEST({3, 0}, {0, 0}, {2, 0}, 3.0), LTRUE);
  EXPECT_EQ(CUENDANGLETEST({2, 1}, {0, 0}, {2, 0}, 2.0), LFALSE);
  double dist = 0;
  EXPECT_EQ(CUNEARARC({-1, 0.1}, {0, 0}, {2, 0}, cd(0, 0.25), 2.0 - std::sqrt(3.0), q, dist, 2.0), LTRUE);
  EXPECT_EQ(q, cd(0, 0));
  EXPECT_EQ(CUNEARARC({1, 1}, {0, 0}, {2, 0}, cd(0, 0.25), 2.0 - std::sqrt(3.0), q, dist, 0.5), LFALSE);
  EXPECT_NEAR(std::abs(q - cd(1, 2.0 - std::sqrt(3.0))), 0.0, 1e-12);
  EXPECT_NEAR(dist, std::sqrt(3.0) - 1.0, 1e-12);
  // A straight element: the arc point is the chord's.
  cd p;
  CUARCPOINT(p, cd(0.5, 0), cd(0, 0), 0.0, {0, 0}, {2, 0});
  EXPECT_EQ(p, cd(1.5, 0));
}

TEST_F(CuMapping, TipVariableItsRootLogarithmAndTheElementLogarithmDerivative) {
  const int g = geometry("T", {0, 0}, {tipTo({2, 0}), straightTo({4, 0}), tipTo({6, 0})});
  ASSERT_EQ(LFCUSETSTR(g, 6, 1, 0.0), LTRUE);
  LFCUBUILDELEMENTS(0, 1.0);
  const int f = CUGETSTRFIRSTEL(1);
  cd chi;
  CUCHI(chi, {0, 0}, f);
  EXPECT_EQ(chi, cd(0, 0));
  CUCHI(chi, {2, 0}, f);
  EXPECT_EQ(chi, cd(1, 0));
  CUCHI(chi, {6, 0}, f + 2);
  EXPECT_EQ(chi, cd(0, 0));
  CUCHI(chi, {4, 0}, f + 2);
  EXPECT_EQ(chi, cd(1, 0));
  cd root;
  // On the line: the limit from the left of the string, positive on the
  // first element and negative on the last.
  CUCHISQRT(root, {0.5, -0.0001}, f);
  EXPECT_NEAR(root.real(), std::sqrt(0.5), 1e-4);
  EXPECT_EQ(root.imag(), 0.0);
  CUCHISQRT(root, {0.5, 0.0001}, f + 2);
  EXPECT_NEAR(root.real(), -std::sqrt(0.5), 1e-4);
  EXPECT_EQ(root.imag(), 0.0);
  CUCHISQRT(root, {0.5, -0.01}, f);
  EXPECT_GT(root.imag(), 0.0);
  EXPECT_NEAR(std::abs(root * root - cd(0.5, -0.01)), 0.0, 1e-15);
  int a = 0, b = 0;
  cd v;
  CUCHILOG(v, {1.00005, 0}, f, a, b);
  EXPECT_EQ(b, LTRUE);
  EXPECT_NEAR(std::abs(v + 0.5 * cd(std::log(8.0), 0.0)), 0.0, 1e-15);
  CUCHILOG(v, {0.25, 0.5}, f, a, b);
  const cd s = std::sqrt(cd(0.25, 0.5));
  EXPECT_NEAR(std::abs(v - std::log((s - 1.0) / (s + 1.0))), 0.0, 1e-15);
  EXPECT_EQ(b, LFALSE);
  // The same call again gives the same value and flags.
  cd v2;
  int a2 = 1, b2 = 1;
  CUCHILOG(v2, {0.25, 0.5}, f, a2, b2);
  EXPECT_EQ(v2, v);
  EXPECT_EQ(b2, LFALSE);
  CUCHILOGDER(v, {1.0, 0.0}, f, a, b);
  EXPECT_EQ(v, cd(-0.25, 0));
  CUCHILOGDER(v, {0.3, 0.2}, f, a, b);
  const cd u = std::sqrt(cd(0.3, 0.2));
  EXPECT_NEAR(std::abs(v - 1.0 / (u * (u * u - 1.0))), 0.0, 1e-14);
  // The element logarithm's derivative, next to tips at both ends.
  CULOGDER(v, f + 1, {-1, 0}, a, b);
  EXPECT_EQ(a, LTRUE);
  EXPECT_NEAR(v.real(), -0.5 - 0.25 / 2.0, 1e-15);
  CULOGDER(v, f + 1, {1, 0}, a, b);
  EXPECT_EQ(b, LTRUE);
  EXPECT_NEAR(v.real(), -0.5 - 0.25 / 2.0, 1e-15);
  CULOGDER(v, f + 1, {0.3, 0.4}, a, b);
  const cd Z(0.3, 0.4);
  EXPECT_NEAR(std::abs(v - 2.0 / (Z * Z - 1.0)), 0.0, 1e-15);
  // Tangent of a straight element and of a curved one at its nodes.
  cd t;
  CUELTANGENT(t, {3, 0}, f + 1);
  EXPECT_NEAR(std::abs(t - cd(1, 0)), 0.0, 1e-15);
  const cd anchor(1, 0.5);
  const int e = oneElement(&anchor, 0);
  CUELTANGENT(t, {0, 0}, e);
  EXPECT_NEAR(std::abs(t - anchor / std::abs(anchor)), 0.0, 1e-12);
  (void)kPi;
}

}  // namespace
