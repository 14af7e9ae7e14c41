// The build and the field of a Bessel-well element against its own
// conditions and closed forms: the truncation of K0, the near portions, the
// side function (minus the truncated K0 along the portion, its stream
// function carried from side to side), the jump of a side's potential across
// its portion, continuity where the evaluation changes its form, discharge
// against differences of the potential and leakage against the Laplacian.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>

#include "engine/numeric/numeric.h"
#include "engine/warel/besselwells.h"
#include "tests/support/transcript.h"

using namespace nuvek;

namespace {

using nuvek_test::EngineTest;
using cd = std::complex<double>;
using nuvek_test::kPi;

class BesselField : public EngineTest {
 protected:
  // One element of two corners in layer 1 at the top, Lambda = 1/om.
  static void element(cd c1, cd c2, cd zw, double om, float q = 1.0f, float rw = 0.2f) {
    BWTAB.n = 1;
    BWTAB.nc[0] = 2;
    BWTAB.corner[0][0] = c1;
    BWTAB.corner[0][1] = c2;
    BWTAB.om[0] = om;
    BWTAB.zw[0] = zw;
    BWTAB.q[0] = q;
    BWTAB.rw[0] = rw;
    BWTAB.lon[0][0] = LTRUE;
    BWTAB.lpos[0][0] = 1;
    BWBUILD();
  }
  static cd local(cd z, int j) {
    cd Z;
    NMZLOCAL(Z, z, BWTAB.za[0][j - 1], BWTAB.zb[0][j - 1]);
    return Z;
  }
  static cd global(cd Z, int j) {
    cd z;
    NMZGLOBAL(z, Z, BWTAB.za[0][j - 1], BWTAB.zb[0][j - 1]);
    return z;
  }
  static cd sidePot(cd z, int j) {
    cd v;
    BWSIDEPOT(v, z, j, 1);
    return v;
  }
  static cd pot(cd z) {
    cd v;
    BWPOT(v, 1, z);
    return v;
  }
  static cd dis(cd z) {
    cd v;
    BWDIS(v, 1, z);
    return v;
  }
};

// ---------------------------------------------------------------------------
// Build
// ---------------------------------------------------------------------------

TEST_F(BesselField, TruncationVanishesWithSlopeAndLaplacianAtTheCutOff) {
  BWBUILD();
  const double r0 = BWTAB.r0;
  EXPECT_LT(BWTAB.truncD, 0.0);
  EXPECT_GT(BWTAB.truncA, 0.0);
  EXPECT_LT(std::fabs(BWTAB.truncD), 1e-3);
  EXPECT_LT(std::fabs(BWTAB.truncA), 1e-3);
  EXPECT_NEAR(BWK0W(r0), 0.0, 1e-14);
  EXPECT_NEAR(BWK1W(r0), 0.0, 1e-14);
  // The Laplacian term K0 + m^2 D t^(m-1) + n^2 A t^(n-1) vanishes there.
  const double t = 0.25 * r0 * r0;
  // K0 here is the untruncated small-argument form the truncation is fitted
  // to: K0* less the truncation terms.
  const double k0form = BWK0W(r0) - (BWTAB.truncB + BWTAB.truncD * std::pow(t, 6) + BWTAB.truncA * std::pow(t, 5));
  EXPECT_NEAR(k0form + 36.0 * BWTAB.truncD * std::pow(t, 5) + 25.0 * BWTAB.truncA * std::pow(t, 4), 0.0, 1e-14);
  // K1* is minus the slope of K0*, to the accuracy of the two published
  // forms where they hold (x up to 2).
  const double h = 1e-5;
  for (double x : {0.3, 1.0, 2.0}) EXPECT_NEAR(BWK1W(x), -(BWK0W(x + h) - BWK0W(x - h)) / (2 * h), 1e-6) << x;
  for (int k = 0; k < BWNCOEF; ++k) {
    EXPECT_EQ(BWTAB.coefK0W[k] != BWTAB.coefK0[k], k == 0 || k == 5 || k == 6) << k;
    EXPECT_EQ(BWTAB.coefK1W[k] != BWTAB.coefK1[k], k == 5 || k == 6) << k;
  }
}

TEST_F(BesselField, StrengthFactorOfTheWell) {
  element({0, 0}, {100, 0}, {50, 50}, 0.5, 1.0f, 0.2f);  // x = rw / Lambda = 0.1
  // s = -Q / (2 pi x K1(x)) with Q = 1; the element's K1 is the Bessel
  // function to 1e-6, which bounds the difference of s.
  const double x = 0.1, k1 = std::cyl_bessel_k(1.0, x);
  ASSERT_NEAR(BWK1W(x), k1, 1e-6);
  const double s = -1.0 / (2.0 * kPi * x * k1);
  EXPECT_NEAR(BWTAB.s[0], s, std::fabs(s) * 1e-6 / k1);
}

TEST_F(BesselField, WellInsideIsDecidedByTheGeometryAlone) {
  // A finding that the inside cache still holds for element 1 does not put
  // the well inside a boundary that encloses nothing.
  BWINCACHEPUT(1);
  BWINCACHESET(LTRUE, 1);
  ASSERT_TRUE(nv::isTrue(BWINCACHEGET(1)));
  element({0, 0}, {14, 0}, {5, 3}, 0.5);
  EXPECT_FALSE(nv::isTrue(BWTAB.wellIn[0]));
  // A well on a corner counts as inside.
  EXPECT_TRUE(nv::isTrue(BWINSIDETEST({14, 0}, 1)));
}

TEST_F(BesselField, NearPortionsOfTheSides) {
  struct Case {
    cd c2, zw;
    bool near;
    double xa, xb;
  } cases[] = {
      {{10, 0}, {5, 3}, true, -1.0, 1.0},                                          // chord covers the side
      {{40, 0}, {10, 3}, true, -0.5 - std::sqrt(0.1375), -0.5 + std::sqrt(0.1375)},  // both ends clipped
      {{16, 0}, {8, 8}, false, 0, 0},                                              // the line only touches
      {{16, 0}, {24, 0}, false, 0, 0},                                             // the chord touches an end
  };
  for (const Case& c : cases) {
    element({0, 0}, c.c2, c.zw, 0.5);
    EXPECT_EQ(nv::isTrue(BWTAB.sideOn[0][0]), c.near) << c.c2 << c.zw;
    if (!c.near) continue;
    EXPECT_NEAR(BWTAB.xa[0][0], c.xa, 1e-14);
    EXPECT_NEAR(BWTAB.xb[0][0], c.xb, 1e-14);
    if (c.xa == -1.0) {
      EXPECT_EQ(BWTAB.za[0][0], cd(0, 0));
    } else {
      EXPECT_NEAR(std::abs(BWTAB.za[0][0] - c.zw), 8.0, 1e-12);
    }
    if (c.xb == 1.0) {
      EXPECT_EQ(BWTAB.zb[0][0], c.c2);
    } else {
      EXPECT_NEAR(std::abs(BWTAB.zb[0][0] - c.zw), 8.0, 1e-12);
    }
    // A boundary of two corners encloses nothing.
    EXPECT_FALSE(nv::isTrue(BWTAB.wellIn[0]));
  }
}

TEST_F(BesselField, SideFunctionIsMinusTheTruncatedBesselFunctionAlongThePortion) {
  const double om = 0.5;
  for (cd zw : {cd(5, 3), cd(10, -3), cd(3, 0.5)}) {
    element({0, 0}, {14, 0}, zw, om);
    for (int j = 1; j <= 2; ++j) {
      ASSERT_TRUE(nv::isTrue(BWTAB.sideOn[0][j - 1]));
      for (double t : {-0.9, -0.3, 0.2, 0.7}) {
        const cd z = global(t, j);
        const cd G = BWSIDEFUN(z, j, 1);
        EXPECT_NEAR(G.real(), -BWK0W(om * std::abs(z - zw)), 1e-6) << zw << " " << j << " " << t;
        // The stream function: d Im G/dt = d K0*(om r)/dy (local units),
        // the slope of K0* being -K1*.
        const double h = 1e-5;
        const double dpsi = (BWSIDEFUN(global(t + h, j), j, 1).imag() - BWSIDEFUN(global(t - h, j), j, 1).imag()) / (2 * h);
        const cd Zw = BWTAB.szw[0][j - 1];
        const double half = BWTAB.slen[0][j - 1] / 2;
        const double r = half * std::abs(t - Zw);
        const double dk = om * BWK1W(om * r) * half * Zw.imag() / std::abs(t - Zw);
        EXPECT_NEAR(dpsi, dk, 1e-7 + 1e-5 * std::fabs(dk)) << zw << " " << j << " " << t;
      }
    }
    // The first side starts at 0; the second starts where the first ends.
    EXPECT_NEAR(BWSIDEFUN(BWTAB.za[0][0], 1, 1).imag(), 0.0, 1e-12);
    EXPECT_NEAR(BWSIDEFUN(BWTAB.za[0][1], 2, 1).imag(), BWTAB.psi[0][1], 1e-10);
    EXPECT_NEAR(BWTAB.psi[0][1], BWSIDEFUN(BWTAB.zb[0][0], 1, 1).imag(), 1e-10);
    EXPECT_NEAR(BWTAB.psi[0][2], BWSIDEFUN(BWTAB.zb[0][1], 2, 1).imag(), 1e-10);
  }
}

// ---------------------------------------------------------------------------
// One side
// ---------------------------------------------------------------------------

TEST_F(BesselField, SidePotentialJumpsByTheSideFunctionAcrossThePortion) {
  const double om = 0.5;
  element({0, 0}, {40, 0}, {10, 3}, om);  // both ends clipped
  for (double t : {-0.8, -0.4, 0.0, 0.5, 0.85}) {
    const double eps = 1e-7;
    const cd above = sidePot(global(cd(t, eps), 1), 1);
    const cd below = sidePot(global(cd(t, -eps), 1), 1);
    const cd G = BWSIDEFUN(global(t, 1), 1, 1);
    EXPECT_NEAR((above - below).real(), G.real(), 1e-5) << t;
  }
}

TEST_F(BesselField, SidePotentialIsContinuousWhereItsFormChanges) {
  // The end forms take over from the library's side kernel at the ring
  // around each end; the two agree to the truncation of their dilogarithm
  // series (300 terms here). The far field takes over from the near field,
  // whose polynomial of degree 13 magnifies the kernel's truncation there.
  BWTAB.terms = 300;
  element({0, 0}, {14, 0}, {5, 3}, 0.5);
  const double sing = BWTAB.sing, far = BWTAB.far;
  for (double a : {0.4, 1.3, 2.2, -0.9}) {
    const cd u(std::cos(a), std::sin(a));
    for (cd end : {cd(-1, 0), cd(1, 0)}) {
      const cd in = sidePot(global(end + (sing * (1 - 1e-9)) * u, 1), 1);
      const cd out = sidePot(global(end + (sing * (1 + 1e-9)) * u, 1), 1);
      EXPECT_LT(std::abs((in - out).real()), 1e-5) << end << a;
    }
    const cd in = sidePot(global((far * (1 - 1e-12)) * u, 1), 1);
    const cd out = sidePot(global((far * (1 + 1e-12)) * u, 1), 1);
    EXPECT_LT(std::abs(in - out), 2e-3 * std::abs(out)) << a;
  }
}

TEST_F(BesselField, SidePotentialIsTheCauchyIntegralOfTheSideFunction) {
  // Omega = (1/(2 pi i)) integral of G(t)/(t - Z) dt minus the end terms,
  // against a midpoint rule on the portion, near it and beyond the far
  // radius.
  element({0, 0}, {14, 0}, {5, 3}, 0.5);
  const cd za = BWTAB.za[0][0], zb = BWTAB.zb[0][0];
  const cd c(0.0, -1.0 / (2 * kPi));
  for (cd Z : {cd(0.3, 0.5), cd(0.5, -0.3), cd(-0.95, 0.2), cd(1.1, -0.05), cd(-3, -2), cd(0, 2.6)}) {
    cd z = global(Z, 1);
    cd s = 0.0;
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
      const double t = -1 + (i + 0.5) * 2.0 / n;
      s += BWSIDEFUN(global(t, 1), 1, 1) / (t - Z) * (2.0 / n);
    }
    const cd q = c * s - c * (BWTAB.ca[0][0][0] * std::log(z - za) + BWTAB.cb[0][0][0] * std::log(z - zb));
    EXPECT_LT(std::abs(sidePot(z, 1) - q), 1e-4) << Z;
  }
}

TEST_F(BesselField, TwoCornerBoundaryLeavesThePotentialContinuousAcrossIt) {
  // The side there and the side back carry the same real jump with opposite
  // signs: nothing encloses, so the element's head has no jump.
  element({0, 0}, {14, 0}, {5, 3}, 0.5);
  for (double x : {1.0, 4.0, 9.5}) {
    const double eps = 1e-7;
    EXPECT_NEAR(pot({x, eps}).real(), pot({x, -eps}).real(), 1e-5) << x;
    // Each side alone jumps by minus the truncated Bessel function.
    const double k0 = BWK0W(0.5 * std::abs(cd(x, 0) - cd(5, 3)));
    EXPECT_NEAR((sidePot({x, eps}, 1) - sidePot({x, -eps}, 1)).real(), -k0, 1e-5) << x;
  }
}

TEST_F(BesselField, InactiveSideGivesNothing) {
  element({0, 0}, {16, 0}, {8, 8}, 0.5);
  cd v;
  BWSIDEPOT(v, {3, 1}, 1, 1);
  EXPECT_EQ(v, cd(0.0));
  BWSIDEDERIV(v, {3, 1}, 1, 1);
  EXPECT_EQ(v, cd(0.0));
  EXPECT_EQ(BWSIDEFUN({3, 1}, 1, 1), cd(0.0));
}

// ---------------------------------------------------------------------------
// Element sums
// ---------------------------------------------------------------------------

TEST_F(BesselField, DischargeIsMinusTheDerivativeOfThePotential) {
  element({0, 0}, {14, 0}, {5, 3}, 0.5);
  const double h = 1e-5;
  // Points near the side, near its ends, beyond the far radius, and off to
  // the side of the well.
  for (cd z : {cd(4, 1), cd(9, -2), cd(0.3, 0.4), cd(14.2, -0.3), cd(40, 25), cd(-5, 6), cd(7, 0.01)}) {
    const cd w = dis(z);
    const double qx = -(pot(z + h).real() - pot(z - h).real()) / (2 * h);
    const double qy = -(pot(z + cd(0, h)).real() - pot(z - cd(0, h)).real()) / (2 * h);
    EXPECT_NEAR(w.real(), qx, 1e-6 * std::max(1.0, std::abs(w))) << z;
    EXPECT_NEAR(-w.imag(), qy, 1e-6 * std::max(1.0, std::abs(w))) << z;
  }
}

TEST_F(BesselField, DischargeAtAnEndIsTakenJustBeyondIt) {
  element({0, 0}, {14, 0}, {5, 3}, 0.5);
  cd atEnd, beyond;
  BWSIDEDERIV(atEnd, global(cd(1.0 + 1e-6, 1e-6), 1), 1, 1);
  EXPECT_TRUE(std::isfinite(std::abs(atEnd)));
  BWSIDEDERIV(beyond, global(cd(1.0 + 2e-4, 0.0), 1), 1, 1);
  // Only the end's own term keeps the given point.
  EXPECT_LT(std::abs(atEnd - beyond), std::abs(BWTAB.cb[0][0][0]) / (2 * kPi) / (7.0 * 1e-6) * 2);
}

TEST_F(BesselField, TheCutOffRadiusWhereAllThreeTermsVanish) {
  // Corner 1 lies exactly R0 Lambda = 8 from the well; a corner counts as
  // inside.
  element({0, 0}, {10, 0}, {0, 8}, 0.5);
  const cd corner(0, 0);
  EXPECT_EQ(BWWELLPOT(corner, 1), cd(0.0));
  EXPECT_NEAR(BWWELLDER(corner, 1), 0.0, 1e-14);
  EXPECT_NEAR(BWWELLLEAK(corner, 1), 0.0, 1e-14);
  EXPECT_TRUE(nv::isTrue(BWINSIDEPT(corner, 1)));
}

TEST_F(BesselField, LeakageIsTheLaplacianOfTheBesselTerm) {
  const double om = 0.5;
  const cd zw(2, 3);
  element({0, 0}, {10, 0}, zw, om);
  const cd corner(0, 0);
  const double h = 1e-3;
  auto k0 = [&](cd z) { return BWK0W(om * std::abs(z - zw)); };
  const double lap = (k0(corner + h) + k0(corner - h) + k0(corner + cd(0, h)) + k0(corner - cd(0, h)) - 4 * k0(corner)) / (h * h);
  EXPECT_NEAR(BWWELLLEAK(corner, 1), lap, 1e-6);
  // The element at the top of layer 1 counts through boundary 1, positively.
  EXPECT_NEAR(BWLEAK(1, 1, corner, 0.0), BWTAB.s[0] * lap, 1e-6);
  EXPECT_EQ(BWLEAK(1, 2, corner, 0.0), 0.0);
  BWTAB.lpos[0][0] = 2;
  EXPECT_NEAR(BWLEAK(1, 2, corner, 0.0), -BWTAB.s[0] * lap, 1e-6);
  // Outside the boundary nothing leaks.
  EXPECT_EQ(BWLEAK(1, 2, cd(1, 1), 0.0), 0.0);
}

TEST_F(BesselField, WellRadiusAndTheJumpSwitch) {
  const double om = 0.5;
  const cd zw(5, 3);
  element({0, 0}, {14, 0}, zw, om, 2.0f, 0.4f);
  const double R = static_cast<double>(0.4f);
  // Inside the radius the Bessel term is that of the radius.
  const cd sides = sidePot(zw, 1) + sidePot(zw, 2);
  EXPECT_NEAR(pot(zw).real(), (BWTAB.s[0] * (sides + BWK0W(om * R))).real(), 1e-12);
  EXPECT_EQ(BWWELLDER(zw + 0.1, 1), 0.0);
  // The switch takes the Bessel term out of the potential, not of the
  // discharge.
  const cd z(0.0, 0.0);  // a corner: inside
  const double withBessel = pot(z).real();
  const cd d1 = dis(z + 1e-3);
  BWTAB.jump = LTRUE;
  EXPECT_NEAR(withBessel - pot(z).real(), BWTAB.s[0] * BWK0W(om * std::abs(z - zw)), 1e-12);
  EXPECT_EQ(BWWELLPOT(z, 1), cd(0.0));
  EXPECT_EQ(dis(z + 1e-3), d1);
}

TEST_F(BesselField, NoElementInTheLayerGivesNothing) {
  EXPECT_EQ(pot({1, 2}), cd(0.0));
  element({0, 0}, {14, 0}, {5, 3}, 0.5);
  cd v;
  BWPOT(v, 2, {4, 1});
  EXPECT_EQ(v, cd(0.0));
  BWDIS(v, 2, {4, 1});
  EXPECT_EQ(v, cd(0.0));
  EXPECT_EQ(BWLEAK(2, 2, {0, 0}, 0.0), 0.0);
  std::complex<float> s;
  BWPOTSGL(s, 1, {4.0f, 1.0f});
  EXPECT_NEAR(s.real(), pot({4, 1}).real(), 1e-6 * std::abs(pot({4, 1})));
}

}  // namespace
