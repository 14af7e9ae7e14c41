// Flux coefficients of left-discharge strings: at a control point on an
// element, the coefficient of every unknown is the normal discharge of its
// function on the element's left side, found here by extrapolating the
// discharge at points to the left of the element onto it; on elements that
// the unknown's functions do not touch the ordinary coefficient stands.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <string>
#include <vector>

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

using CuFlux = CuTest;

// Tip, straight, curved (G = 0.1 - 0.2i), tip; a left-discharge string of
// DOF 2 on it with a string unknown.
int leftDischargeString() {
  const int g = geometry("LD", {-2, 0}, {tipTo({0, 0}), straightTo({2, 0}), curvedTo({4, 0}, 3.0 + cd(-0.2, -0.4)), tipTo({6, 0})});
  return g;
}

// The limit onto the element of Im(W(z + i d T) T) from the left (d > 0),
// by Richardson's rule on d = h, h/2 (the normal discharge approaches its
// limit linearly, up to d ln d terms that the small h keeps below 1e-6).
double leftLimit(const std::function<cd(cd)>& W, cd z, cd T, double h) {
  auto f = [&](double d) { return (W(z + cd(0, d) * T) * T).imag(); };
  return 2.0 * f(0.5 * h) - f(h);
}

TEST_F(CuFlux, CoefficientsAreTheLeftNormalDischargeOnTheElement) {
  const int g = leftDischargeString();
  ASSERT_TRUE(shellRoad(g, 8, 2, 2.0, {{{1, 0}, {0, 0, 1, 0, 0, 0.5, 0, 0}}}));
  const int s = CUGETNUMSTR(), f = CUGETSTRFIRSTEL(s), m = CUGETSTRNUMEL(s);
  ASSERT_EQ(m, 4);
  int nearCount = 0, farCount = 0;
  for (int c = CUGETSTRFIRSTCP(s); c < CUGETSTRFIRSTCP(s) + CUGETSTRNUMCP(s); ++c) {
    const cd z = CUGETCPPOINT(c);
    const int q = CUGETCPELEMENT(c);
    cd T;
    CUELTANGENT(T, z, q);
    SCOPED_TRACE(::testing::Message() << "control point " << c << " on element " << q - f + 1 << " at " << z);
    const double h = 1e-5;
    // The nodal strengths.
    for (int j = f; j <= f + m; ++j)
      for (int imu = 1; imu <= 2; ++imu) {
        if (!nv::isTrue(CUGETSTRGFLAG(imu, j))) continue;
        int near = LFALSE;
        const double v = CUCOEFFLUX(z, q, j, imu, near);
        auto W = [&](cd p) {
          cd w;
          CUCOEFDIS(w, p, j, imu, LFALSE);
          return w;
        };
        const bool touches = q == CUGETELPREV(j) || q == CUGETELNEXT(j);
        EXPECT_EQ(nv::isTrue(near), touches) << "node " << j << " imu " << imu;
        const double expected = touches ? leftLimit(W, z, T, h) : (W(z) * T).imag();
        EXPECT_NEAR(v, expected, 1e-5 * (1.0 + std::fabs(expected))) << "node " << j << " imu " << imu;
        (touches ? nearCount : farCount) += 1;
      }
    // The degrees of freedom of every element.
    for (int e = f; e < f + m; ++e)
      for (int k = 1; k <= CUGETELORDER(e); ++k) {
        int near = LFALSE;
        const double v = CUCOEFFLUXORD(z, q, e, k, near);
        EXPECT_EQ(nv::isTrue(near), e == q);
        if (e != q) {
          EXPECT_EQ(v, 0.0);
          continue;
        }
        auto W = [&](cd p) {
          cd w;
          CUCOEFDISEXP(w, p, e, k);
          return w;
        };
        const double expected = leftLimit(W, z, T, h);
        EXPECT_NEAR(v, expected, 1e-5 * (1.0 + std::fabs(expected))) << "element " << e << " degree " << k;
      }
  }
  EXPECT_GT(nearCount, 0);
  EXPECT_GT(farCount, 0);
}

// The start-node function of an ordinary element with the sink of a unit
// total at its start node: the coefficient of a string's total discharge.
TEST_F(CuFlux, StartNodeFunctionWithTheSinkOfTheTotal) {
  const int g = geometry("S", {0, 0}, {straightTo({2, 0}), curvedTo({4, 0}, 3.0 + cd(-0.2, -0.4)), straightTo({6, 1})});
  ASSERT_TRUE(shellRoad(g, 8, 1, 2.0, {{{1, 0}, {0, 0, 1, 0, 0, 0.5, 0, 0}}}));
  const int s = CUGETNUMSTR(), f = CUGETSTRFIRSTEL(s);
  for (int e = f; e < f + 3; ++e)
    for (int c = CUGETSTRFIRSTCP(s); c < CUGETSTRFIRSTCP(s) + CUGETSTRNUMCP(s); ++c) {
      const cd z = CUGETCPPOINT(c);
      const int q = CUGETCPELEMENT(c);
      cd T;
      CUELTANGENT(T, z, q);
      for (int imu = 1; imu <= 2; ++imu) {
        int near = LFALSE;
        const double v = CUCOEFFLUXF(z, q, e, imu, near);
        SCOPED_TRACE(::testing::Message() << "element " << e << " point " << z << " imu " << imu);
        EXPECT_EQ(nv::isTrue(near), e == q);
        if (e != q) {
          EXPECT_EQ(v, 0.0);
          continue;
        }
        auto W = [&](cd p) {
          cd w;
          PWCUBF(w, p, e, imu);
          return w - 1.0 / (2 * 3.14159265358979323846 * (p - CUGETNODE(e)));
        };
        const double expected = leftLimit(W, z, T, 1e-5);
        EXPECT_NEAR(v, expected, 1e-5 * (1.0 + std::fabs(expected)));
      }
    }
}

}  // namespace

namespace {

// At the nodes: on an inner node between two straight elements of one line
// the coefficient of the node's strength is its left limit there; at the
// tip and at the inner node of a tip element the values stay finite.
TEST_F(CuFlux, NodesOfTheElement) {
  const int g = geometry("N", {-2, 0}, {tipTo({0, 0}), straightTo({2, 0}), straightTo({4, 0}), tipTo({6, 0})});
  ASSERT_TRUE(shellRoad(g, 8, 1, 2.0, {{{1, 0}, {0, 0, 1, 0, 0, 0.5, 0, 0}}}));
  const int f = CUGETSTRFIRSTEL(CUGETNUMSTR());
  const int r = f + 2;  // the node at (2, 0)
  for (int q : {f + 1, f + 2})
    for (int imu = 1; imu <= 2; ++imu) {
      int near = LFALSE;
      const double v = CUCOEFFLUX({2, 0}, q, r, imu, near);
      EXPECT_TRUE(nv::isTrue(near));
      auto W = [&](cd p) {
        cd w;
        CUCOEFDIS(w, p, r, imu, LFALSE);
        return w;
      };
      const double expected = leftLimit(W, {2, 0}, {1, 0}, 1e-5);
      EXPECT_NEAR(v, expected, 1e-4 * (1.0 + std::fabs(expected))) << "element " << q << " imu " << imu;
    }
  for (cd z : {cd(-2, 0), cd(0, 0), cd(4, 0), cd(6, 0)})
    for (int j = f; j <= f + 4; ++j)
      for (int imu = 1; imu <= 2; ++imu) {
        if (!nv::isTrue(CUGETSTRGFLAG(imu, j))) continue;
        const int q = z.real() < 1 ? f : f + 3;
        int near = LFALSE;
        EXPECT_TRUE(std::isfinite(CUCOEFFLUX(z, q, j, imu, near))) << z << " node " << j << " imu " << imu;
        for (int k = 1; k <= CUGETELORDER(q); ++k) EXPECT_TRUE(std::isfinite(CUCOEFFLUXORD(z, q, q, k, near))) << z;
      }
}

}  // namespace
